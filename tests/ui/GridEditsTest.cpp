#include "GridEdits.h"

#include "GridModel.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// A grid of two heading rows and a title column, its cell (2, 1) open in an editor whose
// entry the check refuses unless it is a number; a refused entry's editor then shows "0",
// which the check passes.
void openRefusedEdit(GridModel &grid, bool headings)
{
    grid.setRows(3);
    grid.setCols(3);
    grid.setFixedRows(2);
    grid.setFixedCols(1);
    grid.setEditable(true);
    if (headings) {
        grid.setText(1, 1, "Cal.");
        grid.setText(2, 0, "H2S(ppm) ");
    }
    grid.setText(2, 1, "20");
    grid.validateEdit = [](int, int, QString &text, bool &cancel) {
        bool number = false;
        text.toDouble(&number);
        cancel = !number;
        if (cancel)
            text = "0";
    };
    ASSERT_TRUE(grid.beginEdit(2, 1));
    grid.setEditText("abc");
}

} // namespace

// Who shows a grid: counts the times a command hands the keyboard back to its editor.
struct EditorView : GridModel::Listener
{
    int returned = 0;
    void gridShapeChanged() override {}
    void gridCellsChanged(int, int, int, int) override {}
    void gridWidthsChanged() override {}
    void gridViewChanged() override {}
    void gridEditReturned() override { ++returned; }
};

TEST(GridEdits, ARefusedEntryIsNamedByItsHeadingsAndStopsAtItsGrid)
{
    GridModel first;
    GridModel refused;
    GridModel after;
    EditorView refusedView;
    EditorView afterView;
    refused.setListener(&refusedView);
    after.setListener(&afterView);
    first.setRows(2);
    first.setCols(2);
    openRefusedEdit(refused, true);
    openRefusedEdit(after, true);
    after.setEditText("5");
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::Ok);

    EXPECT_FALSE(GridEdits::Settle(dialogs, {&first, nullptr, &refused, &after}));

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text, "The entry \"abc\" in H2S(ppm), Cal. is not accepted.\r\n"
                                       "Correct it, or press Esc to keep what the cell held, then choose the "
                                       "command again.");
    EXPECT_EQ(dialogs.asked()[0].title, "QUARDO  - Data Logger Management Program");
    EXPECT_EQ(dialogs.asked()[0].icon, Dialogs::Icon::Exclamation);
    EXPECT_TRUE(refused.editing());
    EXPECT_EQ(refused.text(2, 1), "20");
    EXPECT_EQ(refusedView.returned, 1) << "the keyboard back in the editor the message names";
    EXPECT_TRUE(after.editing()) << "a grid after the refused one is left as it is";
    EXPECT_EQ(after.text(2, 1), "20");
    EXPECT_EQ(afterView.returned, 0);
    refused.setListener(nullptr);
    after.setListener(nullptr);
}

TEST(GridEdits, ACellWithoutHeadingsIsNamedByItsRowAndColumnAndAcceptedEntriesPass)
{
    GridModel refused;
    openRefusedEdit(refused, false);
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::Ok);
    EXPECT_FALSE(GridEdits::Settle(dialogs, {&refused}));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked()[0].text.startsWith("The entry \"abc\" in row 2, column 1 is not accepted."))
        << dialogs.asked()[0].text.toStdString();

    refused.setEditText("30");
    EXPECT_TRUE(GridEdits::Settle(dialogs, {&refused}));
    EXPECT_EQ(refused.text(2, 1), "30");
    EXPECT_EQ(dialogs.asked().size(), 1);
}

// The "0" a refused entry left in its editor was never typed: a second command stops at the
// entry again and quotes it, and only what the user then types goes in.
TEST(GridEdits, ARefusedEntryStopsEveryCommandUntilTheUserTypes)
{
    GridModel refused;
    openRefusedEdit(refused, true);
    ScriptedDialogs dialogs;
    for (int command = 0; command < 2; ++command) {
        dialogs.answer(Dialogs::Answer::Ok);
        EXPECT_FALSE(GridEdits::Settle(dialogs, {&refused})) << command;
        EXPECT_EQ(refused.editText(), "0");
    }
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].text, dialogs.asked()[1].text);
    EXPECT_TRUE(dialogs.asked()[1].text.startsWith("The entry \"abc\" in H2S(ppm), Cal."))
        << dialogs.asked()[1].text.toStdString();
    EXPECT_EQ(refused.text(2, 1), "20");

    refused.setEditText("0");
    EXPECT_TRUE(GridEdits::Settle(dialogs, {&refused}));
    EXPECT_EQ(refused.text(2, 1), "0");
    EXPECT_EQ(dialogs.asked().size(), 2);
}
