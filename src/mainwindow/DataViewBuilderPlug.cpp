/*
 * Installs the Data View page's table and graph builders as the showTable and showGraph callbacks
 * of DataViewControls. Each callback builds the builder's options from the page's state and runs
 * DataViewApplier on the main window with a record of the page's loaded log. It then writes what
 * the build chose back into the page's control state: units, boxes and the summary grid's
 * visibility. Both lambdas capture the page and the window by reference, so they must not be
 * called after either is gone.
 */
#include "DataViewBuilderPlug.h"

#include "AppSettings.h"
#include "DataViewApplier.h"
#include "DataViewControls.h"
#include "DataViewPage.h"
#include "VyxGraphWidget.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"
#include "frmMain.h"

namespace DataViewBuilderPlug {

namespace {

// The record points at the page's loaded object for the shown kind. Kinds 1 and 9 share the
// interval, and kinds 5, 6 and 7 each fill eventHead. Any other kind carries only kind and seqNo,
// with no object pointer.
DataViewRecord recordOf(DataViewPage &page)
{
    DataViewRecord r;
    r.kind = page.shown.kind;
    r.seqNo = page.shown.seqNo;
    switch (r.kind) {
    case 1:
    case 9: r.interval = &page.LoadedInterval(); break;
    case 2: r.alarm = &page.LoadedAlarm(); break;
    case 3: r.history = &page.LoadedHistory(); break;
    case 5: r.eventHead = &page.LoadedAlarmEvent(); break;
    case 6: r.eventHead = &page.LoadedTroubleEvent(); break;
    case 7: r.eventHead = &page.LoadedPowerEvent(); break;
    default: break;
    }
    return r;
}

} // namespace

void install(DataViewControls &controls, frmMain &window)
{
    DataViewPage &page = controls.page();
    controls.showTable = [&page, &window] {
        TableViewOptions o;
        o.tableChosen = page.controls.viewChecked[0];
        o.tableCatUnit = page.TableCatUnit;
        o.eventOnly = page.controls.eventOnlyChecked;
        o.condensed = *page.CondensedTable;
        // The build can only hide the summary grid: an outcome without hideSummary leaves
        // summaryVisible as it was.
        if (DataViewApplier::showTable(window, recordOf(page), o).hideSummary)
            page.controls.summaryVisible = false;
    };
    controls.showGraph = [&page, &window](bool keepCat, bool keepIr) {
        GraphViewOptions o;
        o.keepCatUnit = keepCat;
        o.keepIrUnit = keepIr;
        o.catUnit = page.GraphCatUnit;
        o.irUnit = page.GraphIrUnit;
        // Boxes 0 to 5 are the gas boxes; box 6 feeds eventTicked and box 7 cursorTicked below.
        for (size_t g = 0; g < 6; ++g) {
            o.gasTicked[g] = page.controls.boxChecked[g];
            o.colours[g] = static_cast<OleColor>(modMain::GraphGasColors[g]);
        }
        o.eventTicked = page.controls.boxChecked[6];
        o.cursorTicked = page.controls.boxChecked[7];
        // UnitClickGuard goes by reference, so the applier can raise it while it selects the unit
        // buttons.
        const GraphViewState s = DataViewApplier::showGraph(window, recordOf(page), o, page.UnitClickGuard);
        page.GraphCatUnit = s.catUnit;
        page.GraphIrUnit = s.irUnit;
        // Gas boxes' ticks and visibility are written back only when the build reports boxesSet.
        // The event and cursor ticks are copied back every time.
        if (s.boxesSet)
            for (size_t g = 0; g < 6; ++g) {
                page.controls.boxChecked[g] = s.boxes[g].ticked;
                page.controls.boxVisible[g] = s.boxes[g].visible;
            }
        page.controls.boxChecked[6] = s.eventTicked;
        page.controls.boxChecked[7] = s.cursorTicked;
    };
}

} // namespace DataViewBuilderPlug
