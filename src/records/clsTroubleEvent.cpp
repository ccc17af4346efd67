/*
 * Clears a trouble event log to status 0 and the present date on every slot, and reads an event's
 * date, giving date 0 for an index outside the table.
 */
#include "clsTroubleEvent.h"

#include "RunTime.h"

clsTroubleEvent::clsTroubleEvent(QString databasePath)
    : EventLogRecord(EventLogStore::TroubleEvents(), MaxSlots, -101.0f, std::move(databasePath))
{
    ClearDatas();
}

void clsTroubleEvent::ClearDatas()
{
    clearRecord();
    const QDateTime now = RunTime::now();
    for (int32_t i = 0; i < Capacity; ++i) {
        EventEntry &e = entry(i);
        e.Events = 0;
        e.Dates = now;
    }
}

QDateTime clsTroubleEvent::DateTimes(int32_t i) const
{
    return EventTable::contains(i) ? Dates(i) : RunTime::dateZero();
}
