/*
 * Tests fillRecordSummary, which rewrites a grid into a two-column property/value table from a
 * record's base info. The grid is first given the wrong size and merging, to show that the
 * function resets both.
 */
#include "RecordSummary.h"

#include "GridModel.h"
#include "RunTime.h"
#include "clsHistory.h"
#include "clsPowerEvent.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordSummary, IdentityAndLastDownload)
{
    clsHistory history;
    // The base info slots used here are 5 for serial, 4 for station, 3 for user and 2 for last
    // download, as the rows below map them.
    history.setGasBaseInfo(5, QStringLiteral("SN-0001"));
    history.setGasBaseInfo(4, QStringLiteral("ST1"));
    history.setGasBaseInfo(3, QStringLiteral("U7"));
    history.setGasBaseInfo(2, RunTime::makeDate(2016, 3, 5, 14, 7, 9));
    GridModel grid;
    grid.setRows(19);
    grid.setCols(7);
    grid.setMergeAllRows(true);
    fillRecordSummary(grid, history);

    // The 19 x 7 grid is cut to a heading row plus four property rows, in two columns.
    ASSERT_EQ(grid.rows(), 5);
    ASSERT_EQ(grid.cols(), 2);
    const struct
    {
        const char *label;
        QString value;
        GridModel::Align align;
    } rows[] = {
        {"Property", QStringLiteral("Value"), GridModel::Align::Centre},
        {"Serial No.", history.GasBaseInfo(5).toString(), GridModel::Align::Left},
        {"Station ID", history.GasBaseInfo(4).toString(), GridModel::Align::Left},
        {"User ID", history.GasBaseInfo(3).toString(), GridModel::Align::Left},
        {"Last Download", QStringLiteral("3/5/2016 2:07:09 PM"), GridModel::Align::General},
    };
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(grid.rowTexts(r), (QStringList{QString::fromLatin1(rows[r].label), rows[r].value})) << r;
        EXPECT_EQ(grid.alignment(r, 0), rows[r].align) << r;
        EXPECT_EQ(grid.alignment(r, 1), rows[r].align) << r;
        // Merging is off on every row even though the grid started with every row merged.
        EXPECT_FALSE(grid.mergeRow(r)) << r;
    }
    // Only the start of the serial cell is checked, so anything after the serial is allowed.
    EXPECT_TRUE(grid.text(1, 1).startsWith(QStringLiteral("SN-0001")));

    // An event record never loaded still fills the summary.
    clsPowerEvent empty;
    // Filling from a power event record that was never loaded must still write the labels.
    fillRecordSummary(grid, empty);
    EXPECT_EQ(grid.text(4, 0), QStringLiteral("Last Download"));
}

} // namespace
