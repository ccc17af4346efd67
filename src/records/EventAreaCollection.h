#pragma once

#include "BinaryLogReader.h"
#include "EventAreaWalk.h"
#include "FlashImage.h"
#include "RecordCollection.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

// The event logs of one event area of a memory image (alarm events, trouble events): the
// collection whose ReadBinaryLog walks the area (256-byte blocks), decodes every used block
// into one Record, which it does not add to the collection, and stores the events with one
// Update at the end: one log under the IDs of the last used block, without duplicate events.
//
// FindCount is the number of used blocks. A damaged block (a header running past its end)
// is skipped and the rest of the area still imported; it is counted (LastWalk) and
// MessageString says so, so that the import never reports a complete download when events
// were left out. Every event of the other blocks is stored, however many the area holds.
template <class Record>
class EventAreaCollection : public RecordCollection<Record>, public BinaryLogReader
{
public:
    // Walks the image file at path. Answers 0. Throws std::runtime_error when the image
    // cannot be read (missing or shorter than the memory) and passes on a storage error,
    // after setting FailLine; nothing of the area is then stored.
    int16_t ReadBinaryLog(const QString &path) override
    {
        FlashImage image;
        if (!image.load(path)) {
            // The results of a walk that found nothing, and why.
            this->m_messageString.clear();
            this->m_findCount = 0;
            m_walk = EventAreaWalk::Result();
            m_stored = 0;
            this->m_failLine = image.errorString();
            throw std::runtime_error(this->m_failLine.toStdString());
        }
        return ReadBinaryLog(image);
    }
    // The same on an image already in memory.
    int16_t ReadBinaryLog(const FlashImage &image)
    {
        this->m_failLine.clear();
        this->m_messageString.clear();
        this->m_findCount = 0;
        m_walk = EventAreaWalk::Result();
        m_stored = 0;
        try {
            Record record(this->DatabasePath());
            record.setInstrument(this->Instruments());
            m_walk = EventAreaWalk::Walk(image, m_first, m_last, record);
            this->m_findCount = m_walk.usedBlocks;
            m_stored = record.Update();
        } catch (const std::exception &e) {
            this->m_failLine = QString::fromStdString(e.what());
            throw;
        }
        this->m_messageString = EventAreaWalk::Report(m_walk, m_areaName);
        return 0;
    }

    const EventAreaWalk::Result &LastWalk() const { return m_walk; }
    // Event rows added by the last walk.
    int32_t StoredCount() const { return m_stored; }

protected:
    // The area from `first` to `last` of the image; `areaName` names it in the report
    // ("alarm event").
    EventAreaCollection(QString databasePath, qint32 first, qint32 last, const QString &areaName)
        : RecordCollection<Record>(std::move(databasePath)), m_first(first), m_last(last), m_areaName(areaName)
    {
    }

private:
    qint32 m_first;
    qint32 m_last;
    QString m_areaName;
    EventAreaWalk::Result m_walk;
    int32_t m_stored = 0;
};
