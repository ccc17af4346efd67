#include "DataPageFixture.h"

#include "AppSettings.h"
#include "DataFolder.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// The Data page's events on the real page, the data view's opening recorded.
class DataPageEventsTest : public DataPageFixture
{
protected:
    void SetUp() override
    {
        DataPageFixture::SetUp();
        m_completelyView = modMain::CompletelyView;
        modMain::CompletelyView = RunTime::BoolTrue;
        QObject::connect(&window, &frmMain::dataViewAsked, [this] { opened.append(window.selectedLog); });
        QObject::connect(&window, &frmMain::catAlarmAsked, [this](const SelectedLog &log) { alarmPopups.append(log); });
    }
    void TearDown() override
    {
        modMain::CompletelyView = m_completelyView;
        DataPageFixture::TearDown();
    }

    QAbstractButton *browse(int k) { return window.optionGroup(QStringLiteral("optBrowse"))->button(k); }

    // A right click on a node where the tree shows it.
    void rightClickNode(const QString &key)
    {
        QWidget *viewport = tree().viewport();
        QPoint at;
        for (int y = 1; y < viewport->height() && at.isNull(); ++y)
            if (tree().keyAt(QPoint(40, y)) == key)
                at = QPoint(40, y);
        ASSERT_FALSE(at.isNull()) << key.toStdString() << " is not shown";
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::RightButton,
                              type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
    }

    QList<SelectedLog> opened;
    QList<SelectedLog> alarmPopups;

private:
    int16_t m_completelyView = 0;
};

enum class Do {
    NodeClick, // a click on a tree node
    TreePress, // a left press on the tree ("" over empty space)
    TreeRight, // a right press on the tree, the popup dismissed
    ItemClick, // a click on a list item
    ListPress,
    ListRight,
    DblClick, // on the list, wherever
    Header,   // a click on a column heading of the list
    Box,      // a click on grouping box chkLog_<key>
    ViewData, // the button
};

struct Step {
    Do what;
    QString key = {};
};

struct EventCase {
    const char *what;
    QList<Step> steps;
    SelectedLog selected;
    QStringList listKeys;
    QString detail = {}; // the detail grid's cell (1, 1)
    QString popupKey = {};
    QList<SelectedLog> opened = {};
    int notices = 0; // "No data selected"
};

const SelectedLog None;

TEST_F(DataPageEventsTest, EventSequences)
{
    const QStringList may = {kind("05/16", 'I'), kind("05/16", 'J'), kind("05/16", 'A')};
    const QStringList months = {month("-----"), month("05/16"), month("06/16")};
    const QList<EventCase> cases = {
        {"a kind folder lists its logs, the first shown and selected",
         {{Do::NodeClick, kind("05/16", 'I')}}, {1, 1}, {"1 G", "8 G"}, "X1"},
        {"a month lists its kind folders and selects nothing",
         {{Do::NodeClick, month("05/16")}}, None, may, "Folder"},
        {"an item click selects its log", {{Do::NodeClick, kind("05/16", 'I')}, {Do::ItemClick, "8 G"}},
         {1, 8}, {"1 G", "8 G"}, "X10"},
        {"a folder item shows the folder and selects nothing",
         {{Do::NodeClick, Root}, {Do::ItemClick, month("05/16")}}, None, months, "Folder"},
        // Mended: the detail kept showing the log selected before, the list's first log was
        // not selected, and View Data said there was nothing to open.
        {"a right press on a tree folder lists it and shows and selects its first log",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::TreeRight, kind("05/16", 'A')}, {Do::ViewData}},
         {2, 3}, {"3 K", "11 K"}, "AL1", kind("05/16", 'A'), {{2, 3}}},
        {"a right press on a log item selects it and shows it before the popup",
         {{Do::NodeClick, kind("05/16", 'A')}, {Do::ListRight, "11 K"}}, {2, 11}, {"3 K", "11 K"}, "AL3", "11 K"},
        {"a right press on the root offers it", {{Do::TreeRight, Root}}, None, months, "Folder", Root},
        {"a press over empty space changes nothing", {{Do::TreePress, ""}, {Do::ListRight, ""}, {Do::DblClick}},
         None, {}, "", ""},
        {"a double click on a log opens it",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::ListPress, "8 G"}, {Do::ItemClick, "8 G"}, {Do::DblClick}},
         {1, 8}, {"1 G", "8 G"}, "X10", "", {{1, 8}}},
        {"a double click on empty space opens the log pressed last",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::ListPress, "8 G"}, {Do::ItemClick, "8 G"}, {Do::ListPress, ""},
          {Do::DblClick}},
         {1, 8}, {"1 G", "8 G"}, "X10", "", {{1, 8}}},
        {"a right press is no press for the double click",
         {{Do::NodeClick, kind("05/16", 'A')}, {Do::ListPress, "3 K"}, {Do::ListRight, "11 K"}, {Do::DblClick}},
         {2, 11}, {"3 K", "11 K"}, "AL3", "11 K", {{2, 11}}},
        {"a double click on a month item opens it in the list",
         {{Do::NodeClick, Root}, {Do::ListPress, month("05/16")}, {Do::ItemClick, month("05/16")}, {Do::DblClick}},
         None, may, "Folder"},
        {"a double click on empty space opens the folder pressed last in the tree",
         {{Do::TreePress, kind("06/16", 'A')}, {Do::DblClick}}, {2, 9}, {"9 K"}, "AL2"},
        {"a double click on a kind folder item shows its first log",
         {{Do::NodeClick, month("05/16")}, {Do::ListPress, kind("05/16", 'A')}, {Do::ItemClick, kind("05/16", 'A')},
          {Do::DblClick}},
         {2, 3}, {"3 K", "11 K"}, "AL1"},
        {"a double click after pressing the root does nothing",
         {{Do::NodeClick, month("05/16")}, {Do::TreePress, Root}, {Do::DblClick}}, None, may, "Folder"},
        {"a double click with nothing pressed does nothing",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::DblClick}}, {1, 1}, {"1 G", "8 G"}, "X1"},
        {"a double click on a log once the list was filled again does nothing",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::ListPress, "8 G"}, {Do::TreeRight, month("05/16")},
          {Do::DblClick}},
         None, may, "Folder", month("05/16")},
        {"a log list turns descending at the first header click",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::Header}}, {1, 1}, {"8 G", "1 G"}, "X1"},
        {"and ascending at the second",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::Header}, {Do::Header}}, {1, 1}, {"1 G", "8 G"}, "X1"},
        {"a folder list, unsorted, turns ascending by name",
         {{Do::NodeClick, month("05/16")}, {Do::Header}}, None,
         {kind("05/16", 'A'), kind("05/16", 'J'), kind("05/16", 'I')}, "Folder"},
        {"a grouping box regroups the tree and lists the root",
         {{Do::NodeClick, kind("05/16", 'I')}, {Do::Box, "0"}}, None, {"A1234 S", "O'B-7 S"}, "Folder"},
        {"View Data opens the selected log",
         {{Do::NodeClick, kind("-----", 'E')}, {Do::ViewData}}, {5, 5}, {"5 V", "12 V"}, "1", "", {{5, 5}}},
    };
    for (const EventCase &c : cases) {
        SCOPED_TRACE(c.what);
        seed();
        for (int i = 0; i < 3; ++i)
            window.control<QCheckBox>(QStringLiteral("chkLog_%1").arg(i))->setChecked(false);
        DataPage fresh(window, dialogs, StoredLogQuery(dbPath()));
        window.storedLogs().notifyChanged();
        window.cmdInst_Click(2);
        list().clearItems();
        grid().clear();
        window.selectedLog = {};
        opened.clear();
        const int asked = static_cast<int>(dialogs.asked().size());
        for (const Step &s : c.steps) {
            switch (s.what) {
            case Do::NodeClick:
                fresh.tvwLog_NodeClick(s.key);
                break;
            case Do::TreePress:
                fresh.tvwLog_MouseDown(Qt::LeftButton, s.key);
                break;
            case Do::TreeRight:
                dialogs.answerMenu(QString());
                fresh.tvwLog_MouseDown(Qt::RightButton, s.key);
                break;
            case Do::ItemClick:
                fresh.lvwLog_ItemClick(s.key);
                break;
            case Do::ListPress:
                fresh.lvwLog_MouseDown(Qt::LeftButton, s.key);
                break;
            case Do::ListRight:
                if (!s.key.isEmpty())
                    dialogs.answerMenu(QString());
                fresh.lvwLog_MouseDown(Qt::RightButton, s.key);
                break;
            case Do::DblClick:
                fresh.lvwLog_DblClick();
                break;
            case Do::Header:
                fresh.lvwLog_ColumnClick();
                break;
            case Do::Box:
                window.control<QCheckBox>(QStringLiteral("chkLog_") + s.key)->setChecked(true);
                fresh.chkLog_Click();
                break;
            case Do::ViewData:
                if (window.selectedLog.isNone())
                    dialogs.answer(Dialogs::Answer::Ok);
                fresh.cmdDetail_Click();
                break;
            }
        }
        EXPECT_EQ(window.selectedLog, c.selected);
        EXPECT_EQ(list().itemKeys(), c.listKeys);
        EXPECT_EQ(grid().rows() > 1 ? grid().text(1, 1) : QString(), c.detail);
        EXPECT_EQ(fresh.popupKey(), c.popupKey);
        EXPECT_EQ(opened, c.opened);
        int notices = 0;
        for (qsizetype i = asked; i < dialogs.asked().size(); ++i)
            notices += dialogs.asked().at(i).text == "No data selected. Select data to view.";
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(dialogs.unusedAnswers(), 0);
    }
}

// The page lists the logs of the database it was given, whatever data folder is set meanwhile
// (here one with an empty database).
TEST_F(DataPageEventsTest, TheListReadsTheDatabaseThePageWasGiven)
{
    const QString other = file(QStringLiteral("other"));
    QDir().mkpath(other);
    qputenv("QUARDO_HOME", other.toLocal8Bit());
    modMain::CreateNewDatabase(DataFolder::databasePath());
    page.tvwLog_NodeClick(kind("05/16", 'I'));
    EXPECT_EQ(list().itemKeys(), (QStringList{"1 G", "8 G"}));
    EXPECT_EQ(window.selectedLog, (SelectedLog{1, 1}));
}

TEST_F(DataPageEventsTest, TheGroupingBoxesAreOffWhileTheTreeIsRebuilt)
{
    QList<bool> enabledDuringRebuild;
    auto *box = window.control<QCheckBox>(QStringLiteral("chkLog_1"));
    // Each node's pictures are set while the tree is rebuilt.
    QObject watching;
    QObject::connect(&tree(), &QTreeWidget::itemChanged, &watching, [&] { enabledDuringRebuild << box->isEnabled(); });
    box->click();
    ASSERT_FALSE(enabledDuringRebuild.isEmpty());
    EXPECT_FALSE(enabledDuringRebuild.contains(true));
    EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(list().itemKeys(), (QStringList{"Bay'3 T", "ST1 T"}));
    EXPECT_EQ(tree().selectedKey(), Root);
}

TEST_F(DataPageEventsTest, ViewDataPreparesTheDataViewAndShowsIt)
{
    page.tvwLog_NodeClick(kind("05/16", 'I'));

    struct Case {
        const char *what;
        int checked; // -1: no option chosen
        bool completelyView;
        bool condensedBefore;
        int tableAfter;
        bool condensed;
    };
    const Case cases[] = {
        {"no option: the table", -1, true, true, 0, false},
        {"the graph kept", 1, true, false, 1, false},
        {"the table kept, condensed without Completely View", 0, false, false, 0, true},
        {"Completely View undoes a condensed table of the last viewing", 0, true, true, 0, false},
    };
    // The list's double click on the selected log opens it exactly as the button does.
    for (const bool doubleClick : {false, true})
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(doubleClick ? "double click" : "button");
            QButtonGroup *group = window.optionGroup(QStringLiteral("optBrowse"));
            group->setExclusive(false);
            browse(0)->setChecked(c.checked == 0);
            browse(1)->setChecked(c.checked == 1);
            group->setExclusive(true);
            modMain::CompletelyView = RunTime::fromBool(c.completelyView);
            window.CondensedView = c.condensedBefore;
            window.showPageFrame(2);
            opened.clear();
            if (doubleClick) {
                page.lvwLog_MouseDown(Qt::LeftButton, QStringLiteral("1 G"));
                page.lvwLog_DblClick();
            } else {
                page.cmdDetail_Click();
            }
            EXPECT_EQ(opened, (QList<SelectedLog>{{1, 1}}));
            EXPECT_EQ(group->checkedId(), c.tableAfter);
            EXPECT_EQ(window.CondensedView, c.condensed);
            EXPECT_EQ(window.visiblePage(), 3);
        }
}

// The data view's table of an alarm trend: the heading row and 720 samples, the one taken
// at the alarm in row 361. The table is filled as its builder fills it (the window's grid
// gives it its fixed heading row), and the heading stays in view above the scrolled rows.
TEST_F(DataPageEventsTest, AnAlarmTrendOpensAtItsAlarmMoment)
{
    window.show();
    Grid &table = *window.grid(QStringLiteral("vfgBrowse"));
    QObject::connect(&window, &frmMain::dataViewAsked, [&] {
        table.model().clear();
        table.model().setCols(7);
        table.model().setRows(721);
        table.model().setText(0, 1, QStringLiteral("Date/Time"));
    });
    for (const int sampling : {0, 2}) {
        SCOPED_TRACE(sampling);
        window.showPageFrame(2);
        page.tvwLog_NodeClick(kind("05/16", 'A'));
        ASSERT_EQ(window.selectedLog, (SelectedLog{2, 3}));
        exec(QStringLiteral("Update Log_head Set Sampling = ? Where SeqNo = 3;"), {sampling});
        table.model().setTopRow(700);
        page.cmdDetail_Click();
        if (sampling == 2) {
            EXPECT_EQ(table.model().topRow(), 1);
            continue;
        }
        const int top = table.model().topRow();
        const int bottom = table.bottomRow();
        EXPECT_EQ(table.model().fixedRows(), 1);
        const auto *heading = table.findChild<QTableView *>();
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(heading->isVisible());
        EXPECT_EQ(heading->indexAt(QPoint(heading->columnViewportPosition(1) + 2, 2)).data().toString(),
                  QStringLiteral("Date/Time"));
        EXPECT_EQ(table.rowAt(heading->height() + 1), top);
        EXPECT_GT(top, 300);
        EXPECT_LE(top, 361);
        EXPECT_GE(bottom, 361);
        EXPECT_LE(std::abs((361 - top) - (bottom - 361)), 1) << top << " " << bottom;
    }
}

TEST_F(DataPageEventsTest, TheDetailGridsRightButtonHandsTheSelectedTrendToThePopup)
{
    GridModel &detail = grid();
    page.tvwLog_NodeClick(kind("-----", 'E'));
    detail.rightPress(1, 1);
    EXPECT_TRUE(alarmPopups.isEmpty());
    // Two logs of one name: the popup is given the one selected, not the first of that name.
    page.tvwLog_NodeClick(kind("06/16", 'I'));
    page.lvwLog_ItemClick(QStringLiteral("10 G"));
    detail.rightPress(1, 1);
    EXPECT_EQ(alarmPopups, (QList<SelectedLog>{{1, 10}}));
}

// The widgets only forward: presses and double clicks on the list's viewport, over items and
// over empty space, and a heading click.
TEST_F(DataPageEventsTest, TheListForwardsItsMouseEvents)
{
    window.show();
    page.tvwLog_NodeClick(kind("05/16", 'A'));
    QWidget *viewport = list().viewport();
    auto send = [&](QEvent::Type type, Qt::MouseButton button, const QPoint &at) {
        QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    };
    const QPoint onSecond = list().itemRect(list().itemKeys().at(1)).center();
    const QPoint below(5, viewport->height() - 3);
    ASSERT_EQ(list().keyAt(below), QString());

    dialogs.answerMenu(QString());
    send(QEvent::MouseButtonPress, Qt::RightButton, onSecond);
    EXPECT_EQ(page.popupKey(), "11 K");
    EXPECT_EQ(window.selectedLog, (SelectedLog{2, 11}));

    send(QEvent::MouseButtonPress, Qt::LeftButton, onSecond);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, onSecond);
    EXPECT_EQ(page.lastPressedKey(), "11 K");
    send(QEvent::MouseButtonPress, Qt::LeftButton, below);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, below);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, below);
    EXPECT_EQ(opened, (QList<SelectedLog>{{2, 11}}));

    window.showPageFrame(2);
    Q_EMIT list().header()->sectionClicked(3);
    EXPECT_EQ(list().itemKeys(), (QStringList{"11 K", "3 K"}));
    EXPECT_EQ(list().sortColumn(), 0);
}

// A right click on a tree node, as for Delete, fills the list with the node's logs and the
// list selects the first: the detail shows that log, not the one shown before, and View Data
// opens it.
TEST_F(DataPageEventsTest, ARightClickOnATreeNodeShowsTheLogTheListSelects)
{
    window.show();
    window.showPageFrame(2);
    tree().setExpanded(month("05/16"), true);
    page.tvwLog_NodeClick(kind("05/16", 'I'));
    ASSERT_EQ(grid().text(1, 1), "X1");
    dialogs.answerMenu(QString()); // the popup dismissed
    ASSERT_NO_FATAL_FAILURE(rightClickNode(kind("05/16", 'A')));
    EXPECT_EQ(page.popupKey(), kind("05/16", 'A'));
    EXPECT_EQ(tree().selectedKey(), kind("05/16", 'A'));
    EXPECT_EQ(list().selectedKey(), "3 K");
    EXPECT_EQ(grid().text(1, 1), "AL1");
    EXPECT_EQ(window.selectedLog, (SelectedLog{2, 3}));
    ASSERT_TRUE(viewDataEnabled());
    window.control<QAbstractButton>(QStringLiteral("cmdDetail"))->click();
    EXPECT_EQ(opened, (QList<SelectedLog>{{2, 3}}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().front().kind, ScriptedDialogs::Kind::Menu) << "the popup alone, no message";
}

// Once every stored log is deleted from the root's popup, the list is empty and no log is
// shown or selected any more (the detail kept showing a deleted log, with View Data enabled).
TEST_F(DataPageEventsTest, DeletingEveryStoredLogLeavesNoLogShownOrSelected)
{
    window.show();
    window.showPageFrame(2);
    page.tvwLog_NodeClick(kind("05/16", 'I'));
    ASSERT_EQ(grid().text(1, 1), "X1");
    dialogs.answerMenu(QStringLiteral("mnuDelete"));
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    ASSERT_NO_FATAL_FAILURE(rightClickNode(Root));
    ASSERT_TRUE(headKeys().isEmpty());
    EXPECT_EQ(list().itemKeys(), QStringList());
    EXPECT_TRUE(window.selectedLog.isNone());
    EXPECT_EQ(grid().text(1, 1), "Folder");
    EXPECT_FALSE(viewDataEnabled());
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// Arrow keys that move the selection pick the node or item as a click does.
TEST_F(DataPageEventsTest, AKeyThatMovesTheSelectionActsAsAClick)
{
    auto press = [](QWidget &w, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &event);
    };
    window.show();
    tree().setExpanded(month("05/16"), true);
    tree().selectKey(month("05/16"));
    press(tree(), Qt::Key_Down);
    EXPECT_EQ(tree().selectedKey(), kind("05/16", 'I'));
    EXPECT_EQ(list().itemKeys(), (QStringList{"1 G", "8 G"}));
    EXPECT_EQ(window.selectedLog, (SelectedLog{1, 1}));

    list().setFocus();
    press(list(), Qt::Key_Down);
    EXPECT_EQ(list().selectedKey(), "8 G");
    EXPECT_EQ(window.selectedLog, (SelectedLog{1, 8}));
    EXPECT_EQ(grid().text(1, 1), "X10");
    EXPECT_EQ(list().dropHighlight(), "");

    // At the end of the list nothing moves and nothing is read again.
    grid().setText(1, 1, "kept");
    press(list(), Qt::Key_Down);
    EXPECT_EQ(grid().text(1, 1), "kept");
}

} // namespace
