/*
 * Tests the Data page on the fixture's database through the page's handlers and the window's
 * widgets: the Data button building the tree of months and kinds, a node click filling the list
 * and the detail grid, the list's column widths, a read failure reported through the scripted
 * dialogs, an alarm trend's sheet with merged cells, and deletions from the tree's and the list's
 * popups. Several tests change the database with exec, or remove its file, before acting, so that
 * each step's effect on the tree, the list and the selection can be told apart from the fixture's
 * starting state.
 */
#include "DataPageFixture.h"

#include "TrendHeadFixture.h"

#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using DataPageTest = DataPageFixture;

TEST_F(DataPageTest, TheDataButtonRebuildsOnlyADirtyTreeWithItsPictures)
{
    EXPECT_EQ(tree().keysInTreeOrder(),
              (QStringList{Root, month("-----"), kind("-----", 'D'), kind("-----", 'E'), kind("-----", 'B'),
                           month("05/16"), kind("05/16", 'I'), kind("05/16", 'J'), kind("05/16", 'A'),
                           month("06/16"), kind("06/16", 'I'), kind("06/16", 'A')}));
    EXPECT_FALSE(page.treeStale());
    EXPECT_TRUE(tree().isExpanded(Root));
    EXPECT_EQ(window.visiblePage(), 2);
    // The month's picture is a closed folder until the node is selected, and an open one after.
    EXPECT_EQ(tree().nodePicture(Root), "QUARDO");
    EXPECT_EQ(tree().nodePicture(month("05/16")), "CloseFolder");
    tree().selectKey(month("05/16"));
    EXPECT_EQ(tree().nodePicture(month("05/16")), "OpenFolder");
    EXPECT_FALSE(tree().topLevelItem(0)->icon(0).isNull());

    // Clean: the database is not even opened again.
    tree().setNodeText(Root, QStringLiteral("kept"));
    // With the tree not stale, a second press of the Data button must neither reread the database,
    // whose file is gone, nor ask any dialog, so the renamed root text survives.
    ASSERT_TRUE(QFile::remove(dbPath()));
    window.cmdInst_Click(2);
    EXPECT_EQ(tree().nodeText(Root), "kept");
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_TRUE(window.navButton(2)->isEnabled());
}

TEST_F(DataPageTest, ANodeClickListsItsLogsWithTheirPicturesAndSelectsTheFirst)
{
    // Only log 8 gets sampling 2, so its picture turns "Interval2" while log 1 keeps "Interval0":
    // the picture follows each log's sampling.
    exec(QStringLiteral("Update Log_head Set Sampling = 2 Where SeqNo = 8;"));
    page.tvwLog_NodeClick(kind("05/16", 'I'));
    EXPECT_EQ(list().itemKeys(), (QStringList{"1 G", "8 G"}));
    EXPECT_EQ(list().itemPicture("1 G"), "Interval0");
    EXPECT_EQ(list().itemPicture("8 G"), "Interval2");
    EXPECT_FALSE(list().itemIcon("1 G").isNull());
    EXPECT_EQ(window.selectedLog, (SelectedLog{1, 1}));
    EXPECT_TRUE(viewDataEnabled());

    // An event kind folder lists its logs with the "AEvent" picture and selects its first log, {5,
    // 5}.
    page.tvwLog_NodeClick(kind("-----", 'E'));
    EXPECT_EQ(list().itemPicture("5 V"), "AEvent");
    EXPECT_EQ(window.selectedLog, (SelectedLog{5, 5}));
}

// At the window's default size the list's Date/Time column shows a date of two-digit month,
// day and hour whole (it cut "12/28/2016 10:58:58 PM" to "12/28/2016 10:58:5..."), and the
// five columns still fit in the list.
TEST_F(DataPageTest, TheDateColumnShowsTheWidestDatesWholeAtTheDefaultSize)
{
    exec(QStringLiteral("Update Log_head Set Dates = ? Where SeqNo = 8;"), {RunTime::makeDate(2016, 12, 28, 22, 58, 58)});
    window.show();
    page.tvwLog_NodeClick(kind("05/16", 'I'));
    ASSERT_EQ(list().itemText("8 G", 4), "12/28/2016 10:58:58 PM");
    // What the view measures for the cells it holds (public only through the item view).
    EXPECT_GE(list().columnWidth(4), static_cast<const QAbstractItemView &>(list()).sizeHintForColumn(4));
    // Besides column 4 being wide enough, the five widths together must fit the viewport, so
    // widening the date column pushes no other column out of view.
    int total = 0;
    for (int c = 0; c < 5; ++c)
        total += list().columnWidth(c);
    EXPECT_LE(total, list().viewport()->width());
}

// A database that cannot be read while the list fills is shown once, through the dialogs.
TEST_F(DataPageTest, AnUnreadableDatabaseIsShownWhenTheListFills)
{
    // With the file removed, the node click's read fails; the one queued Ok answers the single
    // message, and the count of one shows the failure is not reported twice.
    ASSERT_TRUE(QFile::remove(dbPath()));
    dialogs.answer(Dialogs::Answer::Ok);
    page.tvwLog_NodeClick(kind("05/16", 'I'));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked().front().text.startsWith("The stored data cannot be read"));
}

// An alarm trend of the month 03/16 whose value file holds 5000, 20.5, -100 (a stored 0),
// 35, 1 and 100 at the alarm moment: its sheet shows the six readings, merged head rows
// included; an event log shown next merges nothing, on the grid and on the widget.
TEST_F(DataPageTest, AnAlarmTrendShowsItsReadingsAndAnEventLogAfterItNoMergedCell)
{
    // A Log_head row of the alarm trend type with SeqNo 20 is built from the trend head fixture
    // and inserted with one "?" parameter per column, bound in the recordset's column order.
    const Recordset rs =
        TrendHeadFixture().set("Types", int(LogDataType::AlarmTrend)).set("SeqNo", 20).recordset();
    QStringList marks;
    QVariantList values;
    for (int i = 0; i < rs.columnCount(); ++i) {
        marks << QStringLiteral("?");
        values << rs.field(i);
    }
    exec(QStringLiteral("Insert Into Log_head (%1) Values (%2);")
             .arg(rs.columnNames().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
         values);
    TrendDatFile file;
    ASSERT_TRUE(TrendDatFile::MakeFolders(QStringLiteral("03/16")));
    ASSERT_TRUE(file.open(TrendDatFile::FilePath(QStringLiteral("03/16"), QStringLiteral("T0305A")),
                          TrendDatFile::Mode::ReadWrite));
    const float moment[] = {5000, 20.5f, 0, 35, 1, 100};
    // The six readings go to sample 361 of value file T0305A, one per column g from 1 to 6.
    for (int16_t g = 1; g <= 6; ++g)
        file.PutTrendValue(361, g, moment[g - 1], RunTime::makeDate(2016, 3, 5, 8, 0, 0));
    ASSERT_TRUE(file.close());
    // Marking the stored logs changed makes the Data button rebuild the tree, so the new month
    // 03/16 appears; without it the clean tree would be kept as the first test shows.
    window.storedLogs().notifyChanged();
    window.cmdInst_Click(2);

    const Grid &widget = *window.grid(QStringLiteral("vfgLog"));
    page.tvwLog_NodeClick(kind("03/16", 'A'));
    EXPECT_EQ(list().itemKeys(), QStringList{"20 K"});
    EXPECT_EQ(window.selectedLog, (SelectedLog{2, 20}));
    ASSERT_EQ(grid().rows(), 15);
    EXPECT_EQ(grid().rowTexts(10),
              (QStringList{"Value", "10 %LEL", "20.5 vol%", "0 ppm", "35 ppm", "-----", "100 ppm"}));
    EXPECT_EQ(grid().text(1, 1), "T0305A");
    // The alarm trend's head cell spans more than one column on the widget; the event log shown
    // next must span one column everywhere, in the model and on the widget, so no merge lingers.
    EXPECT_GT(widget.columnSpan(1, 1), 1);
    EXPECT_TRUE(viewDataEnabled());

    page.tvwLog_NodeClick(kind("-----", 'E'));
    ASSERT_EQ(grid().cols(), 4);
    for (int r = 0; r < grid().rows(); ++r)
        for (int c = 0; c < grid().cols(); ++c) {
            EXPECT_EQ(grid().mergedSpan(r, c).second, 1) << r << " " << c;
            EXPECT_EQ(widget.columnSpan(r, c), 1) << r << " " << c;
        }
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

struct FolderCase {
    const char *what;
    QString key;
    // Also expected as the tree's drop highlight.
    QString reselected;   // the tree's selection and drop mark afterwards
    QStringList listKeys; // that node's list
    // SeqNo values left in Log_head after the deletion.
    QList<int> logsLeft;
};

TEST_F(DataPageTest, AFolderDeletedFromTheTreesPopupRebuildsTheTreeAndReselects)
{
    // Deleting 05/16 A removes logs 3 and 11, and deleting 06/16 removes logs 9 and 10, as the
    // missing numbers in each logsLeft show.
    const QList<FolderCase> cases = {
        {"kind folder: its month, at the parent's former place", kind("05/16", 'A'), month("05/16"),
         {kind("05/16", 'I'), kind("05/16", 'J')}, {1, 2, 4, 5, 6, 7, 8, 9, 10, 12}},
        {"month under the root: the root", month("06/16"), Root, {month("-----"), month("05/16")},
         {1, 2, 3, 4, 5, 6, 7, 8, 11, 12}},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restores the database and rebuilds the tree, so the second case does not see
        // the first case's deletion.
        seed();
        window.storedLogs().notifyChanged();
        window.cmdInst_Click(2);
        // The three answers are taken in order: the popup's Delete choice, the password prompt,
        // and the confirmation; unusedAnswers of zero shows each one was asked.
        dialogs.answerMenu(QStringLiteral("mnuDelete"));
        dialogs.answerPassword(true);
        dialogs.answer(Dialogs::Answer::Yes);
        page.tvwLog_MouseDown(Qt::RightButton, c.key);
        EXPECT_EQ(page.popupKey(), c.key);
        EXPECT_EQ(headKeys(), c.logsLeft);
        EXPECT_FALSE(tree().contains(c.key));
        EXPECT_FALSE(page.treeStale());
        EXPECT_EQ(tree().selectedKey(), c.reselected);
        EXPECT_EQ(tree().dropHighlight(), c.reselected);
        EXPECT_EQ(list().itemKeys(), c.listKeys);
        EXPECT_TRUE(window.selectedLog.isNone());
        EXPECT_EQ(dialogs.unusedAnswers(), 0);
    }
}

TEST_F(DataPageTest, ALogDeletedFromTheListsPopupLeavesTheListAndClearsItsSelection)
{
    page.tvwLog_NodeClick(kind("05/16", 'A'));
    ASSERT_EQ(list().itemKeys(), (QStringList{"3 K", "11 K"}));
    dialogs.answerMenu(QStringLiteral("mnuDelete"));
    dialogs.answerPassword(true);
    dialogs.answer(Dialogs::Answer::Yes);
    page.lvwLog_MouseDown(Qt::RightButton, QStringLiteral("11 K"));

    // Index 2 is the confirmation, after the menu and the password prompt, and it names the
    // deleted log, AL3.
    EXPECT_EQ(dialogs.asked().at(2).text, "Delete sample AL3.\r\nReady?");
    EXPECT_EQ(list().itemKeys(), (QStringList{"3 K"}));
    EXPECT_FALSE(headKeys().contains(11));
    EXPECT_TRUE(tree().contains(kind("05/16", 'A')));
    EXPECT_TRUE(window.selectedLog.isNone());
    EXPECT_FALSE(viewDataEnabled());
    // With the selection cleared, the detail grid drops to its two rows.
    EXPECT_EQ(grid().rows(), 2);
}

} // namespace
