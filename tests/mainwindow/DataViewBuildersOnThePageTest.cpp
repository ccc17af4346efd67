// The Data View page on its real builders, offscreen: View Data fills the summary, the table
// and the graph of the opened log, and the page's state follows the build.

#include "DataViewControls.h"

#include "../dataview/DataViewPageFixture.h"
#include "Grid.h"
#include "StoredLogQuery.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

class DataViewBuildersOnThePage : public DataViewPageFixture
{
protected:
    void SetUp() override
    {
        DataViewPageFixture::SetUp();
        window.SetLanguageText();
        window.setMinimumSize(0, 0);
        TwipsApplier::setClientSize(&window, 12555, 8250);
        window.showPageFrame(3);
        window.show();
    }

    void open(const SelectedLog &log)
    {
        window.selectedLog = log;
        window.showDataView();
        window.Form_Resize();
    }

    const GridModel &grid(const char *name) { return window.grid(QLatin1String(name))->model(); }

    frmMain window;
    ScriptedDialogs dialogs;
    ScriptedProgressWindow progress;
    DataViewControls controls{window, dialogs, StoredLogQuery(dbPath()), progress};
};

TEST_F(DataViewBuildersOnThePage, ViewDataFillsSummaryTableAndGraph)
{
    window.control<QRadioButton>(QStringLiteral("optBrowse_0"))->setChecked(true);
    open({1, IntervalFive});
    EXPECT_EQ(grid("vfgSummary").text(1, 1), QStringLiteral("T11"));
    EXPECT_EQ(grid("vfgSummary").text(6, 1), QStringLiteral("5"));
    ASSERT_EQ(grid("vfgBrowse").rows(), 6);
    EXPECT_EQ(grid("vfgBrowse").text(1, 2), QStringLiteral("2 ppm"));
    EXPECT_TRUE(grid("vfgBrowse").rowValue(1).toDateTime().isValid());
    // The graph was built with the table (the log has more than 4 samples): gases 1 and 3.
    EXPECT_EQ(window.graph()->graph().SampleCount(), 5);
    for (int g = 0; g < 6; ++g) {
        auto *box = window.control<QCheckBox>(QStringLiteral("chkBrowse_%1").arg(g));
        EXPECT_EQ(box->isChecked(), g == 0 || g == 2) << g;
        EXPECT_EQ(controls.page().controls.boxVisible[size_t(g)], g == 0 || g == 2) << g;
    }
    EXPECT_EQ(window.control<QCheckBox>(QStringLiteral("chkBrowse_0"))->text(), QStringLiteral("CO(500ppm)"));
    EXPECT_EQ(controls.page().GraphCatUnit, modGasCommon::CombustibleUnit::Lel);

    open({5, AlarmEventLog});
    ASSERT_EQ(grid("vfgBrowse").rows(), 2);
    EXPECT_EQ(grid("vfgBrowse").text(1, 3), QStringLiteral("CO"));
    EXPECT_EQ(grid("vfgSummary").text(1, 0), QStringLiteral("Serial No."));
}

} // namespace
