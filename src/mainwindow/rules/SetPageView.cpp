/*
 * Builds what the Set page shows from a record without writing to it. The station and user lists
 * and their selections are always filled. Then comes either the data look or the empty look of the
 * alarm point grid, and finally the calibration table. Both grid looks share a merged title row, a
 * heading row and fixed-colour STEL and TWA cells for channels 0 and 1. The data look is also
 * coloured by MarkOptionCells, which can be run again on its own after a cell edit.
 */
#include "SetPageView.h"

#include "AlarmLevelChecks.h"
#include "CalibrationTable.h"
#include "GasTitles.h"
#include "InstrumentIdentity.h"
#include "InstrumentPageGrids.h"
#include "InterfaceTexts.h"
#include "LevelText.h"
#include "PageColours.h"
#include "WireValues.h"
#include "clsInstrument.h"

namespace {

using InstrumentPageGrids::FirstChannelRow;
using InstrumentPageGrids::SensorChannels;
// This is the index into IntervalItems() that the empty look selects.
constexpr int EmptyLookInterval = 5; // "180"
constexpr int16_t NoSensorTitleChannels = 2; // channels 0 and 1 have no STEL or TWA

// A channel whose title comes out like this shows the absent value in its auto-calibration cell
// instead of a level.
const QString NoChannelTitle = QStringLiteral("---(---)");
using InstrumentPageGrids::AbsentValueText;

QString channelTitle(const clsInstrument &record, int16_t c)
{
    return modGasCommon::GasTitleFS(record.GasName(c), record.GasUnit(c), record.GasFullScale(c),
                                    record.GasPoint(c));
}

QStringList headings()
{
    QStringList out;
    for (Text t : {Text::SensorGas, Text::SensorWarning, Text::SensorAlarm, Text::SensorStel, Text::SensorTwa,
                   Text::SensorAutoCal})
        out.append(modMain::LoadText(t));
    return out;
}

// Turns a stored 1-based number into a list index. 1 gives 0 and count gives count - 1, while 0,
// negatives or anything above count give -1.
int selection(int16_t number, int count)
{
    return number >= 1 && number <= count ? number - 1 : -1;
}

void fixCells(GridFill &grid, int row, std::initializer_list<int> cols)
{
    for (int col : cols)
        grid.cell(row, col).fixedBack = true;
}

void centreValues(GridFill &grid)
{
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            grid.cell(r, c).centred = true;
}

GridFill emptyLookGrid(const clsInstrument &defaults, int channelRows)
{
    // The empty look's grid has channelRows rows in all, so the loop's row check below keeps the
    // channel titles inside it.
    GridFill grid(channelRows, SetPageView::ColumnCount);
    grid.mergedRows = {0};
    const QString title = modMain::LoadText(Text::WarningAndAlarmPoint);
    // Columns 1 to 4 carry the same title so that the merged row shows it once across them.
    grid.setRow(0, 0, {QString(), title, title, title, title, QString()});
    grid.cell(0, 1).centred = true;
    grid.setRow(1, 0, headings());
    for (int16_t c = 0; c < SensorChannels && FirstChannelRow + c < grid.rows(); ++c)
        grid.setRow(FirstChannelRow + c, 0, {channelTitle(defaults, c), AbsentValueText}, true);
    for (int16_t c = 0; c < NoSensorTitleChannels; ++c)
        fixCells(grid, FirstChannelRow + c, {3, 4});
    return grid;
}

GridFill dataLookGrid(const clsInstrument &record, int channelRows)
{
    // The data look adds the title and heading rows on top of the channel rows.
    GridFill grid(channelRows + FirstChannelRow, SetPageView::ColumnCount);
    grid.mergedRows = {0};
    grid.setRow(0, 0, {QString(), modMain::LoadText(Text::Sensor)}, true);
    grid.setRow(1, 0, headings());
    for (int16_t c = 0; c < channelRows; ++c) {
        const int row = FirstChannelRow + c;
        const QString title = channelTitle(record, c);
        // The values are in column order: values[col - 1] fills column col, so Warning goes to
        // column 1 and AutoCalib to column 5.
        const float values[] = {record.Warning(c), record.Alarm(c), record.Stel(c), record.Twa(c),
                                record.AutoCalib(c)};
        grid.cell(row, 0).text = title;
        for (int col = 1; col <= 5; ++col) {
            const bool unnamedAutoCal = col == 5 && title == NoChannelTitle;
            const QString plain =
                unnamedAutoCal ? AbsentValueText : LevelText::Plain(record, c, values[col - 1]);
            grid.cell(row, col).text = LevelText::WithUnit(record, c, plain);
        }
        // Rows past the sensor channels get the derived-title colour and fixed STEL, TWA and
        // auto-calibration cells. MarkOptionCells does not colour their auto-calibration cell
        // either.
        if (c >= SensorChannels) {
            grid.cell(row, 0).fore = PageColours::DerivedTitle;
            fixCells(grid, row, {3, 4, 5});
        }
    }
    for (int16_t c = 0; c < NoSensorTitleChannels; ++c)
        fixCells(grid, FirstChannelRow + c, {3, 4});
    // The check colours are applied last, after every fixed cell has been marked.
    MarkOptionCells(record, grid);
    return grid;
}

} // namespace

QStringList SetPageView::IntervalItems()
{
    // The intervals are in seconds.
    return {"5", "10", "20", "30", "60", "180", "300", "600"};
}

int SetPageView::ChannelRows(const clsInstrument &record)
{
    // The answer is 10 only when the inert mode is non-zero and InvalidIF is anything other than
    // RunTime::BoolTrue.
    return record.InertOnOff() != 0 && record.InvalidIF() != RunTime::BoolTrue ? 10 : 9;
}

SetPageView SetPageView::Fill(const clsInstrument &record, const clsInstrument &defaults, int32_t linkStatus)
{
    SetPageView view;
    const int channelRows = ChannelRows(record);
    for (int16_t i = 0; i < StationCount; ++i)
        view.stations.append(record.XS_(i));
    for (int16_t i = 0; i < UserCount; ++i)
        view.users.append(record.XZ_(i));
    // The selections come from the stored 1-based numbers, and an unset or out-of-range number
    // selects nothing.
    view.stationIndex = selection(record.XV_(0), StationCount);
    view.userIndex = selection(record.XV_(1), UserCount);
    // Only the text fields, the interval and the grid depend on the look. In the empty look the
    // serial number, station and user fields stay empty.
    view.dataLook = ShowsInstrumentData(linkStatus, record);
    if (view.dataLook) {
        view.serialNo = record.SerialNo();
        view.stationId = record.StationID();
        view.userId = record.UserID();
        view.intervalIndex = modGasCommon::IntervalToCode(record.Intervals());
        view.alarmPoints = dataLookGrid(record, channelRows);
    } else {
        view.intervalIndex = EmptyLookInterval;
        view.alarmPoints = emptyLookGrid(defaults, channelRows);
    }
    // Both looks centre every cell outside row 0 and column 0.
    centreValues(view.alarmPoints);
    // The calibration table is filled in both looks and handles the link status itself.
    view.calibration = CalibrationTable::Fill(record, defaults, linkStatus);
    return view;
}

void MarkOptionCells(const clsInstrument &record, GridFill &grid)
{
    const int channels = SetPageView::ChannelRows(record);
    // The bound is checked against the grid as well, so a grid with fewer rows than ChannelRows is
    // marked only as far as it goes.
    for (int16_t c = 0; c < channels && FirstChannelRow + c < grid.rows(); ++c) {
        const int row = FirstChannelRow + c;
        // Warning and alarm share one result, so both cells turn red together when the order check
        // fails.
        const int32_t order = AlarmLevelChecks::CheckAlarmOrder(record, c) ? PageColours::None : PageColours::Overdue;
        grid.cell(row, 1).back = order;
        grid.cell(row, 2).back = order;
        // Auto-calibration is checked only for sensor channels. Derived rows keep the background
        // they already have.
        if (c < SensorChannels) {
            const bool ok = AlarmLevelChecks::CheckAutoCalRange(record, c, record.AutoCalib(c));
            grid.cell(row, 5).back = ok ? PageColours::None : PageColours::Overdue;
        }
    }
}
