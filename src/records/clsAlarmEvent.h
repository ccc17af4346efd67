#pragma once

#include "LogHeadFields.h"
#include "EventTable.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

class clsInstrument;

// The alarm event log of one instrument: the head fields of its alarm event blocks, six gas
// slots and the list of alarm events (channel, date, status code).
//
// Import: the alarm event walk (clsAlarmEvents) makes one record, sets its instrument, calls
// SetHeader for every used block and SetData for each event record of the block, then Update
// once; each block's header replaces the head fields, while the events accumulate, each with
// the date of its own block. Update stores them under the instrument's alarm event head row
// (made when missing), leaving out the events stored already.
// Display: setSeqNo and ReLoad read a stored log's head row back (the event rows are read
// from the event table by their readers).
//
// The event list holds EventTable::Capacity events; SetData refuses the events beyond it
// (the walk counts and reports them).
class clsAlarmEvent : public LogHeadFields
{
public:
    static constexpr int16_t SlotCount = 6;
    static const QString HeadName;    // "Alarm Events"
    static const QString HeadFolder;  // "-----"

    clsAlarmEvent();

    // Resets the record: SeqNo 0, no events, head fields and gas slots cleared (the header
    // word kept), channel and code of every event 0 (their dates kept), the database path
    // from the program-wide one. Key, Error and Instrument stay.
    void ClearDatas();

    // ---- events ----
    // Event i for 0 <= i < EventTable::Capacity, whatever DataCount is. Another index reads
    // the present date and time (Dates) or 0 and is ignored by the setters.
    QDateTime Dates(int32_t index) const;
    void setDates(int32_t index, const QDateTime &date);
    int16_t Events(int32_t index) const;
    void setEvents(int32_t index, int16_t code);
    int16_t GasNo(int32_t index) const;
    void setGasNo(int32_t index, int16_t gasNo);
    int32_t DataCount() const { return m_events.count(); }
    bool isFull() const { return m_events.isFull(); }

    // ---- identity and state ----
    const clsInstrument *Instrument() const { return m_instrument; }
    void setInstrument(const clsInstrument *instrument) { m_instrument = instrument; }
    QString Key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    int16_t Error() const { return m_error; }
    void setError(int16_t error) { m_error = error; }
    int32_t SeqNo() const { return m_seqNo; }
    void setSeqNo(int32_t seqNo) { m_seqNo = seqNo; }
    QString DbPath() const { return m_dbPath; }
    void setDbPath(const QString &path) { m_dbPath = path; }

    // ---- decoding ----
    // Decodes the block header at the position into the head fields and gas slots and
    // leaves the position just after the lunch-break byte. std::out_of_range, before
    // anything changes, when the header runs past the end of the block.
    bool SetHeader(const QByteArray &vData, int32_t &st);
    // Takes the event record at the position into the next event, dated with the head
    // date, and moves the position by 2. False when the event is not taken: the list is
    // full (the position stays), or the record is cut off by the block's end (a record on
    // the block's last byte moves the position to the end).
    bool SetData(const QByteArray &vData, int32_t &st);

    // ---- storing and reloading ----
    // Stores the events when there are any (nothing at all, not even a head row, without
    // events): in one transaction, the instrument's alarm event head row (Log_head, kind 5,
    // found by UserID, StationID and SerialNo; the oldest when there are several) is made
    // when missing, then every event that the head does not hold yet (same channel, date and
    // code) is added to Alarm_Event. An event on a channel without a gas slot is stored with
    // the title "---(---)". Answers the number of events added.
    // A new head row takes the RomNumber of the instrument (0 without one). While Error is
    // not 0 and no head row exists, nothing is stored. A DatabaseError (no database file, a
    // database failure) leaves the database as it was.
    int32_t Update();

    // Loads the head fields and gas slots of the stored alarm event log with key SeqNo
    // (Names, Dates, IDs, Interval, FolderID; per gas Name, Full, Desit, Point, Warning,
    // Alarm, Avr, Max, Min, MaxDate, MinDate, Enable, Ratio). A Null column takes its fixed
    // default (a Null Ratio -1). Answers false, with the record unchanged, when there is no
    // database file, no such row, or the row is no alarm event log (the reason in `error`).
    // A stored value that does not fit is a DatabaseError; the record is unchanged then.
    bool ReLoad(QString *error = nullptr);

    // The head row of this record's identity (kind 5): its SeqNo, -1 when there is none,
    // 0 when no database file exists.
    int32_t FindLogHead() const;

private:
    QString m_key;
    int32_t m_seqNo = 0;
    int16_t m_error = 0;
    const clsInstrument *m_instrument = nullptr;
    QString m_dbPath;
    EventTable m_events;
};
