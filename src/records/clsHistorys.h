#pragma once

#include "BinaryLogReader.h"
#include "RecordCollection.h"
#include "clsHistory.h"

#include <QString>

#include <cstdint>

class FlashImage;

// The calibration histories of a memory image. ReadBinaryLog walks the calibration history
// area (0x2F0000 to 0x30FFFF, 512 blocks of 256 bytes) and adds one clsHistory per used
// block (bytes 0 and 1 EE EE), keyed by the block's address in decimal digits and " L"
// ("3080192 L" for the first block), in block order. It stores nothing: the caller gives
// each item the instrument and calls its HistoryUpdate.
//
// A block holds a log block header (its date is the calibration date) and 10-byte
// calibration records up to the block's end or an erased byte (0xFF); a record position
// holding EE EE is passed over. The records of a block go to the item that took the previous
// used block's records when that item has the same calibration date, so that a calibration
// spread over neighbouring blocks stays one row; otherwise to the block's own item. The area
// is a ring of two sectors: a calibration that the ring carried on from the second sector's
// last block into the first's first block is met in two pieces, its end first; each piece
// is a row of its own item, and storing makes them one row again (clsHistory::HistoryUpdate).
//
// Damaged content does not end the walk: a block whose header runs past its end adds no
// item, and a record that runs past the block, names no gas or cannot be read with its gas's
// decimals ends its block's records. Both are counted (SkippedBlocks, SkippedRecords) and
// MessageString says so. FindCount stays 0.
class clsHistorys : public RecordCollection<clsHistory>, public BinaryLogReader
{
public:
    // The logs are stored into (and their records reload from) the database at the path.
    explicit clsHistorys(QString databasePath) : RecordCollection(std::move(databasePath)) {}

    static constexpr int32_t BlockSize = 256;

    // The key of the item of the block at an address.
    static QString BlockKey(qint32 address);

    // Walks the image file at path. Answers 0. Throws std::runtime_error, after setting
    // FailLine, when the image cannot be read (missing or shorter than the memory); the
    // collection is then as it was.
    int16_t ReadBinaryLog(const QString &path) override;
    // The same on an image already in memory.
    int16_t ReadBinaryLog(const FlashImage &image);

    int32_t SkippedBlocks() const { return m_skippedBlocks; }
    int32_t SkippedRecords() const { return m_skippedRecords; }

private:
    int32_t m_skippedBlocks = 0;
    int32_t m_skippedRecords = 0;
};
