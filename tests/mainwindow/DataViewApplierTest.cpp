/*
 * Drives DataViewApplier directly against a shown main window. A hand-built interval log has three
 * named gases, two of them enabled, and is handed over as a record to showTable, then to readBoxes
 * and showGraph. The checks cover the summary and browse grids, the graph's samples and picture,
 * the gas check boxes and the unit radio button. The lock flag, shared with a toggled handler,
 * shows whether the build's own setting of the unit button was counted as a user change.
 */
#include "DataViewApplier.h"

#include "Grid.h"
#include "VyxGraphWidget.h"
#include "clsInterval.h"
#include "frmMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

// Fills one gas row through setGasListInfo: index 0 takes the name, 1 the full value, 3 the
// decimals, 4 the unit text, 10 the enabled flag and 15 the ratio; the other indices get fixed
// values.
void setGas(clsInterval &log, int16_t g, const char *name, float full, int16_t decimals, float ratio, bool enabled)
{
    log.setGasListInfo(g, 0, QString::fromLatin1(name));
    log.setGasListInfo(g, 1, full);
    log.setGasListInfo(g, 2, 1.0f);
    log.setGasListInfo(g, 3, decimals);
    log.setGasListInfo(g, 4, QStringLiteral("ppm"));
    log.setGasListInfo(g, 10, enabled);
    log.setGasListInfo(g, 15, ratio);
    log.setGasListInfo(g, 16, -101.0f);
    log.setGasListInfo(g, 17, 0.0f);
}

// An opened interval trend on the Data View page: its summary, its table, its graph and the
// boxes of its enabled gases; the unit buttons selected by the build rebuild nothing.
TEST(DataViewPage, OpenedIntervalTrendShowsSummaryTableGraphAndGasBoxes)
{
    frmMain w;
    w.show();
    w.cmdInst_Click(2);
    // Page 3 is shown before the build, so the gas box visibility checks below are measured
    // against a visible page.
    w.showPageFrame(3);

    clsInterval log;
    log.setGasBaseInfo(0, QStringLiteral("it0506100000_SN"));
    // Gas 0 holds 100 at sample 1, which browse cell (2,2) is expected to show as 0.01 vol%; the
    // graph is expected to pick the Vol unit for it.
    setGas(log, 0, "CH4", 100, 0, 50000, true);
    setGas(log, 1, "H2S", 100, 1, 0, true);
    // CO is named but disabled, so its box must end hidden and unchecked; gases 3 to 5 have empty
    // names.
    setGas(log, 2, "CO", 500, 0, 0, false);
    for (int16_t g = 3; g < 6; ++g)
        setGas(log, g, "", -101, 0, 0, false);
    const QDateTime start(QDate(2024, 5, 6), QTime(10, 0, 0));
    // With 40 samples, summary row 6 reads 40 and the browse grid has 41 rows, one above the
    // samples.
    log.setDataCount(40);
    for (int32_t i = 0; i < 40; ++i) {
        log.setDateTimes(i, start.addSecs(10 * i));
        log.setGasValue(0, i, float(100 * i));
        log.setGasValue(1, i, float(i)); // every sample a point
        log.setGasValue(2, i, 3.0f);
    }
    log.setEventCount(1);
    log.setEventDateTimes(0, start.addSecs(5));
    log.setGasEvent(0, 0, -175.0f);

    DataViewRecord record;
    // The record only points at log, so log has to outlive both applier calls.
    record.kind = 1;
    record.seqNo = 1;
    record.interval = &log;

    TableViewOptions table;
    DataViewApplier::showTable(w.dataView(), record, table);
    const GridModel &summary = w.grid(QStringLiteral("vfgSummary"))->model();
    const GridModel &browse = w.grid(QStringLiteral("vfgBrowse"))->model();
    EXPECT_EQ(summary.text(1, 1), QStringLiteral("it0506100000_SN"));
    EXPECT_EQ(summary.text(6, 1), QStringLiteral("40")); // the unit event is no row
    EXPECT_EQ(browse.rows(), 41);
    EXPECT_EQ(browse.text(2, 2), QStringLiteral("0.01 vol%"));

    // lock goes to showGraph by reference, and the handler counts a toggle only while lock is
    // false. Zero rebuilds with the button checked means it was set under lock, which must be
    // false again afterwards.
    bool lock = false;
    int rebuilds = 0;
    auto *vol = w.control<QRadioButton>(QStringLiteral("optHC_2"));
    ASSERT_NE(vol, nullptr);
    QObject::connect(vol, &QRadioButton::toggled, [&](bool on) {
        if (on && !lock)
            ++rebuilds;
    });
    GraphViewOptions graph;
    DataViewApplier::readBoxes(w.dataView(), graph);
    const GraphViewState state = DataViewApplier::showGraph(w.dataView(), record, graph, lock);
    // Lets any queued toggled signal reach the handler before rebuilds is checked.
    QApplication::processEvents();

    EXPECT_EQ(state.catUnit, modGasCommon::CombustibleUnit::Vol);
    EXPECT_TRUE(vol->isChecked());
    EXPECT_EQ(rebuilds, 0);
    EXPECT_FALSE(lock);
    EXPECT_EQ(w.graph()->graph().SampleCount(), 40);
    EXPECT_EQ(w.control(QStringLiteral("fraUnit"))->property("Tag").toString(), QStringLiteral("True"));
    // Only gases 0 and 1 are enabled, so exactly boxes 0 and 1 are visible and checked; box 1's
    // text joins name, full value 100 at one decimal, and unit.
    for (int g = 0; g < 6; ++g) {
        auto *box = w.control<QCheckBox>(QStringLiteral("chkBrowse_%1").arg(g));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isVisibleTo(w.pageFrame(3)), g < 2) << g;
        EXPECT_EQ(box->isChecked(), g < 2) << g;
    }
    EXPECT_EQ(w.control<QCheckBox>(QStringLiteral("chkBrowse_1"))->text(), QStringLiteral("H2S(100.0ppm)"));
    EXPECT_EQ(w.control<QComboBox>(QStringLiteral("cmbBrowse"))->count(), 2);
    EXPECT_FALSE(w.graph()->Picture().isNull());
}

} // namespace
