/*
 * Checks the print engine's job settings, its title line and its row printing on a recording page.
 * Text widths follow the surface's measure of 8 twips per character per point, so a character at 9
 * points is 72 twips wide. A printed line advances 1.1 × size × 24 twips.
 */
#include "PrintTestSupport.h"
#include "clsAlarm.h"

#include <gtest/gtest.h>

using namespace printtest;

TEST(PrintJob, KindTextsAndOrientation)
{
    clsAlarm alarm;
    struct Case
    {
        int32_t kind;
        const char *text;
    } cases[] = {{0, ""}, {1, "  (Interval Trend)"}, {2, "  (Alarm Trend)"}, {3, "  (Calibration History)"},
                 {4, "  (Last Calibration)"}, {5, "  (Alarm Event)"}, {6, "  (Trouble Event)"},
                 {7, "  (Power Event)"}, {8, "  (Sensor History)"}, {9, "  (Bar Hole)"}, {10, ""}};
    // Kinds 0 and 10 fall outside the named ones and give no text. Only kind 4, Last Calibration,
    // turns the page to landscape.
    for (const Case &c : cases) {
        PrintJob job;
        job.DataType = c.kind;
        job.AlarmData = &alarm;
        EXPECT_EQ(job.kindText(), QString::fromLatin1(c.text)) << c.kind;
        EXPECT_EQ(job.landscape(), c.kind == 4) << c.kind;
    }
    // An alarm trend sampled as an interval trend is titled as one.
    alarm.setGasBaseInfo(8, 2);
    PrintJob job;
    job.DataType = 2;
    job.AlarmData = &alarm;
    EXPECT_EQ(job.kindText(), QStringLiteral("  (Interval Trend)"));
    // With no alarm record, an alarm trend's kindText throws std::logic_error instead of returning
    // a text.
    job.AlarmData = nullptr;
    EXPECT_THROW(job.kindText(), std::logic_error);
}

TEST(PrintJob, PrintedPenWidthsAreBounded)
{
    // Widths from 1 to 100 are kept; anything below 1 or above 100, including 100.5, becomes 1.
    const std::pair<float, float> cases[] = {{0, 1}, {0.5f, 1}, {1, 1}, {2.5f, 2.5f}, {100, 100}, {100.5f, 1}, {150, 1}};
    for (const auto &[given, used] : cases) {
        PrintJob job;
        job.DataLineWidth = given;
        job.ScaleLineWidth = given;
        const frmPrint e(job);
        EXPECT_EQ(e.job().DataLineWidth, used) << given;
        EXPECT_EQ(e.job().ScaleLineWidth, used) << given;
    }
}

TEST(PrintTitle, KindAndDateOnTheTopLine)
{
    PrintJob job;
    job.DataType = 5;
    auto e = engine(job);
    RecordingSurface s = page();
    s.setFontName(QStringLiteral("Settings Face"));
    // A non-zero foreground and another face are set first, yet the title is still drawn in colour
    // 0 and in the engine's own face.
    s.setForeColor(0xFF);
    e->engine().PrintTitle(s);

    const auto texts = s.opsOf(SurfaceOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("QUARDO Data Logger"));
    EXPECT_EQ(texts[0].x1, 10);
    EXPECT_EQ(texts[0].y1, 10);
    EXPECT_EQ(texts[0].fontSize, 12);
    EXPECT_TRUE(texts[0].bold);
    EXPECT_EQ(texts[0].color, 0u);
    // The engine's own face on a printer, not the face the page had.
    EXPECT_EQ(texts[0].fontName, e->engine().FontName);
    EXPECT_EQ(texts[1].text, QStringLiteral("  (Alarm Event)"));
    // The kind text starts right after the title's 18 characters at 12 points: 10 + 18 × 96 =
    // 1738.
    EXPECT_EQ(texts[1].x1, 10 + 18 * 12 * 8);
    // The date in 9-point bold, ending 300 twips from the right edge, on the title's top line.
    const QString date = QStringLiteral("12/12/2026 2:30:00 PM");
    EXPECT_EQ(texts[2].text, date);
    EXPECT_EQ(texts[2].fontSize, 9);
    EXPECT_TRUE(texts[2].bold);
    // The date is 21 characters × 72 = 1512 twips wide, so it starts at 11000 − 1512 − 300 = 9188.
    EXPECT_EQ(texts[2].x1, 11000 - date.size() * 72 - 300);
    EXPECT_EQ(texts[2].y1, 10);
    // Left for the page routines: 9 points, not bold, the line below the date.
    EXPECT_EQ(s.FontSize(), 9);
    EXPECT_FALSE(s.FontBold());
    EXPECT_EQ(s.CurrentX(), 0);
    EXPECT_EQ(s.CurrentY(), 10 + 216);
}

TEST(PrintRow, AlignmentCodes)
{
    struct Case
    {
        int32_t code;
        const char *text;
        double x; // where a 4-character text (288 twips at 9 points) starts in a 1,000-twip column
    } cases[] = {
        {0, "12.5", 500},       {1, "12.5", 500 + 356}, {2, "12.5", 500 + 512}, {3, "12.5", 500 + 512},
        {3, " 7 ", 500 + 584},  {3, "CH4 ", 500 + 356}, {4, "a---", 500 + 356}, {4, "12.5", 500 + 356},
        {4, "CH4 ", 500},
    };
    // In the 1000-twip column starting at 500, code 0 starts at the edge and code 1 centres the
    // text, (1000 − 288) / 2 = 356 in. Code 2 ends the text 200 twips short of the right edge,
    // 1000 − 288 − 200 = 512 in. Code 3 places the numbers as code 2 does, " 7 " at 1000 − 216 −
    // 200 = 584, but centres "CH4 ". Code 4 centres the numbers but starts "CH4 " at the edge.
    for (const Case &c : cases) {
        auto e = engine(PrintJob{});
        e->engine().ColumnX[0] = 200;
        e->engine().ColumnX[1] = 500;
        e->engine().ColumnX[2] = 1500;
        e->engine().Align[1] = c.code;
        RecordingSurface s = page();
        s.setCurrentY(1000);
        e->engine().PrintRow(s, {QString(), QString::fromLatin1(c.text)});
        const auto texts = s.opsOf(SurfaceOp::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].x1, 200) << c.code << c.text;
        EXPECT_DOUBLE_EQ(texts[1].x1, c.x) << c.code << " '" << c.text << "'";
        EXPECT_EQ(texts[1].y1, 1000);
        EXPECT_DOUBLE_EQ(s.CurrentY(), 1000 + 1.1 * 216);
    }
}

TEST(PrintRow, AWideTextRunsOnOverEmptyCellsAndShrinksBeforeAPrintedOne)
{
    // Columns of 500 twips from 0; a 10-character text is 720 twips wide at 9 points, and a
    // blank's 72 twips stay free before the next printed cell.
    const QString wide = QStringLiteral("ABCDEFGHIJ");
    struct Case
    {
        QStringList cells;
        int32_t code;
        double size; // the wide text's font size
        double x;
    } cases[] = {
        {{QString(), wide, QStringLiteral("x")}, PrintEngine::AlignLeft, 9 * (500.0 - 72) / 720, 500},
        {{QString(), wide, QStringLiteral("x")}, PrintEngine::AlignCentre, 9 * (500.0 - 72) / 720, 500},
        {{QString(), wide, QString(), QStringLiteral("x")}, PrintEngine::AlignLeft, 9, 500},
        {{QString(), wide, QString(), QStringLiteral("x")}, PrintEngine::AlignCentre, 9, 500 + (500 - 720) / 2.0},
        {{QString(), wide}, PrintEngine::AlignLeft, 9, 500},
    };
    // Columns start at 0, 500, 1000 and 1500. When the following cell is printed, the 720-twip
    // text shrinks to 9 × 428 / 720 ≈ 5.35 points. When the following cell is empty, the text
    // keeps 9 points and runs on; a centred one starts 110 twips left of its column.
    for (const Case &c : cases) {
        auto e = engine(PrintJob{});
        for (int k = 0; k < 4; ++k)
            e->engine().ColumnX[size_t(k)] = 500.0 * k;
        e->engine().Align[1] = c.code;
        RecordingSurface s = page();
        e->engine().PrintRow(s, c.cells);
        const SurfaceOp *text = textOp(s, wide);
        ASSERT_NE(text, nullptr) << c.cells.join(u'|').toStdString();
        EXPECT_DOUBLE_EQ(text->fontSize, c.size) << c.cells.join(u'|').toStdString() << " code " << c.code;
        EXPECT_DOUBLE_EQ(text->x1, c.x) << c.cells.join(u'|').toStdString() << " code " << c.code;
        const SurfaceOp *next = textOp(s, QStringLiteral("x"));
        if (next) {
            EXPECT_EQ(next->fontSize, 9) << "the size is restored for the next cell";
            EXPECT_LE(text->x1 + wide.size() * text->fontSize * 8, next->x1 - 72);
        }
        EXPECT_EQ(s.FontSize(), 9);
        EXPECT_DOUBLE_EQ(s.CurrentY(), 1.1 * 216) << "the row advances by the engine's size";
    }
}

TEST(PrintRow, ABlankRowOnlyAdvances)
{
    auto e = engine(PrintJob{});
    RecordingSurface s = page();
    s.setFontSize(12);
    s.setCurrentY(400);
    e->engine().BlankRow(s);
    for (const SurfaceOp &op : s.opsOf(SurfaceOp::Text))
        EXPECT_TRUE(op.text.isEmpty());
    EXPECT_TRUE(s.opsOf(SurfaceOp::Line).empty());
    // A blank row advances by the surface's own size, 1.1 × 12 × 24 = 316.8, whereas PrintRow
    // advanced by the engine's 9 points.
    EXPECT_DOUBLE_EQ(s.CurrentY(), 400 + 1.1 * 12 * 24);
}
