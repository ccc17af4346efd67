#include "GridModel.h"
#include "SetGridRow.h"

#include "RunTime.h"
#include "TextPrinters.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// A 1 x 5 grid whose cells read "a".."e", so a test sees which cells a write left alone.
void fillLetters(GridModel &g, int cols = 5)
{
    g.setRows(1);
    g.setCols(cols);
    for (int c = 0; c < cols; ++c)
        g.setText(0, c, QString(QChar('a' + c)));
}

struct SetGridRowCase
{
    const char *name;
    int startCol;
    bool pad;
    QVariantList values;
    QStringList expected;
};

class SetGridRowTable : public ::testing::TestWithParam<SetGridRowCase>
{};

TEST_P(SetGridRowTable, WritesClipsAndPads)
{
    const SetGridRowCase &tc = GetParam();
    GridModel g;
    fillLetters(g);
    SetGridRow(g, 0, static_cast<int16_t>(tc.startCol), tc.pad, tc.values);
    EXPECT_EQ(g.rowTexts(0), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetGridRowTable,
    ::testing::Values(
        SetGridRowCase{"PadRepeatsLastValue", 1, true, {10, 20}, {"a", "10", "20", "20", "20"}},
        SetGridRowCase{"NoPadKeepsTheRest", 1, false, {10, 20}, {"a", "10", "20", "d", "e"}},
        SetGridRowCase{"ExtraValuesDropped", 2, true, {1, 2, 3, 4, 5, 6}, {"a", "b", "1", "2", "3"}},
        SetGridRowCase{"StartAtLastColumn", 4, true, {7, 8}, {"a", "b", "c", "d", "7"}},
        SetGridRowCase{"StartAtColsWritesNothing", 5, true, {7}, {"a", "b", "c", "d", "e"}},
        SetGridRowCase{"StartPastColsWritesNothing", 9, false, {7}, {"a", "b", "c", "d", "e"}},
        SetGridRowCase{"EmptyListPadsEmptyText", 2, true, {}, {"a", "b", "", "", ""}},
        SetGridRowCase{"EmptyListNoPad", 2, false, {}, {"a", "b", "c", "d", "e"}},
        SetGridRowCase{"EmptyValueIsEmptyText", 0, false, {QVariant(), "x"}, {"", "x", "c", "d", "e"}},
        SetGridRowCase{"TextsAndBooleans", 0, false, {QString("CH4"), true, 1.5}, {"CH4", "True", "1.5", "d", "e"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SetGridRowErrors, NullStopsAfterTheCellsBeforeIt)
{
    GridModel g;
    fillLetters(g);
    EXPECT_THROW(SetGridRow(g, 0, 0, true, {1, RunTime::Null(), 3}), std::invalid_argument);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"1", "b", "c", "d", "e"}));
}

TEST(SetGridRowErrors, RowOutsideAndSixteenBitOverflow)
{
    GridModel g;
    fillLetters(g);
    EXPECT_THROW(SetGridRow(g, 1, 0, false, {1}), std::out_of_range);
    EXPECT_THROW(SetGridRow(g, 0, 32767, false, {1, 2}), std::overflow_error);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"a", "b", "c", "d", "e"}));
}

// Records the cell ranges a grid says changed.
struct ChangedCells : GridModel::Listener
{
    std::vector<std::array<int, 4>> ranges;
    void gridShapeChanged() override {}
    void gridCellsChanged(int row1, int col1, int row2, int col2) override { ranges.push_back({row1, col1, row2, col2}); }
    void gridWidthsChanged() override {}
    void gridViewChanged() override {}
};

// A whole row written at once: its texts from column 0 on, the rest of the row and the other
// rows left alone, one change notice (for the whole row when it merges), none with redraw off.
TEST(GridModelTexts, RowWrittenAtOnce)
{
    const struct
    {
        const char *what;
        QStringList texts;
        bool merged;
        QStringList row;
        std::vector<std::array<int, 4>> told;
    } cases[] = {
        {"fewer texts", {"1", "2"}, false, {"1", "2", "c", "d", "e"}, {{0, 0, 0, 1}}},
        {"more texts", {"1", "2", "3", "4", "5", "6"}, false, {"1", "2", "3", "4", "5"}, {{0, 0, 0, 4}}},
        {"merged row", {"1"}, true, {"1", "b", "c", "d", "e"}, {{0, 0, 0, 4}}},
        {"no texts", {}, false, {"a", "b", "c", "d", "e"}, {}},
    };
    for (const auto &c : cases) {
        GridModel g;
        fillLetters(g);
        g.setRows(2);
        g.setText(1, 0, "below");
        g.setMergeRow(0, c.merged);
        ChangedCells listener;
        g.setListener(&listener);
        const std::vector<QString> texts(c.texts.begin(), c.texts.end());
        g.setRowTexts(0, texts);
        EXPECT_EQ(g.rowTexts(0), c.row) << c.what;
        EXPECT_EQ(g.text(1, 0), "below") << c.what;
        EXPECT_EQ(listener.ranges, c.told) << c.what;
        g.setRedraw(false);
        listener.ranges.clear();
        g.setRowTexts(1, texts);
        EXPECT_TRUE(listener.ranges.empty()) << c.what;
        EXPECT_THROW(g.setRowTexts(2, texts), std::out_of_range) << c.what;
    }
}

// Texts made when asked read as texts written into the cells would: by every reader, until a
// text of the cell's own is written, and not past a clear or into the rows a new shape adds.
TEST(GridModelTexts, TextsFromASourceReadAsWrittenOnesUntilOverwritten)
{
    GridModel g;
    g.setRows(5);
    g.setCols(3);
    g.setText(0, 1, "heading");
    g.setText(2, 1, "own");
    std::vector<int> asked;
    g.setTextSource(1, 1, [&asked](int r) {
        asked.push_back(r);
        return QStringLiteral("r%1").arg(r);
    });
    EXPECT_TRUE(asked.empty()); // nothing is made before it is read
    EXPECT_EQ(g.text(0, 1), "heading");
    EXPECT_EQ(g.text(2, 1), "r2"); // the source's from its first row on
    EXPECT_EQ(g.rowTexts(4), (QStringList{"", "r4", ""}));
    EXPECT_EQ(asked, (std::vector<int>{2, 4}));

    // A text of the cell's own wins, an equal one too; the others stay the source's.
    g.setTextSource(0, 1, [](int r) { return QStringLiteral("r%1").arg(r); });
    g.setText(3, 1, "typed");
    g.setRowTexts(4, std::vector<QString>{"a", "b"});
    g.setText(1, 1, "r1");
    EXPECT_EQ(g.rowTexts(3), (QStringList{"r3", "typed", ""}));
    EXPECT_EQ(g.rowTexts(4), (QStringList{"a", "b", ""}));
    g.setMergeRow(2, true);
    EXPECT_EQ(g.mergedSpan(2, 0), std::make_pair(0, 2)); // "r2" beside "r2"
    g.setEditable(true);
    ASSERT_TRUE(g.beginEdit(2, 1));
    EXPECT_EQ(g.editText(), "r2");
    g.abandonEdit();

    // A new shape keeps the cells that stay as they were; the added rows are empty.
    g.setRows(7);
    g.setCols(4);
    EXPECT_EQ(g.rowTexts(2), (QStringList{"r2", "r2", "", ""}));
    EXPECT_EQ(g.rowTexts(6), (QStringList{"", "", "", ""}));
    g.setRows(2);
    g.setRows(4);
    EXPECT_EQ(g.rowTexts(1), (QStringList{"r1", "r1", "", ""}));
    EXPECT_EQ(g.rowTexts(3), (QStringList{"", "", "", ""}));

    // An empty source leaves its cells empty; clear drops every source.
    g.setTextSource(0, 1, {});
    EXPECT_EQ(g.rowTexts(1), (QStringList{"", "r1", "", ""}));
    g.clear();
    EXPECT_EQ(g.rowTexts(1), (QStringList{"", "", "", ""}));
    EXPECT_THROW(g.setTextSource(4, 0, {}), std::out_of_range);
}

TEST(GridModelShape, ResizeKeepsCellsAndFormatStringMakesHeading)
{
    GridModel g;
    g.setRows(3);
    g.setCols(3);
    g.setText(1, 1, "x");
    g.setText(2, 2, "gone");
    g.setRows(2);
    g.setCols(4);
    EXPECT_EQ(g.text(1, 1), "x");
    EXPECT_EQ(g.text(1, 3), "");
    EXPECT_THROW(g.text(2, 0), std::out_of_range);

    g.setFormatString("Gas|Enable|Current Reading");
    EXPECT_EQ(g.cols(), 3);
    EXPECT_EQ(g.rowTexts(0), (QStringList{"Gas", "Enable", "Current Reading"}));
    EXPECT_EQ(g.text(1, 1), "x");
}

TEST(GridModelShape, ClearEmptiesFormatsButKeepsShapeAndWidths)
{
    GridModel g;
    g.setRows(2);
    g.setCols(2);
    g.setText(1, 1, "x");
    g.setBackColor(1, 1, 255);
    g.setCellAlignment(0, 0, 1, 1, GridModel::Align::Centre);
    g.setMergeRow(0, true);
    g.setColWidth(1, 900);
    g.clear();
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.text(1, 1), "");
    EXPECT_EQ(g.backColor(1, 1), 0);
    EXPECT_EQ(g.alignment(1, 1), GridModel::Align::General);
    EXPECT_FALSE(g.mergeRow(0));
    EXPECT_EQ(g.colWidth(1), 900);
}

TEST(GridModelLook, CellAlignmentWinsOverColumnAndFixedCellsShowFixedColour)
{
    GridModel g;
    g.setRows(3);
    g.setCols(3);
    g.setFixedRows(1);
    g.setAllColsAlignment(GridModel::Align::Left);
    g.setCellAlignment(0, 2, 0, 0, GridModel::Align::Centre); // corners in any order
    g.setColAlignment(1, GridModel::Align::Right);            // later, but a column setting
    EXPECT_EQ(g.alignment(0, 1), GridModel::Align::Centre);
    EXPECT_EQ(g.alignment(1, 1), GridModel::Align::Right);
    EXPECT_EQ(g.alignment(1, 0), GridModel::Align::Left);

    EXPECT_EQ(g.shownBackColor(0, 1), g.fixedBackColor());
    EXPECT_EQ(g.shownBackColor(1, 1), 0);
    g.setBackColor(0, 1, 0x0000FF);
    EXPECT_EQ(g.shownBackColor(0, 1), 0x0000FF);
}

TEST(GridModelMerge, SpansFollowTheTextsOfFlaggedRowsOnly)
{
    GridModel g;
    g.setRows(2);
    g.setCols(5);
    g.setFixedCols(1);
    for (int c = 0; c < 5; ++c) {
        g.setText(0, c, c == 0 ? "Value" : "Value");
        g.setText(1, c, "x");
    }
    g.setMergeRow(0, true);
    // The fixed label column never joins the others, even with the same text.
    EXPECT_EQ(g.mergedSpan(0, 0), std::make_pair(0, 1));
    EXPECT_EQ(g.mergedSpan(0, 3), std::make_pair(1, 4));
    EXPECT_EQ(g.mergedSpan(1, 3), std::make_pair(3, 1)); // not flagged

    // A write splits the merged cell; writing it back joins it again.
    g.setText(0, 3, "other");
    EXPECT_EQ(g.mergedSpan(0, 1), std::make_pair(1, 2));
    EXPECT_EQ(g.mergedSpan(0, 3), std::make_pair(3, 1));
    EXPECT_EQ(g.mergedSpan(0, 4), std::make_pair(4, 1));
    g.setText(0, 3, "Value");
    EXPECT_EQ(g.mergedSpan(0, 4), std::make_pair(1, 4));

    g.setMergeAllRows(false);
    EXPECT_EQ(g.mergedSpan(0, 2), std::make_pair(2, 1));
}

TEST(GridModelWidths, FractionsRoundToWholeTwipsHalvesToEven)
{
    GridModel g;
    g.setRows(1);
    g.setCols(4);
    EXPECT_EQ(g.colWidth(0), -1);
    g.setColWidth(0, 1198.5);
    g.setColWidth(1, 1199.5);
    g.setColWidthFraction(2, 0.1, 8720); // 872
    g.setColWidth(3, -20);
    EXPECT_EQ(g.colWidths(), (std::vector<int>{1198, 1200, 872, 0}));
    EXPECT_THROW(g.setColWidth(4, 10), std::out_of_range);
}

// Records the edit events in order.
struct EditLog
{
    QStringList events;
    bool refuseBefore = false;
    bool refuseValidate = false;
    QString replaceWith;

    void attach(GridModel &g)
    {
        g.beforeEdit = [this](int r, int c, bool &cancel) {
            events << QString("before %1,%2").arg(r).arg(c);
            cancel = refuseBefore;
        };
        g.validateEdit = [this](int r, int c, QString &text, bool &cancel) {
            events << QString("validate %1,%2 %3").arg(r).arg(c).arg(text);
            if (!replaceWith.isEmpty())
                text = replaceWith;
            cancel = refuseValidate;
        };
        g.afterEdit = [this, &g](int r, int c) {
            events << QString("after %1,%2 %3").arg(r).arg(c).arg(g.text(r, c));
        };
    }
};

class GridModelEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.setRows(3);
        g.setCols(3);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setEditable(true);
        g.setText(1, 1, "old");
        log.attach(g);
    }
    GridModel g;
    EditLog log;
};

TEST_F(GridModelEdit, EventsInOrderAndTheReplacedTextIsCommitted)
{
    log.replaceWith = "12.5 ppm";
    ASSERT_TRUE(g.beginEdit(1, 1));
    EXPECT_TRUE(g.commitEdit("12.5"));
    EXPECT_EQ(g.text(1, 1), "12.5 ppm");
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(log.events, (QStringList{"before 1,1", "validate 1,1 12.5", "after 1,1 12.5 ppm"}));
}

TEST_F(GridModelEdit, RefusedValidationKeepsTheEditorOpenAndTheText)
{
    log.refuseValidate = true;
    ASSERT_TRUE(g.beginEdit(1, 1));
    EXPECT_FALSE(g.commitEdit("bad"));
    EXPECT_TRUE(g.editing());
    EXPECT_EQ(g.text(1, 1), "old");
    g.abandonEdit();
    EXPECT_FALSE(g.editing());
    EXPECT_EQ(g.text(1, 1), "old");
    EXPECT_EQ(log.events, (QStringList{"before 1,1", "validate 1,1 bad"}));
}

// A before-edit handler may show the cell in an edit form (a level without its unit): an edit
// that does not begin, or that the user abandons, gives the cell back as it held it; a commit
// keeps what was committed, and a text the program wrote meanwhile stays.
TEST_F(GridModelEdit, AnEditThatEndsWithoutACommitGivesTheCellBackAsItWas)
{
    g.setText(1, 1, "5.0 ppm");
    bool refuse = false;
    g.beforeEdit = [&](int r, int c, bool &cancel) {
        g.setText(r, c, g.text(r, c).section(' ', 0, 0));
        cancel = refuse;
    };
    struct Case {
        const char *name;
        std::function<void()> end;
        const char *shown;
    };
    const Case cases[] = {
        {"Esc", [&] { g.abandonEdit(); }, "5.0 ppm"},
        {"Esc after a refusal",
         [&] {
             g.validateEdit = [](int, int, QString &, bool &cancel) { cancel = true; };
             EXPECT_FALSE(g.commitEdit("abc"));
             g.validateEdit = nullptr;
             g.abandonEdit();
         },
         "5.0 ppm"},
        {"a commit", [&] { EXPECT_TRUE(g.commitEdit("7.0")); }, "7.0"},
        {"the program's own text",
         [&] {
             g.setText(1, 1, "written");
             g.abandonEdit();
         },
         "written"},
    };
    for (const Case &c : cases) {
        g.setText(1, 1, "5.0 ppm");
        ASSERT_TRUE(g.beginEdit(1, 1)) << c.name;
        EXPECT_EQ(g.text(1, 1), "5.0") << c.name;
        c.end();
        EXPECT_FALSE(g.editing()) << c.name;
        EXPECT_EQ(g.text(1, 1), c.shown) << c.name;
    }
    g.setText(1, 1, "5.0 ppm");
    refuse = true;
    EXPECT_FALSE(g.beginEdit(1, 1));
    EXPECT_EQ(g.text(1, 1), "5.0 ppm") << "an edit that never began";
}

TEST_F(GridModelEdit, FixedCellsNotEditableGridAndRefusalStartNoEdit)
{
    EXPECT_FALSE(g.beginEdit(0, 1));
    EXPECT_FALSE(g.beginEdit(1, 0));
    EXPECT_TRUE(log.events.isEmpty()); // no handler asked for fixed cells

    log.refuseBefore = true;
    EXPECT_FALSE(g.beginEdit(1, 1));
    EXPECT_FALSE(g.editing());
    EXPECT_FALSE(g.commitEdit("x"));

    log.refuseBefore = false;
    g.setEditable(false);
    EXPECT_FALSE(g.beginEdit(2, 2));
    EXPECT_EQ(log.events, (QStringList{"before 1,1"}));
}

TEST_F(GridModelEdit, CheckCellsToggleThroughTheSameEvents)
{
    g.setCheck(2, 1, GridModel::Check::Unchecked);
    EXPECT_FALSE(g.beginEdit(2, 1)); // a check cell has no text editor
    EXPECT_TRUE(g.toggleCheck(2, 1));
    EXPECT_EQ(g.check(2, 1), GridModel::Check::Checked);
    log.refuseValidate = true;
    EXPECT_FALSE(g.toggleCheck(2, 1));
    EXPECT_EQ(g.check(2, 1), GridModel::Check::Checked);
    EXPECT_FALSE(g.toggleCheck(1, 1)); // not a check cell
    EXPECT_EQ(log.events, (QStringList{"before 2,1", "validate 2,1 1", "after 2,1 ", "before 2,1",
                                       "validate 2,1 0"}));
}

// A command settles an open edit before it reads the grid: the editor's text goes through
// the same check as when the user leaves the cell.
TEST_F(GridModelEdit, SettleConfirmsTheOpenEditorsText)
{
    const struct
    {
        const char *what;
        std::optional<QString> typed; // nullopt: no edit open
        bool refuse;
        bool settled;
        QString cell;     // the cell's text afterwards
        bool editing;     // the editor still open
        QString editText; // what it shows
        QStringList events;
    } cases[] = {
        {"nothing open", std::nullopt, false, true, "old", false, "", {}},
        {"untouched editor", QString(), false, true, "old", false, "old",
         {"before 1,1", "validate 1,1 old", "after 1,1 old"}},
        {"accepted entry", "12", false, true, "12 ppm", false, "12",
         {"before 1,1", "validate 1,1 12", "after 1,1 12 ppm"}},
        {"refused entry", "abc", true, false, "old", true, "abc ppm", {"before 1,1", "validate 1,1 abc"}},
    };
    for (const auto &c : cases) {
        GridModel grid;
        grid.setRows(3);
        grid.setCols(3);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        grid.setEditable(true);
        grid.setText(1, 1, "old");
        EditLog events;
        events.attach(grid);
        events.refuseValidate = c.refuse;
        grid.validateEdit = [&](int r, int col, QString &text, bool &cancel) {
            events.events << QString("validate %1,%2 %3").arg(r).arg(col).arg(text);
            if (text != "old")
                text += " ppm";
            cancel = events.refuseValidate;
        };
        if (c.typed) {
            ASSERT_TRUE(grid.beginEdit(1, 1));
            EXPECT_EQ(grid.editText(), "old") << c.what; // what an editor starts with
            if (!c.typed->isEmpty())
                grid.setEditText(*c.typed);
        }
        EXPECT_EQ(grid.settleEdit(), c.settled) << c.what;
        EXPECT_EQ(grid.text(1, 1), c.cell) << c.what;
        EXPECT_EQ(grid.editing(), c.editing) << c.what;
        if (c.editing) {
            EXPECT_EQ(grid.editText(), c.editText) << c.what;
        }
        EXPECT_EQ(events.events, c.events) << c.what;
    }
}

// A check that refuses an entry may put another text in its open editor (the calibration
// table shows 0 with the channel's decimals), one the same check would pass. That text was
// never typed: confirming the editor again, by Return, by leaving the cell or by a command's
// settle, checks the refused entry itself until the user types in the editor, and an
// abandoned edit forgets it.
TEST_F(GridModelEdit, ARefusedEntryStaysRefusedUntilTheUserTypesAgain)
{
    QStringList checked;
    g.validateEdit = [&](int, int, QString &text, bool &cancel) {
        checked << text;
        bool number = false;
        text.toDouble(&number);
        cancel = !number;
        if (cancel)
            text = "0.0"; // what the calibration table shows in place of a refused entry
    };
    ASSERT_TRUE(g.beginEdit(1, 1));
    EXPECT_EQ(g.refusedEntry(), "");
    EXPECT_FALSE(g.commitEdit("abc"));
    EXPECT_EQ(g.editText(), "0.0");
    EXPECT_EQ(g.refusedEntry(), "abc");

    EXPECT_FALSE(g.commitEdit("0.0")) << "Return again on the text the check put there";
    EXPECT_FALSE(g.settleEdit()) << "a command";
    EXPECT_EQ(checked, (QStringList{"abc", "abc", "abc"}));
    EXPECT_TRUE(g.editing());
    EXPECT_EQ(g.text(1, 1), "old");
    EXPECT_EQ(g.editText(), "0.0");
    EXPECT_EQ(g.refusedEntry(), "abc");

    // Typed again, even the same text: that entry is checked.
    g.setEditText("0.0");
    EXPECT_EQ(g.refusedEntry(), "");
    EXPECT_TRUE(g.settleEdit());
    EXPECT_EQ(g.text(1, 1), "0.0");
    EXPECT_EQ(checked.last(), "0.0");

    // A refused entry whose editor the user abandons is gone with it.
    ASSERT_TRUE(g.beginEdit(1, 1));
    EXPECT_FALSE(g.commitEdit("xyz"));
    g.abandonEdit();
    EXPECT_EQ(g.refusedEntry(), "");
    ASSERT_TRUE(g.beginEdit(1, 1));
    EXPECT_TRUE(g.settleEdit());
    EXPECT_EQ(checked.last(), "0.0");
    // A text the check refuses and leaves as it was is the entry too.
    ASSERT_TRUE(g.beginEdit(1, 1));
    g.validateEdit = [&](int, int, QString &text, bool &cancel) {
        checked << text;
        cancel = true;
    };
    g.setEditText("999");
    EXPECT_FALSE(g.settleEdit());
    EXPECT_EQ(g.refusedEntry(), "999");
    EXPECT_EQ(g.editText(), "999");
}

// The cell of a refused entry shows it in the refused colour, over its own, while the entry
// stays refused; the user's typing, Esc or an accepted entry take the mark off. A command
// that told the user of the entry asks the view for the editor's keyboard, while one is open.
TEST_F(GridModelEdit, ARefusedEntrysCellIsMarkedWhileItIsRefused)
{
    struct Listener : ChangedCells {
        int returned = 0;
        void gridEditReturned() override { ++returned; }
    } view;
    g.setListener(&view);
    g.setBackColor(1, 1, 0x00FF00);
    g.validateEdit = [](int, int, QString &, bool &cancel) { cancel = true; };
    const auto refused = [this] {
        EXPECT_TRUE(g.beginEdit(1, 1));
        EXPECT_FALSE(g.commitEdit("abc"));
        EXPECT_TRUE(g.entryRefused());
        EXPECT_EQ(g.shownBackColor(1, 1), GridModel::RefusedBack);
        EXPECT_EQ(g.shownBackColor(1, 2), 0) << "the other cells as they were";
        EXPECT_EQ(g.backColor(1, 1), 0x00FF00) << "the cell's own colour kept";
    };

    refused();
    g.setEditText("abcd");
    EXPECT_FALSE(g.entryRefused());
    EXPECT_EQ(g.shownBackColor(1, 1), 0x00FF00);
    g.abandonEdit();

    refused();
    g.returnToEdit();
    EXPECT_EQ(view.returned, 1);
    g.abandonEdit();
    EXPECT_EQ(g.shownBackColor(1, 1), 0x00FF00);
    g.returnToEdit();
    EXPECT_EQ(view.returned, 1) << "no edit open";

    refused();
    g.validateEdit = nullptr;
    g.setEditText("12");
    EXPECT_TRUE(g.settleEdit());
    EXPECT_EQ(g.shownBackColor(1, 1), 0x00FF00);
    g.setListener(nullptr);
}

// A refill takes the cells an open editor stood on: the view closes its editor, and a later
// settle finds no edit to confirm a stale text into.
TEST_F(GridModelEdit, ARefillEndsTheOpenEdit)
{
    const std::function<void(GridModel &)> refills[] = {
        [](GridModel &m) { m.clear(); },
        [](GridModel &m) { m.setRows(5); },
        [](GridModel &m) { m.setFixedRows(1); },
        [](GridModel &m) {
            m.setRedraw(false);
            m.setRedraw(true);
        },
    };
    for (const auto &refill : refills) {
        ASSERT_TRUE(g.beginEdit(1, 1));
        g.setEditText("typed");
        refill(g);
        EXPECT_FALSE(g.editing());
        log.events.clear();
        EXPECT_TRUE(g.settleEdit());
        EXPECT_TRUE(log.events.isEmpty()) << log.events.join(" | ").toStdString();
        g.setText(1, 1, "old");
    }
}

TEST(GridModelView, HeadingsNameACellByItsLastFixedRowAndColumn)
{
    GridModel g;
    g.setRows(4);
    g.setCols(3);
    EXPECT_EQ(g.rowHeading(2), "");
    EXPECT_EQ(g.colHeading(1), "");
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.setText(0, 1, "Warning and Alarm point");
    g.setText(1, 1, "Warning");
    g.setText(2, 0, "H2S");
    EXPECT_EQ(g.rowHeading(2), "H2S");
    EXPECT_EQ(g.colHeading(1), "Warning");
}

TEST(GridModelView, TopRowStaysBelowFixedRowsAndRightPressReports)
{
    GridModel g;
    g.setRows(10);
    g.setCols(2);
    g.setFixedRows(2);
    EXPECT_EQ(g.topRow(), 2);
    g.setTopRow(0);
    EXPECT_EQ(g.topRow(), 2);
    g.setTopRow(50);
    EXPECT_EQ(g.topRow(), 9);

    std::pair<int, int> pressed{-2, -2};
    g.rightPress = [&](int r, int c) { pressed = {r, c}; };
    g.pressRight(4, 1);
    EXPECT_EQ(pressed, std::make_pair(4, 1));
}

} // namespace

namespace {

// The top row that centres a row: 361 - (B / 2) + 1, B the last row in view from the top,
// halves to even, kept within the rows that can scroll to the top.
TEST(GridModelView, CentredTopRowStopsAtTheTableEnds)
{
    const struct
    {
        int target, visible, rows, fixed, top;
    } cases[] = {
        {361, 20, 721, 1, 352},  // B 19: 361 - 9.5 + 1 = 352.5, to even
        {361, 21, 721, 1, 352},  // B 20: 352
        {361, 22, 721, 1, 352},  // B 21: 351.5, to even
        {361, 23, 721, 1, 351},  // B 22
        {361, 20, 370, 1, 351},  // never past the end: rows 351 to 369 in view
        {361, 20, 100, 1, 81},   // a table that does not reach the row shows its end
        {361, 20, 12, 1, 1},     // a short table shows from its first row
        {361, 20, 1, 1, 1},
        {5, 20, 721, 1, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GridModel::centredTopRow(c.target, c.visible, c.rows, c.fixed), c.top)
            << c.target << " " << c.visible << " " << c.rows;
}

TEST(GridModelView, RowValuesAndTheCentreRowGoWithClear)
{
    GridModel g;
    g.setCols(2);
    g.setRows(3);
    g.setRowValue(2, 42);
    g.setCentreRow(2);
    g.setRows(5);
    EXPECT_EQ(g.rowValue(2).toInt(), 42);
    EXPECT_FALSE(g.rowValue(4).isValid());
    EXPECT_THROW(g.rowValue(5), std::out_of_range);
    g.setRows(2);
    g.setRows(3);
    EXPECT_FALSE(g.rowValue(2).isValid());
    g.setRowValue(1, 7);
    g.clear();
    EXPECT_FALSE(g.rowValue(1).isValid());
    EXPECT_EQ(g.centreRow(), -1);
}

} // namespace
