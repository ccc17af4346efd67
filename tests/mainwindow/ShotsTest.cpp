#include "FrameLayout.h"
#include "Lamp.h"
#include "LampColours.h"
#include "LastCalibrationShots.h"
#include "MainWindowShots.h"
#include "PageLayoutApplier.h"
#include "PrinterListLayout.h"
#include "ShotRegistry.h"
#include "TwipsApplier.h"
#include "frmMain.h"
#include "Grid.h"
#include "VyxGraphWidget.h"

#include <QGroupBox>

#include <QAbstractButton>
#include <QApplication>

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace {

// Runs quardo-shots for some shots at a client size; the JSON of each, by name.
QHash<QString, QJsonObject> shoot(const QStringList &names, const QString &size)
{
    QTemporaryDir dir;
    QProcess p;
    p.start(QStringLiteral(QUARDO_SHOTS_PATH), {"--out", dir.path(), "--size", size, "--only", names.join(',')});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "quardo-shots failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QHash<QString, QJsonObject> out;
    for (const QString &name : names) {
        QFile f(dir.filePath(name + ".json"));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "no " << name.toStdString() << ".json";
            continue;
        }
        out.insert(name, QJsonDocument::fromJson(f.readAll()).object());
    }
    return out;
}

void expectRect(const QJsonObject &widgets, const QString &name, const TwipsRect &want, double tolerance)
{
    const QJsonArray r = widgets[name].toObject()["rect"].toArray();
    ASSERT_EQ(r.size(), 4) << name.toStdString();
    const double got[] = {r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble()};
    const double exp[] = {want.left, want.top, want.width, want.height};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], exp[i], tolerance) << name.toStdString() << " [" << i << "]";
}

TEST(MainWindowShots, FramesAndBarAreTheFrameLayoutAtAnySize)
{
    for (const auto &[w, h] : {std::pair{12000.0, 7860.0}, std::pair{12555.0, 8250.0}, std::pair{9000.0, 6000.0}}) {
        const auto shots = shoot({"main"}, QString("%1,%2").arg(w).arg(h));
        ASSERT_TRUE(shots.contains("main"));
        const QJsonObject widgets = shots["main"]["widgets"].toObject();
        const FrameGeometry g = FrameLayout(w, h);
        for (int i = 0; i < 6; ++i) {
            expectRect(widgets, QString("fraMenu_%1").arg(i), g.frame, 0.01);
            expectRect(widgets, QString("cmdInst_%1").arg(i), g.buttons[i], 0.01);
            EXPECT_EQ(widgets[QString("cmdInst_%1").arg(i)]["parent"].toString(), "frmMain");
        }
        // Only the Download page shows at a first start.
        const QJsonArray hidden = shots["main"]["hidden"].toArray();
        EXPECT_FALSE(hidden.contains("fraMenu_0"));
        for (int i = 1; i < 6; ++i)
            EXPECT_TRUE(hidden.contains(QString("fraMenu_%1").arg(i))) << i;
    }
}

TEST(MainWindowShots, EveryPageShotShowsItsLayoutFunctionsRectanglesAndWidths)
{
    const QStringList pages = {"download", "instrument-information", "data", "data-stored", "data-view",
                               "last-calibration", "set", "data-view-graph", "data-view-summary",
                               "data-view-summary-only", "set-calibration", "download-debug",
                               "last-calibration-need", "last-calibration-date", "last-calibration-record"};
    // Not the size the form's own places were made for, so a page left unlaid shows.
    const auto shots = shoot(pages, "13500,9000");
    ShotRegistry registry;
    registerMainWindowShots(registry);
    registerLastCalibrationShots(registry);
    ShotContext context;
    context.width = 13500;
    context.height = 9000;
    context.edition = shots.value("download")["edition"].toString();
    for (const QString &name : pages) {
        ASSERT_TRUE(shots.contains(name)) << name.toStdString();
        // The same window in this process, laid out at the same size.
        std::unique_ptr<QWidget> made = registry.make(name, context);
        auto *window = qobject_cast<frmMain *>(made.get());
        ASSERT_NE(window, nullptr);
        window->setMinimumSize(0, 0);
        TwipsApplier::setClientSize(window, context.width, context.height);
        window->Form_Resize();
        const PageLayout layout = PageLayoutApplier::compute(*window, window->visiblePage());
        ASSERT_FALSE(layout.rects.isEmpty()) << name.toStdString();

        const QJsonObject widgets = shots[name]["widgets"].toObject();
        for (auto it = layout.rects.cbegin(); it != layout.rects.cend(); ++it)
            expectRect(widgets, it.key(), it.value(), 15);
        const QJsonObject grids = shots[name]["grids"].toObject();
        for (auto it = layout.widths.cbegin(); it != layout.widths.cend(); ++it) {
            const QJsonArray shown = grids[it.key()].toArray();
            for (const auto &[col, width] : it.value())
                if (col < shown.size()) {
                    EXPECT_EQ(shown[col].toInt(), width) << name.toStdString() << " " << it.key().toStdString() << " " << col;
                }
        }
        const QJsonArray hidden = shots[name]["hidden"].toArray();
        for (auto it = layout.visible.cbegin(); it != layout.visible.cend(); ++it)
            EXPECT_EQ(hidden.contains(it.key()), !it.value()) << name.toStdString() << " " << it.key().toStdString();
    }
}

TEST(PrintShots, ThePrinterListAsItsLayoutPlacesIt)
{
    const auto shots = shoot({"printer-list"}, "12555,8250");
    ASSERT_TRUE(shots.contains("printer-list"));
    const QJsonObject widgets = shots["printer-list"]["widgets"].toObject();
    const PrinterListLayout l = PrinterListLayout::compute();
    expectRect(widgets, "lblTitle", l.lblTitle, 0.01);
    expectRect(widgets, "cmbList", l.cmbList, 0.01);
    expectRect(widgets, "cmdOk", l.cmdOk, 0.01);
    expectRect(widgets, "cmdCan", l.cmdCan, 0.01);
}

TEST(MainWindowShots, PagesShowTheStateAFirstStartLeaves)
{
    ShotRegistry registry;
    registerMainWindowShots(registry);
    const ShotContext context;
    std::unique_ptr<QWidget> made = registry.make(QStringLiteral("data-view-summary"), context);
    auto *window = qobject_cast<frmMain *>(made.get());
    ASSERT_NE(window, nullptr);
    // The start-up defaults' gas names (no log opened), the red Serial Port lamp of a start without a port,
    // the download commands disabled, the Set page's font button filled.
    const char *gases[] = {"CH4", "OXY", "H2S", "CO "};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(window->control<QAbstractButton>(QString("chkBrowse_%1").arg(k))->text(), gases[k]) << k;
    const Lamp *lamp = window->control<Lamp>(QStringLiteral("shpStatus_0"));
    EXPECT_EQ((LampColourPair{lamp->backColor(), lamp->borderColor()}), LampColours::Red);
    EXPECT_FALSE(window->control(QStringLiteral("cmdDown_0"))->isEnabled());
    EXPECT_TRUE(window->control<QAbstractButton>(QStringLiteral("cmdOptionDisp_0"))->text().endsWith("(9)"));
    EXPECT_EQ(window->visiblePage(), 3);
}

} // namespace

namespace {

// The Data View shots show a stored interval trend opened as View Data opens it: its caption,
// its summary, and in the Graph view the curves and boxes of its three gases.
TEST(MainWindowShots, TheDataViewShotsShowAStoredIntervalTrend)
{
    ShotRegistry registry;
    registerMainWindowShots(registry);
    const ShotContext context;
    for (const char *name : {"data-view", "data-view-graph"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QWidget> made = registry.make(QLatin1String(name), context);
        auto *window = qobject_cast<frmMain *>(made.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->pageFrame(3)->title(), QStringLiteral("Data View(Interval Trend)"));
        EXPECT_EQ(window->grid(QStringLiteral("vfgSummary"))->model().text(1, 1), QStringLiteral("iv05140830_A1234"));
        EXPECT_EQ(window->graph()->graph().SampleDataCount(), 6);
        const bool graph = QLatin1String(name) == QLatin1String("data-view-graph");
        EXPECT_EQ(window->control<QAbstractButton>(QStringLiteral("optBrowse_1"))->isChecked(), graph);
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(window->control(QStringLiteral("chkBrowse_%1").arg(k))->isHidden(), !graph || k > 2) << k;
    }
}

} // namespace

namespace {

// The Data View shots of the other log kinds show their stored log as View Data opens it: the
// page caption of the kind, a filled table under its fixed heading row in the Table view, the
// curves of the alarm trend's four gases in its Graph view, a bar hole trend's summary alone.
TEST(MainWindowShots, TheDataViewShotsOfEveryKindShowTheirStoredLog)
{
    ShotRegistry registry;
    registerMainWindowShots(registry);
    const ShotContext context;
    const struct
    {
        const char *shot;
        const char *caption;
        const char *firstSummaryValue; // the log's name, or the serial number of a log without one
        int rows;                      // of the table, heading included; 0 for the Graph view
        // Grids whose unsized last column has room left by the layout's fractions (a trend's
        // table sizes every column of its own).
        std::vector<const char *> filled;
    } cases[] = {
        {"data-view-alarm-trend", "Data View(Alarm Trend)", "al05141042_A1234", 721, {"vfgSummary"}},
        {"data-view-alarm-trend-graph", "Data View(Alarm Trend)", "al05141042_A1234", 0, {"vfgSummary"}},
        {"data-view-calibration-history", "Data View(Calibration History)", "A1234", 10, {"vfgSummary", "vfgBrowse"}},
        {"data-view-alarm-events", "Data View(Alarm Events)", "A1234", 10, {"vfgSummary", "vfgBrowse"}},
        {"data-view-trouble-events", "Data View(Trouble Events)", "A1234", 7, {"vfgSummary", "vfgBrowse"}},
        {"data-view-power-events", "Data View(Power Events)", "A1234", 9, {"vfgSummary", "vfgBrowse"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        std::unique_ptr<QWidget> made = registry.make(QLatin1String(c.shot), context);
        auto *window = qobject_cast<frmMain *>(made.get());
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->visiblePage(), 3);
        EXPECT_EQ(window->pageFrame(3)->title(), QLatin1String(c.caption));
        EXPECT_EQ(window->grid(QStringLiteral("vfgSummary"))->model().text(1, 1).trimmed(),
                  QLatin1String(c.firstSummaryValue));
        const GridModel &table = window->grid(QStringLiteral("vfgBrowse"))->model();
        if (c.rows > 0) {
            EXPECT_EQ(table.rows(), c.rows);
            EXPECT_EQ(table.fixedRows(), 1);
            EXPECT_FALSE(window->grid(QStringLiteral("vfgBrowse"))->isHidden());
        }
        // The last column that the layout leaves unsized takes exactly the rest of the grid, as
        // the layout's fractions leave it: the summaries' last, the history and event tables'.
        QApplication::processEvents();
        for (const char *name : c.filled) {
            const Grid *grid = window->grid(QLatin1String(name));
            const int last = grid->model().cols() - 1;
            EXPECT_EQ(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width()) << name;
        }
        if (c.rows == 0) {
            EXPECT_TRUE(window->control<QAbstractButton>(QStringLiteral("optBrowse_1"))->isChecked());
            EXPECT_EQ(window->graph()->graph().SampleDataCount(), 6);
            EXPECT_EQ(window->graph()->graph().SampleCount(), 720);
        }
    }
    // A bar hole trend shows its summary alone.
    std::unique_ptr<QWidget> made = registry.make(QStringLiteral("data-view-summary-only"), context);
    auto *window = qobject_cast<frmMain *>(made.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->pageFrame(3)->title(), QStringLiteral("Data View(BarHole)"));
    EXPECT_EQ(window->grid(QStringLiteral("vfgSummary"))->model().text(1, 1), QStringLiteral("bh05150910_A1234"));
    EXPECT_FALSE(window->grid(QStringLiteral("vfgSummary"))->isHidden());
    EXPECT_TRUE(window->grid(QStringLiteral("vfgBrowse"))->isHidden());
}

} // namespace
