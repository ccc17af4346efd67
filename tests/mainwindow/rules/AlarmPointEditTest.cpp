/*
 * Tests how an edit of an alarm-point grid cell is checked, stored into an instrument record and
 * shown again. Each case reads a record, sets the channel's step, decimals and optionally full
 * scale, and clears its change flags. It then runs ValidateEdit and, when the edit is accepted,
 * AfterEdit, and compares the shown text, chosen record members and change flags. A refused edit
 * must leave the record equal to its copy from before. A last test covers BeforeEdit, which takes
 * the unit off the cell text when an edit starts.
 */
#include "AlarmPointEdit.h"

#include "GridFill.h"
#include "PageRecords.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Member = std::function<double(const clsInstrument &)>;

// One edit: the grid cell by row and column, the typed text, the channel's step and decimal
// places, whether the CSA limits apply, and the expected outcome.
struct EditCase {
    const char *name;
    int row;
    int col;
    QString typed;
    float step;
    int16_t decimals;
    // With csa set the cases cap the channel 0 warning at 60 and the ppm value at 30000; without
    // it, 61 passes and ppm goes up to 50000.
    bool csa;
    bool refused;
    QString shown; // committed text after the unit is added, or the text left in the editor
    // Members the edit must leave with these values, and flags it must raise or not.
    std::vector<std::pair<Member, double>> members;
    // A flag reads -1 when the edit raised it and 0 when it did not.
    std::vector<std::pair<Member, int>> flags;
    float fullScale = 0; // 0 keeps the record's
};

// Each helper binds a channel number and returns a reader for one record member, so a case can
// list members as data.
Member warning(int16_t c) { return [c](const clsInstrument &r) { return r.Warning(c); }; }
Member alarm(int16_t c) { return [c](const clsInstrument &r) { return r.Alarm(c); }; }
Member stel(int16_t c) { return [c](const clsInstrument &r) { return r.Stel(c); }; }
Member autoCal(int16_t c) { return [c](const clsInstrument &r) { return r.AutoCalib(c); }; }
// Flag readers share the Member type, so their values come back as double and are compared with -1
// or 0.
Member warnFlag(int16_t c) { return [c](const clsInstrument &r) { return r.Change_Warn(c); }; }
Member alarmFlag(int16_t c) { return [c](const clsInstrument &r) { return r.Change_Alarm(c); }; }
Member autoCalFlag(int16_t c) { return [c](const clsInstrument &r) { return r.Change_AutoCal(c); }; }
// Record-wide values that the ppm row 9 and vol row 10 also write, as the cases show.
const Member ppm1 = [](const clsInstrument &r) { return r.CATppm1st(); };
const Member ppm1Flag = [](const clsInstrument &r) { return r.Change_CATppm1(); };
const Member vol2 = [](const clsInstrument &r) { return r.CATvol2nd(); };

class AlarmPointEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(AlarmPointEditTest, EntryIsCheckedStoredAndShown)
{
    const EditCase &e = GetParam();
    clsInstrument record = PageRecords::ReadRecord();
    // Rows start at 2 for channel 0, so row 4 edits channel 2 and row 9 edits channel 7.
    const int16_t c = static_cast<int16_t>(e.row - 2);
    record.setGasDesit(c, e.step);
    record.setGasPoint(c, e.decimals);
    if (e.fullScale > 0)
        record.setGasFullScale(c, e.fullScale);
    // Clearing the flags first means any flag set afterwards was set by the edit itself.
    record.ClearChangeFlags();
    // Copy compared with the record when the edit is refused.
    const clsInstrument before = record;
    const QString cellText = QStringLiteral("7"); // what the cell held when the edit began

    const AlarmPointEdit::Check check = AlarmPointEdit::ValidateEdit(record, e.row, e.col, e.typed, cellText, e.csa);

    EXPECT_EQ(check.refused, e.refused);
    // A refused edit shows what is left in the editor; an accepted one goes through AfterEdit,
    // which adds the unit.
    const QString shown = check.refused ? check.editText : AlarmPointEdit::AfterEdit(record, e.row, check.editText);
    EXPECT_EQ(shown, e.shown);
    if (e.refused) {
        EXPECT_EQ(record, before) << "a refused entry stores nothing";
    }
    for (const auto &[member, value] : e.members)
        EXPECT_DOUBLE_EQ(member(record), value);
    for (const auto &[flag, value] : e.flags)
        EXPECT_EQ(flag(record), value);
}

using SharedValues::Dash;

// Rounding traced: with step 0.5, 12.3 goes to 12.5, and 12.25, half way between 12.0 and 12.5,
// goes to 12.0, the even multiple. With step 5, 62.4 rounds to 60 and so stays within the CSA
// limit of 60, which shows that rounding comes before the limit check. A blank entry stores -121
// and shows *****; ***** stores -101 and shows a dash. A blank auto-calibration stores 0, and one
// below the warning is refused.
INSTANTIATE_TEST_SUITE_P(
    Cells, AlarmPointEditTest,
    ::testing::Values(
        EditCase{"RoundedUpToTheStep", 4, 1, "12.3", 0.5f, 1, false, false, "12.5 ppm",
                 {{warning(2), 12.5}}, {{warnFlag(2), -1}, {alarmFlag(2), 0}}},
        EditCase{"HalfStepGoesToTheEvenMultiple", 4, 1, "12.25", 0.5f, 1, false, false, "12.0 ppm",
                 {{warning(2), 12.0}}, {{warnFlag(2), -1}}},
        EditCase{"Csa60OnChannel0", 2, 1, "60", 1.0f, 0, true, false, "60 %LEL", {{warning(0), 60.0}}, {}},
        EditCase{"Csa61Refused", 2, 2, "61", 1.0f, 0, true, true, "61", {{alarm(0), 50.0}}, {{alarmFlag(0), 0}}},
        EditCase{"CsaRoundsBeforeTheLimit", 2, 1, "62.4", 5.0f, 0, true, false, "60 %LEL", {{warning(0), 60.0}}, {}},
        EditCase{"WithoutCsaUpToFullScale", 2, 1, "61", 1.0f, 0, false, false, "61 %LEL", {{warning(0), 61.0}}, {}},
        EditCase{"PpmAtTheCsaShare", 9, 1, "30000", 250.0f, 0, true, false, "30000 ppm",
                 {{warning(7), 30000.0}, {ppm1, 30000.0}}, {{warnFlag(7), -1}, {ppm1Flag, -1}}},
        EditCase{"PpmOneStepAboveTheCsaShare", 9, 1, "30250", 250.0f, 0, true, true, "30250",
                 {{warning(7), 5000.0}, {ppm1, 5000.0}}, {{ppm1Flag, 0}}},
        EditCase{"Ppm50000WithoutCsa", 9, 1, "50000", 250.0f, 0, false, false, "50000 ppm",
                 {{warning(7), 50000.0}, {ppm1, 50000.0}}, {}},
        EditCase{"PpmAbove50000Refused", 9, 1, "50250", 250.0f, 0, false, true, "50250", {{ppm1, 5000.0}}, {},
                 60000.0f},
        EditCase{"VolAtTheCsaShare", 10, 2, "3.05", 0.05f, 2, true, true, "3.05", {{vol2, 1.25}}, {}},
        EditCase{"VolUnderTheCsaShare", 10, 2, "2.98", 0.05f, 2, true, false, "3.00 vol%",
                 {{alarm(8), 3.0}, {vol2, 3.0}}, {}},
        EditCase{"BlankClearsTheLevel", 4, 2, "  ", 0.5f, 1, false, false, "*****", {{alarm(2), -121.0}},
                 {{alarmFlag(2), -1}}},
        EditCase{"BlankClearsThePpmValueToo", 9, 1, "", 250.0f, 0, false, false, "*****",
                 {{warning(7), -121.0}, {ppm1, -121.0}}, {}},
        EditCase{"StarsBecomeNoValue", 4, 1, "*****", 0.5f, 1, false, false, Dash, {{warning(2), -101.0}}, {}},
        EditCase{"StarsOnThePpmRowKeepItCleared", 9, 1, "*****", 250.0f, 0, false, false, Dash,
                 {{warning(7), -101.0}, {ppm1, -121.0}}, {}},
        EditCase{"DashesRefused", 4, 1, Dash, 0.5f, 1, false, true, Dash, {}, {}},
        EditCase{"NegativeRefused", 4, 1, "-1", 0.5f, 1, false, true, "-1", {}, {}},
        EditCase{"AboveFullScaleRefused", 4, 3, "100.5", 0.5f, 1, false, true, "100.5", {}, {}},
        EditCase{"StelOnTheStep", 4, 3, "7.3", 0.5f, 1, false, false, "7.5 ppm", {{stel(2), 7.5}}, {}},
        EditCase{"AutoCalBelowTheWarningRefused", 4, 5, "3", 0.5f, 1, false, true, "3", {{autoCal(2), 25.0}},
                 {{autoCalFlag(2), 0}}},
        EditCase{"AutoCalOnTheStep", 4, 5, "24.8", 0.5f, 1, false, false, "25.0 ppm", {{autoCal(2), 25.0}},
                 {{autoCalFlag(2), -1}}},
        EditCase{"AutoCalClearedToZero", 4, 5, "", 0.5f, 1, false, false, "0.0 ppm", {{autoCal(2), 0.0}}, {}},
        EditCase{"ValueTheStepCannotPlaceRefused", 4, 1, "90000", 1e-6f, 1, false, true, "90000",
                 {{warning(2), 5.0}}, {}, 1e6f},
        // An unnamed channel keeps what the cell held; nothing is stored.
        EditCase{"UnnamedChannelKeepsItsCell", 6, 1, "5", 1.0f, 0, false, false, "7 ", {{warning(4), -101.0}},
                 {{warnFlag(4), 0}}}),
    [](const auto &info) { return std::string(info.param.name); });

// BeforeEdit returns the cell text without its unit whether or not the edit is refused.
TEST(AlarmPointEdit, StartingAnEditTakesTheUnitOffEvenWhenRefused)
{
    GridCell fixed;
    fixed.text = QStringLiteral("12.5 %LEL");
    fixed.fixedBack = true;
    // A cell with a fixed background refuses the edit, yet its text still loses the unit.
    const AlarmPointEdit::Start refused = AlarmPointEdit::BeforeEdit(2, fixed);
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.cellText, QStringLiteral("12.5"));

    GridCell plain;
    plain.text = QStringLiteral("30.0 ppm");
    EXPECT_EQ(AlarmPointEdit::BeforeEdit(4, plain).refused, false);
    EXPECT_EQ(AlarmPointEdit::BeforeEdit(4, plain).cellText, QStringLiteral("30.0"));
    // Row 1 lies above the first channel row, and an edit there is refused.
    EXPECT_TRUE(AlarmPointEdit::BeforeEdit(1, plain).refused);
}

} // namespace
