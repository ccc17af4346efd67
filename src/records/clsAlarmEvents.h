#pragma once

#include "EventAreaCollection.h"
#include "clsAlarmEvent.h"
#include "modBinaryDump.h"

// The alarm event logs of a memory image: the alarm event area (0x3B0000 to 0x3CFFFF, 512
// blocks of 256 bytes) walked by EventAreaCollection into one clsAlarmEvent.
class clsAlarmEvents : public EventAreaCollection<clsAlarmEvent>
{
public:
    // The events are stored into the database at the path.
    explicit clsAlarmEvents(QString databasePath)
        : EventAreaCollection(std::move(databasePath), modBinaryDump::AlarmEventAreaFirst, modBinaryDump::AlarmEventAreaLast,
                              QStringLiteral("alarm event"))
    {
    }
};
