#pragma once

#include "BinaryLogReader.h"
#include "EventAreaWalk.h"
#include "RecordCollection.h"
#include "clsAlarmEvent.h"

#include <QString>

#include <cstdint>

// The alarm event logs of a memory image. ReadBinaryLog walks the alarm event area
// (0x3B0000 to 0x3CFFFF, 512 blocks of 256 bytes), decodes every used block into one
// clsAlarmEvent, which it does not add to the collection, and stores the events with one
// Update at the end: one log under the IDs of the last used block, without duplicate events.
//
// FindCount is the number of used blocks. A damaged block (a header running past its end)
// is skipped and the rest of the area still imported; events beyond the record's capacity
// are not stored. Both are counted (LastWalk) and MessageString says so, so that the import
// never reports a complete download when events were left out.
class clsAlarmEvents : public RecordCollection<clsAlarmEvent>, public BinaryLogReader
{
public:
    // Walks the image file at path. Answers 0. Throws std::runtime_error when the image
    // cannot be read (missing or shorter than the memory) and passes on a storage error,
    // after setting FailLine; nothing of the area is then stored.
    int16_t ReadBinaryLog(const QString &path) override;

    const EventAreaWalk::Result &LastWalk() const { return m_walk; }
    // Event rows added by the last walk.
    int32_t StoredCount() const { return m_stored; }

private:
    EventAreaWalk::Result m_walk;
    int32_t m_stored = 0;
};
