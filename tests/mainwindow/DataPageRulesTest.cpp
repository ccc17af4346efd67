/*
 * Checks the Data page's rules as plain functions with no window: how a key is classified by its
 * last word and parsed into a selected log, what a double click does given the key last pressed,
 * how a header click changes the list's order, what View Data prepares, and which top row puts an
 * alarm trend's alarm moment mid-view. Most tests run a table of cases, each under SCOPED_TRACE so
 * a failure names its input.
 */
#include "DataPageRules.h"

#include <gtest/gtest.h>

namespace {

using namespace DataPageRules;

// The last word's case counts, so "12 a" and "12 K" parse to different logs, {9, 12} and {2, 12}.
// A Log key parses only with a number before its letter and never for "Q"; a last word of two
// letters is Other.
TEST(DataPageRules, KeysByTheirLastWordCaseApart)
{
    const struct {
        const char *key;
        KeyKind kind;
        std::optional<SelectedLog> log;
    } cases[] = {
        {"0 #", KeyKind::Grouping, {}},
        {"A1234\x1f" "05/16 M", KeyKind::Grouping, {}},
        {"05/16 A", KeyKind::KindFolder, {}},   // the alarm trend folder
        {"05/16 J", KeyKind::KindFolder, {}},
        {"12 a", KeyKind::Log, SelectedLog{9, 12}}, // a bar hole trend
        {"12 K", KeyKind::Log, SelectedLog{2, 12}},
        {"40000 P", KeyKind::Log, SelectedLog{7, 40000}},
        {"7 Q", KeyKind::Log, {}}, // reserved: never a selection
        {"x G", KeyKind::Log, {}}, // no number
        {"12 Z", KeyKind::Other, {}},
        {"12 GG", KeyKind::Other, {}},
        {"", KeyKind::Other, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(kindOf(QString::fromLatin1(c.key)), c.kind);
        EXPECT_EQ(LogKey::parse(QString::fromLatin1(c.key)), c.log);
    }
}

// A folder key opens the folder whatever is selected; any other key past the root, even "3 Z",
// views data only with a full log such as {1, 8} selected, not with none or {1, 0}.
TEST(DataPageRules, ADoubleClickActsOnTheKeyLastPressed)
{
    const SelectedLog none;
    const SelectedLog log{1, 8};
    const struct {
        const char *lastPressed;
        SelectedLog selected;
        DoubleClick action;
    } cases[] = {
        {"", log, DoubleClick::Nothing},
        {"0 #", log, DoubleClick::Nothing}, // the root has no parent to open it under
        {"05/16 M", none, DoubleClick::OpenFolder},
        {"05/16 I", log, DoubleClick::OpenFolder},
        {"8 G", log, DoubleClick::ViewData},
        {"8 G", none, DoubleClick::Nothing},
        {"8 G", SelectedLog{1, 0}, DoubleClick::Nothing},
        {"3 Z", log, DoubleClick::ViewData},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lastPressed);
        EXPECT_EQ(doubleClick(QString::fromLatin1(c.lastPressed), c.selected), c.action);
    }
}

// The pair is {sorted, ascending}: an unsorted list turns ascending, and a sorted one flips its
// direction.
TEST(DataPageRules, AHeaderClickSortsAnUnsortedListAndFlipsASortedOne)
{
    EXPECT_EQ(afterHeaderClick({false, false}), (ListOrder{true, true}));
    EXPECT_EQ(afterHeaderClick({true, true}), (ListOrder{true, false}));
    EXPECT_EQ(afterHeaderClick({true, false}), (ListOrder{true, true}));
}

// A missing selection or a zero first field gives noSelection; in these cases the table is chosen
// only while the second and third flags are both false, and condensed is set when the fourth is
// false.
TEST(DataPageRules, ViewDataPreparesTheDataView)
{
    const SelectedLog trend{1, 4};
    const SelectedLog alarm{2, 9};
    EXPECT_TRUE(viewData({}, true, false, true).noSelection);
    EXPECT_TRUE(viewData(SelectedLog{0, 4}, false, false, true).noSelection);

    const ViewDataPlan first = viewData(trend, false, false, true);
    EXPECT_FALSE(first.noSelection);
    EXPECT_TRUE(first.chooseTable);
    EXPECT_FALSE(first.condensed);
    EXPECT_FALSE(first.alarmTrend);
    EXPECT_FALSE(viewData(trend, false, true, true).chooseTable); // "Graph" kept
    EXPECT_FALSE(viewData(trend, true, false, true).chooseTable);
    EXPECT_TRUE(viewData(trend, true, false, false).condensed);
    EXPECT_TRUE(viewData(alarm, true, false, true).alarmTrend);
}

// The expected tops put row 361 mid-view, half values going to the even neighbour: 351.5 becomes
// 352 and 349.5 becomes 350.
TEST(DataPageRules, AnAlarmTrendOpensWithItsAlarmMomentInTheMiddle)
{
    const struct {
        int lastVisible;
        int sampling;
        int rows;
        int top;
    } cases[] = {
        {21, 0, 722, 352}, // 351.5: the even neighbour
        {20, 0, 722, 352},
        {23, 1, 722, 350}, // 350.5
        {25, 0, 722, 350}, // 349.5
        {1, 0, 722, 362},  // 361.5
        {21, 2, 722, 1},   // sampling kind 2 stays at the top
        {21, 0, 300, 299}, // a short table: never past its last row
        {21, 0, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastVisible << " " << c.sampling << " " << c.rows);
        EXPECT_EQ(alarmTrendTopRow(c.lastVisible, c.sampling, c.rows), c.top);
    }
}

} // namespace
