#include "DataViewControls.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "DataViewApplier.h"
#include "DataViewPanelState.h"
#include "Dialogs.h"
#include "Grid.h"
#include "LogDataType.h"
#include "PrintDriver.h"
#include "ProgressWindow.h"
#include "StoredLogQuery.h"
#include "VyxGraphWidget.h"
#include "clsAlarm.h"
#include "clsAlarmEvent.h"
#include "clsHistory.h"
#include "clsInstrument.h"
#include "clsInterval.h"
#include "clsPowerEvent.h"
#include "clsTroubleEvent.h"
#include "frmMain.h"
#include "frmPrint.h"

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
    if (QAbstractButton *b = group->button(index))
        b->setChecked(true);
}

} // namespace

DataViewControls::DataViewControls(frmMain &window, Dialogs &dialogs, const StoredLogQuery &logs,
                                   ProgressWindow &progress)
    : m_window(window), m_dialogs(dialogs), m_progress(progress),
      m_page(*this, dialogs, progress, window.graph()->graph(), logs.path())
{
    DataViewPage::Window &w = m_page.window;
    w.instrumentGasEnabled = [this](int channel) {
        return m_window.currentInstrument().GasEnabled(channel) != 0;
    };
    // The layout pass reads the controls: the page's changes go to them first, and what the
    // pass changed comes back.
    w.layOut = [this] {
        flush();
        m_window.Form_Resize();
        m_page.controls = m_applied = read();
    };
    w.returnToData = [this] {
        flush();
        m_window.cmdInst_Click(2);
    };
    w.refreshGraph = [this] { m_window.graph()->Refresh(); };
    w.focusGraph = [this] { m_window.graph()->setFocus(); };
    w.setCursorVisible = [this](bool visible) { m_window.graph()->setCursorVisible(visible); };
    w.setZoom = [this](int16_t zoom) { m_window.graph()->setZoom(zoom); };
    w.graphPicture = [this] { return m_window.graph()->Picture(); };
    w.print = [this](const PrintJob &job) {
        PrintDriver driver(m_dialogs);
        if (preparePrint)
            preparePrint(driver);
        frmPrint engine(job);
        driver.GoPrinter(engine);
    };
    // The export writes without processing events: the progress window is painted now.
    w.paintProgress = [this] {
        if (auto *shown = dynamic_cast<QWidget *>(&m_progress))
            shown->repaint();
    };
    w.tableGrid = &m_window.dataView().vfgBrowse->model();
    m_page.exportFolder = DataFolder::path();
    m_page.CondensedTable = &m_window.CondensedView;
    m_page.controls = m_applied = read();

    m_window.showDataView = [this] { ShowDataView(); };
    m_window.hooks.dataViewDefaults = [this] { m_page.LastExportFile.clear(); };
    if (!m_window.selectedLogKind) {
        m_window.selectedLogKind = [this] { return int(m_page.shown.kind); };
        m_installedKind = true;
    }
    connectControls();
}

DataViewControls::~DataViewControls()
{
    m_window.showDataView = nullptr;
    m_window.hooks.dataViewDefaults = nullptr;
    if (m_installedKind)
        m_window.selectedLogKind = nullptr;
}

void DataViewControls::ShowDataView()
{
    run([this] { m_page.ShowDataView(m_window.selectedLog); });
}

void DataViewControls::run(const std::function<void()> &handler)
{
    m_page.controls = m_applied = read();
    try {
        handler();
    } catch (const std::exception &e) {
        // A table or graph that cannot be built (its database failed) stays as far as it got.
        m_dialogs.setBusy(false);
        m_dialogs.message(QString::fromLocal8Bit(e.what()), Dialogs::Buttons::Ok, Dialogs::Icon::Exclamation,
                          QString());
    }
    flush();
}

void DataViewControls::flush()
{
    apply(m_applied);
    m_applied = m_page.controls;
}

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
    if (showTable) {
        showTable();
        return;
    }
    // The builder reads the page's controls: the page's changes go to them first, and what
    // the build changed comes back.
    flush();
    TableViewOptions options;
    options.tableChosen = m_page.controls.viewChecked[0];
    options.tableCatUnit = m_page.TableCatUnit;
    options.eventOnly = m_page.controls.eventOnlyChecked;
    options.condensed = *m_page.CondensedTable;
    options.databasePath = m_page.databasePath();
    DataViewApplier::showTable(m_window.dataView(), record(), options);
    m_page.controls = m_applied = read();
}

void DataViewControls::ShowGraph(bool keepCat, bool keepIr)
{
    if (showGraph) {
        showGraph(keepCat, keepIr);
        // The unit buttons of the units the graph now shows, selected without a handler's work.
        m_page.UnitClickGuard = true;
        const int16_t units[] = {DataViewPage::UnitLel, DataViewPage::UnitPpm, DataViewPage::UnitVol};
        for (int k = 0; k < 3; ++k)
            if (units[k] == m_page.GraphCatUnit)
                selectUnit(m_window.dataView().optHCGroup, k);
        selectUnit(m_window.dataView().optIrGroup,
                   m_page.GraphIrUnit == DataViewPage::UnitVol ? 1 : 0);
        m_page.UnitClickGuard = false;
        return;
    }
    flush();
    GraphViewOptions options;
    DataViewApplier::readBoxes(m_window.dataView(), options);
    options.keepCatUnit = keepCat;
    options.keepIrUnit = keepIr;
    options.catUnit = m_page.GraphCatUnit;
    options.irUnit = m_page.GraphIrUnit;
    for (size_t g = 0; g < options.colours.size(); ++g)
        options.colours[g] = static_cast<OleColor>(modMain::GraphGasColors[g]);
    const GraphViewState state =
        DataViewApplier::showGraph(m_window.dataView(), record(), options, m_page.UnitClickGuard);
    m_page.GraphCatUnit = state.catUnit;
    m_page.GraphIrUnit = state.irUnit;
    m_page.controls = m_applied = read();
}

void DataViewControls::connectControls()
{
    const DataViewPanel &panel = m_window.dataView();
    auto onClick = [this](QAbstractButton *b, std::function<void()> handler) {
        connect(b, &QAbstractButton::clicked, this, [this, handler] { run(handler); });
    };
    auto onOption = [this](QButtonGroup *group, std::function<void(int)> handler) {
        connect(group, &QButtonGroup::idClicked, this,
                [this, handler](int id) { run([&] { handler(id); }); });
    };
    onOption(panel.optBrowseGroup, [this](int) { m_page.optBrowse_Click(); });
    onOption(panel.optHCGroup, [this](int k) { m_page.optHC_Click(k); });
    onOption(panel.optIrGroup, [this](int k) { m_page.optIr_Click(k); });
    onOption(panel.optHCGridGroup, [this](int k) { m_page.optHCGrid_Click(k); });
    for (int k = 0; k < 8; ++k)
        onClick(panel.chkBrowse[size_t(k)], [this, k] { m_page.chkBrowse_Click(k); });
    onClick(panel.chkEvent, [this] { m_page.chkEvent_Click(); });
    onClick(panel.chkOutline, [this] { m_page.chkOutline_Click(); });
    for (int k = 0; k < 5; ++k)
        onClick(panel.cmdBrowse[size_t(k)], [this, k] { m_page.cmdBrowse_Click(k); });
    QComboBox *zoom = panel.cmbBrowse;
    connect(zoom, &QComboBox::activated, this, [this, zoom](int index) {
        const QString text = zoom->itemText(index);
        run([&] { m_page.cmbBrowse_Click(text); });
    });
}

DataViewPage::Controls DataViewControls::read() const
{
    return DataViewPanelState::read(m_window.dataView(), *m_window.pageFrame(3));
}

void DataViewControls::apply(const DataViewPage::Controls &before)
{
    DataViewPanelState::apply(m_window.dataView(), *m_window.pageFrame(3), before, m_page.controls);
}
