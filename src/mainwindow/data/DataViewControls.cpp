/*
 * Links the data view page to the main window. The constructor builds the controls from the
 * window's data view widgets and frame 3, with this object passed twice as a callback interface,
 * and the controls then ask it for layout, a return to the Data page, the instrument's gas
 * channels and the loaded record. ShowDataView builds the page for the window's selected log
 * inside the controls' run(). ShowTable and ShowGraph use an installed showTable or showGraph
 * function when one is set, and the default build otherwise.
 */
#include "DataViewControls.h"

#include "DataFolder.h"
#include "DataViewApplier.h"
#include "Dialogs.h"
#include "Grid.h"
#include "LogDataType.h"
#include "StoredLogQuery.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInstrument.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>

namespace {

void selectUnit(QButtonGroup *group, int index)
{
    // An index with no button selects nothing.
    if (QAbstractButton *b = group->button(index))
        b->setChecked(true);
}

} // namespace

// m_controls takes m_printer, and m_page refers into m_controls, so each must be initialized
// before the next uses it.
DataViewControls::DataViewControls(frmMain &window, Dialogs &dialogs, const StoredLogQuery &logs,
                                   ProgressWindow &progress)
    : m_window(window)
    , m_printer(dialogs)
    , m_controls(window.dataView(), *window.pageFrame(3), *this, *this, dialogs, progress, m_printer, logs.path())
    , m_page(m_controls.page())
{
    m_page.exportFolder = DataFolder::path();
    // Points at the window's flag, which DataPage sets before it shows the data view; the window
    // must outlive this page.
    m_page.CondensedTable = &m_window.CondensedView;

    connect(&m_window, &frmMain::dataViewAsked, this, &DataViewControls::ShowDataView);
    // The window's defaults: the page forgets its last exported file.
    connect(&m_window, &frmMain::defaultsSet, this, [this] { m_page.LastExportFile.clear(); });
}

DataViewControls::~DataViewControls() = default;

void DataViewControls::ShowDataView()
{
    run([this] { m_page.ShowDataView(m_window.selectedLog); });
}

void DataViewControls::run(const std::function<void()> &handler)
{
    m_controls.run(handler);
}

bool DataViewControls::instrumentGasEnabled(int channel) const
{
    return m_window.currentInstrument().GasEnabled(channel) != 0;
}

void DataViewControls::layOut()
{
    m_window.Form_Resize();
}

void DataViewControls::returnToData()
{
    // Index 2 is the Data page, the same index DataPage uses for its frame.
    m_window.cmdInst_Click(2);
}

// The pointers refer to the objects the page has loaded. A kind not listed leaves them all null,
// and the record carries only its kind and key number.
DataViewRecord DataViewControls::record()
{
    DataViewRecord r;
    r.kind = m_page.shown.kind;
    r.seqNo = m_page.shown.seqNo;
    switch (r.kind) {
    case LogDataType::IntervalTrend:
    case LogDataType::BarHoleTrend:
        r.interval = &m_page.LoadedInterval();
        break;
    case LogDataType::AlarmTrend:
        r.alarm = &m_page.LoadedAlarm();
        break;
    case LogDataType::CalibrationHistory:
        r.history = &m_page.LoadedHistory();
        break;
    case LogDataType::AlarmEvents:
        r.eventHead = &m_page.LoadedAlarmEvent();
        break;
    case LogDataType::TroubleEvents:
        r.eventHead = &m_page.LoadedTroubleEvent();
        break;
    case LogDataType::PowerEvents:
        r.eventHead = &m_page.LoadedPowerEvent();
        break;
    default:
        break;
    }
    return r;
}

void DataViewControls::ShowTable()
{
    // An installed function replaces the whole default build, flush and reread included.
    if (showTable) {
        showTable();
        return;
    }
    // The builder reads the page's controls: the page's changes go to them first, and what
    // the build changed comes back.
    m_controls.flush();
    TableViewOptions options;
    options.tableChosen = m_page.controls.viewChecked[0];
    options.tableCatUnit = m_page.TableCatUnit;
    options.eventOnly = m_page.controls.eventOnlyChecked;
    // Reads the window's flag through the pointer set in the constructor.
    options.condensed = *m_page.CondensedTable;
    options.databasePath = m_page.databasePath();
    DataViewApplier::showTable(m_window.dataView(), record(), options);
    m_controls.reread();
}

void DataViewControls::ShowGraph(bool keepCat, bool keepIr)
{
    if (showGraph) {
        showGraph(keepCat, keepIr);
        // The unit buttons of the units the graph now shows, selected without a handler's work.
        m_page.UnitClickGuard = true;
        using modGasCommon::CombustibleUnit;
        const CombustibleUnit units[] = {CombustibleUnit::Lel, CombustibleUnit::Ppm, CombustibleUnit::Vol};
        // Buttons 0 to 2 stand for LEL, ppm and vol%; any other unit selects no button.
        for (int k = 0; k < 3; ++k)
            if (units[k] == m_page.GraphCatUnit)
                selectUnit(m_window.dataView().optHCGroup, k);
        // The IR group has two buttons: vol% selects button 1, any other unit button 0.
        selectUnit(m_window.dataView().optIrGroup,
                   m_page.GraphIrUnit == CombustibleUnit::Vol ? 1 : 0);
        m_page.UnitClickGuard = false;
        return;
    }
    // The default build gets both keep flags through the options; the unit buttons are not
    // reselected here.
    GraphViewOptions options;
    options.keepCatUnit = keepCat;
    options.keepIrUnit = keepIr;
    m_controls.showGraph(record(), options);
}
