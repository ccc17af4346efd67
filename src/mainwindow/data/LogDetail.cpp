/*
 * Fills the Data page's two-column detail grid for one tree key. show() resets the grid to a
 * heading row, then passes folders, trend logs, calibration histories and event logs to their own
 * fill paths. The event and calibration fillers lay down a heading, read the stored log through
 * StoredLogQuery (and clsHistory for calibrations), and size the grid to the rows they will write.
 * Each ends with a finish step that sets alignment over the final size. A std::exception thrown
 * while filling is caught in show() and returned as the outcome's error text, and the grid keeps
 * what was written before it.
 */
#include "LogDetail.h"

#include "CalibrationValueText.h"
#include "CombustibleUnits.h"
#include "GridModel.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "NodeCondition.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "StoredLogQuery.h"
#include "clsHistory.h"

#include <exception>
#include <stdexcept>

namespace
{

void alignAll(GridModel &grid, GridModel::Align align)
{
    // Covers every cell from the heading to the last row, so it has to run after the final
    // setRows.
    grid.setCellAlignment(0, 0, grid.rows() - 1, grid.cols() - 1, align);
}

void showEvents(GridModel &grid, int16_t types, int32_t seqNo, const StoredLogQuery &store)
{
    const bool power = types == LogDataType::PowerEvents;
    grid.setCols(power ? 2 : 4);
    grid.setRows(2);
    if (power)
        SetGridRow(grid, 0, 0, false, {QStringLiteral("DateTime"), QStringLiteral("Power")});
    else
        SetGridRow(grid, 0, 0, false,
                   {QStringLiteral("DateTime"), QStringLiteral("Ch"),
                    types == LogDataType::TroubleEvents ? QStringLiteral("Gas/Body") : QStringLiteral("Gas"),
                    QStringLiteral("Event")});
    // Kept as a lambda so the alignment uses the grid's final row count; both return paths call
    // it, including the early one with no events.
    auto finish = [&grid, power] {
        if (power) {
            alignAll(grid, GridModel::Align::Left);
        } else {
            alignAll(grid, GridModel::Align::Left);
            // Column 1 holds the channel number.
            grid.setCellAlignment(0, 1, grid.rows() - 1, 1, GridModel::Align::Centre);
        }
        // Re-centres the heading row after the body alignment has overwritten it.
        grid.setCellAlignment(0, 0, 0, grid.cols() - 1, GridModel::Align::Centre);
        grid.setMergeAllRows(false);
    };
    // A sequence number with no stored log is queried as 0 rather than as itself.
    const int32_t relNo = store.logByKey(seqNo).isEmpty() ? 0 : seqNo;
    // At most ten rows are shown, or eight and the count: a log of tens of thousands of
    // events is counted, not read.
    Recordset rs = store.eventRows(types, relNo, 11);
    // At most 11 rows are read, so more than ten means the full count is fetched separately: 11
    // read of 25000 stored gives n = 25000, while 7 read gives n = 7.
    const int n = rs.recordCount() > 10 ? store.eventCount(types, relNo) : rs.recordCount();
    if (n == 0) {
        finish();
        return;
    }
    const int shown = n > 10 ? 8 : n;
    // With 25000 events the grid has 11 rows: eight events in rows 1–8, row 9 left empty and the
    // total in row 10. With 7 events it has 8 rows: the heading plus seven.
    grid.setRows(n > 10 ? 11 : n + 1);
    // Also stops if the recordset runs out before the shown count is reached.
    for (int row = 1; row <= shown && !rs.eof(); ++row, rs.moveNext()) {
        const QString when = RunTime::generalDate(rs.field(QStringLiteral("Dates")).toDateTime());
        if (power) {
            SetGridRow(grid, row, 0, false,
                       {when, rs.field(QStringLiteral("Power_Type")).toBool() ? QStringLiteral("ON")
                                                                              : QStringLiteral("OFF")});
            continue;
        }
        const int gasNo = rs.field(QStringLiteral("GasNo")).toInt();
        // GasNo is stored from 0, so 0 shows as channel 1; on a trouble log, 15 shows as "-".
        const QString channel = types == LogDataType::TroubleEvents && gasNo == 15
                                    ? QStringLiteral("-")
                                    : QString::number(gasNo + 1);
        SetGridRow(grid, row, 0, false,
                   {when, channel, rs.field(QStringLiteral("GasName")).toString(),
                    modGasCommon::EventCodeText(rs.field(QStringLiteral("Alarm_Type")).toInt())});
    }
    if (n > 10) {
        // The total goes in row 10; a power grid has only two columns, so the word Total and the
        // count share one cell.
        if (power)
            SetGridRow(grid, 10, 0, false, {QStringLiteral("..."), QStringLiteral("Total %1 Datas").arg(n)});
        else
            SetGridRow(grid, 10, 0, false,
                       {QStringLiteral("..."), QStringLiteral("Total"), QStringLiteral("%1 Datas").arg(n)});
    }
    finish();
}

void showCalibrations(GridModel &grid, int32_t seqNo, const StoredLogQuery &store)
{
    grid.setCols(4);
    grid.setRows(2);
    SetGridRow(grid, 0, 0, false,
               {QStringLiteral("DateTime"), QStringLiteral("Gas"), QStringLiteral("Before"),
                QStringLiteral("After")});
    // Centres the values, left-aligns the date and gas columns and centres the heading; like the
    // event grid's finish, it runs after the final setRows.
    auto finish = [&grid] {
        alignAll(grid, GridModel::Align::Centre);
        grid.setCellAlignment(0, 0, grid.rows() - 1, 1, GridModel::Align::Left);
        grid.setCellAlignment(0, 0, 0, grid.cols() - 1, GridModel::Align::Centre);
        grid.setMergeAllRows(false);
    };
    // An unknown log leaves only the heading row.
    if (store.logByKey(seqNo).isEmpty()) {
        finish();
        return;
    }
    clsHistory history(store.path());
    history.setSeqNo(seqNo);
    QString error;
    // Throws only when the reload fails, gives an error text and read nothing; show() turns this
    // into the outcome's error. A failed reload that still read calibrations goes on with them.
    if (!history.ReLoad(&error) && !error.isEmpty() && history.DataCount() == 0)
        throw std::runtime_error(error.toStdString());
    const int32_t n = history.DataCount();
    if (n == 0) {
        finish();
        return;
    }
    // Read as stored: an empty LunchBreak gives no unit of its own.
    Recordset newest = store.calibrationRows(seqNo);
    // The unit comes from the newest calibration row and is applied to every value of both shown
    // calibrations.
    const QVariant lunchBreak = newest.isEmpty() ? QVariant() : newest.field(QStringLiteral("LunchBreak"));
    const std::optional<modGasCommon::CombustibleUnit> unit =
        RunTime::isNull(lunchBreak) || !lunchBreak.isValid()
            ? std::nullopt
            : modGasCommon::CalibrationRowUnit(static_cast<int16_t>(lunchBreak.toInt()));
    const int32_t shown = n > 2 ? 2 : n;
    // Each calibration takes six gas rows. One calibration gives 7 rows and two give 13; three or
    // more give 14, with row 13 for the total.
    grid.setRows(n > 2 ? 14 : 6 * n + 1);
    for (int32_t k = 0; k < shown; ++k) {
        const QString date = RunTime::generalDate(history.Dates(k));
        for (int16_t s = 1; s <= 6; ++s) {
            const int16_t g = static_cast<int16_t>(s - 1);
            const QString title = history.GasName(g, k);
            // The date appears only on the first gas row of each calibration.
            const QString when = s == 1 ? date : QString();
            // A gas slot with this title gets dashes instead of formatted values.
            if (title == QLatin1String("---(---)")) {
                SetGridRow(grid, 6 * k + s, 0, false,
                           {when, title, QStringLiteral("-----"), QStringLiteral("-----")});
                continue;
            }
            SetGridRow(grid, 6 * k + s, 0, false,
                       {when, title,
                        CalibrationValueText::text(history, g, k, history.Before(g, k), unit),
                        CalibrationValueText::text(history, g, k, history.After(g, k), unit)});
        }
    }
    if (n > 2)
        SetGridRow(grid, 13, 0, false,
                   {QStringLiteral("..."), QStringLiteral("Total"), n, QStringLiteral("Datas")});
    finish();
}

} // namespace

LogDetail::Outcome LogDetail::show(GridModel &grid, const QString &key, const StoredLogQuery &store,
                                   SelectedLog &selected, const Hooks &hooks)
{
    Outcome outcome;
    // Decided from the key's letter alone, whether or not the key parses as a log key.
    const bool folder = NodeCondition::isFolderLetter(NodeCondition::letterOf(key));
    const std::optional<LogKey> log = LogKey::parse(key);
    // The selection changes before the grid is filled, so it stands even if filling fails.
    if (log)
        selected = *log;
    grid.clear();
    grid.setCols(2);
    grid.setRows(2);
    SetGridRow(grid, 0, 0, false,
               {modMain::LoadText(Text::DataProperty), modMain::LoadText(Text::DataValue)});
    try {
        if (folder) {
            SetGridRow(grid, 0, 0, false,
                       {modMain::LoadText(Text::Property), modMain::LoadText(Text::Value)});
            SetGridRow(grid, 1, 0, false, {modMain::LoadText(Text::Type), modMain::LoadText(Text::Folder)});
            // Folders are the only case that disables View Data.
            outcome.viewDataEnabled = false;
            alignAll(grid, GridModel::Align::Left);
            grid.setCellAlignment(0, 0, 0, 1, GridModel::Align::Centre);
        } else if (!log) {
            // Only the two heading cells.
        } else if (log->kind == LogDataType::IntervalTrend || log->kind == LogDataType::BarHoleTrend ||
                   log->kind == LogDataType::AlarmTrend) {
            if (hooks.trend)
                hooks.trend(grid, *log);
        } else if (log->kind == LogDataType::CalibrationHistory) {
            showCalibrations(grid, log->seqNo, store);
        } else {
            showEvents(grid, log->kind, log->seqNo, store);
        }
    } catch (const std::exception &e) {
        // The grid keeps whatever rows were written before the throw.
        outcome.error = QString::fromLocal8Bit(e.what());
    }
    return outcome;
}
