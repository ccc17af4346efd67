#include "CalibrationTable.h"

#include "CalibrationTexts.h"
#include "PageColours.h"
#include "PageRecords.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

namespace CalibrationTable {

void PrintTo(const Check &check, std::ostream *os)
{
    *os << "{refused " << check.refused << ", \"" << check.editText.toStdString() << "\", untick " << check.untick
        << "}";
}

} // namespace CalibrationTable

namespace {

using SharedValues::Linked;
using SharedValues::Dash;

QStringList column(const GridFill &g, int col)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out.append(g.text(r, col));
    return out;
}

TEST(CalibrationTableFill, EmptyLookHasDefaultTitlesAndNoSpanValues)
{
    const clsInstrument record = PageRecords::ReadRecord();
    const GridFill g = CalibrationTable::Fill(record, PageRecords::Defaults(), 0);
    ASSERT_EQ(g.rows(), 8);
    ASSERT_EQ(g.cols(), 4);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"Gas", "Select", "Cal.", "Current Reading"}));
    EXPECT_EQ(column(g, 0), (QStringList{"CH4(100%LEL)", "OXY(25.0vol%)", "H2S(100.0ppm)", "CO(500ppm)",
                                         "---(---)", "---(---)", "---(---)"}));
    EXPECT_EQ(column(g, 2), QStringList(7, Dash));
    for (int r = 1; r < 8; ++r) {
        EXPECT_TRUE(g.cell(r, 2).fixedBack);
        // The boxes follow the record's channels; a disabled one cannot even be clicked.
        const bool on = record.GasEnabled(static_cast<int16_t>(r - 1)) != 0;
        EXPECT_EQ(g.cell(r, 1).check, on) << "row " << r;
        EXPECT_EQ(g.cell(r, 1).fixedBack, !on) << "row " << r;
        EXPECT_EQ(g.cell(r, 1).back, PageColours::None);
        EXPECT_TRUE(g.cell(r, 1).centred);
    }
}

TEST(CalibrationTableFill, DataLookHasSpanValuesAndGreyDisabledBoxes)
{
    const clsInstrument record = PageRecords::ReadRecord();
    const GridFill g = CalibrationTable::Fill(record, PageRecords::Defaults(), Linked);
    EXPECT_EQ(column(g, 0), (QStringList{"CH4(100%LEL)", "OXY(25.0vol%)", "H2S(100.0ppm)", "CO(500ppm)",
                                         "---(---)", "CO2(5.00vol%)", "NH3(100ppm)"}));
    EXPECT_EQ(column(g, 2), (QStringList{"50", "0.0", "25.0", "50", Dash, "2.50", "30"}));
    EXPECT_TRUE(g.cell(5, 2).fixedBack);  // the unnamed channel
    EXPECT_FALSE(g.cell(4, 2).fixedBack); // a named but disabled channel keeps its value
    EXPECT_EQ(g.cell(4, 1).check, false);
    EXPECT_EQ(g.cell(4, 1).back, PageColours::DisabledSelect);
    EXPECT_FALSE(g.cell(4, 1).fixedBack);
    EXPECT_EQ(g.cell(1, 1).check, true);
    EXPECT_EQ(g.cell(1, 1).back, PageColours::None);
}

TEST(CalibrationTableEdit, ATickOnADisabledChannelIsTakenBack)
{
    const clsInstrument record = PageRecords::ReadRecord();
    GridFill g = CalibrationTable::Fill(record, PageRecords::Defaults(), Linked);
    g.cell(4, 1).check = true; // CO is disabled
    g.cell(1, 1).check = false;
    CalibrationTable::AfterEdit(g, record, 4, 1);
    CalibrationTable::AfterEdit(g, record, 1, 1);
    EXPECT_EQ(g.cell(4, 1).check, false);
    EXPECT_EQ(g.cell(1, 1).check, false); // an enabled channel may be unticked

    EXPECT_TRUE(CalibrationTable::RefusesEdit(0, 2, g.cell(0, 2)));
    EXPECT_TRUE(CalibrationTable::RefusesEdit(1, 3, g.cell(1, 3)));
    EXPECT_TRUE(CalibrationTable::RefusesEdit(5, 2, g.cell(5, 2)));
    EXPECT_FALSE(CalibrationTable::RefusesEdit(3, 2, g.cell(3, 2)));
}

TEST(CalibrationTableEdit, SpanGasEntries)
{
    clsInstrument record = PageRecords::ReadRecord();
    struct Case {
        const char *typed;
        CalibrationTable::Check expected;
    };
    // H2S, row 3: full scale 100, step 0.5, one decimal, warning 5.
    const Case cases[] = {
        {"12.34", {false, "12.5", false}},
        {"abc", {true, "0.0", false}},
        // Text holding two dashes in a row is the value 0, shown with the channel's decimals;
        // the row stays selected. Only an empty cell unticks it.
        {"-----", {false, "0.0", false}},
        {"--", {false, "0.0", false}},
        {"--5", {false, "0.0", false}},
        {"a--b", {false, "0.0", false}},
        {"-", {true, "0.0", false}},
        {"- -", {true, "0.0", false}},
        {"", {false, "0", true}},
        {"   ", {false, "0", true}},
        {"3", {true, "0.0", false}},     // below the warning: outside the auto-calibration range
        {"100.5", {true, "0.0", false}}, // above the full scale
        {"-2", {true, "0.0", false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalibrationTable::ValidateEdit(record, 3, 2, QString::fromLatin1(c.typed)), c.expected)
            << "typed " << c.typed;
    // Other columns pass unchanged.
    EXPECT_EQ(CalibrationTable::ValidateEdit(record, 3, 1, QStringLiteral("x")),
              (CalibrationTable::Check{false, "x", false}));
}

// Dashes typed into the Cal. cell of a ticked channel are its span value 0: the box stays
// ticked, the cell shows 0 with the channel's decimals, and Span stops at that channel as it
// does for a typed 0.
TEST(CalibrationTableEdit, DashesInATickedCellAreZeroAndStopSpan)
{
    const clsInstrument record = PageRecords::ReadRecord();
    const struct {
        int row;
        const char *shown;
    } cases[] = {
        {1, "0"},    // CH4, no decimals
        {2, "0.0"},  // OXY, one decimal
        {3, "0.0"},  // H2S, one decimal
        {6, "0.00"}, // CO2, two decimals
        {7, "0"},    // NH3, no decimals
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        const GridFill g = CalibrationTable::Fill(record, PageRecords::Defaults(), Linked);
        ASSERT_TRUE(g.cell(c.row, CalibrationTable::SelectCol).check);
        const CalibrationTable::Check check =
            CalibrationTable::ValidateEdit(record, c.row, CalibrationTable::CalCol, Dash);
        EXPECT_EQ(check, (CalibrationTable::Check{false, c.shown, false}));

        // What Span reads of the table: this channel alone selected, its cell as committed.
        CalibrationTexts::SpanSelection selection;
        const auto channel = static_cast<size_t>(c.row - 1);
        selection.selected[channel] = !check.untick;
        for (int r = 1; r < g.rows(); ++r) {
            selection.calText[static_cast<size_t>(r - 1)] = g.text(r, CalibrationTable::CalCol);
            selection.title[static_cast<size_t>(r - 1)] = g.text(r, 0);
        }
        selection.calText[channel] = check.editText;
        const CalibrationTexts::SpanCommand command = CalibrationTexts::BuildSpanCommand(record, selection);
        EXPECT_EQ(command.refusal, CalibrationTexts::SpanCommand::Refusal::ZeroValue);
        EXPECT_EQ(command.channel, c.row - 1);
    }
}

TEST(CalibrationTableReadings, LiveReadingsWithDecimalsOverAndNoValue)
{
    const clsInstrument record = PageRecords::ReadRecord();
    GridFill g = CalibrationTable::Fill(record, PageRecords::Defaults(), Linked);
    CalibrationTable::SetReadings(g, record, {12.0f, 20.9f, -101.0f, 600.0f, 1.0f, 0.25f, -3.0f});
    EXPECT_EQ(column(g, 3), (QStringList{"12", "20.9", Dash, "OVER", "OVER", "0.25", "OVER"}));
}

} // namespace
