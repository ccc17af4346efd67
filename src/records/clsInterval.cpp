#include "clsInterval.h"

#include "ColumnReader.h"
#include "Database.h"
#include "DatabaseSchema.h"
#include "DatabaseUpgrade.h"
#include "LogBatch.h"
#include "LogBlockHeader.h"
#include "LogDataType.h"
#include "LogHeadReload.h"
#include "LogHeadRow.h"
#include "MemoryBytes.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "Savepoint.h"
#include "StagedFiles.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"
#include "WireValues.h"
#include "clsInstrument.h"
#include "modBinaryDump.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace {

using MemoryBytes::byteAt;

using modGasCommon::ReadingCode::NoValue;

bool isSummaryEntryCode(uint8_t c)
{
    return (c >= 0x20 && c <= 0x25) || (c >= 0x60 && c <= 0x65);
}

bool isSummaryEndCode(uint8_t c)
{
    return c == 0x26 || c == 0x66;
}

// A date of a summary block: DD DD in its first two bytes means no date.
QDateTime summaryDate(const QByteArray &data, qint64 i)
{
    if (byteAt(data, i) == 0xDD && byteAt(data, i + 1) == 0xDD)
        return RunTime::missingDate();
    return modBinaryDump::BytesToDate(data, qint32(i));
}

[[noreturn]] void throwCutOff(const QByteArray &data, int32_t st, const char *what)
{
    throw std::out_of_range(std::string(what) + " at " + std::to_string(st) + " runs past the end of its "
                            + std::to_string(data.size()) + "-byte block");
}

void checkRun(const QByteArray &data, int32_t st, int32_t n, const char *what)
{
    if (st < 0 || qint64(st) + n > data.size())
        throwCutOff(data, st, what);
}

int32_t toInt32(double v, const char *what)
{
    const auto r = RunTime::clng(v);
    if (!r)
        throw std::overflow_error(std::string(what) + ": value out of range of a 32-bit number");
    return *r;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Life cycle and index tables
// ---------------------------------------------------------------------------------------

clsInterval::clsInterval(QString databasePath)
    : LogRecord({SlotCount, LastGasField, Mismatch::RuntimeError}, std::move(databasePath))
    , m_values(ValueRowCount), m_events(EventRowCount), m_rowDates(MaxSamples + 1, 0.0)
{
    ClearDatas();
}

clsInterval::~clsInterval() = default;

void clsInterval::ClearDatas()
{
    m_error = 0;
    m_duplicate = 0;
    m_key.clear();
    m_seqNo = 0;
    m_dataCount = 0;
    m_eventCount = 0;
    m_markerEventCount = 0;
    m_gasSampleCount.fill(0);

    clearHeadFields();
    m_last = RunTime::missingDate();
    m_summaryHasValue = 0;

    m_hasTrailer = false;
    m_skippedRecords = 0;
    m_droppedSamples = 0;
    m_droppedEvents = 0;
    m_samples.clear();
    m_datedRows = 0;
}

int16_t clsInterval::types() const
{
    return IsBarHole() ? LogDataType::BarHoleTrend : LogDataType::IntervalTrend;
}

QVariant clsInterval::GasBaseInfo(int32_t index) const
{
    return index == IndexLast ? QVariant(m_last) : LogHeadFields::GasBaseInfo(index);
}

void clsInterval::setGasBaseInfo(int32_t index, const QVariant &value)
{
    if (index != IndexLast) {
        LogHeadFields::setGasBaseInfo(index, value);
        return;
    }
    if (const auto d = dateOf(value))
        m_last = *d;
}

// ---------------------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------------------

void clsInterval::checkGas(int16_t gas) const
{
    if (gas < 0 || gas >= SlotCount)
        throw std::out_of_range("gas " + std::to_string(gas) + " outside 0 to 6");
}

int32_t clsInterval::AddEvents(int16_t gas, const QDateTime &date, int32_t code, const QDateTime &startDate)
{
    checkGas(gas);
    int32_t row = -1;
    for (int32_t r = 0; r < m_eventCount; ++r) {
        const TrendRow &e = m_events[size_t(r)];
        if (e.Values[size_t(gas)] == NoValue && e.DateTimes == date) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        if (m_eventCount >= EventRowCount)
            throw std::out_of_range("the event list of the interval trend is full");
        row = m_eventCount++;
        TrendRow &e = m_events[size_t(row)];
        for (int g = 0; g < 6; ++g)
            e.Values[size_t(g)] = NoValue;
    }
    TrendRow &e = m_events[size_t(row)];
    e.DateTimes = date;
    e.Values[size_t(gas)] = static_cast<float>(code);
    e.StartTime = startDate;
    return row;
}

bool clsInterval::priorityEvent(int32_t code, float current) const
{
    if (current == NoValue || current == 0.0f || code < -107 || code > -102)
        return true;
    if (current >= -157.0f && current <= -130.0f)
        return false;
    if (current == -103.0f)
        return code == -102;
    if (current == -104.0f)
        return code != -103 && code != -102;
    if (current == -105.0f)
        return false;
    if (current == -106.0f)
        return code == -105;
    if (current == -107.0f)
        return code == -106 || code == -105;
    return true;
}

int32_t clsInterval::AddValue(int16_t gas, const QDateTime &date, float value)
{
    checkGas(gas);
    int32_t row = -1;
    for (int32_t r = m_dataCount - 1; r >= 0; --r) {
        if (m_values[size_t(r)].DateTimes == date) {
            row = r;
            break;
        }
    }
    if (row < 0) {
        if (m_dataCount >= ValueRowCount)
            throw std::out_of_range("the value list of the interval trend is full");
        row = m_dataCount++;
        for (int g = 0; g < 6; ++g)
            m_values[size_t(row)].Values[size_t(g)] = NoValue;
    }
    TrendRow &v = m_values[size_t(row)];
    v.DateTimes = date;
    v.Values[size_t(gas)] = value;
    return row;
}

void clsInterval::setEventCount(int32_t count)
{
    if (count >= 0 && count <= EventRowCount)
        m_eventCount = count;
}

void clsInterval::setDataCount(int32_t count)
{
    if (count >= 0 && count < MaxSamples)
        m_dataCount = count;
}

QVariant clsInterval::GasEvent(int16_t gas, int32_t row) const
{
    checkGas(gas);
    if (row < 0 || row >= m_eventCount)
        return QVariant();
    return m_events[size_t(row)].Values[size_t(gas)];
}

void clsInterval::setGasEvent(int16_t gas, int32_t row, float value)
{
    checkGas(gas);
    if (row >= 0 && row < m_eventCount)
        m_events[size_t(row)].Values[size_t(gas)] = value;
}

QVariant clsInterval::GasValue(int16_t gas, int32_t row) const
{
    checkGas(gas);
    if (row < 0 || row >= m_dataCount)
        return QVariant();
    return m_values[size_t(row)].Values[size_t(gas)];
}

float clsInterval::GasReading(int16_t gas, int32_t row) const
{
    checkGas(gas);
    if (row < 0 || row >= m_dataCount)
        return 0.0f;
    return m_values[size_t(row)].Values[size_t(gas)];
}

void clsInterval::setGasValue(int16_t gas, int32_t row, float value)
{
    checkGas(gas);
    if (row >= 0 && row < m_dataCount)
        m_values[size_t(row)].Values[size_t(gas)] = value;
}

QDateTime clsInterval::DateTimes(int32_t row) const
{
    if (row < 0 || row >= m_dataCount)
        return RunTime::dateZero();
    return m_values[size_t(row)].DateTimes;
}

void clsInterval::setDateTimes(int32_t row, const QDateTime &date)
{
    if (row >= 0 && row < m_dataCount)
        m_values[size_t(row)].DateTimes = date;
}

QDateTime clsInterval::EventDateTimes(int32_t row) const
{
    if (row < 0 || row >= m_eventCount)
        return RunTime::dateZero();
    return m_events[size_t(row)].DateTimes;
}

void clsInterval::setEventDateTimes(int32_t row, const QDateTime &date)
{
    if (row >= 0 && row < m_eventCount)
        m_events[size_t(row)].DateTimes = date;
}

QDateTime clsInterval::StartTime(int32_t row) const
{
    if (row < 0 || row >= m_dataCount)
        return RunTime::dateZero();
    return m_values[size_t(row)].StartTime;
}

void clsInterval::setStartTime(int32_t row, const QDateTime &date)
{
    if (row >= 0 && row < m_dataCount)
        m_values[size_t(row)].StartTime = date;
}

int32_t clsInterval::EventNo(int32_t row) const
{
    if (row < 0 || row >= m_eventCount)
        return 0;
    return m_events[size_t(row)].No;
}

void clsInterval::setgetOrder(int32_t start)
{
    m_valueCursor = start;
    m_eventCursor = start;
}

int32_t clsInterval::getOrder()
{
    const bool valueLeft = m_valueCursor >= 0 && m_valueCursor < m_dataCount;
    const bool eventLeft = m_eventCursor >= 0 && m_eventCursor < m_eventCount;
    bool valueFirst = false;
    if (valueLeft && eventLeft) {
        const QDateTime &v = m_values[size_t(m_valueCursor)].DateTimes;
        const QDateTime &e = m_events[size_t(m_eventCursor)].DateTimes;
        valueFirst = v.secsTo(e) >= 1;
    } else if (valueLeft) {
        valueFirst = true;
    } else if (!eventLeft) {
        return 0;
    }
    if (valueFirst)
        return ++m_valueCursor;
    return -(++m_eventCursor);
}

int32_t clsInterval::SerchDatas(const QDateTime &date, int32_t from) const
{
    int32_t best = -1;
    for (int32_t r = std::max(from, 0); r < m_dataCount; ++r) {
        const QDateTime &d = m_values[size_t(r)].DateTimes;
        if (d > date && (best < 0 || d < m_values[size_t(best)].DateTimes))
            best = r;
    }
    return best;
}

int32_t clsInterval::SerchEvent(const QDateTime &date, int32_t from) const
{
    int32_t best = -1;
    for (int32_t r = std::max(from, 0); r < m_eventCount; ++r) {
        const QDateTime &d = m_events[size_t(r)].DateTimes;
        if (d > date && (best < 0 || d <= m_events[size_t(best)].DateTimes))
            best = r;
    }
    return best;
}

int32_t clsInterval::SerchValue(const QDateTime &date) const
{
    static const QDateTime low = RunTime::makeDate(1998, 1, 1);
    static const QDateTime high = RunTime::makeDate(2199, 1, 1);
    if (!(date > low && date < high))
        return 0;
    int32_t valueRow = SerchDatas(date, 0);
    if (valueRow >= 0 && !(m_values[size_t(valueRow)].DateTimes > low))
        valueRow = -1;
    int32_t eventRow = SerchEvent(date, 0);
    if (eventRow >= 0 && !(m_events[size_t(eventRow)].DateTimes > low))
        eventRow = -1;
    if (valueRow >= 0 && eventRow >= 0) {
        const QString pattern = QStringLiteral("yyyy/mm/dd hh:nn:ss");
        const QString v = RunTime::formatDate(m_values[size_t(valueRow)].DateTimes, pattern);
        const QString e = RunTime::formatDate(m_events[size_t(eventRow)].DateTimes, pattern);
        return v >= e ? -(eventRow + 1) : valueRow + 1;
    }
    if (eventRow >= 0)
        return -(eventRow + 1);
    if (valueRow >= 0)
        return valueRow + 1;
    return 0;
}

int32_t clsInterval::GasSampleCount(int16_t channel) const
{
    if (channel < 0 || channel >= SlotCount)
        throw std::out_of_range("channel " + std::to_string(channel) + " outside 0 to 6");
    return m_gasSampleCount[size_t(channel)];
}

QString clsInterval::ValueFilePath() const
{
    return ValueFileOwner::PathOf(head().FolderID, head().Names, head().ValueFile);
}

// ---------------------------------------------------------------------------------------
// Decoding
// ---------------------------------------------------------------------------------------

int32_t clsInterval::HeaderLength(const QByteArray &vData, int32_t st)
{
    return LogBlockHeader::Length(vData, st, LogBlockHeader::Layout::TrendLog);
}

int32_t clsInterval::TrailerLength(const QByteArray &vData, int32_t st)
{
    const qint64 size = vData.size();
    if (st < 0)
        return -1;
    qint64 pos = qint64(st) + 4;
    for (;;) {
        if (pos >= size)
            return -1;
        const uint8_t c = byteAt(vData, pos);
        if (isSummaryEntryCode(c)) {
            if (pos + SummaryEntryLength > size)
                return -1;
            pos += SummaryEntryLength;
        } else if (isSummaryEndCode(c)) {
            return pos + 7 > size ? -1 : static_cast<int32_t>(pos + 7 - st);
        } else {
            // A damaged block: decoding stops at the unknown code.
            return static_cast<int32_t>(pos + 1 - st);
        }
    }
}

bool clsInterval::SetHeader(const QByteArray &vData, int32_t &st)
{
    const LogBlockHeader header = LogBlockHeader::Decode(vData, st, LogBlockHeader::Layout::TrendLog);
    header.applyTo(*this);
    head().Sampling = header.Sampling(head().Sampling);
    nameTrendLog(QStringLiteral("iv"));
    return true;
}

float clsInterval::scaled(uint8_t hi, uint8_t lo, int16_t point) const
{
    const int16_t code = modBinaryDump::BytesToSentinel(hi, lo);
    if (code != 0)
        return code;
    return LogBlockHeader::Scaled(modGasCommon::ExpandWireCount(hi * 256 + lo), point);
}

double clsInterval::rowDate(int32_t row)
{
    while (m_datedRows < row) {
        ++m_datedRows;
        m_rowDates[size_t(m_datedRows)] = RunTime::toOleDate(head().Dates.addSecs(qint64(m_datedRows) * head().Interval));
    }
    return m_rowDates[size_t(row)];
}

bool clsInterval::decodeValueRun(uint8_t b0, uint8_t b1, int16_t channel, int count)
{
    // The value file has columns for channels 0 to 5 only, and a value can only be scaled
    // with the decimals of a gas the header described.
    if (channel >= TrendDatFile::GasCount || !slots()[size_t(channel)].Enable) {
        ++m_skippedRecords;
        return true;
    }
    int32_t &samples = m_gasSampleCount[size_t(channel)];
    if (samples > MaxSamples) {
        m_droppedSamples += count;
        return false;
    }
    const float value = scaled(b0, b1, slots()[size_t(channel)].Point);
    for (int i = 0; i < count; ++i) {
        ++samples;
        if (samples > MaxSamples) {
            m_droppedSamples += count - i;
            return false;
        }
        m_samples.put(samples, int16_t(channel + 1), value, rowDate(samples));
    }
    return true;
}

bool clsInterval::decodeEvent(uint8_t b0, uint8_t b1, int16_t channel, uint8_t eventNo)
{
    if (m_eventCount >= EventRowCount) {
        ++m_droppedEvents;
        return false;
    }
    if (channel >= 7 && channel <= 14) {
        ++m_skippedRecords;
        return true;
    }
    const int16_t first = channel == 15 ? 0 : channel;
    const int16_t last = channel == 15 ? 5 : channel;
    const int32_t code = modGasCommon::StatusCodeToValue(QString::number(eventNo));
    const qint64 offset = b0 * 256 + b1;
    for (int16_t ch = first; ch <= last; ++ch) {
        if (slots()[size_t(ch)].Name.isEmpty())
            continue;
        const QDateTime time = head().Dates.addSecs(qint64(m_gasSampleCount[size_t(ch)]) * head().Interval + offset);
        AddEvents(ch, time, code, head().Dates);
        if (m_eventCount >= EventRowCount) {
            // The list is full: the event's further gases, if any, are dropped with it.
            for (int16_t rest = int16_t(ch + 1); rest <= last; ++rest) {
                if (!slots()[size_t(rest)].Name.isEmpty()) {
                    ++m_droppedEvents;
                    break;
                }
            }
            return false;
        }
    }
    return true;
}

bool clsInterval::SetData(const QByteArray &vData, int32_t &st)
{
    checkRun(vData, st, 4, "trend record");
    const uint8_t b0 = byteAt(vData, st);
    const uint8_t b1 = byteAt(vData, st + 1);
    const uint8_t b2 = byteAt(vData, st + 2);
    const uint8_t b3 = byteAt(vData, st + 3);
    st += 4;
    const int16_t channel = b2 & 0x0F;
    if (b2 >= 0x80)
        return decodeValueRun(b0, b1, channel, b3);
    if (b2 >= 0x70)
        return decodeEvent(b0, b1, channel, b3);
    return true;
}

bool clsInterval::SetTrailer(const QByteArray &vData, int32_t &st)
{
    if (TrailerLength(vData, st) < 0)
        throwCutOff(vData, st, "summary block");
    qint64 pos = qint64(st) + 4;
    for (;;) {
        const uint8_t c = byteAt(vData, pos);
        if (isSummaryEndCode(c)) {
            m_last = summaryDate(vData, pos + 1);
            pos += 7;
            break;
        }
        if (!isSummaryEntryCode(c)) {
            // An unknown code: the block is damaged from here on.
            ++m_skippedRecords;
            m_last = RunTime::missingDate();
            pos += 1;
            break;
        }
        GasSlot &s = slots()[size_t(c & 0x0F)];
        const uint8_t words[3][2] = {{byteAt(vData, pos + 1), byteAt(vData, pos + 2)},
                                     {byteAt(vData, pos + 3), byteAt(vData, pos + 4)},
                                     {byteAt(vData, pos + 11), byteAt(vData, pos + 12)}};
        float *targets[3] = {&s.Avr, &s.Max, &s.Min};
        for (int i = 0; i < 3; ++i) {
            const bool sentinel = modBinaryDump::BytesToSentinel(words[i][0], words[i][1]) != 0;
            if (!sentinel && !s.Enable) {
                // A real value of a gas the header did not describe cannot be scaled.
                ++m_skippedRecords;
                continue;
            }
            *targets[i] = scaled(words[i][0], words[i][1], s.Point);
            if (!sentinel && head().Sampling == 1)
                m_summaryHasValue = RunTime::BoolTrue;
        }
        s.MaxDate = summaryDate(vData, pos + 5);
        s.MinDate = summaryDate(vData, pos + 13);
        pos += SummaryEntryLength;
    }
    m_hasTrailer = true;
    st = static_cast<int32_t>(pos);
    return false;
}

// ---------------------------------------------------------------------------------------
// Storage
// ---------------------------------------------------------------------------------------

void clsInterval::countMarkerEvents()
{
    m_markerEventCount = 0;
    for (int32_t r = 0; r < m_eventCount; ++r) {
        bool marker = false;
        bool other = false;
        for (int g = 0; g < 6; ++g) {
            const float v = m_events[size_t(r)].Values[size_t(g)];
            if (modGasCommon::CombustibleUnitOfCode(v) || v == -137.0f)
                marker = true;
            else if (v < -101.0f)
                other = true;
        }
        if (marker && !other)
            ++m_markerEventCount;
    }
}

clsInterval::StoreResult clsInterval::Update()
{
    if ((head().Sampling == 1 && m_summaryHasValue == 0) || m_error != 0)
        return StoreResult::NotStored;
    Database db;
    db.open(m_dbPath);
    LogBatch batch(db);
    batch.begin();
    const StoreResult result = Update(db, batch.files());
    batch.commit();
    return result;
}

clsInterval::StoreResult clsInterval::Update(Database &db, StagedFiles &files)
{
    m_refusal.clear();
    // A bar hole log whose summary held no real reading is not kept.
    if ((head().Sampling == 1 && m_summaryHasValue == 0) || m_error != 0)
        return StoreResult::NotStored;
    if (m_instrument == nullptr)
        throw std::runtime_error("The interval trend " + head().Names.toStdString()
                                 + " cannot be stored: no instrument is given for it.");

    countMarkerEvents();
    head().Dcount = toInt32(RunTime::roundHalfEven(double(m_samples.size()) / TrendSampleBuffer::RecordSize
                                              + m_eventCount - m_markerEventCount),
                       "Dcount");

    Savepoint savepoint(db, QStringLiteral("interval_log"));
    // The logs stored under the same instrument, kind and start second: this log is one of
    // them, the more complete form of one stored while it was recording, or another log (an
    // instrument whose clock was set back starts logs in seconds it used before), which is
    // stored beside them.
    const QList<LogHeadRow::Stored> storedLogs =
        LogHeadRow::FindAll(db, types(), head().UserID, head().StationID, head().SerialNo, head().Dates);
    std::optional<LogHeadRow::Stored> stored;
    for (const LogHeadRow::Stored &candidate : storedLogs) {
        // The file of a stored log is where its head row says.
        head().ValueFile = candidate.valueFile;
        const QString path = ValueFilePath();
        const Match match = matchStored(db, files, candidate, path);
        if (match == Match::Same) {
            // Its file is written again when a power cut left it empty, short or missing.
            if (!m_samples.isEmpty() && !IsBarHole() && candidate.dcount == head().Dcount
                && ValueFileOwner::NeedsRewrite(files, path, valueFileBytes()))
                stageValueFile(files, path);
            savepoint.release();
            return StoreResult::AlreadyStored;
        }
        if (match == Match::Completes && !stored)
            stored = candidate;
    }
    // A log stored while it was recording (no summary block, so no last date) is replaced by
    // this more complete form of it; any other log is stored as a log of its own.
    const bool replacing = stored.has_value();
    head().ValueFile = replacing ? stored->valueFile : QString();
    QString path = ValueFilePath();
    if (!m_samples.isEmpty() && !IsBarHole()) {
        // A file that another stored log owns is never written over: this log gets a name
        // of its own.
        const int32_t self = replacing ? stored->seqNo : 0;
        if (const auto owner = ValueFileOwner::OtherOwner(db, files, path, self)) {
            const std::optional<QString> own = ValueFileOwner::FreeName(db, head().FolderID, head().Names, self);
            if (!own) {
                m_refusal = ValueFileOwner::RefusalText(head().Names, path, *owner);
                savepoint.release();
                return StoreResult::Refused;
            }
            head().ValueFile = *own;
            path = ValueFilePath();
        }
    }
    if (replacing)
        LogHeadRow::Delete(db, stored->seqNo, DatabaseSchema::IntervalEvent);

    TableRow headRow = LogHeadRow::Build(*this, types(), m_instrument->RomNumber());
    headRow.set(QStringLiteral("Last"), m_hasTrailer ? QVariant(m_last) : RunTime::Null());
    if (!head().ValueFile.isEmpty())
        headRow.set(ValueFileOwner::Column(), head().ValueFile);
    if (!IsBarHole()) {
        ValueFileOwner::SetKey(headRow, head().ValueFile);
        ValueFileOwner::SetWrittenLayout(headRow);
    }
    if (replacing)
        headRow.set(QStringLiteral("SeqNo"), stored->seqNo);
    const int32_t headKey = LogHeadRow::Insert(db, headRow);

    if (m_eventCount > 0) {
        QStringList columns{QStringLiteral("SeqNo"), QStringLiteral("RelNo"), QStringLiteral("Datetimes"),
                            QStringLiteral("BaseDate")};
        for (int g = 1; g <= 6; ++g)
            columns << QStringLiteral("Gas%1Event").arg(g);
        const QString sql = DatabaseSchema::insertStatement(DatabaseSchema::IntervalEvent, columns);
        int32_t key = db.nextKey(DatabaseSchema::IntervalEvent);
        for (int32_t r = 0; r < m_eventCount; ++r) {
            const TrendRow &e = m_events[size_t(r)];
            QVariantList values{key++, headKey, e.DateTimes, e.StartTime};
            for (int g = 0; g < 6; ++g)
                values << RunTime::clng(double(e.Values[size_t(g)])).value_or(-101);
            db.execute(sql, values);
        }
    }

    // The value file is written from its start, and only for a log being stored, so that
    // a log that is skipped never touches the file of the stored one.
    if (!m_samples.isEmpty() && !IsBarHole())
        stageValueFile(files, path);
    try {
        savepoint.release();
    } catch (...) {
        files.discard(path);
        throw;
    }
    return replacing ? StoreResult::Replaced : StoreResult::Stored;
}

clsInterval::Match clsInterval::matchStored(Database &db, const StagedFiles &files, const LogHeadRow::Stored &stored,
                                            const QString &path) const
{
    // What the stored log's file holds, when it has one; a power cut may have taken it.
    std::optional<QByteArray> file;
    if (!m_samples.isEmpty() && !IsBarHole() && files.exists(path)) {
        QString error;
        file = files.contents(path, &error);
        if (!file)
            throw std::runtime_error(error.toStdString());
    }
    // This log holds every sample of the stored file / the stored file every sample of this log.
    const bool holdsFile = file && m_samples.extends(*file);
    const bool fileHolds = file && TrendSampleBuffer::Holds(*file, m_samples.bytes());

    if (RunTime::isNull(stored.last)) {
        // Stored while it was recording: this download holds it again, or more of it.
        if (file && !holdsFile)
            return fileHolds && !m_hasTrailer ? Match::Same : Match::Other;
        return m_hasTrailer || head().Dcount > stored.dcount ? Match::Completes : Match::Same;
    }
    const std::optional<QDateTime> last = dateOf(stored.last);
    if (!last)
        return Match::Other; // a last date that is no date matches no log
    if (!m_hasTrailer) {
        // Still recording here, yet stored complete: the same log only when the stored one
        // holds all of this one.
        const bool samples = m_samples.isEmpty() || IsBarHole() || fileHolds;
        return samples && head().Dcount <= stored.dcount ? Match::Same : Match::Other;
    }
    if (*last != m_last || stored.dcount != head().Dcount)
        return Match::Other;
    if (file)
        return holdsFile ? Match::Same : Match::Other;
    // No file to compare: a log without samples is compared by its summary; a log whose file
    // a power cut took is the same when its count and last date are.
    return m_samples.isEmpty() || IsBarHole() ? (summaryMatches(db, stored.seqNo) ? Match::Same : Match::Other)
                                              : Match::Same;
}

bool clsInterval::summaryMatches(Database &db, int32_t seqNo) const
{
    QStringList columns;
    for (int g = 1; g <= LogHeadRow::GasCount; ++g)
        columns << QStringLiteral("Gas%1Max").arg(g) << QStringLiteral("Gas%1Min").arg(g)
                << QStringLiteral("Gas%1Avr").arg(g);
    Recordset rs = db.openRecordset(
        QStringLiteral("Select %1 From Log_head Where SeqNo=?;").arg(columns.join(QStringLiteral(", "))), {seqNo});
    if (rs.isEmpty())
        return false;
    for (int g = 0; g < LogHeadRow::GasCount; ++g) {
        const GasSlot &s = slots()[size_t(g)];
        const float values[3] = {s.Max, s.Min, s.Avr};
        for (int k = 0; k < 3; ++k) {
            const QVariant stored = rs.field(g * 3 + k);
            if (RunTime::isNull(stored) || float(stored.toDouble()) != values[k])
                return false;
        }
    }
    return true;
}

int16_t clsInterval::lastValueGas() const
{
    for (int16_t g = TrendDatFile::GasCount; g >= 1; --g)
        if (slots()[size_t(g - 1)].Enable)
            return g;
    return TrendDatFile::GasCount;
}

qint64 clsInterval::WholeValueFileLength() const
{
    return ValueFileOwner::CountedFileOf(head().Dcount, m_eventCount - m_markerEventCount, lastValueGas()).length;
}

QByteArray clsInterval::valueFileBytes() const
{
    // Each gas's samples come in runs of their own, and a run is in the memory only once it
    // has ended: a log read while the instrument still logs can end with its last gases some
    // samples behind the first ones, its last record stopping after an earlier gas. When the
    // count (taken from the samples as decoded) takes that record in, a reload could not tell
    // such a file from one cut short, so the record goes on up to the log's last gas with
    // values never written (zero bytes), which read as no value, as the missing ones past the
    // end did. A record the count leaves out is left as it is, and so are the records before.
    const qint64 whole = WholeValueFileLength();
    QByteArray bytes = m_samples.bytes();
    if (bytes.size() < whole)
        bytes.append(QByteArray(whole - bytes.size(), '\0'));
    return bytes;
}

void clsInterval::stageValueFile(StagedFiles &files, const QString &path) const
{
    QString error;
    if (!files.stage(path, valueFileBytes(), &error))
        throw std::runtime_error(error.toStdString());
}

// ---------------------------------------------------------------------------------------
// Reload
// ---------------------------------------------------------------------------------------

bool clsInterval::ReLoad(QString *error)
{
    if (!Database::exists(m_dbPath))
        return false;
    Database db;
    db.open(m_dbPath);

    Recordset headRs = db.openRecordset(QStringLiteral("Select * From Log_head Where SeqNo=?;"), {m_seqNo});
    // In a folder not brought up to this version's layout yet (not opened by this version's
    // start or import, or one whose files could not all be completed), a log that a version
    // before stored is read as that version read it.
    bool storedBefore = false;
    if (!headRs.isEmpty()) {
        // A row without a kind is read as it stands; a row of another kind is not.
        const QVariant kind = headRs.field(QStringLiteral("Types"));
        const int types = kind.toInt();
        if (!RunTime::isNull(kind) && types != LogDataType::IntervalTrend && types != LogDataType::BarHoleTrend) {
            if (error)
                *error = QStringLiteral("The stored log %1 is no interval trend (its kind is %2).").arg(m_seqNo).arg(types);
            return false;
        }
        const ColumnReader row(headRs);
        const QDateTime last = row.date(QStringLiteral("Last"), RunTime::missingDate());
        LogHeadReload::Read(*this, row, LogHeadReload::Columns::Trend);
        m_last = last;
        const QString layout = ValueFileOwner::LayoutColumn();
        storedBefore = (!row.has(layout) || row.isNull(layout)) &&
                       modMain::LayoutVersion(db) < DatabaseSchema::LayoutVersion;
    }

    // The value file: a bar hole log never has one of its own (a plain log that started in
    // the same second would have the same name). A file that is missing or cannot be read
    // leaves the log without samples; whether it had any, and whether the file holds all of
    // them, is told once its events are read.
    m_valueFileFault.clear();
    m_valueFileCutShort = false;
    QString fileFault;
    TrendDatFile file;
    if (!head().Names.isEmpty() && !IsBarHole()) {
        if (!QFileInfo::exists(ValueFilePath()))
            fileFault = ValueFileOwner::MissingText(ValueFilePath(), m_seqNo);
        else if (!file.open(ValueFilePath(), TrendDatFile::Mode::ReadOnly))
            fileFault = file.errorString();
    }
    m_dataCount = 0;
    m_valueCount = 0;

    Recordset events = db.openRecordset(
        QStringLiteral("Select * From Interval_Event Where RelNo=? And BaseDate=? Order By SeqNo;"), {m_seqNo, head().Dates});
    const int32_t count = std::min(events.recordCount(), EventRowCount);
    const ColumnReader row(events);
    // An event row without its date takes the time of the reading, asked once for all of
    // them (a log of 2,049 events would ask the system's clock and time zone for each).
    const QDateTime now = RunTime::now();
    // The columns are looked up by name once, not for each of up to 2,049 rows.
    int keyColumn = 0;
    int dateColumn = 0;
    std::array<int, 6> gasColumns{};
    if (count > 0) {
        keyColumn = events.columnIndex(QStringLiteral("SeqNo"));
        dateColumn = events.columnIndex(QStringLiteral("Datetimes"));
        for (int g = 0; g < 6; ++g)
            gasColumns[size_t(g)] = events.columnIndex(QStringLiteral("Gas%1Event").arg(g + 1));
    }
    for (int32_t b = 0; b < count; ++b) {
        TrendRow &e = m_events[size_t(b)];
        const QVariant key = events.field(keyColumn);
        if (RunTime::isNull(key))
            throw std::runtime_error("an event row of the interval trend has no key");
        e.No = key.toInt();
        e.DateTimes = row.date(dateColumn, now);
        for (int g = 0; g < 6; ++g)
            e.Values[size_t(g)] = row.single(gasColumns[size_t(g)], NoValue);
        events.moveNext();
    }
    m_eventCount = count;

    // The stored count is the sample rows and the events other than unit marks: a log that
    // counts more than its events had a value file, and a file shorter than the whole file of
    // that many samples was cut short, be it only inside its last sample. Such a file is
    // damaged: the samples of its whole records are read, and ValueFileFault says how many of
    // the log's samples they are, so that what is left of them is shown and printed with that
    // line and never exported as the whole log. (A file that holds more is read as it stands.)
    countMarkerEvents();
    const int32_t countedEvents = m_eventCount - m_markerEventCount;
    if (!file.isOpen()) {
        if (!fileFault.isEmpty() && head().Dcount > countedEvents)
            m_valueFileFault = fileFault;
        return true;
    }
    // A version before this one wrote a newest log's last record only up to the last gas that
    // had reached it and read the values it lacks as no value: such a file is not cut short
    // until the folder is brought up to date, which completes it.
    if (!storedBefore || !ValueFileOwner::OlderVersionReadWhole(file.size(), head().Dcount, countedEvents))
        m_valueFileFault = ValueFileOwner::CutShortText(ValueFilePath(), m_seqNo, file.size(), head().Dcount,
                                                        countedEvents, lastValueGas());
    m_valueFileCutShort = !m_valueFileFault.isEmpty();
    const int32_t records =
        m_valueFileCutShort ? TrendDatFile::WholeRecords(file.size(), lastValueGas()) : file.RecordCount();
    const int32_t rows = std::min(records, ValueRowCount);
    for (int32_t r = 0; r < rows; ++r) {
        TrendRow &v = m_values[size_t(r)];
        v.No = r;
        const QDateTime date = file.RecordDate(r + 1);
        v.DateTimes = date.isValid() ? date : RunTime::dateZero();
        for (int16_t g = 0; g < 6; ++g)
            v.Values[size_t(g)] = file.TrendValue(r + 1, int16_t(g + 1));
    }
    m_dataCount = rows;
    m_valueCount = rows;
    return true;
}
