#pragma once

#include "EventAreaCollection.h"
#include "clsTroubleEvent.h"
#include "modBinaryDump.h"

// The trouble event logs of a memory image: the trouble event area (0x3D0000 to 0x3EFFFF,
// 512 blocks of 256 bytes) walked by EventAreaCollection into one clsTroubleEvent.
class clsTroubleEvents : public EventAreaCollection<clsTroubleEvent>
{
public:
    // The events are stored into the database at the path.
    explicit clsTroubleEvents(QString databasePath)
        : EventAreaCollection(std::move(databasePath), modBinaryDump::TroubleEventAreaFirst, modBinaryDump::TroubleEventAreaLast,
                              QStringLiteral("trouble event"))
    {
    }
};
