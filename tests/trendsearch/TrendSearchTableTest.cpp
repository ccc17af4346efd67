#include "TrendSearchFixture.h"

#include "../dataview/ExportRecords.h"

#include "Grid.h"

#include <QApplication>

#include <cmath>
#include <set>

namespace {

// An alarm trend of 720 samples one second apart whose combustible channel (CH4, 50000 ppm
// at 100 %LEL, no decimals) reads 2600 ppm in odd and 800 ppm in even rows of the table.
class TrendSearchTableTest : public TrendSearchFixture
{
protected:
    void SetUp() override
    {
        TrendSearchFixture::SetUp();
        clsAlarm log(dbPath());
        ExportRecords::setGases(log);
        ExportRecords::setHead(log, QStringLiteral("al720"));
        log.setDataCount(720);
        for (int i = 0; i < 720; ++i) {
            log.setDateTimes(i, ExportRecords::at(5, 14, 0, 0).addSecs(i));
            const float readings[6] = {i % 2 == 0 ? 2600.0f : 800.0f, 12, 20.9f, 0.5f, -101, -101};
            for (int g = 0; g < 6; ++g)
                log.setValue(g, i, readings[g]);
        }
        storeAlarm(log, Long);
        mainView(false, true);
    }

    static constexpr int32_t Long = 120;
};

// The table unit changes the combustible column of the data grid only: not the other columns
// and not the summary, whose alarm points stay in %LEL.
TEST_F(TrendSearchTableTest, TableUnitChangesTheCombustibleColumnOnly)
{
    const struct
    {
        const char *option;
        const char *reading2600;
        const char *reading800;
    } cases[] = {
        {"optHCGrid_1", "2600 ppm", "800 ppm"},
        {"optHCGrid_2", "0.25 vol%", "0.08 vol%"},
        {"optHCGrid_0", "5 %LEL", "1 %LEL"},
    };
    EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
        const GridModel &table = w.dataView().vfgBrowse->model();
        const GridModel &summary = w.dataView().vfgSummary->model();
        EXPECT_TRUE(w.control<QAbstractButton>("optHCGrid_0")->isChecked());
        EXPECT_EQ(table.text(1, 2), QStringLiteral("5 %LEL"));
        auto others = [&table] {
            QStringList texts;
            for (int row : {1, 2, 361})
                texts << table.rowTexts(row).mid(3);
            return texts;
        };
        auto summaryTexts = [&summary] {
            QStringList texts;
            for (int row = 0; row < summary.rows(); ++row)
                texts << summary.rowTexts(row);
            return texts;
        };
        const QStringList othersBefore = others();
        const QStringList summaryBefore = summaryTexts();
        ASSERT_TRUE(summaryBefore.join(u'|').contains(QStringLiteral(" %LEL")));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.option);
            w.control<QAbstractButton>(c.option)->click();
            EXPECT_EQ(table.text(1, 2), QString::fromLatin1(c.reading2600));
            EXPECT_EQ(table.text(2, 2), QString::fromLatin1(c.reading800));
            EXPECT_EQ(others(), othersBefore);
            EXPECT_EQ(summaryTexts(), summaryBefore);
        }
    }));
}

// The table opens scrolled to the alarm row: with rows 1 to B in view from the top, the first
// row shown under the heading row is 361 - B / 2 + 1, a half rounded to the even row. Window heights that show an
// odd and an even B are both tried.
TEST_F(TrendSearchTableTest, OpensScrolledToTheAlarmRow)
{
    std::set<int> parities;
    for (double height = 9000; height <= 9600; height += 150) {
        SCOPED_TRACE(height);
        TwipsApplier::setClientSize(&main, 13500, height);
        EXPECT_TRUE(openAnd([&](frmIntermittence &w) {
            QApplication::processEvents();
            Grid &grid = *w.dataView().vfgBrowse;
            const int top = grid.model().topRow();
            // Rows of one height under the heading row: with row 1 first, rows 0 to B are in
            // view, the last one whole or in part.
            const int bottom = (grid.viewport()->height() - 1) / grid.rowHeight(1);
            parities.insert(bottom % 2);
            EXPECT_EQ(top, int(std::nearbyint(361 - bottom / 2.0 + 1))) << "rows 1 to " << bottom;
            // The heading row stays in view above the scrolled rows.
            EXPECT_EQ(grid.model().fixedRows(), 1);
            const auto *heading = grid.findChild<QTableView *>();
            ASSERT_NE(heading, nullptr);
            EXPECT_TRUE(heading->isVisible());
            EXPECT_EQ(grid.rowAt(heading->height() + 1), top);
            EXPECT_EQ(grid.model().backColor(361, 1), 255);
        }));
    }
    EXPECT_EQ(parities.size(), 2u);
}

} // namespace
