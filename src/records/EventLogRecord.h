#pragma once

#include "EventLogStore.h"
#include "EventTable.h"
#include "LogRecord.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

class clsInstrument;

// What the alarm event and trouble event records share: the head fields of their blocks,
// the list of decoded events (channel, date, status code), the block decoding, the storing
// under one head row per instrument identity (EventLogStore) and the head row reload. The
// two kinds differ in their gas slots, their event table and head row kind (Kind), the
// ratio a reload shows for a Null column, and what ClearDatas resets (their own classes).
//
// Import: the area walk makes one record, sets its instrument, calls SetHeader for every
// used block and SetData for each event record of the block, then Update once; each
// block's header replaces the head fields and the described gas slots, while the events
// accumulate, each with the date of its own block.
// Display: setSeqNo and ReLoad read a stored log's head row back (the event rows are read
// from the event table by their readers).
//
// The event list holds EventTable::Capacity events; SetData refuses the events beyond it.
// An area holds many more: the walk then sets the full list aside (SetAsideEvents) and goes
// on with an empty one, and Update stores the events set aside with the rest, under the
// same head row.
class EventLogRecord : public LogRecord
{
public:
    static constexpr int32_t Capacity = EventTable::Capacity;

    // ---- events ----
    // Event i for 0 <= i < Capacity, whatever DataCount is. Another index reads the present
    // date and time (Dates) or 0 and is ignored by the setters.
    QDateTime Dates(int32_t index) const;
    void setDates(int32_t index, const QDateTime &date);
    int16_t Events(int32_t index) const;
    void setEvents(int32_t index, int16_t code);
    int16_t GasNo(int32_t index) const;
    void setGasNo(int32_t index, int16_t gasNo);
    int32_t DataCount() const { return m_events.count(); }
    bool isFull() const { return m_events.isFull(); }
    // Moves the counted events out of the list, to be stored by Update with those that
    // follow; the list is then empty.
    void SetAsideEvents();
    // Events set aside and not stored yet.
    int32_t SetAsideCount() const { return static_cast<int32_t>(m_setAside.size()); }
    const EventTable &EventList() const { return m_events; }

    // ---- decoding ----
    // Decodes the block header at the position (LogBlockHeader, event block layout) into
    // the head fields and gas slots and leaves the position just after the lunch-break
    // byte. Always true. std::out_of_range, before anything changes, when the header runs
    // past the end of the block.
    bool SetHeader(const QByteArray &vData, int32_t &st);
    // Takes the event record at the position into the next event, dated with the head
    // date, and moves the position by 2. False when the event is not taken: the list is
    // full (the position stays), or the record is cut off by the block's end (a record on
    // the block's last byte moves the position to the end).
    bool SetData(const QByteArray &vData, int32_t &st);

    // ---- storing and reloading ----
    // Stores the events set aside and those of the list when there are any (nothing at all, not even a head row, without
    // events): in one transaction, the instrument's head row of the kind (found by UserID,
    // StationID and SerialNo; the oldest when there are several) is made when missing, then
    // every event that the head does not hold yet (same channel, date and code) is added to
    // the kind's event table. Answers the number of events added. A new head row takes the
    // RomNumber of the instrument (0 without one). While Error is not 0 and no head row
    // exists, nothing is stored. A DatabaseError (no database file, a database failure)
    // leaves the database as it was.
    int32_t Update();

    // Loads the head fields and gas slots of the stored log with key SeqNo (Names, Dates,
    // IDs, Interval, FolderID; per gas Name, Full, Desit, Point, Warning, Alarm, Avr, Max,
    // Min, MaxDate, MinDate, Enable, Ratio). A Null column takes its fixed default. Answers
    // false, with the record unchanged, when there is no database file, no such row, or the
    // row is no log of this kind (the reason in `error`). A stored value that does not fit
    // is a DatabaseError; the record is unchanged then.
    bool ReLoad(QString *error = nullptr);

    // The head row of this record's identity and kind: its SeqNo, -1 when there is none, 0
    // when no database file exists.
    int32_t FindLogHead() const;

protected:
    // slotCount gas slots without high-range fields; nullRatio: the ratio a reload shows
    // for a Null column.
    EventLogRecord(const EventLogStore::Kind &kind, int16_t slotCount, float nullRatio, QString databasePath);

    // The part of ClearDatas both kinds share: SeqNo 0, no events, the head fields and gas
    // slots cleared (the header word kept).
    // Key, Error, Instrument and the event entries stay.
    void clearRecord();
    EventEntry &entry(int32_t index) { return m_events.entry(index); }
    void setEventCount(int32_t count) { m_events.setCount(count); }

private:
    const EventLogStore::Kind &m_kind;
    float m_nullRatio;
    EventTable m_events;
    std::vector<EventEntry> m_setAside;
};
