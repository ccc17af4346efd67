// The Data View page on the real main window, offscreen: the window's View Data entry opens
// the selected log, the controls show the page's state, clicks reach the page's handlers,
// values set by code run none, and the graph's bitmap export holds no cursor.

#include "DataViewControls.h"

#include "../dataview/DataViewPageFixture.h"
#include "Grid.h"
#include "StoredLogQuery.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class DataViewControlsTest : public DataViewPageFixture
{
protected:
    void SetUp() override
    {
        DataViewPageFixture::SetUp();
        window.SetLanguageText();
        window.setMinimumSize(0, 0);
        TwipsApplier::setClientSize(&window, 12555, 8250);
        controls.showTable = [this] { calls << QStringLiteral("table"); };
        controls.showGraph = [this](bool keepCat, bool keepIr) {
            calls << QStringLiteral("graph(%1,%2)").arg(int(keepCat)).arg(int(keepIr));
        };
        window.showPageFrame(3);
    }

    void open(const SelectedLog &log)
    {
        window.selectedLog = log;
        window.showDataView();
        window.Form_Resize();
    }

    template <typename T = QAbstractButton>
    T *button(const QString &name)
    {
        T *b = window.control<T>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }

    frmMain window;
    ScriptedDialogs dialogs;
    ScriptedProgressWindow progress;
    DataViewControls controls{window, dialogs, StoredLogQuery(dbPath()), progress};
    QStringList calls;
};

TEST_F(DataViewControlsTest, ViewDataShowsTheOpenedLogOnTheControls)
{
    button(QStringLiteral("optBrowse_0"))->setChecked(true);
    open({9, BarHole});
    EXPECT_EQ(window.pageFrame(3)->title(), QStringLiteral("Data View(BarHole)"));
    EXPECT_FALSE(button(QStringLiteral("optBrowse_0"))->isChecked());
    EXPECT_FALSE(button(QStringLiteral("optBrowse_1"))->isChecked());
    EXPECT_FALSE(button(QStringLiteral("optBrowse_0"))->isEnabled());
    EXPECT_FALSE(button(QStringLiteral("cmdBrowse_3"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("cmdBrowse_2"))->isEnabled());
    EXPECT_FALSE(window.control(QStringLiteral("vfgSummary"))->isHidden());
    EXPECT_EQ(calls, QStringList{QStringLiteral("table")});

    // Condensed is ticked by the open of an interval trend, and that runs no second open.
    calls.clear();
    window.CondensedView = true;
    button(QStringLiteral("optBrowse_1"))->setEnabled(true);
    button(QStringLiteral("optBrowse_1"))->setChecked(true);
    open({1, IntervalFive});
    EXPECT_TRUE(button(QStringLiteral("chkOutline"))->isChecked());
    EXPECT_TRUE(button(QStringLiteral("chkOutline"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("optBrowse_1"))->isChecked());
    EXPECT_EQ(calls, (QStringList{QStringLiteral("table"), QStringLiteral("graph(0,0)")}));
    EXPECT_EQ(window.pageFrame(3)->title(), QStringLiteral("Data View(Interval Trend)"));
    EXPECT_FALSE(window.graph()->isHidden());
}

TEST_F(DataViewControlsTest, ClicksReachTheHandlersAndTheLayoutSeesTheirResult)
{
    button(QStringLiteral("optBrowse_0"))->setChecked(true);
    open({3, History});
    calls.clear();
    auto *summary = window.control(QStringLiteral("vfgSummary"));
    const bool before = summary->isHidden();
    button<QPushButton>(QStringLiteral("cmdBrowse_3"))->click();
    EXPECT_NE(summary->isHidden(), before);
    button<QPushButton>(QStringLiteral("cmdBrowse_3"))->click();
    EXPECT_EQ(summary->isHidden(), before);

    // The alarm trend's table unit: a click rebuilds the table.
    open({2, AlarmFour});
    calls.clear();
    button(QStringLiteral("optHCGrid_1"))->click();
    EXPECT_EQ(controls.page().TableCatUnit, modGasCommon::CombustibleUnit::Ppm);
    EXPECT_EQ(calls, QStringList{QStringLiteral("table")});

    // Return shows the Data page.
    button<QPushButton>(QStringLiteral("cmdBrowse_4"))->click();
    EXPECT_EQ(window.visiblePage(), 2);
}

TEST_F(DataViewControlsTest, TheBitmapExportIsTheGraphsPictureWithoutItsCursor)
{
    button(QStringLiteral("optBrowse_0"))->setChecked(true);
    open({2, AlarmSampling2});
    button(QStringLiteral("optBrowse_1"))->click();
    VyxGraphWidget *graph = window.graph();
    const OleColor cursor = 0xFF00FF; // a colour nothing else on the graph has
    graph->setCursorColor(cursor);
    graph->setCursorVisible(true);
    graph->Refresh();
    ASSERT_FALSE(graph->Picture().isNull());

    const QString path = file(QStringLiteral("graph.bmp"));
    dialogs.answerFile(path);
    button<QPushButton>(QStringLiteral("cmdBrowse_2"))->click();
    const QByteArray bytes = readFile(path);
    expectBitmapHeaders(bytes, graph->Picture().size());
    const QImage saved = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(saved, graph->Picture().convertToFormat(QImage::Format_RGB32));
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x)
            ASSERT_NE(saved.pixel(x, y) & 0xFFFFFF, 0xFF00FFu) << x << "," << y;
}

} // namespace

namespace {

// With the data view's own builders: the opened trend fills the summary, the table and the
// graph, and the units the graph chose are those a print hands over.
TEST_F(DataViewControlsTest, TheBuildersFillThePageOfTheOpenedTrend)
{
    controls.showTable = nullptr;
    controls.showGraph = nullptr;
    button(QStringLiteral("optBrowse_0"))->setChecked(true);
    open({1, IntervalFive});
    EXPECT_EQ(window.grid(QStringLiteral("vfgSummary"))->model().text(1, 1), QStringLiteral("T11"));
    EXPECT_GT(window.grid(QStringLiteral("vfgBrowse"))->model().rows(), 5);
    EXPECT_EQ(window.graph()->graph().SampleDataCount(), 6);
    EXPECT_EQ(controls.page().GraphCatUnit, modGasCommon::CombustibleUnit::Lel);
    EXPECT_EQ(controls.page().printJob().CurrentGraphUnit, controls.page().GraphCatUnit);
    // The graph built behind the table is drawn when it is shown, at the size it has then.
    EXPECT_TRUE(window.graph()->isHidden());
    EXPECT_TRUE(window.graph()->drawingOwed());

    button(QStringLiteral("optBrowse_1"))->click();
    EXPECT_FALSE(window.graph()->drawingOwed());
    EXPECT_EQ(window.graph()->Picture().width(), window.graph()->width());
    EXPECT_FALSE(window.graph()->isHidden());
    EXPECT_FALSE(button(QStringLiteral("chkBrowse_0"))->isHidden());
    EXPECT_TRUE(button(QStringLiteral("chkBrowse_1"))->isHidden());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

} // namespace
