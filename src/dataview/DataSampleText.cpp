/*
 * Builds the text exports of stored logs: interval and bar hole trends, alarm trends, calibration
 * histories and event logs. MakeExportText picks the writer by log kind; every writer builds its
 * lines through Lines, which keeps the whole text or, given a device, writes each finished block
 * there in Latin-1. TrendGas holds one gas's reading rules and formats summary, alarm point, time
 * and sample cells for both trend writers. The interval writer walks the log's merged order of
 * value and event rows and, when condensed, leaves out unchanged readings while still writing the
 * row before each change or event.
 */
#include "DataSampleText.h"

#include "CombustibleUnits.h"
#include "GasTitles.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "ReadingCodes.h"
#include "Recordset.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "clsAlarm.h"
#include "clsHistory.h"
#include "clsInterval.h"

#include <QIODevice>

#include <array>
#include <optional>
#include <stdexcept>

using modMain::LoadText;
using namespace modGasCommon;

namespace {

constexpr int kGases = 6;
constexpr CombustibleUnit kLel = CombustibleUnit::Lel;
constexpr CombustibleUnit kPpm = CombustibleUnit::Ppm;
// Shown for a channel without data, a disabled alarm point or an empty event cell.
const QString kNoValue = QStringLiteral("-----");
const QString kCrLf = QStringLiteral("\r\n");

QString fullDate(const QDateTime &date)
{
    return RunTime::formatDate(date, QStringLiteral("yyyy/mm/dd hh:nn:ss"));
}

bool isUnsetDate(const QDateTime &date)
{
    // An invalid date and RunTime's missing date are both treated as no date.
    return !date.isValid() || date == RunTime::missingDate();
}

bool numeric(const QString &cell)
{
    return RunTime::isNumeric(cell);
}

// The lines of one export. Each line ends with CR LF; a flush ends a block with one more
// CR LF and, with a device, writes the block there in Latin-1 and forgets it, so that the
// text in the device and the text kept in memory are the same character for character.
class Lines
{
public:
    explicit Lines(QString separator, QIODevice *device = nullptr)
        : m_sep(std::move(separator)), m_device(device)
    {
    }

    const QString &sep() const { return m_sep; }

    // Every line, the empty ones included, ends with CR LF.
    void line(const QString &content) { m_text += content + kCrLf; }
    void fields(const QStringList &fields) { line(fields.join(m_sep)); }
    void property(const QString &label, const QString &value) { fields({label, value}); }

    // The extra CR LF leaves an empty line after each block; without a device the text just grows
    // and take() returns it all.
    void flush()
    {
        m_text += kCrLf;
        if (!m_device)
            return;
        const QByteArray bytes = RunTime::toLatin1(m_text);
        // A short write throws std::runtime_error, and whatever the device already took stays
        // written.
        if (m_device->write(bytes) != bytes.size())
            throw std::runtime_error(
                QStringLiteral("The export could not be written: %1").arg(m_device->errorString()).toStdString());
        m_text.clear();
    }

    QString take() { return std::move(m_text); }

private:
    QString m_sep;
    QIODevice *m_device;
    QString m_text;
};

// The reading rules of one gas of a trend log, worked out once per export.
struct TrendGas
{
    GasSlot slot;
    float fullScaleInForce = 0.0f;

    explicit TrendGas(const GasSlot &s)
        : slot(s), fullScaleInForce(ValueIfPositive(s.Full, s.Ratio))
    {
    }

    // A disabled gas, or one whose maximum is the -101 no-value code, has no data.
    bool hasData() const { return slot.Enable && slot.Max != -101.0f; }

    QString reading(float value, bool plain) const
    {
        return ReadingText(value, slot.Point, fullScaleInForce, slot.IRHiChg, slot.IRHiPnt, slot.IRHiFs,
                           slot.Name, plain);
    }
    QString converted(const QString &reading, CombustibleUnit unit, bool asText) const
    {
        return RunTime::toText(ConvertCatValue(unit, reading, slot.Ratio, asText));
    }
    QString suffix(CombustibleUnit unit, float value, bool plain) const
    {
        return UnitSuffix(unit, slot.Ratio, value, slot.Full, slot.IRHiUnit, slot.Unit, plain);
    }

    // A summary value (average, maximum, minimum): in %LEL on the combustible channel.
    QString summaryCell(float value) const
    {
        // Without data the cell is "-----" and gets no suffix, since a suffix is added only to a
        // numeric cell.
        const QString cell = hasData() ? converted(reading(value, false), kLel, false) : kNoValue;
        return numeric(cell) ? cell + suffix(kLel, value, false) : cell;
    }
    // An alarm point, as stored or in %LEL.
    QString pointCell(float value, bool toLel) const
    {
        // The reading is formatted before the enable test, but a disabled gas still ends as
        // "-----" with no suffix.
        QString cell = reading(value, false);
        if (toLel)
            cell = converted(cell, kLel, false);
        if (!slot.Enable)
            cell = kNoValue;
        return numeric(cell) ? cell + suffix(kLel, value, false) : cell;
    }
    QString timeCell(float extreme, const QDateTime &date) const
    {
        // No time is shown for a gas without data or when the extreme holds the Calibrating code.
        if (!hasData() || extreme == float(ReadingCode::Calibrating))
            return kNoValue;
        // The time cell leaves out the year.
        return isUnsetDate(date) ? QStringLiteral("*****")
                                 : RunTime::formatDate(date, QStringLiteral("mm/dd hh:nn:ss"));
    }
    // A reading of the time table: the cell and its unit suffix (empty for a cell that is
    // no number).
    std::pair<QString, QString> sample(float value, CombustibleUnit unit, bool plain) const
    {
        // Unlike the summary cells, samples are converted with asText set and in the unit passed
        // in, not always %LEL.
        const QString cell = converted(reading(value, plain), unit, true);
        return {cell, numeric(cell) ? suffix(unit, value, plain) : QString()};
    }
};

std::vector<TrendGas> trendGases(const LogHeadFields &log)
{
    std::vector<TrendGas> gases;
    for (int g = 0; g < kGases; ++g)
        gases.emplace_back(log.slot(g));
    return gases;
}

QString fullScaleTitle(const LogHeadFields &log, int gas)
{
    return GasTitle(log, int16_t(gas), true, false);
}

QString highRangeTitle(const LogHeadFields &log, int gas)
{
    return GasTitle(log, int16_t(gas), true, true);
}

// "No", "Date/Time" and the six full-scale titles, the separation after all but the last.
QString sampleHeading(const LogHeadFields &log, const Lines &out, const QString &separation)
{
    // With a separation (the separator itself) the heading gets an empty column after each title
    // but the last, above the unit suffixes of the value rows; example with ",": "T0,,T1" over
    // "12,ppm,5,ppm".
    QString heading =
        LoadText(Text::Number) + out.sep() + LoadText(Text::DateTime) + out.sep() + fullScaleTitle(log, 0);
    for (int g = 1; g < kGases; ++g)
        heading += separation + out.sep() + fullScaleTitle(log, g);
    return heading;
}

// ---------------------------------------------------------------- interval trends

class IntervalTrendWriter
{
public:
    IntervalTrendWriter(clsInterval &log, bool barHole, const DataSampleText::Options &options, QIODevice *device)
        : m_log(log), m_barHole(barHole), m_options(options), m_separation(options.separation()),
          m_out(options.separator, device), m_gases(trendGases(log))
    {
    }

    // The head is one block; each written row then flushes itself, so with a device all text is
    // already written and the returned text is empty.
    QString run()
    {
        head();
        m_out.flush();
        rows();
        return m_out.take();
    }

private:
    void head()
    {
        m_out.line(QStringLiteral("QUARDO Data Sample (Interval Trend)"));
        m_out.property(LoadText(Text::Property), LoadText(Text::Value));
        m_out.property(LoadText(Text::Name), RunTime::toText(m_log.GasBaseInfo(LogHeadSource::IndexNames)));
        m_out.property(LoadText(Text::SamplingDateTime), samplingPeriod());
        m_out.property(LoadText(Text::SerialNo),
                       RunTime::toText(m_log.GasBaseInfo(LogHeadSource::IndexSerialNo)));
        m_out.property(LoadText(Text::StationId),
                       RunTime::toText(m_log.GasBaseInfo(LogHeadSource::IndexStationID)));
        m_out.property(LoadText(Text::UserId),
                       RunTime::toText(m_log.GasBaseInfo(LogHeadSource::IndexUserID)));
        // A bar hole trend puts two "-----" fields where the data count goes; other trends count
        // value rows plus event rows, summed in 64 bits.
        if (m_barHole)
            m_out.fields({kNoValue, kNoValue});
        else // every row the log holds, values and events alike
            m_out.property(LoadText(Text::DataCount),
                           QString::number(qint64(m_log.DataCount()) + m_log.EventCount()));
        m_out.property(LoadText(Text::IntervalTime),
                       RunTime::toText(m_log.GasBaseInfo(LogHeadSource::IndexInterval)));

        m_out.fields({LoadText(Text::GasFullScale), LoadText(Text::RatioFullScale), LoadText(Text::Average),
                      LoadText(Text::Maximum), LoadText(Text::MaximumDateTime), LoadText(Text::Minimum),
                      LoadText(Text::MinimumDateTime), LoadText(Text::Warning), LoadText(Text::Alarm),
                      LoadText(Text::Stel), LoadText(Text::Twa)});
        for (int g = 0; g < kGases; ++g) {
            const TrendGas &gas = m_gases[size_t(g)];
            const GasSlot &s = gas.slot;
            m_out.fields({fullScaleTitle(m_log, g), highRangeTitle(m_log, g), gas.summaryCell(s.Avr),
                          gas.summaryCell(s.Max), gas.timeCell(s.Max, s.MaxDate), gas.summaryCell(s.Min),
                          gas.timeCell(s.Min, s.MinDate), gas.pointCell(s.Warning, false),
                          gas.pointCell(s.Alarm, false), gas.pointCell(s.Stel, false), gas.pointCell(s.Twa, false)});
        }
        m_out.line(QString());
        // Only interval trends get the sample heading; bar hole rows follow the empty line
        // directly.
        if (!m_barHole)
            m_out.line(sampleHeading(m_log, m_out, m_separation));
    }

    QString samplingPeriod() const
    {
        QString period = fullDate(m_log.GasBaseInfo(LogHeadSource::IndexDates).toDateTime());
        // A nonzero LunchBreak puts the after-lunch-break text, with a blank on each side, before
        // the range text.
        if (m_log.GasBaseInfo(LogHeadSource::IndexLunchBreak).toInt() != 0)
            period += QLatin1Char(' ') + LoadText(Text::AfterLunchBreak) + QLatin1Char(' ');
        period += LoadText(Text::RangeTo);
        const QDateTime last = m_log.GasBaseInfo(LogHeadSource::IndexLast).toDateTime();
        // A missing last date leaves the period ending with the range text.
        if (last != RunTime::missingDate())
            period += fullDate(last);
        return period;
    }

    struct Pending {
        int32_t row = -1;
        CombustibleUnit catUnit = kLel;
    };

    void rows()
    {
        // Resets the order walk; getOrder then yields k > 0 for value row k - 1, k < 0 for event
        // row -k - 1 and 0 at the end (k = 3 is value row 2, k = -1 event row 0).
        m_log.setgetOrder(0);
        for (int32_t k = m_log.getOrder(); k != 0; k = m_log.getOrder()) {
            if (k > 0)
                valueRow(k - 1);
            else
                eventRow(-k - 1);
        }
    }

    using Cells = std::array<std::pair<QString, QString>, kGases>;

    // Takes the unit as a parameter so a pending row is written with the unit in force when it was
    // read, not the current one.
    Cells cellsOf(int32_t row, CombustibleUnit catUnit) const
    {
        Cells cells;
        for (int g = 0; g < kGases; ++g) {
            const float value = m_log.GasReading(int16_t(g), row);
            cells[size_t(g)] = m_gases[size_t(g)].sample(value, catUnit, m_options.plainReadings());
        }
        return cells;
    }

    void writeValueRow(int32_t row, const Cells &cells)
    {
        const QString sep = m_out.sep();
        // Numbers count written lines, so in condensed mode they run on without gaps over skipped
        // rows.
        QString line = QString::number(++m_rowNumber) + sep + fullDate(m_log.DateTimes(row)) + sep;
        for (int g = 0; g < kGases; ++g) {
            line += cells[size_t(g)].first + m_separation + cells[size_t(g)].second;
            if (g < kGases - 1)
                line += sep;
        }
        m_out.line(line);
        // Each row is its own block, so it is followed by an empty line and, with a device,
        // written at once.
        m_out.flush();
    }

    void writePending()
    {
        // row stays -1 until the first value row, so there is nothing to write before it.
        if (m_pending.row >= 0)
            writeValueRow(m_pending.row, cellsOf(m_pending.row, m_pending.catUnit));
    }

    void eventRow(int32_t row)
    {
        std::array<float, kGases> codes{};
        bool unitEvent = false;
        bool realEvent = false;
        for (int g = 0; g < kGases; ++g) {
            const float code = m_log.GasEvent(int16_t(g), row).toFloat();
            codes[size_t(g)] = code;
            // A unit-change code moves later value rows to that unit only when the options say
            // units follow events.
            if (const auto unit = CombustibleUnitOfCode(code)) {
                unitEvent = true;
                if (m_options.unitFollowsEvents())
                    m_catUnit = *unit;
            } else if (code < float(ReadingCode::NoValue)) {
                realEvent = true;
            }
        }
        // A row holding only unit changes writes nothing and leaves the condensed state as it was.
        if (unitEvent && !realEvent)
            return;
        // In condensed mode the last skipped value row is written before the event, so the reading
        // just before it shows.
        if (m_options.condensed && !m_previousWritten)
            writePending();
        m_previousWritten = true;

        const QString sep = m_out.sep();
        QString line = QString::number(++m_rowNumber) + sep + fullDate(m_log.EventDateTimes(row));
        for (int g = 0; g < kGases; ++g) {
            // Formatted as a plain code: full scale -101 and no high-range settings, so only the
            // code's text comes out.
            QString cell = ReadingText(codes[size_t(g)], m_gases[size_t(g)].slot.Point, -101.0f, 0.0f, 0, 0.0f,
                                       QString(), false);
            if (cell.isEmpty())
                cell = kNoValue;
            // Event cells are joined as sep, separation, cell; with a separation each event word
            // falls in the column that holds the unit suffix in value rows, the reading column
            // before it left empty.
            line += sep + m_separation + cell;
        }
        // Clearing the last texts makes the next value row count as changed, so it is always
        // written after an event.
        m_lastTexts = {};
        m_out.line(line);
        m_out.flush();
    }

    void valueRow(int32_t row)
    {
        const Cells cells = cellsOf(row, m_catUnit);
        std::array<QString, kGases> texts;
        bool changed = false;
        for (int g = 0; g < kGases; ++g) {
            texts[size_t(g)] = cells[size_t(g)].first + cells[size_t(g)].second;
            changed = changed || texts[size_t(g)] != m_lastTexts[size_t(g)];
        }
        // The first and last value rows are always written; between them only a change in any
        // channel's text marks a row.
        const bool toWrite = row == 0 || row == m_log.DataCount() - 1 || changed;
        // Example, condensed, readings 5, 5, 5, 6: row 0 is written, rows 1 and 2 are skipped, and
        // at row 3 the pending row 2 is written before row 3, giving lines numbered 1 to 3.
        if (m_options.condensed && !m_previousWritten && changed)
            writePending();
        // Without condensing every value row is written; toWrite then only matters for the
        // condensed state.
        if (toWrite || !m_options.condensed)
            writeValueRow(row, cells);
        m_previousWritten = toWrite;
        m_lastTexts = texts;
        // The row just read becomes the pending one, with its unit, whether or not it was written.
        m_pending = {row, m_catUnit};
    }

    clsInterval &m_log;
    const bool m_barHole;
    const DataSampleText::Options m_options;
    const QString m_separation;
    Lines m_out;
    const std::vector<TrendGas> m_gases;

    int32_t m_rowNumber = 0;
    CombustibleUnit m_catUnit = kLel;
    // Starts true so that no pending row is written ahead of the first value or event row.
    bool m_previousWritten = true;
    std::array<QString, kGases> m_lastTexts;
    Pending m_pending;
};

// ---------------------------------------------------------------- calibration history

QString calibrationCell(const clsHistory &log, int16_t gas, int32_t row, float value)
{
    // A channel named "---(---)" is shown as "-----" without formatting.
    if (log.GasName(gas, row) == QLatin1String("---(---)"))
        return kNoValue;
    const float ratio = log.Ratio(gas, row);
    // LunchBreak 1 gives ppm; any other value, 2 included, gives %LEL here.
    const CombustibleUnit unit = log.LunchBreak(gas, row) == 1 ? kPpm : kLel;
    const float fullScale = ValueIfPositive(log.FullScale(gas, row), ratio);
    QString cell = ReadingText(value, log.point(gas, row), fullScale, log.IR_Hi_Chg(gas, row),
                               log.IR_Hi_Point(gas, row), log.IR_Hi_FullScale(gas, row), QString(), false);
    // The over-range text is applied after the unit conversion, against the same full scale.
    cell = OverText(RunTime::toText(ConvertCatValue(unit, cell, ratio, true)), fullScale);
    if (numeric(cell))
        cell += UnitSuffix(unit, ratio, value, log.FullScale(gas, row), log.IR_Hi_Unit(gas, row),
                           log.unit(gas, row), false);
    return cell;
}

// ---------------------------------------------------------------- event logs

struct EventKind {
    int16_t kind;
    const char *title;
    const char *channelHeading; // nullptr: a power event log
};

// A null channel heading marks the power event log, whose rows have no channel columns.
constexpr EventKind kEventKinds[] = {
    {LogDataType::AlarmEvents, "QUARDO Data Sample (Alarm Events)", "Gas"},
    {LogDataType::TroubleEvents, "QUARDO Data Sample (Trouble Events)", "Gas/Body"},
    {LogDataType::PowerEvents, "QUARDO Data Sample (Power Events)", nullptr},
};

const EventKind *eventKind(int16_t kind)
{
    for (const EventKind &k : kEventKinds) {
        if (k.kind == kind)
            return &k;
    }
    return nullptr;
}

// The channel field: the stored channel counted from 1; "-" for the instrument's body (15)
// in a trouble event log. An empty stored channel stays empty.
QString channelField(const QVariant &gasNo, bool trouble)
{
    if (RunTime::isNull(gasNo) || !gasNo.isValid())
        return QString();
    const qint64 channel = gasNo.toLongLong();
    // Channels are stored from 0: a stored 0 shows "1", and 15 shows "-" in a trouble log but "16"
    // elsewhere.
    if (trouble && channel == 15)
        return QStringLiteral("-");
    return QString::number(channel + 1);
}

QString eventWord(const QVariant &code)
{
    if (RunTime::isNull(code) || !code.isValid())
        return QString();
    return EventCodeText(code.toInt());
}

} // namespace

// ---------------------------------------------------------------- public

QString DataSampleText::Options::separation() const
{
    // Only a filter index above 3 gives a separation, the separator itself; otherwise cells and
    // unit suffixes share one field.
    return filterIndex > 3 ? separator : QString();
}

QString DataSampleText::MakeExportText(int16_t kind, const Source &source, const Options &options, QIODevice *device)
{
    switch (kind) {
    case LogDataType::IntervalTrend:
    case LogDataType::BarHoleTrend:
        // A kind whose source object is missing gives empty text.
        if (!source.interval)
            return QString();
        // Only interval and bar hole trends stream to the device; every other kind ignores it and
        // returns its text.
        if (device) {
            writeIntervalTrend(*source.interval, kind == LogDataType::BarHoleTrend, options, *device);
            return QString();
        }
        return intervalTrendText(*source.interval, kind == LogDataType::BarHoleTrend, options);
    case LogDataType::AlarmTrend:
        return source.alarm ? alarmTrendText(*source.alarm, options) : QString();
    case LogDataType::CalibrationHistory:
        return source.history ? calibrationHistoryText(*source.history, options) : QString();
    case LogDataType::AlarmEvents:
    case LogDataType::TroubleEvents:
    case LogDataType::PowerEvents:
        return eventLogText(kind, source.seqNo, options, source.databasePath);
    default:
        return QString();
    }
}

void DataSampleText::writeIntervalTrend(clsInterval &log, bool barHole, const Options &options, QIODevice &device)
{
    IntervalTrendWriter(log, barHole, options, &device).run();
}

QString DataSampleText::intervalTrendText(clsInterval &log, bool barHole, const Options &options)
{
    return IntervalTrendWriter(log, barHole, options, nullptr).run();
}

QString DataSampleText::alarmTrendText(const clsAlarm &log, const Options &options, AlarmLayout layout)
{
    // The Data View layout adds the high-range title column and shows alarm points converted to
    // %LEL.
    const bool dataView = layout == AlarmLayout::DataView;
    const QString separation = options.separation();
    const bool plain = options.plainReadings();
    const std::vector<TrendGas> gases = trendGases(log);
    Lines out(options.separator);
    const QString sep = out.sep();

    out.line(QStringLiteral("QUARDO Data Sample (Alarm Trend)"));
    out.property(LoadText(Text::Property), LoadText(Text::Value));
    out.property(LoadText(Text::Name), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexNames)));
    out.property(LoadText(Text::AlarmDateTime),
                 fullDate(log.GasBaseInfo(LogHeadSource::IndexDates).toDateTime()));
    out.property(LoadText(Text::SerialNo), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexSerialNo)));
    out.property(LoadText(Text::StationId), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexStationID)));
    out.property(LoadText(Text::UserId), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexUserID)));
    // Unlike the interval count, only samples are counted; an alarm trend has no event rows.
    out.property(LoadText(Text::DataCount), QString::number(log.DataCount()));
    out.property(LoadText(Text::IntervalTime),
                 RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexInterval)));
    out.line(QString());

    QStringList gasHeading{LoadText(Text::GasFullScale)};
    if (dataView)
        gasHeading << LoadText(Text::RatioFullScale);
    gasHeading << LoadText(Text::Warning) << LoadText(Text::Alarm) << LoadText(Text::Stel)
               << LoadText(Text::Twa);
    out.fields(gasHeading);
    for (int g = 0; g < kGases; ++g) {
        const TrendGas &gas = gases[size_t(g)];
        QStringList line{fullScaleTitle(log, g)};
        if (dataView)
            line << highRangeTitle(log, g);
        for (float point : {gas.slot.Warning, gas.slot.Alarm, gas.slot.Stel, gas.slot.Twa})
            line << gas.pointCell(point, dataView);
        out.fields(line);
    }
    out.line(QString());

    out.line(sampleHeading(log, out, separation));
    // Every sample is written, with no condensing and no flush, so the rows have no empty lines
    // between them; readings are always in %LEL.
    for (int32_t row = 0; row < log.DataCount(); ++row) {
        QString line = QString::number(row + 1) + sep + fullDate(log.DateTimes(row));
        for (int g = 0; g < kGases; ++g) {
            const auto [cell, suffix] = gases[size_t(g)].sample(log.Value(g, row), kLel, plain);
            line += sep + cell + separation + suffix;
        }
        out.line(line);
    }
    return out.take();
}

QString DataSampleText::calibrationHistoryText(const clsHistory &log, const Options &options)
{
    Lines out(options.separator);
    out.line(QStringLiteral("QUARDO Data Sample (Cal. History)"));
    out.property(LoadText(Text::SerialNo), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexSerialNo)));
    out.property(LoadText(Text::StationId), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexStationID)));
    out.property(LoadText(Text::UserId), RunTime::toText(log.GasBaseInfo(LogHeadSource::IndexUserID)));
    out.property(LoadText(Text::LastDownload),
                 fullDate(log.GasBaseInfo(LogHeadSource::IndexDates).toDateTime()));
    out.line(QString());
    out.fields({LoadText(Text::Number), LoadText(Text::DateTime), QString(), QStringLiteral("Ch1"),
                QStringLiteral("Ch2"), QStringLiteral("Ch3"), QStringLiteral("Ch4"), QStringLiteral("Ch5"),
                QStringLiteral("Ch6")});
    // Three lines per record: channel names, readings before and readings after the calibration.
    for (int32_t row = 0; row < log.DataCount(); ++row) {
        QStringList names{QString::number(row + 1), fullDate(log.Dates(row)), LoadText(Text::Gas)};
        QStringList before{QString(), QString(), LoadText(Text::Before)};
        QStringList after{QString(), QString(), LoadText(Text::After)};
        for (int16_t g = 0; g < kGases; ++g) {
            names << log.GasName(g, row);
            before << calibrationCell(log, g, row, log.Before(g, row));
            after << calibrationCell(log, g, row, log.After(g, row));
        }
        out.fields(names);
        out.fields(before);
        out.fields(after);
    }
    return out.take();
}

QString DataSampleText::eventLogText(int16_t kind, int32_t seqNo, const Options &options, const QString &databasePath)
{
    const EventKind *k = eventKind(kind);
    if (!k)
        return QString();
    const StoredLogQuery query(databasePath);
    Lines out(options.separator);

    // A head row that is gone fails here, on reading its first field, before any line.
    const Recordset head = query.logByKey(seqNo);
    const QVariant headNo = head.field(QStringLiteral("SeqNo"));
    out.line(QString::fromLatin1(k->title));
    out.property(LoadText(Text::SerialNo), RunTime::toText(head.field(QStringLiteral("SerialNo"))));
    out.property(LoadText(Text::StationId), RunTime::toText(head.field(QStringLiteral("StationID"))));
    out.property(LoadText(Text::UserId), RunTime::toText(head.field(QStringLiteral("UserID"))));
    out.property(LoadText(Text::LastDownload), fullDate(head.field(QStringLiteral("Dates")).toDateTime()));
    out.line(QString());
    if (k->channelHeading) {
        out.fields({LoadText(Text::Number), LoadText(Text::DateTime), QStringLiteral("Ch"),
                    QString::fromLatin1(k->channelHeading), QStringLiteral("Event")});
    } else {
        out.fields({LoadText(Text::Number), LoadText(Text::DateTime), QStringLiteral("Power")});
    }

    Recordset events = query.eventRows(kind, headNo.toInt());
    const bool trouble = kind == LogDataType::TroubleEvents;
    // n numbers the event rows from 1 in the order the query returns them.
    for (int n = 1; !events.eof(); ++n, events.moveNext()) {
        const QDateTime date = events.field(QStringLiteral("Dates")).toDateTime();
        if (!k->channelHeading) {
            // Only power events show a missing date as an empty field; the other kinds format
            // whatever date is stored.
            const QString dateField = isUnsetDate(date) ? QString() : fullDate(date);
            // Any nonzero Power_Type shows "ON", zero or empty "OFF".
            const bool on = events.field(QStringLiteral("Power_Type")).toInt() != 0;
            out.fields({QString::number(n), dateField, on ? QStringLiteral("ON") : QStringLiteral("OFF")});
            continue;
        }
        out.fields({QString::number(n), fullDate(date), channelField(events.field(QStringLiteral("GasNo")), trouble),
                    RunTime::toText(events.field(QStringLiteral("GasName"))),
                    eventWord(events.field(QStringLiteral("Alarm_Type")))});
    }
    return out.take();
}
