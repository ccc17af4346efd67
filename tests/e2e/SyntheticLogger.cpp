#include "SyntheticLogger.h"

#include "DamagedBlockWriter.h"
#include "DumpDate.h"
#include "EventAreaWriter.h"
#include "HistoryAreaWriter.h"
#include "InstrumentState.h"
#include "IntervalTrendWriter.h"
#include "LogHeaderWriter.h"
#include "PowerEventWriter.h"
#include "RunTime.h"

#include <algorithm>

namespace {

struct Gas {
    const char *name;
    double full;
    int point;
    int unit;
};
const Gas Gases[] = {{"CH4", 100, 0, 1}, {"O2", 25.0, 1, 0}, {"H2S", 30.0, 1, 2}, {"CO", 500, 0, 2}};

QString hex(qint64 value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

LogHeaderData header(const SyntheticLogger &s, const QDateTime &date)
{
    LogHeaderData h;
    h.userId = s.userId;
    h.stationId = s.stationId;
    h.serialNo = s.serialNo;
    h.interval = 1;
    for (int g = 0; g < 4; ++g)
        h.gases.append(LogHeaderWriter::Gas(g, QLatin1String(Gases[g].name), Gases[g].full, Gases[g].point,
                                            Gases[g].unit, Gases[g].full / 10, Gases[g].full / 5));
    h.dumpDate = LogHeaderWriter::DateBytes(date);
    return h;
}

// The event number of an alarm (the reading code "ALARM").
constexpr uint8_t AlarmEventNo = 2;

// Event numbers that each have a status code of their own.
constexpr uint8_t EventNumbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// `blocks` event blocks from block 0 of an area, one hour apart, each with events that all
// differ (channel and number), so that every event is one row of its own.
QList<SyntheticLogger::EventBlock> fillEvents(SyntheticLogger &s, qint32 area, int blocks, const QDateTime &first)
{
    QList<SyntheticLogger::EventBlock> out;
    for (int b = 0; b < blocks; ++b) {
        EventBlockData block;
        block.header = header(s, first.addSecs(3600LL * b));
        const int count = 2 + b % 5;
        for (int i = 0; i < count; ++i)
            block.events.append({uint8_t(i % 4), EventNumbers[(b + i) % 10]});
        EventAreaWriter::PutBlock(s.image, area, b, block);
        out.append({first.addSecs(3600LL * b), count});
    }
    return out;
}

// The calibration number `c` of four gases at `date` into the history area from block
// `block` on, each before reading `shift` above the usual; answers the blocks it took.
int putCalibration(SyntheticLogger &s, int block, const QDateTime &date, int c, double shift)
{
    SyntheticLogger::Calibration cal{date, {}, {}};
    QList<HistoryRecordData> records;
    for (int g = 0; g < 4; ++g) {
        const double span = Gases[g].full / 2;
        const double before = span * (0.9 + 0.05 * c) + g + shift;
        records.append(HistoryAreaWriter::Record(g, before, span, Gases[g].point));
        cal.before.append(IntervalLogGenerator::Reading(records.last().before, Gases[g].point));
        cal.after.append(IntervalLogGenerator::Reading(records.last().after, Gases[g].point));
    }
    s.calibrations.append(cal);
    return HistoryAreaWriter::PutCalibration(s.image, block, header(s, date), records);
}

// The logger directory's fields of the history blocks and the power records in use.
constexpr int DirectoryIntervalLogs = 0;
constexpr int DirectoryPowerCount = 1;
constexpr int DirectoryIntervalEndSector = 2;
constexpr int DirectoryIntervalEndOffset = 3;
constexpr int DirectoryPowerRecords = 5;
constexpr int DirectoryHistoryBlocks = 6;
constexpr int DirectoryAlarmEventBlocks = 7;
constexpr int DirectoryTroubleEventBlocks = 8;

} // namespace

SyntheticLogger SyntheticLogger::Build(uint64_t seed)
{
    SyntheticLogger s;

    // Interval trends: a dozen logs in the first sectors of the ring, every fourth a bar hole log.
    IntervalTrendWriter intervals(s.image);
    IntervalLogGenerator::RingFill fill;
    fill.seed = seed;
    fill.firstStart = RunTime::makeDate(2016, 5, 30, 8, 0, 0);
    fill.bytes = 5LL * MemoryImage::SectorSize;
    fill.maxLogs = 12;
    fill.barHoleEvery = 4;
    fill.serialNo = s.serialNo;
    fill.userId = s.userId;
    fill.stationId = s.stationId;
    s.intervalLogs = IntervalLogGenerator::FillRing(intervals, fill);
    const qint32 intervalEnd = intervals.ring().cursor();

    // The first alarm event of a single gas: the instrument records an alarm trend there.
    for (int i = 0; i < s.intervalLogs.size() && s.searchedAlarmLog < 0; ++i) {
        for (const ExpectedEvent &event : s.intervalLogs[i].log.events) {
            if (event.eventNo == AlarmEventNo && event.channel != 15) {
                s.searchedAlarm = event.time;
                s.searchedAlarmLog = int(i);
                break;
            }
        }
    }

    // Three alarm trends on pages 0 to 2; page 3, the one being written, stays erased.
    AlarmTrendWriter alarms(s.image);
    for (int t = 0; t < 3; ++t) {
        AlarmTrendData trend;
        const QDateTime moment = t == 0 && s.searchedAlarm.isValid() ? s.searchedAlarm
                                                                     : RunTime::makeDate(2016, 7, 1 + t, 9 + t, 15, 30);
        trend.header = header(s, moment);
        AlarmTrend expected{moment, {}, {}};
        for (int g = 0; g < 4; ++g) {
            expected.points.append(Gases[g].point);
            expected.readings.append(QList<float>());
        }
        for (int k = 0; k < AlarmTrendWriter::SampleCount; ++k) {
            AlarmSampleData sample;
            for (int g = 0; g < 4; ++g) {
                const double value = std::min(Gases[g].full, (k % (50 + 10 * g)) * 0.7 + t + g);
                sample.words[size_t(g)] = AlarmTrendWriter::Word(value, Gases[g].point);
                expected.readings[g].append(IntervalLogGenerator::Reading(sample.words[size_t(g)], Gases[g].point));
            }
            trend.samples.append(sample);
        }
        alarms.write(trend);
        s.alarmTrends.append(expected);
    }

    // Three calibrations of four gases, a month apart.
    int historyBlocks = 0;
    for (int c = 0; c < 3; ++c) {
        const QDateTime date = RunTime::makeDate(2016, 4 + c, 10, 14, 0, 0);
        historyBlocks += putCalibration(s, historyBlocks, date, c, 0);
    }

    s.historyBlocks = historyBlocks;
    s.alarmEventBlocks = fillEvents(s, EventAreaWriter::AlarmEventArea, 6, RunTime::makeDate(2016, 6, 1, 8, 0, 0));
    s.troubleEventBlocks =
        fillEvents(s, EventAreaWriter::TroubleEventArea, 4, RunTime::makeDate(2016, 6, 2, 8, 0, 0));

    // Power on in the morning and off in the evening, five days.
    for (int i = 0; i < 10; ++i) {
        const bool on = i % 2 == 0;
        const QDateTime date = RunTime::makeDate(2016, 6, 10 + i / 2, on ? 7 : 17, 30, 0);
        PowerEventWriter::Put(s.image, i, PowerEventWriter::Record(uint16_t(i + 1), date, on));
        s.powerRecords.append({i + 1, date, on});
    }

    s.loggerDirectory = {hex(s.intervalLogs.size(), 4),
                         hex(s.powerRecords.size(), 4),
                         hex(intervalEnd / MemoryImage::SectorSize, 2),
                         hex(intervalEnd % MemoryImage::SectorSize, 4),
                         hex(3, 2), // the alarm page being written
                         hex(s.powerRecords.size(), 4),
                         hex(historyBlocks, 2),
                         hex(s.alarmEventBlocks.size(), 2),
                         hex(s.troubleEventBlocks.size(), 2),
                         "00", "00", "00", "00", "00"};
    return s;
}

void SyntheticLogger::recalibrate(int index, double shift, bool beside)
{
    const QDateTime date = calibrations.at(index).date;
    if (!beside) {
        // Each calibration of four gases takes one block, in their order.
        calibrations.removeAt(index);
        putCalibration(*this, index, date, index, shift);
        calibrations.move(calibrations.size() - 1, index);
        return;
    }
    historyBlocks += putCalibration(*this, historyBlocks, date, index, shift);
    loggerDirectory[DirectoryHistoryBlocks] = hex(historyBlocks, 2);
}

void SyntheticLogger::putPowerRecord(int index, const PowerRecordData &record)
{
    PowerEventWriter::Put(image, index, record);
    const PowerRecord put{record.count, DumpDate::read(record.date, 0).toDateTime(), record.onOff == 1};
    if (index < powerRecords.size()) {
        powerRecords[index] = put;
        return;
    }
    powerRecords.append(put);
    loggerDirectory[DirectoryPowerCount] = hex(powerRecords.size(), 4);
    loggerDirectory[DirectoryPowerRecords] = hex(powerRecords.size(), 4);
}

void SyntheticLogger::putDamagedBlock(qint32 area)
{
    const int index = DamagedBlockWriter::PutNext(image, area);
    int field = DirectoryTroubleEventBlocks;
    if (area == HistoryAreaWriter::Area)
        field = DirectoryHistoryBlocks;
    else if (area == EventAreaWriter::AlarmEventArea)
        field = DirectoryAlarmEventBlocks;
    loggerDirectory[field] = hex(std::max(loggerDirectory.at(field).toInt(nullptr, 16), index + 1), 2);
}

void SyntheticLogger::putIntervalLog(IntervalLogRecipe recipe)
{
    recipe.serialNo = serialNo;
    recipe.userId = userId;
    recipe.stationId = stationId;
    IntervalTrendWriter writer(image);
    writer.ring().setCursor(loggerDirectory.at(DirectoryIntervalEndSector).toInt(nullptr, 16) * MemoryImage::SectorSize
                            + loggerDirectory.at(DirectoryIntervalEndOffset).toInt(nullptr, 16));
    IntervalLogGenerator::Written written;
    written.log = IntervalLogGenerator::Make(recipe);
    written.address = writer.write(written.log.data);
    intervalLogs.append(written);
    const qint32 end = writer.ring().cursor();
    loggerDirectory[DirectoryIntervalLogs] = hex(intervalLogs.size(), 4);
    loggerDirectory[DirectoryIntervalEndSector] = hex(end / MemoryImage::SectorSize, 2);
    loggerDirectory[DirectoryIntervalEndOffset] = hex(end % MemoryImage::SectorSize, 4);
}

void SyntheticLogger::damageCalibrationRecord(int index)
{
    // Each calibration of four gases takes one block, in their order: its header, then the
    // records.
    const qint32 block = HistoryAreaWriter::Area + index * HistoryAreaWriter::BlockSize;
    const qint32 lastRecord = block + LogHeaderWriter::Encode(header(*this, calibrations.at(index).date)).size()
                              + 3 * HistoryAreaWriter::RecordLength;
    image.putRaw(lastRecord, QByteArray(1, char(0x50)));
}

const SyntheticLogger &SyntheticLogger::Shared()
{
    static const SyntheticLogger logger = Build();
    return logger;
}

void SyntheticLogger::loadInto(sim::InstrumentState &state) const
{
    state.memory() = image.bytes();
    state.setFields(QStringLiteral("UA,R,"), loggerDirectory);
    setIdentity(state);
}

void SyntheticLogger::setIdentity(sim::InstrumentState &state) const
{
    state.setFields(QStringLiteral("IN,R,"), {serialNo.leftJustified(20, QLatin1Char(' '))});
    state.setStation(0, stationId.leftJustified(16, QLatin1Char(' ')));
    state.setUser(0, userId.leftJustified(16, QLatin1Char(' ')));
}
