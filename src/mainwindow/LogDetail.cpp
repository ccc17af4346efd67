/*
 * Fills the Data page's detail grid for a tree or list key. show reads the key's letter. Folder
 * letters get a fixed two-row text view and disable View Data. Log item letters set the selection
 * and pick a view: trend and calibration history views come from hooks, and event logs are read by
 * showEvents from the store's event rows. Errors thrown while filling are caught and returned in
 * the outcome, leaving the grid as far as it got.
 */
#include "LogDetail.h"

#include "GridModel.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "LogDataType.h"
#include "NodeCondition.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "SetGridRow.h"
#include "StoredLogQuery.h"

#include <exception>

namespace
{

bool isFolderLetter(QChar letter)
{
    // The five listed letters, or any log type's folder letter, count as folders.
    return letter == u'#' || letter == u'S' || letter == u'T' || letter == u'U' || letter == u'M' ||
           LogDataType::byFolderLetter(letter) != nullptr;
}

void alignAll(GridModel &grid, GridModel::Align align)
{
    // Sets one alignment over every cell, heading row included; callers then override parts of it.
    grid.setCellAlignment(0, 0, grid.rows() - 1, grid.cols() - 1, align);
}

void showEvents(GridModel &grid, int16_t types, int32_t seqNo, const StoredLogQuery &store)
{
    const bool power = types == LogDataType::PowerEvents;
    // Power events get two columns (time, on/off) and the other event logs four; only trouble
    // events head the gas column "Gas/Body".
    grid.setCols(power ? 2 : 4);
    grid.setRows(2);
    if (power)
        SetGridRow(grid, 0, 0, false, {QStringLiteral("DateTime"), QStringLiteral("Power")});
    else
        SetGridRow(grid, 0, 0, false,
                   {QStringLiteral("DateTime"), QStringLiteral("Ch"),
                    types == LogDataType::TroubleEvents ? QStringLiteral("Gas/Body") : QStringLiteral("Gas"),
                    QStringLiteral("Event")});
    auto finish = [&grid, power] {
        if (power) {
            alignAll(grid, GridModel::Align::Left);
        } else {
            alignAll(grid, GridModel::Align::Left);
            grid.setCellAlignment(0, 1, grid.rows() - 1, 1, GridModel::Align::Centre);
        }
        // Applied last so the heading row ends centred over the left-aligned body.
        grid.setCellAlignment(0, 0, 0, grid.cols() - 1, GridModel::Align::Centre);
        grid.setMergeAllRows(false);
    };
    // A seqNo with no stored log gives 0 as the number passed to eventRows.
    const int32_t relNo = store.logByKey(seqNo).isEmpty() ? 0 : seqNo;
    Recordset rs = store.eventRows(types, relNo);
    const int n = rs.recordCount();
    if (n == 0) {
        finish();
        return;
    }
    // Up to ten rows show all of them. More show the first eight, leave row 9 blank and put a
    // total in row 10. For example, n = 25 gives 11 grid rows, rows 1 to 8 filled and row 10
    // reading "... Total 25 Datas".
    const int shown = n > 10 ? 8 : n;
    grid.setRows(n > 10 ? 11 : n + 1);
    // The loop also stops if the recordset ends early, leaving the remaining rows blank.
    for (int row = 1; row <= shown && !rs.eof(); ++row, rs.moveNext()) {
        const QString when = RunTime::generalDate(rs.field(QStringLiteral("Dates")).toDateTime());
        if (power) {
            SetGridRow(grid, row, 0, false,
                       {when, rs.field(QStringLiteral("Power_Type")).toBool() ? QStringLiteral("ON")
                                                                              : QStringLiteral("OFF")});
            continue;
        }
        const int gasNo = rs.field(QStringLiteral("GasNo")).toInt();
        // For trouble events GasNo 15 shows as "-". Otherwise the channel is one-based: GasNo 0
        // shows 1.
        const QString channel = types == LogDataType::TroubleEvents && gasNo == 15
                                    ? QStringLiteral("-")
                                    : QString::number(gasNo + 1);
        SetGridRow(grid, row, 0, false,
                   {when, channel, rs.field(QStringLiteral("GasName")).toString(),
                    modGasCommon::EventCodeText(rs.field(QStringLiteral("Alarm_Type")).toInt())});
    }
    if (n > 10) {
        if (power)
            SetGridRow(grid, 10, 0, false, {QStringLiteral("..."), QStringLiteral("Total %1 Datas").arg(n)});
        else
            SetGridRow(grid, 10, 0, false,
                       {QStringLiteral("..."), QStringLiteral("Total"), QStringLiteral("%1 Datas").arg(n)});
    }
    finish();
}

} // namespace

LogDetail::Outcome LogDetail::show(GridModel &grid, const QString &key, const StoredLogQuery &store,
                                   SelectedLog &selected, const Hooks &hooks)
{
    Outcome outcome;
    const QChar letter = NodeCondition::letterOf(key);
    // Folder letters are never looked up as item letters, so a letter that is both counts as a
    // folder.
    const LogDataType::Kind *item = isFolderLetter(letter) ? nullptr : LogDataType::byItemLetter(letter);
    // The number is the key without its last two characters; it is parsed for every key, folders
    // included.
    const int32_t seqNo = modMain::DropLastTwo(key).toInt();
    // Sensor change history items, folders and unknown letters leave the selection as it was.
    if (item && item->code != LogDataType::SensorChangeHistory)
        selected = {item->code, seqNo};
    // The grid restarts as 2x2 with its heading row, which the branches below overwrite or extend.
    grid.clear();
    grid.setCols(2);
    grid.setRows(2);
    SetGridRow(grid, 0, 0, false, {modMain::LoadText(5105), modMain::LoadText(5106)});
    try {
        if (isFolderLetter(letter)) {
            SetGridRow(grid, 0, 0, false, {modMain::LoadText(5604), modMain::LoadText(5605)});
            SetGridRow(grid, 1, 0, false, {modMain::LoadText(5622), modMain::LoadText(5623)});
            outcome.viewDataEnabled = false;
            alignAll(grid, GridModel::Align::Left);
            grid.setCellAlignment(0, 0, 0, 1, GridModel::Align::Centre);
        } else if (!item) {
            // Only the two heading cells.
        } else if (item->code == LogDataType::IntervalTrend || item->code == LogDataType::BarHoleTrend ||
                   item->code == LogDataType::AlarmTrend) {
            if (hooks.trend)
                hooks.trend(grid, key, seqNo);
        } else if (item->code == LogDataType::CalibrationHistory) {
            if (hooks.calibrationHistory)
                hooks.calibrationHistory(grid, key, seqNo);
        } else if (item->code != LogDataType::SensorChangeHistory) {
            // Any remaining item code other than sensor change history is shown as an event log.
            showEvents(grid, item->code, seqNo, store);
        }
    } catch (const std::exception &e) {
        // viewDataEnabled keeps whatever value it had when the exception was thrown.
        outcome.error = QString::fromLocal8Bit(e.what());
    }
    return outcome;
}
