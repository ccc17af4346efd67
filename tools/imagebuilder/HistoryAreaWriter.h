#pragma once

#include "LogHeaderWriter.h"
#include "PresetOptions.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <optional>

class MemoryImage;

// The infrared high range carried by a calibration record (its bytes 5 to 9).
struct HistoryHighRange
{
    uint16_t fullScale = 0;
    uint16_t changeOver = 0;
    uint8_t point = 0;   // decimals, 0..15
    uint8_t unit = 0;    // 0 vol%, 1 %LEL, 2 ppm, 3 ppb, 4..15 none
};

// One calibration record (10 bytes): gas slot 0..6, the raw counts of the readings before
// and after the calibration (FE FE: calibrating), and optionally the gas's high range
// (without one the record carries DD DD in bytes 5 and 6 and FF in bytes 7 to 9).
struct HistoryRecordData
{
    uint8_t gas = 0;
    uint16_t before = 0;
    uint16_t after = 0;
    std::optional<HistoryHighRange> high;
};

// One used block of the calibration history area: its log block header (whose date is the
// calibration date; no high-range list) and its records; the rest stays erased (0xFF).
struct HistoryBlockData
{
    LogHeaderData header;
    QList<HistoryRecordData> records;
};

// Writes the 256-byte blocks of the calibration history area (0x2F0000 to 0x30FFFF, 512
// blocks): the inverse of the program's calibration history decoding.
class HistoryAreaWriter
{
public:
    static constexpr qint32 Area = 0x2F0000;
    static constexpr qint32 BlockSize = 256;
    static constexpr int BlockCount = 512;
    static constexpr int RecordLength = 10;

    static QByteArray EncodeRecord(const HistoryRecordData &record);
    // The 256 bytes of a block. std::invalid_argument when the header has a high-range list,
    // when header and records do not fit, or when the block would hold EE EE anywhere but
    // at its start.
    static QByteArray EncodeBlock(const HistoryBlockData &block);
    // How many records fit in a block after this header.
    static int RecordsPerBlock(const LogHeaderData &header);

    // Writes a block into block `index` (0..511) of the area; answers its address.
    static qint32 PutBlock(MemoryImage &image, int index, const HistoryBlockData &block);
    // Writes one calibration (its records, all under the same header and date) into as many
    // neighbouring blocks as it needs, from block `firstIndex` on; answers the number of
    // blocks written.
    static int PutCalibration(MemoryImage &image, int firstIndex, const LogHeaderData &header,
                              const QList<HistoryRecordData> &records);

    // The record of a gas with readings in its decimals.
    static HistoryRecordData Record(int gas, double before, double after, int point);

    // The calibration history part of the presets: a few calibrations (small) or the whole
    // area filled with calibrations of four to six gases a few weeks apart (full), the
    // six-gas ones spread over two blocks.
    static void FillHistories(MemoryImage &image, const PresetOptions &options);
};
