#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class clsInstrument;

// The pattern every log record collection shares (interval trends, alarm trends, alarm,
// trouble and power events, calibration histories): a list of record objects in insertion
// order, each under a unique text key, with a selected item, the instrument handed to every
// record, and the results of the collection's area walk (FindCount, NotStored, FailLine,
// MessageString). Every record it makes stores into and reloads from the database the
// collection was given.
//
// Record must be made from a database path and offer setKey(QString), Key(), setSeqNo(int32_t) and
// setInstrument(const clsInstrument *).
template <class Record>
class RecordCollection
{
public:
    explicit RecordCollection(QString databasePath) : m_databasePath(std::move(databasePath)) {}
    RecordCollection(const RecordCollection &) = delete;
    RecordCollection &operator=(const RecordCollection &) = delete;
    virtual ~RecordCollection() = default;

    // Makes a new record under the key with the given SeqNo and the collection's
    // instrument, and adds it. std::invalid_argument when the key is taken.
    Record *Add(const QString &key, int32_t seqNos)
    {
        if (find(key) >= 0)
            throw std::invalid_argument("the key \"" + key.toStdString() + "\" is in the collection already");
        auto record = std::make_unique<Record>(m_databasePath);
        record->setKey(key);
        record->setSeqNo(seqNos);
        if (m_instruments != nullptr)
            record->setInstrument(m_instruments);
        m_items.push_back(std::move(record));
        return m_items.back().get();
    }
    // The item at a 1-based position or under a key; nullptr when there is none.
    Record *Item(int32_t index) const
    {
        return index >= 1 && index <= Count() ? m_items[size_t(index - 1)].get() : nullptr;
    }
    Record *Item(const QString &key) const
    {
        const int i = find(key);
        return i >= 0 ? m_items[size_t(i)].get() : nullptr;
    }
    int32_t Count() const { return static_cast<int32_t>(m_items.size()); }
    // Removes an item; std::out_of_range when there is no such item.
    void Remove(int32_t index)
    {
        if (index < 1 || index > Count())
            throw std::out_of_range("no item " + std::to_string(index) + " in the collection");
        m_items.erase(m_items.begin() + (index - 1));
    }
    void Remove(const QString &key)
    {
        const int i = find(key);
        if (i < 0)
            throw std::out_of_range("no item \"" + key.toStdString() + "\" in the collection");
        m_items.erase(m_items.begin() + i);
    }
    void Clear()
    {
        for (int32_t i = Count(); i >= 1; --i)
            Remove(Item(i)->Key());
    }
    // Iteration over the items in insertion order.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // nullptr while nothing is selected; std::out_of_range when the selected item is gone.
    Record *SelectedItem() const
    {
        if (m_selectedKey.isEmpty())
            return nullptr;
        Record *item = Item(m_selectedKey);
        if (item == nullptr)
            throw std::out_of_range("the selected item \"" + m_selectedKey.toStdString() + "\" is gone");
        return item;
    }
    void setSelectedItem(const Record *record) { m_selectedKey = record ? record->Key() : QString(); }

    int32_t FindCount() const { return m_findCount; }
    // The logs the last walk found but could not store, one line each with the reason. The
    // walk goes on with the next log, but the kind has failed: a log not stored must never
    // pass for stored.
    QStringList NotStored() const { return m_notStored; }
    QString FailLine() const { return m_failLine; }
    void setFailLine(const QString &text) { m_failLine = text; }
    QString MessageString() const { return m_messageString; }
    void setMessageString(const QString &text) { m_messageString = text; }
    const clsInstrument *Instruments() const { return m_instruments; }
    const QString &DatabasePath() const { return m_databasePath; }
    void setInstruments(const clsInstrument *instrument) { m_instruments = instrument; }

protected:
    int32_t m_findCount = 0;
    QStringList m_notStored;
    QString m_failLine;
    QString m_messageString;

private:
    int find(const QString &key) const
    {
        for (size_t i = 0; i < m_items.size(); ++i) {
            if (m_items[i]->Key() == key)
                return static_cast<int>(i);
        }
        return -1;
    }

    QString m_databasePath;
    std::vector<std::unique_ptr<Record>> m_items;
    QString m_selectedKey;
    const clsInstrument *m_instruments = nullptr;
};
