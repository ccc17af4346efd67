/*
 * Tests DataViewTrendSearch wired to the main window with synthetic mouse events. A database holds
 * an interval trend (SeqNo 1) and an alarm trend (SeqNo 5) of the same serial, and the browse grid
 * and graph are seeded by hand. A trend open is seen through trendSearchAsked, collected in
 * opened, and the summary popup through catAlarmAsked, collected in popups. The search window
 * globals are saved, overridden in SetUp and restored in TearDown.
 */
#include "DatabaseHome.h"

#include "DataViewTrendSearch.h"
#include "Grid.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "AppSettings.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace
{

// The main window's Data View page with an interval trend's event cell and marker, and an
// alarm trend of the same instrument stored 10 s after the event: real mouse events on the
// page's widgets reach the search, the opener and the popup.
class DataViewTrendSearchTest : public DatabaseHome
{
protected:
    // Dates are second offsets from one fixed start, so the alarm trend at at(610) lies 10 s after
    // the event cell's at(600).
    static QDateTime at(int seconds) { return RunTime::makeDate(2016, 5, 30, 10, 0, 0).addSecs(seconds); }

    void SetUp() override
    {
        DatabaseHome::SetUp();
        m_before = modMain::TrendSearchBefore;
        m_after = modMain::TrendSearchAfter;
        // The window is set to -30 and 45 so that the alarm trend 10 s after the event lies inside
        // it; the old values were saved above for TearDown.
        modMain::TrendSearchBefore = -30;
        modMain::TrendSearchAfter = 45;
        // Both rows share serial A1, and the two placeholders bind at(0) and at(610) in order.
        exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, Dates) Values (1, 1, 'iv', 'A1', ?), "
             "(5, 2, 'al', 'A1', ?);",
             {at(0), at(610)});
        window.resize(900, 640);
        window.showPageFrame(3);
        // selectedLog names the interval trend on display, and the summary test expects exactly
        // this value back from the popup signal.
        window.selectedLog = {LogDataType::IntervalTrend, 1};
        QObject::connect(&window, &frmMain::trendSearchAsked,
                         [this](const TrendSearchTarget &target) { opened.append(target.SeqNo); });
        QObject::connect(&window, &frmMain::catAlarmAsked, [this](const SelectedLog &log) { popups.append(log); });

        // One fixed row and column plus one data row; cell (1,2) carries the event text and a
        // nonzero back colour, and the row value at(600) places the event 10 s before the alarm
        // trend.
        GridModel &t = table()->model();
        t.setRows(2);
        t.setCols(3);
        t.setFixedRows(1);
        t.setFixedCols(1);
        t.setText(1, 2, "WARNING");
        t.setRowValue(1, at(600));
        t.setBackColor(1, 2, 0x00FFFF);
        // Geometry and show give the view a real layout, so visualRect returns the cell's place in
        // the viewport.
        table()->setGeometry(0, 0, 600, 200);
        table()->show();
    }
    void TearDown() override
    {
        modMain::TrendSearchBefore = m_before;
        modMain::TrendSearchAfter = m_after;
        DatabaseHome::TearDown();
    }

    Grid *table() const { return window.grid("vfgBrowse"); }

    // Sends the event synchronously, with at as the local point and its mapping as the global one;
    // button is passed as both the button and the buttons held.
    static void mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button = Qt::NoButton)
    {
        QMouseEvent e(type, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    }

    frmMain window;
    ScriptedDialogs dialogs;
    // Members initialise in declaration order, so window and dialogs exist before the wiring that
    // refers to them is built.
    DataViewTrendSearch wiring{window, window.dataView(), window, dialogs, StoredLogQuery(dbPath())};
    QList<int32_t> opened;
    QList<SelectedLog> popups;

private:
    int16_t m_before = 0;
    int16_t m_after = 0;
};

TEST_F(DataViewTrendSearchTest, TablePointerAndPressOnAnEventCell)
{
    const QPoint cell = table()->visualRect(table()->QTableView::model()->index(1, 2)).center();
    QWidget *viewport = table()->viewport();
    mouse(viewport, QEvent::MouseMove, cell);
    // Hovering the event cell sets a bitmap cursor; the press then opens SeqNo 5 and clears the
    // cursor.
    EXPECT_EQ(viewport->cursor().shape(), Qt::BitmapCursor);
    mouse(viewport, QEvent::MouseButtonPress, cell, Qt::LeftButton);
    EXPECT_EQ(opened, QList<int32_t>{5});
    EXPECT_FALSE(viewport->testAttribute(Qt::WA_SetCursor)); // back to the default
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

TEST_F(DataViewTrendSearchTest, GraphMarkerUnderTheMouseWhileEventIsTicked)
{
    VyxGraphWidget *graph = window.graph();
    graph->setGeometry(0, 0, 600, 300);
    graph->show();
    uclVyxGraph &g = graph->graph();
    // 61 points a minute apart span an hour, so the event at at(600) falls on point 10.
    g.AddSample("CH4", 0, "##0", 100, "%LEL", 0);
    for (int i = 0; i < 61; ++i)
        g.setValueX(i, at(i * 60));
    g.setSampleCount(61);
    g.setEventX(0, 0, at(600));
    g.setEventFlag(0, 0, "WARNING");
    g.setEventCount(0, 1);
    g.setEventVisible(0, true);
    graph->Refresh();
    // The marker's graph coordinates are scaled down by 15 to give the point on the picture widget
    // where the mouse is sent.
    const QPoint marker(int(g.xPos(600) / 15), int(g.events(0).MarkerY / 15));

    // Unticked, a move over the marker keeps pointer 0; ticked, the same move shows the custom
    // pointer, and a press opens SeqNo 5 and resets the pointer to 0.
    window.control<QCheckBox>("chkBrowse_6")->setChecked(false);
    mouse(graph->picture(), QEvent::MouseMove, marker);
    EXPECT_EQ(graph->MousePointer(), 0);
    window.control<QCheckBox>("chkBrowse_6")->setChecked(true);
    mouse(graph->picture(), QEvent::MouseMove, marker);
    EXPECT_EQ(graph->MousePointer(), VyxGraphWidget::CustomPointer);
    mouse(graph->picture(), QEvent::MouseButtonPress, marker, Qt::LeftButton);
    EXPECT_EQ(opened, QList<int32_t>{5});
    EXPECT_EQ(graph->MousePointer(), 0);
}

TEST_F(DataViewTrendSearchTest, SummaryRightPressAnywhereShowsThePopupOfTheLogOnDisplay)
{
    Grid *summary = window.grid("vfgSummary");
    summary->model().setRows(2);
    summary->model().setCols(2);
    summary->setGeometry(0, 0, 400, 200);
    summary->show();
    // A left press raises no popup; a right press below the two rows, where there is no cell,
    // still raises it for the log on display.
    mouse(summary->viewport(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    EXPECT_TRUE(popups.isEmpty());
    mouse(summary->viewport(), QEvent::MouseButtonPress, {390, 190}, Qt::RightButton); // below the rows
    EXPECT_EQ(popups, QList<SelectedLog>{window.selectedLog});
}

} // namespace
