#include "TrendLogDetail.h"

#include "DatabaseError.h"
#include "Dialogs.h"
#include "GasTitles.h"
#include "GridModel.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <QDate>

#include <functional>

namespace TrendLogDetail {

namespace {

using modMain::LoadText;
using TrendCellRules::GasName;
using Gas = TrendLogHead::Gas;
using GasCell = std::function<QString(const Gas &gas, int n)>;

constexpr int DetailCols = 7;
const QString None = QStringLiteral("-----");

// How the Data page's detail grid and the data view's summary differ on one sheet.
struct Sheet
{
    bool summary = false; // titles of the loaded record, IDs as they come, the gas name passed
                          // to the high range, points judged against Full, labels unaligned
};

// The grid emptied, shaped and given its heading, merged over the gas columns.
void begin(GridModel &grid, int rows)
{
    grid.clear();
    grid.setCols(DetailCols);
    grid.setRows(rows);
    SetGridRow(grid, 0, 0, false,
               {LoadText(Text::Property), LoadText(Text::Value), LoadText(Text::Value), LoadText(Text::Value),
                LoadText(Text::Value), LoadText(Text::Value), LoadText(Text::Value)});
    grid.setMergeRow(0, true);
}

// A row holding one value for the whole log.
void logRow(GridModel &grid, int row, const QString &label, const QString &value)
{
    SetGridRow(grid, row, 0, true, {label, value});
}

// A row of one cell per gas, gas n in column n.
void gasRow(GridModel &grid, int row, Text label, const TrendLogHead &head, const GasCell &cell)
{
    QVariantList values{LoadText(label)};
    for (int n = 1; n <= 6; ++n)
        values << cell(head.gases[size_t(n - 1)], n);
    SetGridRow(grid, row, 0, false, values);
}

// Which alarm points are judged against the gas's full scale ("OVER" above it).
enum class PointsJudged { None, Warning, All };

// The rows of the alarm points, from `row` on: warning, alarm, STEL and TWA of every enabled
// gas, as stored.
void alarmPointRows(GridModel &grid, int row, const TrendLogHead &head, PointsJudged judged)
{
    const std::pair<Text, float Gas::*> points[] = {{Text::Warning, &Gas::warning},
                                                    {Text::Alarm, &Gas::alarm},
                                                    {Text::Stel, &Gas::stel},
                                                    {Text::Twa, &Gas::twa}};
    for (const auto &[label, point] : points) {
        const bool againstFull =
            judged == PointsJudged::All || (judged == PointsJudged::Warning && point == &Gas::warning);
        gasRow(grid, row++, label, head, [point, againstFull](const Gas &g, int) {
            return TrendCellRules::limitCell(g.fields, g.*point, g.fields.enabled,
                                             againstFull ? g.fields.full : -101.0f);
        });
    }
}

GasTitleFields titleFields(const TrendCellRules::GasFields &f)
{
    GasTitleFields t;
    t.name = f.name;
    t.unit = f.unit;
    t.fullScale = f.full;
    t.decimals = f.decimals;
    t.hiFullScale = f.hiFull;
    t.changeOver = f.hiChange;
    t.hiDecimals = f.hiDecimals;
    t.hiUnit = f.hiUnit;
    return t;
}

// Rows 1 to 9, shared by every sheet but for the texts of rows 2 and 6.
void commonRows(GridModel &grid, const TrendLogHead &head, const Sheet &sheet, Text dateLabel,
                const QString &dateText, const QString &countLabel, const QString &count)
{
    const auto id = [&](const QString &value, int16_t width) {
        return sheet.summary ? value : modMain::PadIfBlank(value, width);
    };
    logRow(grid, 1, LoadText(Text::Name), head.names);
    logRow(grid, 2, LoadText(dateLabel), dateText);
    logRow(grid, 3, LoadText(Text::SerialNo), id(head.serialNo, 20));
    logRow(grid, 4, LoadText(Text::StationId), id(head.stationId, 16));
    logRow(grid, 5, LoadText(Text::UserId), id(head.userId, 16));
    logRow(grid, 6, countLabel, count);
    logRow(grid, 7, LoadText(Text::IntervalTime), head.interval);
    gasRow(grid, 8, Text::GasFullScale, head, [&](const Gas &g, int) {
        if (sheet.summary)
            return modGasCommon::GasTitle(titleFields(g.fields), true, false);
        return modGasCommon::GasTitleFS(g.fields.name, g.fields.unit, g.fields.full, g.fields.decimals);
    });
    gasRow(grid, 9, Text::RatioFullScale, head, [&](const Gas &g, int) {
        if (sheet.summary)
            return modGasCommon::GasTitle(titleFields(g.fields), true, true);
        return modGasCommon::RangeTitle(g.fields.hiChange, g.fields.hiUnit, g.fields.hiFull, g.fields.hiDecimals);
    });
}

// Grey titles, centred gas cells and heading, one merged value in rows 1 to 7.
void finish(GridModel &grid, const Sheet &sheet = {})
{
    const int last = grid.rows() - 1;
    for (int row : {8, 9})
        for (int col = 1; col < DetailCols; ++col)
            grid.setBackColor(row, col, TitleBackColor);
    if (sheet.summary)
        grid.setCellAlignment(1, 0, 7, DetailCols - 1, GridModel::Align::Left);
    else
        grid.setAllColsAlignment(GridModel::Align::Left);
    grid.setCellAlignment(0, 0, 0, DetailCols - 1, GridModel::Align::Centre);
    grid.setCellAlignment(8, 1, last, DetailCols - 1, GridModel::Align::Centre);
    for (int row = 1; row <= last; ++row)
        grid.setMergeRow(row, row <= 7);
}

QString samplingText(const TrendLogHead &head)
{
    QString s = RunTime::generalDate(head.dates);
    if (head.lunchBreak)
        s += QLatin1Char(' ') + LoadText(Text::AfterLunchBreak) + QLatin1Char(' ');
    s += LoadText(Text::RangeTo);
    if (head.last.isValid() && head.last.date() != QDate(1900, 1, 1))
        s += RunTime::generalDate(head.last);
    return s;
}

// The interval and bar hole trend sheet; `counted` shows the data count in row 6.
void intervalSheet(GridModel &grid, const TrendLogHead &h, bool counted, const Sheet &sheet)
{
    commonRows(grid, h, sheet, Text::SamplingDateTime, samplingText(h),
               counted ? LoadText(Text::DataCount) : None, counted ? h.dataCount : None);
    const GasName name = sheet.summary ? GasName::Passed : GasName::Empty;

    // Values show for an enabled gas whose log has a maximum; the points of every enabled gas.
    const auto shown = [](const Gas &g) { return g.fields.enabled && g.maximum != -101.0f; };
    const auto reading = [&](float Gas::*value) {
        return [&, value](const Gas &g, int) {
            return TrendCellRules::readingCell(g.fields, g.*value, shown(g), name);
        };
    };
    const auto time = [&](float Gas::*extreme, QDateTime Gas::*date) {
        return [&, extreme, date](const Gas &g, int) { return TrendCellRules::timeCell(g.*extreme, g.*date, shown(g)); };
    };
    gasRow(grid, 10, Text::Average, h, reading(&Gas::average));
    gasRow(grid, 11, Text::Maximum, h, reading(&Gas::maximum));
    gasRow(grid, 12, Text::MaximumDateTime, h, time(&Gas::maximum, &Gas::maximumDate));
    gasRow(grid, 13, Text::Minimum, h, reading(&Gas::minimum));
    gasRow(grid, 14, Text::MinimumDateTime, h, time(&Gas::minimum, &Gas::minimumDate));
    alarmPointRows(grid, 15, h, sheet.summary ? PointsJudged::All : PointsJudged::None);

    finish(grid, sheet);
    // The times read as a line of their own, left-aligned like their label.
    grid.setCellAlignment(12, 0, 12, DetailCols - 1, GridModel::Align::Left);
    grid.setCellAlignment(14, 0, 14, DetailCols - 1, GridModel::Align::Left);
}

} // namespace

void fillInterval(GridModel &grid, const std::optional<TrendLogHead> &head, const LogKey &log)
{
    begin(grid, 19);
    if (head)
        intervalSheet(grid, *head, log.kind == LogDataType::IntervalTrend, Sheet{});
}

void fillIntervalSummary(GridModel &grid, const clsInterval &record, bool barHole)
{
    begin(grid, 19);
    TrendLogHead head = TrendLogHead::of(record);
    head.dataCount = QString::number(record.DataCount() + record.EventCount());
    intervalSheet(grid, head, !barHole, Sheet{true});
}

void fillAlarm(GridModel &grid, const std::optional<TrendLogHead> &head, const AlarmMoment::Readings &readings)
{
    begin(grid, 15);
    if (!head)
        return;
    const TrendLogHead &h = *head;
    commonRows(grid, h, Sheet{}, Text::AlarmDateTime, RunTime::generalDate(h.dates),
               LoadText(Text::DataCount), h.dataCount);

    gasRow(grid, 10, Text::Value, h, [&](const Gas &g, int n) {
        return TrendCellRules::readingCell(g.fields, readings[size_t(n - 1)], g.fields.enabled, GasName::Empty);
    });
    // The warning point is judged against the full scale; the others never are.
    alarmPointRows(grid, 11, h, PointsJudged::Warning);

    finish(grid);
}

void fillAlarmSummary(GridModel &grid, const clsAlarm &record)
{
    begin(grid, 14);
    const TrendLogHead h = TrendLogHead::of(record);
    const Sheet sheet{true};
    commonRows(grid, h, sheet, Text::AlarmDateTime, RunTime::generalDate(h.dates), LoadText(Text::DataCount),
               QString::number(record.DataCount()));
    alarmPointRows(grid, 10, h, PointsJudged::All);
    finish(grid, sheet);
}

bool show(GridModel &grid, const LogKey &log, const StoredLogQuery &logs, Dialogs &dialogs)
{
    const bool alarm = log.kind == LogDataType::AlarmTrend;
    if (!alarm && log.kind != LogDataType::IntervalTrend && log.kind != LogDataType::BarHoleTrend)
        return false;
    std::optional<TrendLogHead> head;
    std::optional<QString> failure;
    try {
        head = TrendLogHead::load(logs, log.seqNo);
    } catch (const DatabaseError &e) {
        failure = e.message();
    }
    if (alarm)
        fillAlarm(grid, head, AlarmMoment::read(logs, log.seqNo));
    else
        fillInterval(grid, head, log);
    if (failure)
        dialogs.message(LoadText(Text::StoredLogDetailsUnreadable, *failure), Dialogs::Buttons::Ok,
                        Dialogs::Icon::Exclamation, LoadText(Text::StoredDataTitle));
    return true;
}

} // namespace TrendLogDetail
