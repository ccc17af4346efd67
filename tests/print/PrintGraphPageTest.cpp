#include "../graph/GraphTestSupport.h"
#include "AppSettings.h"
#include "PrintDriver.h"
#include "PrintTestSupport.h"
#include "PrinterSurface.h"
#include "ScriptedDialogs.h"
#include "clsInterval.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <set>
#include <vector>

#include <algorithm>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// An interval trend of one gas (CO) over an hour of one-minute samples.
struct IntervalTrend
{
    clsInterval r;
    PrintJob job;

    IntervalTrend()
    {
        for (int16_t g = 0; g < 6; ++g)
            r.slot(g).Reset();
        GasSlot &co = r.slot(0);
        co.Name = QStringLiteral("CO");
        co.Full = 500;
        co.Desit = 1;
        co.Point = 0;
        co.Unit = QStringLiteral("ppm");
        co.Enable = true;
        co.Ratio = 0;
        co.Max = 59;
        co.Min = 0;
        co.Avr = 30;
        r.setGasBaseInfo(0, QStringLiteral("iv14120000_SN1"));
        r.setGasBaseInfo(2, RunTime::makeDate(2026, 3, 14, 12, 0, 0));
        r.setDataCount(61);
        for (int i = 0; i <= 60; ++i) {
            r.setDateTimes(i, RunTime::makeDate(2026, 3, 14, 12, 0, 0).addSecs(60 * i));
            for (int16_t g = 0; g < 6; ++g)
                r.setGasValue(g, i, g == 0 ? float(i) : -101.0f);
        }
        job.DataType = 1;
        job.PrintType = -1;
        job.IntervalData = &r;
        job.DataLineWidth = 150; // bounded to 1
        job.ScaleLineWidth = 3;
    }
};

} // namespace

TEST(PrintGraphPage, LeavesTheGraphItDrawsAsItWas)
{
    // Printed twice, on pages of two sizes: each page is laid out anew and neither leaves its
    // layout in the graph.
    IntervalTrend t;
    auto e = engine(t.job);
    e->FillPrintGraph();
    const QStringList filled = graphtest::modelFields(e->graph());
    RecordingSurface portrait = page();
    e->PrintDocument(portrait);
    EXPECT_EQ(graphtest::modelFields(e->graph()), filled);
    RecordingSurface landscape = page(true);
    e->PrintDocument(landscape);
    EXPECT_EQ(graphtest::modelFields(e->graph()), filled);
}

TEST(PrintGraphPage, InformationAboveAndTheGraphBetweenFortyAndEightyFivePercent)
{
    IntervalTrend t;
    const auto colours = modMain::GraphGasColors;
    modMain::GraphGasColors[0] = 0x0000FF;
    auto e = engine(t.job);
    e->FillPrintGraph();
    modMain::GraphGasColors = colours;
    RecordingSurface s = page();
    e->PrintDocument(s);
    EXPECT_EQ(s.pageCount(), 1);
    EXPECT_EQ(s.opsOf(SurfaceOp::EndDoc).size(), 1u);
    EXPECT_NE(textOp(s, QStringLiteral("Gas(FullScale)")), nullptr);
    // The plot frame inside 0.02 to 0.97 of the width and 0.40 to 0.85 of the height.
    const auto boxes = s.opsOf(SurfaceOp::Box);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes[0].x1, 0.02 * 11000);
    EXPECT_LE(boxes[0].x2, 0.97 * 11000);
    EXPECT_GE(boxes[0].y1, 0.40 * 15000);
    EXPECT_LE(boxes[0].y2, 0.85 * 15000);
    EXPECT_EQ(boxes[0].drawWidth, 3);
    // Curves with the bounded pen width, no markers on paper.
    int curves = 0;
    for (const SurfaceOp &op : s.opsOf(SurfaceOp::Line))
        if (op.color == 0x0000FF && op.drawWidth == 1)
            ++curves;
    EXPECT_GT(curves, 50);
    EXPECT_TRUE(s.opsOf(SurfaceOp::Polygon).empty());
    EXPECT_NE(textOp(s, QStringLiteral("Data Browse (iv14120000_SN1) - Interval Trend")), nullptr);
}

TEST(PrintGraphPage, OnePdfPageBeginningWithTheTitle)
{
    IntervalTrend t;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    ScriptedDialogs dialogs;
    PrintDriver driver(dialogs);
    driver.printers = [] { return PrinterList::make({}, QString()); };
    driver.choosePrinter = [](const PrinterList &list) { return list.pdfIndex; };
    dialogs.answerFile(path);
    auto e = engine(t.job);
    ASSERT_EQ(driver.GoPrinter(*e), PrintDriver::Outcome::Printed);
    EXPECT_EQ(pdfPages(path), 1);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    // The title's two blanks come back as one.
    EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("QUARDO Data Logger (Interval Trend)")))
        << pages[0].left(200).toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Data Browse (iv14120000_SN1) - Interval Trend")));
}

// The graph is drawn in the page's font made bold (its titles, time and value labels), the
// information above it is not. On paper as well: pdftohtml, which tells the face of every
// text it reads back, finds the graph's texts bold. (pdffonts alone cannot tell, as the page
// title is bold on every page.)
TEST(PrintGraphPage, TheGraphIsDrawnInThePageFontMadeBold)
{
    const QStringList graphTexts{QStringLiteral("Data Browse (iv14120000_SN1) - Interval Trend"),
                                 QStringLiteral("03/14 12:00:00")};
    IntervalTrend t;
    auto e = engine(t.job);
    e->FillPrintGraph();
    RecordingSurface s = page();
    e->PrintDocument(s);
    for (const QString &text : graphTexts) {
        SCOPED_TRACE(text.toStdString());
        const SurfaceOp *op = textOp(s, text);
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->bold);
        EXPECT_EQ(op->fontName, e->engine().FontName);
    }
    const SurfaceOp *information = textOp(s, QStringLiteral("Gas(FullScale)"));
    ASSERT_NE(information, nullptr);
    EXPECT_FALSE(information->bold);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    ScriptedDialogs dialogs;
    PrintDriver driver(dialogs);
    driver.printers = [] { return PrinterList::make({}, QString()); };
    driver.choosePrinter = [](const PrinterList &list) { return list.pdfIndex; };
    dialogs.answerFile(path);
    ASSERT_EQ(driver.GoPrinter(*engine(t.job)), PrintDriver::Outcome::Printed);
    EXPECT_TRUE(runTool(QStringLiteral("pdffonts"), {path}).contains(QStringLiteral("-Bold")));
    const QStringList read =
        runTool(QStringLiteral("pdftohtml"), {"-xml", "-i", "-stdout", path}).split(u'\n');
    for (const QString &text : graphTexts) {
        SCOPED_TRACE(text.toStdString());
        const auto line = std::find_if(read.begin(), read.end(), [&](const QString &l) {
            return l.startsWith(QStringLiteral("<text")) && l.contains(text);
        });
        ASSERT_NE(line, read.end());
        EXPECT_TRUE(line->contains(QStringLiteral("<b>") + text)) << line->toStdString();
    }
}

namespace {

// The widths, in points, of the lines of one colour ("rgb(0%,0%,100%)") on the first page
// of a PDF file, read back through its SVG form: each path's stroke width times the scale
// of its transformation.
std::vector<double> pdfStrokeWidths(const QString &pdf, const QString &colour)
{
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("page.svg"));
    runTool(QStringLiteral("pdftocairo"), {QStringLiteral("-svg"), QStringLiteral("-f"), QStringLiteral("1"),
                                            QStringLiteral("-l"), QStringLiteral("1"), pdf, svg});
    QFile file(svg);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression path(QStringLiteral("<path [^>]*>"));
    static const QRegularExpression width(QStringLiteral("stroke-width:([0-9.eE+-]+)"));
    static const QRegularExpression matrix(QStringLiteral("matrix\\(([^)]*)\\)"));
    std::vector<double> widths;
    for (auto it = path.globalMatch(text); it.hasNext();) {
        const QString element = it.next().captured(0);
        const QRegularExpressionMatch w = width.match(element);
        if (!w.hasMatch() || !element.contains(QStringLiteral("stroke:") + colour))
            continue;
        double scale = 1;
        const QRegularExpressionMatch m = matrix.match(element);
        if (m.hasMatch()) {
            const QStringList v = m.captured(1).split(u',');
            if (v.size() == 6)
                scale = std::sqrt(std::abs(v[0].toDouble() * v[3].toDouble() - v[1].toDouble() * v[2].toDouble()));
        }
        widths.push_back(w.captured(1).toDouble() * scale);
    }
    return widths;
}

} // namespace

// On paper a pen is at least as wide as on screen: a curve of pen width 1 and a frame of pen
// width 3 print one and three screen pixels wide (0.75 and 2.25 points), where a printer dot
// (a twip, 0.05 points) left the curves hairlines. Read back from the PDF file.
TEST(PrintGraphPage, OnPaperAPenIsAtLeastAsWideAsOnScreen)
{
    IntervalTrend t;
    const auto colours = modMain::GraphGasColors;
    modMain::GraphGasColors[0] = 0xFF0000; // blue
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    ScriptedDialogs dialogs;
    PrintDriver driver(dialogs);
    driver.printers = [] { return PrinterList::make({}, QString()); };
    driver.choosePrinter = [](const PrinterList &list) { return list.pdfIndex; };
    dialogs.answerFile(path);
    auto e = engine(t.job);
    const PrintDriver::Outcome outcome = driver.GoPrinter(*e);
    modMain::GraphGasColors = colours;
    ASSERT_EQ(outcome, PrintDriver::Outcome::Printed);
    const std::vector<double> curves = pdfStrokeWidths(path, QStringLiteral("rgb(0%,0%,100%)"));
    ASSERT_FALSE(curves.empty());
    for (const double w : curves)
        EXPECT_NEAR(w, 0.75, 0.01);
    // In black: the frame and the scales with the scale pen width 3 (2.25 points), the rules
    // of the information above with 1 and 4 (0.75 and 3 points).
    const std::vector<double> black = pdfStrokeWidths(path, QStringLiteral("rgb(0%,0%,0%)"));
    std::set<int> hundredths;
    for (const double w : black)
        hundredths.insert(int(std::lround(w * 100)));
    EXPECT_EQ(hundredths, (std::set<int>{75, 225, 300}));
}

TEST(PrintGraphPage, ATrendNotGivenFailsBeforeThePrinterIsAsked)
{
    PrintJob job;
    job.DataType = 2;
    job.PrintType = -1;
    ScriptedDialogs dialogs;
    PrintDriver driver(dialogs);
    bool asked = false;
    driver.choosePrinter = [&asked](const PrinterList &) {
        asked = true;
        return -1;
    };
    dialogs.answer(Dialogs::Answer::Ok);
    auto e = engine(job);
    EXPECT_EQ(driver.GoPrinter(*e), PrintDriver::Outcome::Failed);
    EXPECT_FALSE(asked);
}
