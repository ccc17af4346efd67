/*
 * Binds the Data View page (DataViewPage) to the main window's widgets through a Controls
 * snapshot. Every handler goes through run, which reads the widgets into the page's controls,
 * calls the page, then flushes. Flush writes to the widgets only the fields that differ from the
 * last applied snapshot, then takes the page's values as the new snapshot. The page reaches the
 * window through the Window callbacks set in the constructor. The window reaches the page through
 * showDataView, dataViewDefaults and possibly selectedLogKind, all cleared in the destructor.
 * Table and graph builds use the plugged-in callbacks when set, otherwise DataViewApplier
 * directly.
 */
#include "DataViewControls.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "DataViewApplier.h"
#include "Dialogs.h"
#include "Grid.h"
#include "LogDataType.h"
#include "PrintDriver.h"
#include "ProgressWindow.h"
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
#include <QComboBox>
#include <QGroupBox>

namespace {

// Names a member of a control array: item("chkBrowse", 3) gives "chkBrowse_3".
QString item(const char *array, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index);
}

// Checks one option of an exclusive group by code, or none of them.
void checkOptions(QButtonGroup *group, const std::array<bool, 2> &checked)
{
    if (!group)
        return;
    // An exclusive group does not let its checked button be unchecked by setChecked(false).
    // Dropping exclusivity lets both options end unchecked when both values are false.
    group->setExclusive(false);
    for (int k = 0; k < 2; ++k)
        if (QAbstractButton *b = group->button(k))
            b->setChecked(checked[size_t(k)]);
    group->setExclusive(true);
}

// Checks the button with id `index`; a missing group or id leaves the group unchanged.
void selectUnit(QButtonGroup *group, int index)
{
    if (!group)
        return;
    if (QAbstractButton *b = group->button(index))
        b->setChecked(true);
}

} // namespace

// m_page is declared after the three references, so they are already bound when it is constructed
// from them.
DataViewControls::DataViewControls(frmMain &window, Dialogs &dialogs, ProgressWindow &progress)
    : m_window(window), m_dialogs(dialogs), m_progress(progress),
      m_page(*this, dialogs, progress, window.graph()->graph())
{
    DataViewPage::Window &w = m_page.window;
    // Read from the window's current instrument at each call, so a change of instrument is seen
    // without rebuilding the page.
    w.instrumentGasEnabled = [this](int channel) {
        return m_window.currentInstrument().GasEnabled(channel) != 0;
    };
    // The layout pass reads the controls: the page's changes go to them first, and what the
    // pass changed comes back.
    w.layOut = [this] {
        flush();
        m_window.Form_Resize();
        // m_applied is reset as well, so the next flush compares against what the layout left
        // instead of undoing it.
        m_page.controls = m_applied = read();
    };
    w.returnToData = [this] {
        // Pending page changes reach the widgets before the window's cmdInst_Click(2) runs and
        // reads them.
        flush();
        m_window.cmdInst_Click(2);
    };
    w.refreshGraph = [this] { m_window.graph()->Refresh(); };
    w.focusGraph = [this] { m_window.graph()->setFocus(); };
    w.setCursorVisible = [this](bool visible) { m_window.graph()->setCursorVisible(visible); };
    w.setZoom = [this](int16_t zoom) { m_window.graph()->setZoom(zoom); };
    w.graphPicture = [this] { return m_window.graph()->Picture(); };
    w.print = [this](const PrintJob &job) {
        // A new driver for each print; preparePrint, when set, sees it before the engine is built
        // and sent to it.
        PrintDriver driver(m_dialogs);
        if (preparePrint)
            preparePrint(driver);
        frmPrint engine(job);
        driver.GoPrinter(engine);
    };
    // The export writes without processing events: the progress window is painted now.
    w.paintProgress = [this] {
        // Painting needs the progress object to be a QWidget; otherwise nothing is repainted.
        if (auto *shown = dynamic_cast<QWidget *>(&m_progress))
            shown->repaint();
    };
    // Without a vfgBrowse grid, tableGrid is left as the page's Window holds it.
    if (Grid *grid = m_window.grid(QStringLiteral("vfgBrowse")))
        w.tableGrid = &grid->model();
    m_page.exportFolder = DataFolder::path();
    m_page.CondensedTable = &m_window.CondensedView;
    // The first snapshot: page and m_applied start equal to the widgets, so the first flush writes
    // only what the page changes after this.
    m_page.controls = m_applied = read();

    m_window.showDataView = [this] { ShowDataView(); };
    m_window.hooks.dataViewDefaults = [this] { m_page.LastExportFile.clear(); };
    // Installed only when no one else has, and m_installedKind records that, so the destructor
    // clears only its own hook.
    if (!m_window.selectedLogKind) {
        m_window.selectedLogKind = [this] { return int(m_page.shown.kind); };
        m_installedKind = true;
    }
    connectControls();
}

DataViewControls::~DataViewControls()
{
    // These hooks capture this, so they are cleared before the object is destroyed.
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
    // Reading first lets the handler see the widgets as the user left them.
    m_page.controls = m_applied = read();
    try {
        // Only std::exception is caught; flush still runs afterwards, so a partly built state
        // reaches the widgets. Other exception types skip the flush.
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
    // apply writes only the fields where the page's controls differ from m_applied, what the
    // widgets last showed. A second flush right after the first writes nothing.
    apply(m_applied);
    m_applied = m_page.controls;
}

// Interval and bar hole trends share the loaded interval, and the three event logs each fill
// eventHead. Other kinds carry only kind and seqNo.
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
    // A plugged-in builder replaces the default path. Its changes stay in the page's controls
    // until the caller's run flushes them.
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
    // The outcome's hideSummary is not read here; the read below picks up the summary grid's
    // visibility as the applier left it.
    DataViewApplier::showTable(m_window, record(), options);
    m_page.controls = m_applied = read();
}

void DataViewControls::ShowGraph(bool keepCat, bool keepIr)
{
    if (showGraph) {
        showGraph(keepCat, keepIr);
        // The unit buttons of the units the graph now shows, selected without a handler's work.
        m_page.UnitClickGuard = true;
        // optHC button id k stands for units[k] (LEL 0, PPM 1, Vol 2); a unit outside these three
        // selects no button.
        const int16_t units[] = {DataViewPage::UnitLel, DataViewPage::UnitPpm, DataViewPage::UnitVol};
        for (int k = 0; k < 3; ++k)
            if (units[k] == m_page.GraphCatUnit)
                selectUnit(m_window.optionGroup(QStringLiteral("optHC")), k);
        // optIr has two options: id 1 when the unit is Vol, id 0 for any other unit.
        selectUnit(m_window.optionGroup(QStringLiteral("optIr")),
                   m_page.GraphIrUnit == DataViewPage::UnitVol ? 1 : 0);
        m_page.UnitClickGuard = false;
        return;
    }
    flush();
    GraphViewOptions options;
    // On this path the boxes are read from the widgets, after the flush, so they hold the page's
    // latest ticks.
    DataViewApplier::readBoxes(m_window, options);
    options.keepCatUnit = keepCat;
    options.keepIrUnit = keepIr;
    options.catUnit = m_page.GraphCatUnit;
    options.irUnit = m_page.GraphIrUnit;
    // Every colour slot the options hold is filled from GraphGasColors, by the same index.
    for (size_t g = 0; g < options.colours.size(); ++g)
        options.colours[g] = static_cast<OleColor>(modMain::GraphGasColors[g]);
    const GraphViewState state = DataViewApplier::showGraph(m_window, record(), options, m_page.UnitClickGuard);
    m_page.GraphCatUnit = state.catUnit;
    m_page.GraphIrUnit = state.irUnit;
    m_page.controls = m_applied = read();
}

void DataViewControls::connectControls()
{
    // Controls that are not found get no connection. Found ones run their handler through run,
    // which does the read, handle and flush cycle.
    auto onClick = [this](const QString &name, std::function<void()> handler) {
        if (auto *b = m_window.control<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, [this, handler] { run(handler); });
    };
    auto onOption = [this](const char *array, std::function<void(int)> handler) {
        if (QButtonGroup *group = m_window.optionGroup(QLatin1String(array)))
            connect(group, &QButtonGroup::idClicked, this, [this, handler](int id) { run([&] { handler(id); }); });
    };
    onOption("optBrowse", [this](int) { m_page.optBrowse_Click(); });
    onOption("optHC", [this](int k) { m_page.optHC_Click(k); });
    onOption("optIr", [this](int k) { m_page.optIr_Click(k); });
    onOption("optHCGrid", [this](int k) { m_page.optHCGrid_Click(k); });
    for (int k = 0; k < 8; ++k)
        onClick(item("chkBrowse", k), [this, k] { m_page.chkBrowse_Click(k); });
    onClick(QStringLiteral("chkEvent"), [this] { m_page.chkEvent_Click(); });
    onClick(QStringLiteral("chkOutline"), [this] { m_page.chkOutline_Click(); });
    for (int k = 0; k < 5; ++k)
        onClick(item("cmdBrowse", k), [this, k] { m_page.cmdBrowse_Click(k); });
    if (auto *zoom = m_window.control<QComboBox>(QStringLiteral("cmbBrowse")))
        connect(zoom, &QComboBox::activated, this, [this, zoom](int index) {
            // The item's text is taken before run, so the page receives the chosen text rather
            // than an index.
            const QString text = zoom->itemText(index);
            run([&] { m_page.cmbBrowse_Click(text); });
        });
}

DataViewPage::Controls DataViewControls::read() const
{
    DataViewPage::Controls c;
    // Missing widgets read as unchecked, disabled and hidden.
    auto checked = [this](const QString &name) {
        const auto *b = m_window.control<QAbstractButton>(name);
        return b && b->isChecked();
    };
    auto enabled = [this](const QString &name) {
        const QWidget *w = m_window.control(name);
        return w && w->isEnabled();
    };
    // isHidden checks only the widget's own flag, so a box hidden just because its parent is
    // hidden still reads as shown.
    auto shown = [this](const QString &name) {
        const QWidget *w = m_window.control(name);
        return w && !w->isHidden();
    };
    // Page frame 3's title becomes the caption; without the frame the caption stays at its
    // default.
    if (const QGroupBox *frame = m_window.pageFrame(3))
        c.caption = frame->title();
    for (int k = 0; k < 2; ++k) {
        c.viewChecked[size_t(k)] = checked(item("optBrowse", k));
        c.viewEnabled[size_t(k)] = enabled(item("optBrowse", k));
    }
    for (int k = 0; k < 4; ++k)
        c.commandEnabled[size_t(k)] = enabled(item("cmdBrowse", k));
    c.eventOnlyChecked = checked(QStringLiteral("chkEvent"));
    c.eventOnlyEnabled = enabled(QStringLiteral("chkEvent"));
    c.condensedChecked = checked(QStringLiteral("chkOutline"));
    c.condensedEnabled = enabled(QStringLiteral("chkOutline"));
    for (int k = 0; k < 8; ++k) {
        c.boxChecked[size_t(k)] = checked(item("chkBrowse", k));
        c.boxVisible[size_t(k)] = shown(item("chkBrowse", k));
    }
    c.summaryVisible = shown(QStringLiteral("vfgSummary"));
    return c;
}

void DataViewControls::apply(const DataViewPage::Controls &before)
{
    // `before` is the snapshot the widgets were last set from; each field below is written only
    // when the page's value differs from it.
    const DataViewPage::Controls &c = m_page.controls;
    auto setChecked = [this](const QString &name, bool on) {
        if (auto *b = m_window.control<QAbstractButton>(name))
            b->setChecked(on);
    };
    auto setEnabled = [this](const QString &name, bool on) {
        if (QWidget *w = m_window.control(name))
            w->setEnabled(on);
    };
    auto setShown = [this](const QString &name, bool on) {
        if (QWidget *w = m_window.control(name))
            w->setHidden(!on);
    };
    // Only what the page changed: the layout pass owns the visibility of the rest.
    if (c.caption != before.caption)
        if (QGroupBox *frame = m_window.pageFrame(3))
            frame->setTitle(c.caption);
    // Both options are written together through checkOptions, so one can be cleared without the
    // other being checked.
    if (c.viewChecked != before.viewChecked)
        checkOptions(m_window.optionGroup(QStringLiteral("optBrowse")), c.viewChecked);
    for (int k = 0; k < 2; ++k)
        if (c.viewEnabled[size_t(k)] != before.viewEnabled[size_t(k)])
            setEnabled(item("optBrowse", k), c.viewEnabled[size_t(k)]);
    for (int k = 0; k < 4; ++k)
        if (c.commandEnabled[size_t(k)] != before.commandEnabled[size_t(k)])
            setEnabled(item("cmdBrowse", k), c.commandEnabled[size_t(k)]);
    if (c.eventOnlyChecked != before.eventOnlyChecked)
        setChecked(QStringLiteral("chkEvent"), c.eventOnlyChecked);
    if (c.eventOnlyEnabled != before.eventOnlyEnabled)
        setEnabled(QStringLiteral("chkEvent"), c.eventOnlyEnabled);
    if (c.condensedChecked != before.condensedChecked)
        setChecked(QStringLiteral("chkOutline"), c.condensedChecked);
    if (c.condensedEnabled != before.condensedEnabled)
        setEnabled(QStringLiteral("chkOutline"), c.condensedEnabled);
    for (int k = 0; k < 8; ++k) {
        if (c.boxChecked[size_t(k)] != before.boxChecked[size_t(k)])
            setChecked(item("chkBrowse", k), c.boxChecked[size_t(k)]);
        if (c.boxVisible[size_t(k)] != before.boxVisible[size_t(k)])
            setShown(item("chkBrowse", k), c.boxVisible[size_t(k)]);
    }
    // Only the summary grid's visibility comes back from the page; the data grid is never shown or
    // hidden here.
    if (c.summaryVisible != before.summaryVisible)
        setShown(QStringLiteral("vfgSummary"), c.summaryVisible);
}
