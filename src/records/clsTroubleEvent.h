#pragma once

#include "EventLogRecord.h"

#include <QDateTime>

#include <cstdint>

// The trouble event log of one instrument: the trouble events of the trouble event area of
// its memory, each with its channel (a gas slot 0 to 6, or 15 for the instrument body), its
// status (a reading code) and the date of the block it stands in, stored in Trouble_Event
// under one Log_head row of kind 6 per instrument identity (EventLogRecord).
// Display: set SeqNo, call ReLoad, read head fields 2 to 5 through GasBaseInfo.
class clsTroubleEvent : public EventLogRecord
{
public:
    // The database its store and reload open (LogRecord).
    explicit clsTroubleEvent(QString databasePath = QString());

    // Cleared values: SeqNo and DataCount 0, the cleared head fields, events 0 to
    // Capacity - 1 with status 0 and the present date and time. Key, Error, Instrument,
    // the database, the header word, gas slot 6 and the events' channels stay.
    void ClearDatas();

    // The event's date as Dates gives it, but date 0 outside indexes 0 to Capacity - 1.
    QDateTime DateTimes(int32_t i) const;
    void setDateTimes(int32_t i, const QDateTime &date) { setDates(i, date); }

    // Stores the count brought into 0..Capacity.
    void setDataCount(int32_t count) { setEventCount(count); }
};
