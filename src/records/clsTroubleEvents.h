#pragma once

#include "BinaryLogReader.h"
#include "EventAreaWalk.h"
#include "RecordCollection.h"
#include "clsTroubleEvent.h"

#include <QString>

#include <cstdint>

// The trouble event logs of a memory image. ReadBinaryLog walks the trouble event area
// (0x3D0000 to 0x3EFFFF, 512 blocks of 256 bytes), decodes every used block into one
// clsTroubleEvent, which it does not add to the collection, and stores them with one Update
// at the end: one log under the IDs of the last used block, without duplicate events.
//
// FindCount is the number of used blocks. Damaged blocks are skipped and events beyond the
// event list's capacity are not stored; MessageString then says so.
class clsTroubleEvents : public RecordCollection<clsTroubleEvent>, public BinaryLogReader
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
