#pragma once

#include "EventLogRecord.h"

#include <QString>

#include <cstdint>

// The alarm event log of one instrument: the head fields of its alarm event blocks, six gas
// slots and the list of alarm events (channel, date, status code), stored in Alarm_Event
// under a Log_head row of kind 5 per instrument identity (EventLogRecord). An event on a
// channel without a gas slot is stored with the title "---(---)"; a reloaded log without a
// stored ratio shows -1 there.
class clsAlarmEvent : public EventLogRecord
{
public:
    static constexpr int16_t SlotCount = 6;
    static const QString HeadName;    // "Alarm Events"
    static const QString HeadFolder;  // "-----"

    // The database its store and reload open (LogRecord).
    explicit clsAlarmEvent(QString databasePath = QString());

    // Resets the record: SeqNo 0, no events, head fields and gas slots cleared (the header
    // word kept), channel and code of every event 0 (their dates kept). Key, Error,
    // Instrument and the database stay.
    void ClearDatas();
};
