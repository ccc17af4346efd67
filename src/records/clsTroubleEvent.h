#pragma once

#include "LogHeadFields.h"
#include "EventTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

class clsInstrument;

// The trouble event log of one instrument: the trouble events of the trouble event area of
// its memory, each with its channel (a gas slot 0 to 6, or 15 for the instrument body), its
// status (a reading code) and the date of the block it stands in.
//
// Import: the area walk (clsTroubleEvents) gives one fresh record the connected instrument,
// passes every used block to SetHeader and each of its event records to SetData, and calls
// Update once, which stores the events in Trouble_Event under one Log_head row of kind 6
// per instrument identity (EventLogStore). Each SetHeader overwrites the head fields and the
// described gas slots; the events accumulate over all blocks, each with its block's date.
// Display: set SeqNo, call ReLoad, read head fields 2 to 5 through GasBaseInfo.
class clsTroubleEvent : public LogHeadFields
{
public:
    static constexpr int32_t Capacity = EventTable::Capacity;

    clsTroubleEvent();

    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    int16_t Error() const { return m_error; }
    void setError(int16_t value) { m_error = value; }

    // Cleared values: SeqNo and DataCount 0, the cleared head fields, events 0 to
    // Capacity - 1 with status 0 and the present date and time, DbPath from
    // modMain::DatabasePath. Key, Error, Instrument, the header word, gas slot 6 and the
    // events' channels stay.
    void ClearDatas();

    // Event list, indexes 0 to Capacity - 1, whatever DataCount is. Outside them the
    // getters give date 0 (DateTimes), the present date and time (Dates), 0 (Events,
    // GasNo), and the setters do nothing.
    QDateTime DateTimes(int32_t i) const;
    void setDateTimes(int32_t i, const QDateTime &date);
    QDateTime Dates(int32_t i) const;
    void setDates(int32_t i, const QDateTime &date);
    int16_t Events(int32_t i) const;
    void setEvents(int32_t i, int16_t code);
    int16_t GasNo(int32_t i) const;
    void setGasNo(int32_t i, int16_t channel);

    int32_t DataCount() const { return m_events.count(); }
    // Stores the count brought into 0..Capacity.
    void setDataCount(int32_t count) { m_events.setCount(count); }
    const EventTable &EventList() const { return m_events; }

    const clsInstrument *Instrument() const { return m_instrument; }
    void setInstrument(const clsInstrument *instrument) { m_instrument = instrument; }
    int32_t SeqNo() const { return m_seqNo; }
    void setSeqNo(int32_t seqNo) { m_seqNo = seqNo; }
    QString DbPath() const { return m_dbPath; }
    void setDbPath(const QString &path) { m_dbPath = path; }

    // Stores the decoded events when there are any; answers the number of event rows
    // added. In one transaction; a DatabaseError leaves the database as it was.
    int32_t Update();

    // Loads head fields and gas slots 0 to 5 from the Log_head row SeqNo (LogHeadReload):
    // false, with nothing changed, when there is no database file, no such row, or the row
    // is no trouble event log (then with the reason in error).
    bool ReLoad(QString *error = nullptr);

    // Decodes the block header at st (EventBlockDecoder::DecodeHeader) and moves st past
    // it. Always true. std::out_of_range, with nothing changed, when the header runs past
    // the end of the block.
    bool SetHeader(const QByteArray &block, int32_t &st);
    // Decodes the event record at st into the next entry, dated with the current head
    // date, and moves st past it. False when the list is full (st unchanged) or the record
    // does not lie wholly in the block (a record starting on the block's last byte moves
    // st to the block's end); nothing is stored then.
    bool SetData(const QByteArray &block, int32_t &st);

    // The head row of this record's identity (kind 6): its SeqNo, -1 when there is none,
    // 0 when no database file exists.
    int32_t FindLogHead() const;

private:
    QString m_key;
    int32_t m_seqNo = 0;
    QString m_dbPath;
    const clsInstrument *m_instrument = nullptr;
    int16_t m_error = 0;
    EventTable m_events;
};
