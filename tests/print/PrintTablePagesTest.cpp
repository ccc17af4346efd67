#include "PrintTablePages.h"
#include "PrintTestSupport.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

using namespace printtest;

namespace {

constexpr double Advance = 1.1 * 216; // a row at 9 points on the recording surface

// An interval trend table of `rows` data rows: gas 0 named CO (full scale 500 ppm), an event
// cell (with its colour) in column 3 of every fifth row.
struct IntervalTable
{
    clsInterval record;
    GridModel grid;
    PrintJob job;

    explicit IntervalTable(int rows)
    {
        GasSlot &co = record.slot(0);
        co.Name = QStringLiteral("CO");
        co.Full = 500;
        co.Unit = QStringLiteral("ppm");
        fillGrid(grid, rows, 8);
        for (int r = 5; r <= rows; r += 5)
            grid.setBackColor(r, 3, 0x00FFFF);
        job.DataType = 1;
        job.IntervalData = &record;
        job.Grid = &grid;
    }
};

// Runs the title and the table as the driver does, on one recording page.
RecordingSurface printTable(const PrintJob &job, bool landscape = false)
{
    RecordingSurface s = page(landscape);
    auto e = engine(job);
    e->engine().PrintTitle(s);
    if (job.DataType == 4)
        PrintTablePages::PrintLastCalibration(e->engine(), s);
    else
        PrintTablePages::PrintGridTable(e->engine(), s);
    return s;
}

} // namespace

TEST(PrintGridTable, IntervalTableHeaderRuleAndCells)
{
    IntervalTable t(10);
    const RecordingSurface s = printTable(t.job);
    // Below the title (at 226): two blank rows, then the header, centred in its columns.
    const double headerY = 226 + 2 * Advance;
    const SurfaceOp *no = textOp(s, QStringLiteral("No"));
    ASSERT_NE(no, nullptr);
    EXPECT_DOUBLE_EQ(no->y1, headerY);
    EXPECT_DOUBLE_EQ(no->x1, (0.05 * 11000 - 2 * 72) / 2);
    const SurfaceOp *gas = textOp(s, QStringLiteral("CO(500ppm)"));
    ASSERT_NE(gas, nullptr);
    EXPECT_DOUBLE_EQ(gas->x1, 0.25 * 11000 + (0.12 * 11000 - 10 * 72) / 2);
    EXPECT_NE(textOp(s, QStringLiteral("---(---)")), nullptr);
    EXPECT_EQ(textOp(s, QStringLiteral("H0")), nullptr) << "the screen's header row is not printed";

    // The rule 30 twips below the header's row, across the page; rows follow it.
    const auto lines = s.opsOf(SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 1u);
    const double ruleY = headerY + Advance + 30;
    EXPECT_DOUBLE_EQ(lines[0].y1, ruleY);
    EXPECT_EQ(lines[0].x1, 0);
    EXPECT_EQ(lines[0].x2, 11000);
    EXPECT_EQ(lines[0].drawWidth, 1);
    const SurfaceOp *first = textOp(s, QStringLiteral("1.0"));
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->y1, ruleY);

    // An event cell (coloured) starts at its column's left edge; a reading is centred.
    const SurfaceOp *event = textOp(s, QStringLiteral("5.3"));
    const SurfaceOp *reading = textOp(s, QStringLiteral("4.3"));
    ASSERT_NE(event, nullptr);
    ASSERT_NE(reading, nullptr);
    EXPECT_DOUBLE_EQ(event->x1, 0.37 * 11000);
    EXPECT_DOUBLE_EQ(reading->x1, 0.37 * 11000 + (0.12 * 11000 - 3 * 72) / 2);
}

TEST(PrintGridTable, PagesBreakBelowTheLimitAndNeverEmpty)
{
    // The rule ends at 968.8; row k ends at 968.8 + k x 237.6, so row 56 is the first to end
    // below 0.95 x 15000.
    for (const auto &[rows, pages] : {std::pair{56, 1}, std::pair{57, 2}, std::pair{111, 2}, std::pair{112, 3}}) {
        IntervalTable t(rows);
        const RecordingSurface s = printTable(t.job);
        EXPECT_EQ(s.pageCount(), pages) << rows;
        // Every page starts with the title; the header stands at a tenth of the width.
        for (int p = 2; p <= pages; ++p) {
            const SurfaceOp *title = textOp(s, QStringLiteral("QUARDO Data Logger"), p);
            const SurfaceOp *no = textOp(s, QStringLiteral("No"), p);
            ASSERT_NE(title, nullptr) << rows << " page " << p;
            ASSERT_NE(no, nullptr) << rows << " page " << p;
            EXPECT_EQ(no->y1, 1100);
            EXPECT_EQ(onPage(s, SurfaceOp::Line, p).size(), 1u);
            EXPECT_DOUBLE_EQ(onPage(s, SurfaceOp::Line, p)[0].y1, 1100 + Advance + 30);
        }
        EXPECT_NE(textOp(s, QStringLiteral("%1.7").arg(rows), pages), nullptr) << "last row on the last page";
    }
}

TEST(PrintGridTable, AlarmTableLineUnderTheAlarmMomentAndEveryRowCentred)
{
    clsAlarm record;
    GridModel grid;
    fillGrid(grid, 400, 8);
    for (int c = 1; c < 8; ++c)
        grid.setBackColor(361, c, 0x0000FF);
    PrintJob job;
    job.DataType = 2;
    job.AlarmData = &record;
    job.Grid = &grid;
    const RecordingSurface s = printTable(job);

    const SurfaceOp *alarm = textOp(s, QStringLiteral("361.1"));
    const SurfaceOp *next = textOp(s, QStringLiteral("362.1"));
    ASSERT_NE(alarm, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_DOUBLE_EQ(alarm->x1, 0.05 * 11000 + (0.2 * 11000 - 5 * 72) / 2);
    // The line lies right under the alarm row, with no gap: the next row starts on it.
    std::vector<SurfaceOp> under;
    for (const SurfaceOp &op : onPage(s, SurfaceOp::Line, alarm->page))
        if (op.y1 > alarm->y1 && op.y1 <= alarm->y1 + Advance + 30)
            under.push_back(op);
    ASSERT_EQ(under.size(), 1u);
    EXPECT_DOUBLE_EQ(under[0].y1, alarm->y1 + Advance);
    EXPECT_EQ(under[0].x2, 11000);
    if (next->page == alarm->page) {
        EXPECT_DOUBLE_EQ(next->y1, under[0].y1);
    }
}

TEST(PrintGridTable, MissingGridOrTooFewColumnsEndTheJob)
{
    IntervalTable t(3);
    t.grid.setCols(5);
    EXPECT_THROW(printTable(t.job), std::out_of_range);
    t.job.Grid = nullptr;
    EXPECT_THROW(printTable(t.job), std::logic_error);
}

TEST(PrintLastCalibration, RulesHeaderAndCellsOnALandscapePage)
{
    const LastCalibrationJob j(3);
    const RecordingSurface s = printTable(j.job, true);

    const auto lines = s.opsOf(SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].y1, 11000.0 / 20 + 30);
    EXPECT_EQ(lines[0].drawWidth, 1);
    // A blank row, then the header at 9 x 0.8 points, centred.
    const double advance = 1.1 * 7.2 * 24;
    const SurfaceOp *h0 = textOp(s, QStringLiteral("H0"));
    ASSERT_NE(h0, nullptr);
    EXPECT_DOUBLE_EQ(h0->y1, 11000.0 / 20 + 30 + advance);
    EXPECT_DOUBLE_EQ(h0->fontSize, 7.2);
    EXPECT_DOUBLE_EQ(h0->x1, (0.03 * 15000 - 2 * 7.2 * 8) / 2);
    // Rows: the number centred, the other cells from their column's left edge.
    const SurfaceOp *number = textOp(s, QStringLiteral("1.0"));
    const SurfaceOp *serial = textOp(s, QStringLiteral("1.1"));
    const SurfaceOp *last = textOp(s, QStringLiteral("3.11"));
    ASSERT_TRUE(number && serial && last);
    EXPECT_DOUBLE_EQ(number->x1, (0.03 * 15000 - 3 * 7.2 * 8) / 2);
    EXPECT_DOUBLE_EQ(serial->x1, 0.03 * 15000);
    EXPECT_DOUBLE_EQ(last->x1, 0.03 * 15000 + 10 * 0.95 * 15000 / 11);
    // The thick closing rule 30 twips below the last row.
    EXPECT_EQ(lines[1].drawWidth, 4);
    EXPECT_DOUBLE_EQ(lines[1].y1, last->y1 + advance + 30);
    EXPECT_EQ(s.DrawWidth(), 1);
}

TEST(PrintLastCalibration, ContinuationPagesRepeatTheHeaderAboveAThinRule)
{
    const LastCalibrationJob j(120);
    const RecordingSurface s = printTable(j.job, true);
    ASSERT_GE(s.pageCount(), 2);
    const SurfaceOp *h0 = textOp(s, QStringLiteral("H0"), 2);
    ASSERT_NE(h0, nullptr);
    EXPECT_EQ(h0->y1, 1500);
    EXPECT_EQ(h0->fontSize, 9) << "the title leaves 9 points; the scaled size was the first page's";
    const auto lines = onPage(s, SurfaceOp::Line, 2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].drawWidth, 1);
    EXPECT_DOUBLE_EQ(lines[0].y1, 1500 + 1.1 * 216 + 30);
    const SurfaceOp *serial = textOp(s, QStringLiteral("120.1"));
    ASSERT_NE(serial, nullptr);
    EXPECT_DOUBLE_EQ(serial->x1, 0.03 * 15000) << "the data row codes apply again after the header";
    EXPECT_EQ(s.opsOf(SurfaceOp::Line).back().drawWidth, 4);
}

TEST(PrintLastCalibration, HeaderOnlyAndAPortraitPrinter)
{
    const LastCalibrationJob j(0);
    const RecordingSurface s = printTable(j.job, false);
    const auto lines = s.opsOf(SurfaceOp::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].drawWidth, 1);
    EXPECT_EQ(lines[1].drawWidth, 4);
    const SurfaceOp *h0 = textOp(s, QStringLiteral("H0"));
    ASSERT_NE(h0, nullptr);
    // A printer that kept portrait gets 0.65 of the engine's size.
    EXPECT_DOUBLE_EQ(h0->fontSize, 9 * 0.65);
    EXPECT_DOUBLE_EQ(lines[1].y1, h0->y1 + 1.1 * 9 * 0.65 * 24 + 30);
}
