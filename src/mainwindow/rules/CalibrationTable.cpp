/*
 * Builds the Set page's calibration grid from a record and checks its edits. Fill lays out titles,
 * Select boxes and span cells for seven channels, taking titles from the record or the defaults as
 * ShowsInstrumentData decides. SetReadings later rewrites only the reading column. RefusesEdit,
 * ValidateEdit and AfterEdit guard the cells Fill produced, relying on its fixedBack marks and on
 * row = channel + 1.
 */
#include "CalibrationTable.h"

#include "AlarmLevelChecks.h"
#include "GasTitles.h"
#include "InstrumentIdentity.h"
#include "InstrumentPageGrids.h"
#include "InterfaceTexts.h"
#include "LevelText.h"
#include "PageColours.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <optional>

namespace CalibrationTable {

namespace {

constexpr int16_t CalibrationChannels = 7;
using InstrumentPageGrids::AbsentValueText;

QString title(const clsInstrument &record, int16_t c)
{
    return modGasCommon::GasTitleFS(record.GasName(c), record.GasUnit(c), record.GasFullScale(c),
                                    record.GasPoint(c));
}

bool enabled(const clsInstrument &record, int16_t c)
{
    return record.GasEnabled(c) != 0;
}

} // namespace

GridFill Fill(const clsInstrument &record, const clsInstrument &defaults, int32_t linkStatus)
{
    // One decision for the whole grid: titles and span cells follow it, the Select boxes do not.
    const bool dataLook = ShowsInstrumentData(linkStatus, record);
    GridFill grid(Rows, Cols);
    grid.setRow(0, 0, modMain::LoadText(Text::CalibrationHeadings).split(QLatin1Char('|')));
    for (int16_t c = 0; c < CalibrationChannels; ++c) {
        const int row = c + 1;
        grid.cell(row, 0).text = title(dataLook ? record : defaults, c);

        GridCell &select = grid.cell(row, SelectCol);
        select.check = enabled(record, c);
        select.centred = true;
        // A disabled channel's box is coloured when data is shown; otherwise it is fixed, so
        // RefusesEdit blocks it.
        if (!enabled(record, c)) {
            if (dataLook)
                select.back = PageColours::DisabledSelect;
            else
                select.fixedBack = true;
        }

        GridCell &cal = grid.cell(row, CalCol);
        // A channel with no name shows dashes even with data, in a fixed cell that cannot be
        // edited.
        if (dataLook && !record.GasName(c).isEmpty()) {
            cal.text = LevelText::Plain(record, c, record.AutoCalib(c));
        } else {
            cal.text = AbsentValueText;
            cal.fixedBack = true;
        }
    }
    return grid;
}

void SetReadings(GridFill &grid, const clsInstrument &record, const std::array<float, 7> &readings)
{
    for (int16_t c = 0; c < CalibrationChannels; ++c) {
        const float fullScale = record.GasFullScale(c);
        // Row c + 1 matches Fill's rows; the text depends on this record's decimals and full
        // scale, so the grid must have been filled from the same record.
        const QString text = modGasCommon::ReadingText(readings[static_cast<size_t>(c)], record.GasPoint(c), fullScale);
        grid.cell(c + 1, ReadingCol).text = modGasCommon::OverText(text, fullScale);
    }
}

bool RefusesEdit(int row, int col, const GridCell &cell)
{
    return row == 0 || col == 0 || col == ReadingCol || cell.fixedBack;
}

bool TakesTickBack(const clsInstrument &record, int row, int col)
{
    // Only a Select click on a channel whose GasEnabled is 0 takes the tick back.
    return col == SelectCol && row >= 1 && row < Rows && !enabled(record, static_cast<int16_t>(row - 1));
}

void AfterEdit(GridFill &grid, const clsInstrument &record, int row, int col)
{
    if (TakesTickBack(record, row, col))
        grid.cell(row, SelectCol).check = false;
}

Check ValidateEdit(const clsInstrument &record, int row, int col, const QString &typed)
{
    // Other columns, and rows outside 1 to 7, pass with the typed text unchanged.
    if (col != CalCol || row < 1 || row >= Rows)
        return {false, typed, false};
    const int16_t c = static_cast<int16_t>(row - 1);
    // Only an emptied cell takes the channel out of the span.
    if (RunTime::trim(typed).isEmpty())
        return {false, QStringLiteral("0"), true};

    const std::optional<double> parsed = RunTime::parseNumber(typed);
    if (!parsed) {
        // Dashes, as the cell shows a value it has not got, are the value 0: the channel stays
        // selected, and Span stops at it as at a typed 0.
        const bool dashes = typed.contains(QLatin1String("--"));
        // Dashes are accepted; any other text that is not a number is refused, and the editor
        // shows 0 with the channel's decimals.
        return {!dashes, LevelText::Plain(record, c, 0.0f), false};
    }
    const std::optional<float> v = RunTime::csng(*parsed);
    // Every test uses the unrounded value; a negative value, one above the full scale, one outside
    // the auto-calibration range or one csng gives no float for all fall to the refusal below.
    if (v && *v >= 0 && *v <= record.GasFullScale(c) && AlarmLevelChecks::CheckAutoCalRange(record, c, *v)) {
        const float kept = modGasCommon::RoundToStep(*v, record.GasDesit(c));
        if (kept != modGasCommon::ReadingCode::NoValue)
            return {false, LevelText::Plain(record, c, kept), false};
    }
    // A refusal leaves untick false, so a bad entry never changes the Select box.
    return {true, LevelText::Plain(record, c, 0.0f), false};
}

} // namespace CalibrationTable
