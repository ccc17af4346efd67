/*
 * Sets up the alarm event log record with its head name and folder, and a reset that zeroes the
 * channel and code of every entry.
 */
#include "clsAlarmEvent.h"

const QString clsAlarmEvent::HeadName = QStringLiteral("Alarm Events");
const QString clsAlarmEvent::HeadFolder = QStringLiteral("-----");

clsAlarmEvent::clsAlarmEvent(QString databasePath)
    : EventLogRecord(EventLogStore::AlarmEvents(), SlotCount, -1.0f, std::move(databasePath))
{
    ClearDatas();
}

void clsAlarmEvent::ClearDatas()
{
    clearRecord();
    for (int32_t i = 0; i < Capacity; ++i) {
        EventEntry &e = entry(i);
        e.GasNo = 0;
        e.Events = 0;
    }
}
