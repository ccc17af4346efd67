#include "ConversionTab.h"
#include "GridModel.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QString>

// The tab's fill from a record: every pre-defined entry on its row in the fixed-cell colour
// with the current row left on the last entry, the user entries on theirs, and the count shown.
TEST(ConversionTab, FillLeavesTheCurrentRowOnTheLastPreDefinedEntry)
{
    clsInstrument record;
    for (int16_t e = 0; e < ConversionTable::PreDefinedRows; ++e)
        record.setLB_name(e, QStringLiteral("P%1").arg(e));
    record.setLO_name(4, QStringLiteral("U4"));
    GridModel pre;
    GridModel user;
    QString count;
    ConversionTab tab(pre, user, [&count](const QString &text) { count = text; });

    tab.fill(record);

    ASSERT_EQ(pre.rows(), ConversionTable::PreDefinedRows + 1);
    EXPECT_EQ(pre.currentRow(), ConversionTable::PreDefinedRows);
    EXPECT_EQ(pre.currentCol(), 1);
    EXPECT_EQ(pre.text(1, 1), QStringLiteral("P0"));
    EXPECT_EQ(pre.text(ConversionTable::PreDefinedRows, 1), QStringLiteral("P29"));
    EXPECT_EQ(pre.backColor(ConversionTable::PreDefinedRows, 7), pre.fixedBackColor());
    ASSERT_EQ(user.rows(), ConversionTable::UserRows + 1);
    EXPECT_EQ(user.text(ConversionTable::UserRows, 1), QStringLiteral("U4"));
    EXPECT_FALSE(count.isEmpty());

    // A second fill (the dialog's reload) ends the same way.
    pre.setCurrentCell(3, 2);
    tab.fill(record);
    EXPECT_EQ(pre.currentRow(), ConversionTable::PreDefinedRows);
}
