/*
 * Tests LogListBuilder, which turns a node key of the KeyedTree into a Content (layout, columns,
 * items with keys, texts and pictures, and selection flags), and which can push that Content into
 * a ReportList through apply. The tree is built by LogTreeBuilder from the fixture's database in
 * SetUp. Tests that change Log_head call rebuild so the tree matches, except where they check a
 * tree that is out of date. Levels go root, serial number, station, month and kind folder, and
 * each folder lists its children under the heading of the next level.
 */
#include "StoredDataFixture.h"

#include "GridModel.h"
#include "KeyedTree.h"
#include "LogListBuilder.h"
#include "LogTreeBuilder.h"
#include "ReportList.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace
{

using Layout = LogListBuilder::Layout;

// The list of a node of the fixture's tree, grouped by serial number, station and month.
class LogListBuilderTest : public StoredDataFixture
{
protected:
    void SetUp() override
    {
        StoredDataFixture::SetUp();
        rebuild();
    }
    void rebuild(bool debug = false)
    {
        // makeLogTree is expected to clear this flag, which shows the tree was actually rebuilt.
        bool dirty = true;
        ScriptedDialogs dialogs;
        LogTreeBuilder::makeLogTree(tree, dirty, StoredLogQuery(dbPath()), {true, true, false}, debug, dialogs);
        ASSERT_FALSE(dirty);
    }
    LogListBuilder::Content list(const QString &key, bool debug = false) const
    {
        // Each call opens a fresh query, so it reads the database as it is now, even if the tree
        // is older.
        return LogListBuilder::build(tree, key, StoredLogQuery(dbPath()), debug);
    }
    static QStringList keys(const LogListBuilder::Content &c)
    {
        QStringList out;
        for (const auto &i : c.items)
            out.append(i.key);
        return out;
    }
    static QStringList firstTexts(const LogListBuilder::Content &c)
    {
        QStringList out;
        // Assumes every item has at least one text.
        for (const auto &i : c.items)
            out.append(i.texts.front());
        return out;
    }
    static void addLog(int seqNo, int types, const char *name, const char *folder, int sampling)
    {
        exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Dates, "
             "Sampling) "
             "Values (?, ?, ?, 'A1234', 'ST1', 'U1', ?, ?, ?);",
             {seqNo, types, QString::fromLatin1(name), QString::fromLatin1(folder),
              RunTime::makeDate(2016, 5, 2, 10, 0, 0), sampling});
    }

    KeyedTree tree;
};

const QString A = QStringLiteral("A1234");
// The apostrophe checks that serial numbers and stations containing quotes still find their logs.
const QString O = QStringLiteral("O'B-7");

TEST_F(LogListBuilderTest, FoldersListTheirChildrenUnderTheChildrensHeading)
{
    struct Case {
        QString key;
        QString heading;
        QStringList texts;
    };
    const Case cases[] = {
        {"0 #", "Serial No.", {A, O}},
        {treeKey({A}, 'S'), "Station ID", {"ST1"}},
        {treeKey({A, "ST1"}, 'T'), "(MM/YY)", {"-----", "05/16", "06/16"}},
        {treeKey({A, "ST1", "05/16"}, 'M'), "Folder", {"Interval Trend", "BarHole", "Alarm Trend"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const auto content = list(c.key);
        EXPECT_EQ(content.layout, Layout::Folders);
        ASSERT_EQ(content.columns.size(), 3);
        EXPECT_EQ(content.columns[0].heading, c.heading);
        EXPECT_EQ(content.columns[1].heading, "Type");
        EXPECT_EQ(firstTexts(content), c.texts);
        // Folder items use the tree's own child keys, in the tree's order.
        EXPECT_EQ(keys(content), tree.childKeys(c.key));
        EXPECT_TRUE(content.selectionNone);
        EXPECT_FALSE(content.folderState);
    }
}

TEST_F(LogListBuilderTest, KindFoldersListTheirLogsByTrimmedNameWithKeysAndPictures)
{
    // The leading spaces are trimmed for display and sorting, and sampling 1 and 2 choose the
    // Interval1 and Interval2 pictures.
    addLog(20, LogDataType::IntervalTrend, "  B-first", "05/16", 1);
    addLog(21, LogDataType::IntervalTrend, "a-second", "05/16", 2);
    // This log, with sampling 3, is expected to be left out of the list entirely.
    addLog(22, LogDataType::IntervalTrend, "unknown sampling", "05/16", 3);
    exec("Delete From Log_head Where SeqNo = 12;"); // the key wanted for an interval trend
    addLog(12, LogDataType::IntervalTrend, "X2", "05/16", 0);
    rebuild();
    const auto content = list(treeKey({A, "ST1", "05/16"}, 'I'));
    EXPECT_EQ(content.layout, Layout::Logs);
    ASSERT_EQ(content.columns.size(), 5);
    EXPECT_EQ(content.columns[4].heading, "Date/Time");
    // Names sort as text without regard to case, so "X10" comes before "X2".
    EXPECT_EQ(firstTexts(content), (QStringList{"a-second", "B-first", "X1", "X10", "X2"}));
    // An interval trend's key is its SeqNo followed by "G"; an alarm trend uses "K".
    EXPECT_EQ(keys(content), (QStringList{"21 G", "20 G", "1 G", "8 G", "12 G"}));
    EXPECT_EQ(content.items[0].picture, "Interval2");
    EXPECT_EQ(content.items[1].picture, "Interval1");
    EXPECT_EQ(content.items[2].picture, "Interval0");
    EXPECT_EQ(content.items[2].texts.mid(1, 3), (QStringList{A, "ST1", "U1"}));
    EXPECT_EQ(content.items[2].texts[4], RunTime::generalDate(RunTime::makeDate(2016, 5, 1, 10, 0, 0)));
    EXPECT_TRUE(content.selectionNone);

    // The other instrument's logs, with apostrophes in serial number and station.
    const auto other = list(treeKey({O, "Bay'3", "05/16"}, 'A'));
    EXPECT_EQ(keys(other), QStringList{"11 K"});
    EXPECT_EQ(other.items[0].texts.mid(1, 2), (QStringList{O, "Bay'3"}));
    EXPECT_EQ(other.items[0].picture, "Alarm0");
}

TEST_F(LogListBuilderTest, AlarmTrendsOfSampling2OnlyInDebugModeAndEmptiedFolders)
{
    exec("Delete From Log_head Where Types = 2 And FolderID = '05/16' And SerialNo = 'A1234';");
    // An alarm trend with sampling 2 is listed only in debug mode, and then with the Interval0
    // picture. Outside debug mode the folder shows as empty, with the folder state set.
    addLog(30, LogDataType::AlarmTrend, "S2", "05/16", 2);
    rebuild();
    const QString folder = treeKey({A, "ST1", "05/16"}, 'A');
    const auto hidden = list(folder);
    EXPECT_TRUE(hidden.items.isEmpty());
    EXPECT_TRUE(hidden.selectionNone);
    EXPECT_TRUE(hidden.folderState);
    const auto shown = list(folder, true);
    EXPECT_EQ(keys(shown), QStringList{"30 K"});
    EXPECT_EQ(shown.items[0].picture, "Interval0");
    EXPECT_FALSE(shown.folderState);

    // Every log gone after the tree was built: the folder state, the selection kept.
    exec("Delete From Log_head Where SeqNo = 30;");
    // The tree still holds log 30 but the database does not: the list is empty, the folder state
    // is shown and the current selection is kept.
    const auto emptied = list(folder, true);
    EXPECT_EQ(emptied.layout, Layout::Logs);
    EXPECT_TRUE(emptied.items.isEmpty());
    EXPECT_TRUE(emptied.folderState);
    EXPECT_FALSE(emptied.selectionNone);

    GridModel grid;
    grid.setCols(7);
    grid.setRows(9);
    grid.setText(3, 3, "old");
    // The folder state replaces any earlier grid size and contents with a 2 x 2 Property/Value
    // grid.
    LogListBuilder::showFolderState(grid);
    EXPECT_EQ(grid.cols(), 2);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.rowTexts(0), (QStringList{"Property", "Value"}));
    EXPECT_EQ(grid.rowTexts(1), (QStringList{"Type", "Folder"}));
}

TEST_F(LogListBuilderTest, NodesWithoutChildrenUnknownKeysAndUnreadableDatabases)
{
    // A month of power events only, outside debug mode: no kind folder, an empty folder list.
    exec("Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, Sampling) "
         "Values (40, 7, 'P', 'A1234', 'ST1', 'U1', '07/16', 0);");
    rebuild();
    const auto empty = list(treeKey({A, "ST1", "07/16"}, 'M'));
    EXPECT_EQ(empty.layout, Layout::Folders);
    EXPECT_EQ(empty.columns[0].heading, "DataName");
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_FALSE(empty.selectionNone);
    EXPECT_FALSE(empty.folderState);

    // A log key is not a folder, so the list is left as it is.
    EXPECT_EQ(list("12 G").layout, Layout::Unchanged);
    // An unknown serial number under a kind letter still gives the Logs layout, with no items.
    EXPECT_EQ(list(treeKey({"B9999"}, 'I')).layout, Layout::Logs);
    EXPECT_TRUE(list(treeKey({"B9999"}, 'I')).items.isEmpty());

    // The database file does not exist, so an error is returned and the selection is left alone.
    const auto broken = LogListBuilder::build(tree, treeKey({A, "ST1", "05/16"}, 'I'),
                                              StoredLogQuery(file("none.mdb")), false);
    EXPECT_FALSE(broken.error.isEmpty());
    EXPECT_FALSE(broken.selectionNone);
}

TEST_F(LogListBuilderTest, AppliedToTheListTheFirstItemIsSelectedAndMarked)
{
    ReportList widget;
    // Applying the list names the columns "1 C" to "5 C", selects and drop-highlights the first
    // item, and gives the date column 0.27 of the width.
    LogListBuilder::apply(widget, list(treeKey({A, "ST1", "05/16"}, 'I')));
    EXPECT_EQ(widget.columnKeys(), (QStringList{"1 C", "2 C", "3 C", "4 C", "5 C"}));
    EXPECT_EQ(widget.itemKeys(), (QStringList{"1 G", "8 G"}));
    EXPECT_EQ(widget.selectedKey(), "1 G");
    EXPECT_EQ(widget.dropHighlight(), "1 G");
    EXPECT_EQ(widget.itemPicture("8 G"), "Interval0");
    EXPECT_DOUBLE_EQ(widget.columnFraction("5 C"), 0.27);

    // An Unchanged Content leaves the widget's items as they were.
    LogListBuilder::apply(widget, list("12 G")); // unchanged
    EXPECT_EQ(widget.itemKeys(), (QStringList{"1 G", "8 G"}));
    LogListBuilder::apply(widget, list("0 #"));
    EXPECT_EQ(widget.itemKeys(), (QStringList{treeKey({A}, 'S'), treeKey({O}, 'S')}));
    // After the root folder list is applied, the widget has no sort column.
    EXPECT_EQ(widget.sortColumn(), -1);
}

} // namespace
