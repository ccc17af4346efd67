/*
 * Turns the grid's three edit events into stores in the record for one channel per row.
 * ValidateEdit sorts the typed text into blank, number, "*****" or anything else. Blanks and the
 * code go through codeEntry. Numbers go through numberEntry, which checks the range, rounds to the
 * channel's step and applies the CSA caps before storing. Both store through storeLevel,
 * storeStelTwa or setAutoCalib by column and return the text the cell commits; BeforeEdit and
 * AfterEdit only take off and put back the unit around this check.
 */
#include "AlarmPointEdit.h"

#include "AlarmLevelChecks.h"
#include "GridFill.h"
#include "InstrumentPageGrids.h"
#include "LevelText.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <optional>

namespace AlarmPointEdit {

namespace {

using InstrumentPageGrids::FirstChannelRow;
// The rows whose warning and alarm also set the catalytic ppm, catalytic vol% and inert settings
// in storeLevel.
constexpr int CatPpmRow = 9;
constexpr int CatVolRow = 10;
constexpr int InertRow = 11;
// With the CSA limit on, the first channel row's warning and alarm may not pass 60 whatever its
// full scale; the ppm row is capped at 50000 whether the limit is on or not.
constexpr float CsaChannel0Limit = 60.0f;
constexpr float PpmLimit = 50000.0f;

using modGasCommon::ReadingCode::NotUsed;
using modGasCommon::ReadingCode::NoValue;

bool isBlank(const QString &text)
{
    return RunTime::trim(text).isEmpty();
}

std::optional<float> entryNumber(const QString &text)
{
    const std::optional<double> n = RunTime::parseNumber(text);
    return n ? RunTime::csng(*n) : std::nullopt;
}

// Computed in double; e.g. a full scale of 100 gives 60.0, the CSA cap of row 9 (from channel 7's
// full scale) or row 10 (from channel 8's).
float csaShareOf(float fullScale)
{
    return static_cast<float>(0.6 * static_cast<double>(fullScale));
}

// The level of column 1 (first) or 2 (second), and the matching catalytic or inert value
// of the derived rows; a number for rows 9 to 11 means "the same code in the ppm, vol% or
// inert setting" when it is a code.
void storeLevel(clsInstrument &record, int row, int col, float level, float derived)
{
    const int16_t c = static_cast<int16_t>(row - FirstChannelRow);
    const bool first = col == 1;
    if (first)
        record.setWarning(c, level);
    else
        record.setAlarm(c, level);
    switch (row) {
    case CatPpmRow: {
        // A negative derived value is a code and is cast as it stands; a level is rounded to whole
        // ppm by clng, or stored as 0 when clng gives nothing.
        const int32_t ppm = derived < 0 ? static_cast<int32_t>(derived) : RunTime::clng(derived).value_or(0);
        first ? record.setCATppm1st(ppm) : record.setCATppm2nd(ppm);
        break;
    }
    case CatVolRow:
        first ? record.setCATvol1st(derived) : record.setCATvol2nd(derived);
        break;
    case InertRow:
        first ? record.setInert1st(derived) : record.setInert2nd(derived);
        break;
    default:
        break;
    }
}

void storeStelTwa(clsInstrument &record, int16_t c, int col, float value)
{
    col == 3 ? record.setStel(c, value) : record.setTwa(c, value);
}

Check refuse(const QString &typed)
{
    return {true, typed};
}

Check numberEntry(clsInstrument &record, int row, int col, float x, const QString &typed, bool csa)
{
    const int16_t c = static_cast<int16_t>(row - FirstChannelRow);
    if (col < 1 || col > 5)
        return {false, typed};
    // The range is tested on the typed number before rounding; e.g. with full scale 100, an entry
    // of 100.04 is refused even if rounding would bring it to 100.
    if (x < 0 || x > record.GasFullScale(c))
        return refuse(typed);
    if (col == 5 && !AlarmLevelChecks::CheckAutoCalRange(record, c, x))
        return refuse(typed);
    const float v = modGasCommon::RoundToStep(x, record.GasDesit(c));
    // RoundToStep answers NoValue when it cannot place the value on the channel's step.
    if (v == NoValue)
        return refuse(typed);
    // The CSA and ppm caps apply to warning and alarm only and test the rounded value; the derived
    // value stored for rows 9 to 11 is that same level.
    if (col <= 2) {
        if (row == FirstChannelRow && csa && v > CsaChannel0Limit)
            return refuse(typed);
        if (row == CatPpmRow && (v > PpmLimit || (csa && v > csaShareOf(record.GasFullScale(7)))))
            return refuse(typed);
        if (row == CatVolRow && csa && v > csaShareOf(record.GasFullScale(8)))
            return refuse(typed);
        storeLevel(record, row, col, v, v);
    } else if (col <= 4) {
        storeStelTwa(record, c, col, v);
    } else {
        record.setAutoCalib(c, v);
    }
    // The cell commits the rounded value with the channel's decimals, not the typed text.
    return {false, LevelText::Plain(record, c, v)};
}

// A cell confirmed with "*****" (a cleared level) becomes "no value"; an empty entry
// clears the level. The auto-calibration value has neither code: it becomes 0.
Check codeEntry(clsInstrument &record, int row, int col, float level, float derived)
{
    const int16_t c = static_cast<int16_t>(row - FirstChannelRow);
    if (col <= 2)
        storeLevel(record, row, col, level, derived);
    else if (col <= 4)
        storeStelTwa(record, c, col, level);
    else
        record.setAutoCalib(c, 0.0f);
    // Column 5 shows the 0 just stored; the other columns show the code they were given.
    return {false, LevelText::Plain(record, c, col == 5 ? 0.0f : level)};
}

} // namespace

Start BeforeEdit(int row, const GridCell &cell)
{
    Start start;
    start.cellText = LevelText::WithoutUnit(cell.text);
    // The unit is taken off even when the edit is refused.
    start.refused = cell.fixedBack || row < FirstChannelRow;
    return start;
}

Check ValidateEdit(clsInstrument &record, int row, int col, const QString &typed,
                   const QString &cellText, bool csaLimitEnabled)
{
    if (row < FirstChannelRow)
        return refuse(typed);
    const int16_t c = static_cast<int16_t>(row - FirstChannelRow);
    const QString name = record.GasName(c);
    // A channel with no name or "---" stores nothing and keeps the old text without refusing.
    if (name.isEmpty() || name == QLatin1String("---"))
        return {false, cellText};
    if (col < 1 || col > 5)
        return {false, typed};
    // Order matters: a blank is tested first and a number before the "*****" test, so text that
    // parses is never read as the code.
    if (isBlank(typed))
        return codeEntry(record, row, col, NotUsed, NotUsed);
    if (const std::optional<float> x = entryNumber(typed))
        return numberEntry(record, row, col, *x, typed, csaLimitEnabled);
    // A cleared level stores NoValue as the level but NotUsed as the derived catalytic or inert
    // value.
    if (typed.contains(QLatin1String("*****")))
        return codeEntry(record, row, col, NoValue, NotUsed);
    return refuse(typed);
}

QString AfterEdit(const clsInstrument &record, int row, const QString &cellText)
{
    return LevelText::WithUnit(record, static_cast<int16_t>(row - FirstChannelRow), cellText);
}

} // namespace AlarmPointEdit
