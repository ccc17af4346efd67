/*
 * Turns calibration history data into the bytes of its area and puts them into a MemoryImage.
 * EncodeRecord makes the 10-byte record. EncodeBlock puts the encoded log header in front of the
 * records and pads with 0xFF to 256 bytes. PutBlock maps a block index to its address, and
 * PutCalibration spreads one calibration's records over neighbouring blocks, each repeating the
 * header. FillHistories builds the preset calibrations from a fixed gas table and random readings,
 * checking that each one fits before writing it.
 */
#include "HistoryAreaWriter.h"

#include "BuilderRandom.h"
#include "ImageWords.h"
#include "MemoryImage.h"

#include <stdexcept>
#include <string>

namespace {

using ImageWords::appendWord;

} // namespace

QByteArray HistoryAreaWriter::EncodeRecord(const HistoryRecordData &record)
{
    // Slots above 6 are refused, so the first byte stays within 0x60..0x66.
    if (record.gas > 6)
        throw std::invalid_argument("a calibration record for gas " + std::to_string(record.gas));
    QByteArray out;
    out.append(char(0x60 + record.gas));
    appendWord(out, record.before);
    appendWord(out, record.after);
    if (record.high) {
        appendWord(out, record.high->fullScale);
        appendWord(out, record.high->changeOver);
        // The unit goes in the high nibble and the decimals in the low one, so unit 2 with point 1
        // gives 0x21.
        out.append(char((record.high->unit & 0x0F) << 4 | (record.high->point & 0x0F)));
    } else {
        // This filler keeps the record at 10 bytes: 1 + 2 + 2 + 2 + 3.
        appendWord(out, 0xDDDD);
        out.append(QByteArray(3, char(0xFF)));
    }
    return out;
}

QByteArray HistoryAreaWriter::EncodeBlock(const HistoryBlockData &block)
{
    if (!block.header.irHigh.isEmpty())
        throw std::invalid_argument("a calibration history header carries no high-range list");
    QByteArray out = LogHeaderWriter::Encode(block.header);
    for (const HistoryRecordData &r : block.records)
        out.append(EncodeRecord(r));
    // Checked before padding, because BlockSize - out.size() would otherwise be negative.
    if (out.size() > BlockSize)
        throw std::invalid_argument("a calibration history block of " + std::to_string(out.size()) +
                                    " bytes does not fit in 256");
    out.append(QByteArray(BlockSize - out.size(), char(0xFF)));
    MemoryImage::CheckUnit(out, true);
    return out;
}

int HistoryAreaWriter::RecordsPerBlock(const LogHeaderData &header)
{
    // Counts whole records only: a header of 220 bytes leaves 36, which is room for 3 records.
    return int(BlockSize - LogHeaderWriter::Encode(header).size()) / RecordLength;
}

qint32 HistoryAreaWriter::PutBlock(MemoryImage &image, int index, const HistoryBlockData &block)
{
    if (index < 0 || index >= BlockCount)
        throw std::out_of_range("calibration history block " + std::to_string(index) + " outside the area");
    // Block 3, for example, starts at 0x2F0000 + 768 = 0x2F0300.
    const qint32 address = Area + index * BlockSize;
    image.putRaw(address, EncodeBlock(block));
    return address;
}

int HistoryAreaWriter::PutCalibration(MemoryImage &image, int firstIndex, const LogHeaderData &header,
                                      const QList<HistoryRecordData> &records)
{
    const int perBlock = RecordsPerBlock(header);
    // With room for no records, i would never advance and the loop below would not end.
    if (perBlock < 1)
        throw std::invalid_argument("the header leaves no room for calibration records");
    int blocks = 0;
    qsizetype i = 0;
    // A do-while, so a calibration without records still writes one header-only block.
    do {
        HistoryBlockData block;
        block.header = header;
        // The last block may be short: 5 records at 3 per block go 3 then 2. PutBlock throws once
        // firstIndex + blocks passes 511, and the earlier blocks are then already in the image.
        block.records = records.mid(i, perBlock);
        PutBlock(image, firstIndex + blocks, block);
        ++blocks;
        i += perBlock;
    } while (i < records.size());
    return blocks;
}

HistoryRecordData HistoryAreaWriter::Record(int gas, double before, double after, int point)
{
    HistoryRecordData r;
    r.gas = uint8_t(gas);
    // A negative reading is written as FE FE, the calibrating marker.
    r.before = before < 0 ? 0xFEFE : LogHeaderWriter::Word(before, point);
    r.after = after < 0 ? 0xFEFE : LogHeaderWriter::Word(after, point);
    return r;
}

void HistoryAreaWriter::FillHistories(MemoryImage &image, const PresetOptions &options)
{
    struct Gas {
        const char *name;
        double fullScale;
        int point;
        int unit;
        double span;
    };
    static const Gas gases[] = {
        {"O2", 25.0, 1, 0, 20.9}, {"CH4", 100.0, 0, 1, 50.0}, {"H2S", 30.0, 1, 2, 12.5},
        {"CO", 500.0, 0, 2, 100.0}, {"SO2", 20.0, 2, 2, 5.0}, {"NO2", 20.0, 1, 2, 10.0},
    };
    BuilderRandom random(options.seed ^ 0x48495354ull);
    const int calibrations = options.size == PresetOptions::Size::Full ? BlockCount : 3;
    QDateTime date = options.firstStart;
    int index = 0;
    for (int c = 0; c < calibrations && index < BlockCount; ++c) {
        // The first gasCount rows of the table are taken in order, so every calibration begins
        // with O2, CH4, H2S and CO.
        const int gasCount = options.size == PresetOptions::Size::Full ? random.range(4, 6) : 4;
        LogHeaderData header;
        header.userId = options.userId;
        header.stationId = options.stationId;
        header.serialNo = options.serialNo;
        header.interval = 60;
        QList<HistoryRecordData> records;
        for (int g = 0; g < gasCount; ++g) {
            const Gas &gas = gases[g];
            header.gases.append(LogHeaderWriter::Gas(g, QString::fromLatin1(gas.name), gas.fullScale, gas.point,
                                                     gas.unit));
            // The before reading is the span scaled by 80..120 %, and after is the span itself.
            // For O2 with a draw of 95, before is 19.855 and after is 20.9.
            const double before = gas.span * random.range(80, 120) / 100.0;
            records.append(Record(g, before, gas.span, gas.point));
        }
        header.dumpDate = LogHeaderWriter::DateBytes(date);
        // A six-gas header leaves room for three records: such a calibration takes two blocks.
        const int perBlock = RecordsPerBlock(header);
        // Ceiling division: 6 records at 3 per block need 2 blocks.
        const int needed = int((records.size() + perBlock - 1) / perBlock);
        // A calibration that would run past the last block ends the fill here, before PutBlock's
        // range check could throw partway through it.
        if (index + needed > BlockCount)
            break;
        index += PutCalibration(image, index, header, records);
        // The next calibration comes 20 to 40 days later, plus up to an hour.
        date = date.addDays(random.range(20, 40)).addSecs(random.range(0, 3600));
    }
}
