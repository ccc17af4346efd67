/*
 * Joins a DataViewPanel to a DataViewPage and acts as the page's Host. Each click goes through
 * run: the widgets are read into both m_page.controls and m_applied, the handler changes
 * m_page.controls, and flush applies the changes back to the widgets and records them as applied.
 * Handlers are connected only to clicked, idClicked and activated, which Qt emits for user actions
 * and not for values set in code, so applying state never starts another handler. Host calls that
 * let other code change the widgets (the layout pass, a graph build) flush first and reread
 * afterwards, so the page's state and the widgets stay in step.
 */
#include "DataViewPanelControls.h"

#include "AppSettings.h"
#include "DataViewApplier.h"
#include "DataViewPanel.h"
#include "DataViewPanelState.h"
#include "Dialogs.h"
#include "Grid.h"
#include "PrintJobRunner.h"
#include "ProgressWindow.h"
#include "VyxGraphWidget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <utility>

// By default a window does nothing once the page's changes are on the controls.
void DataViewPanelControls::Window::applied(const DataViewPage::Controls &)
{
}

DataViewPanelControls::DataViewPanelControls(const DataViewPanel &panel, QGroupBox &frame, Window &window,
                                             DataViewBuilders &builders, Dialogs &dialogs, ProgressWindow &progress,
                                             PrintJobRunner &printer, QString databasePath)
    : m_panel(panel)
    , m_frame(frame)
    , m_window(window)
    , m_dialogs(dialogs)
    , m_progress(progress)
    , m_printer(printer)
    , m_page(builders, *this, dialogs, progress, panel.vyxGraph->graph(), std::move(databasePath))
{
    // The page's state and the last applied snapshot start out equal, so the first flush has
    // nothing stale to apply.
    m_page.controls = m_applied = read();
    connectControls();
}

DataViewPanelControls::~DataViewPanelControls() = default;

void DataViewPanelControls::run(const std::function<void()> &handler)
{
    // The widgets are read again before every handler, because the user's click has already
    // changed one of them.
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

void DataViewPanelControls::flush()
{
    DataViewPanelState::apply(m_panel, m_frame, m_applied, m_page.controls);
    m_window.applied(m_page.controls);
    // From now on the state just applied is the base for the next flush.
    m_applied = m_page.controls;
}

void DataViewPanelControls::reread()
{
    m_page.controls = m_applied = read();
}

DataViewPage::Controls DataViewPanelControls::read() const
{
    return DataViewPanelState::read(m_panel, m_frame);
}

// Every control the panel has: the trend search window's lacks Condensed and To clipboard, and
// its Event Only is never enabled.
void DataViewPanelControls::connectControls()
{
    auto onClick = [this](QAbstractButton *b, std::function<void()> handler) {
        // Members the trend search variant lacks are null, and those get no connection.
        if (b != nullptr)
            connect(b, &QAbstractButton::clicked, this, [this, handler] { run(handler); });
    };
    auto onOption = [this](QButtonGroup *group, std::function<void(int)> handler) {
        // The inner lambda captures id by reference; this works because run calls it before
        // returning.
        connect(group, &QButtonGroup::idClicked, this, [this, handler](int id) { run([&] { handler(id); }); });
    };
    onOption(m_panel.optBrowseGroup, [this](int) { m_page.optBrowse_Click(); });
    onOption(m_panel.optHCGroup, [this](int k) { m_page.optHC_Click(k); });
    onOption(m_panel.optIrGroup, [this](int k) { m_page.optIr_Click(k); });
    onOption(m_panel.optHCGridGroup, [this](int k) { m_page.optHCGrid_Click(k); });
    for (int k = 0; k < 8; ++k)
        onClick(m_panel.chkBrowse[size_t(k)], [this, k] { m_page.chkBrowse_Click(k); });
    onClick(m_panel.chkEvent, [this] { m_page.chkEvent_Click(); });
    onClick(m_panel.chkOutline, [this] { m_page.chkOutline_Click(); });
    for (int k = 0; k < 5; ++k)
        onClick(m_panel.cmdBrowse[size_t(k)], [this, k] { m_page.cmdBrowse_Click(k); });
    QComboBox *zoom = m_panel.cmbBrowse;
    connect(zoom, &QComboBox::activated, this, [this, zoom](int index) {
        // The page receives the text of the chosen entry, not its index.
        const QString text = zoom->itemText(index);
        run([&] { m_page.cmbBrowse_Click(text); });
    });
}

void DataViewPanelControls::showGraph(const DataViewRecord &record, GraphViewOptions options)
{
    // The build reads the widgets, so the page's pending changes go onto them first.
    flush();
    DataViewApplier::readBoxes(m_panel, options);
    // Until a graph build has chosen the units, %LEL is passed for both the combustible and the
    // infrared unit.
    options.catUnit = m_page.GraphCatUnit.value_or(modGasCommon::CombustibleUnit::Lel);
    options.irUnit = m_page.GraphIrUnit.value_or(modGasCommon::CombustibleUnit::Lel);
    for (size_t g = 0; g < options.colours.size(); ++g)
        options.colours[g] = static_cast<OleColor>(modMain::GraphGasColors[g]);
    const GraphViewState state = DataViewApplier::showGraph(m_panel, record, options, m_page.UnitClickGuard);
    m_page.GraphCatUnit = state.catUnit;
    m_page.GraphIrUnit = state.irUnit;
    // The build can set the boxes and unit options itself, so the page takes them back from the
    // widgets.
    reread();
}

bool DataViewPanelControls::instrumentGasEnabled(int channel) const
{
    return m_window.instrumentGasEnabled(channel);
}

// The layout pass reads the controls: the page's changes go to them first, and what the pass
// changed comes back.
void DataViewPanelControls::layOut()
{
    flush();
    m_window.layOut();
    reread();
}

void DataViewPanelControls::returnToData()
{
    flush();
    m_window.returnToData();
}

void DataViewPanelControls::refreshGraph()
{
    m_panel.vyxGraph->Refresh();
}

void DataViewPanelControls::focusGraph()
{
    m_panel.vyxGraph->setFocus();
}

void DataViewPanelControls::setCursorVisible(bool visible)
{
    m_panel.vyxGraph->setCursorVisible(visible);
}

void DataViewPanelControls::setZoom(int16_t zoom)
{
    m_panel.vyxGraph->setZoom(zoom);
}

QImage DataViewPanelControls::graphPicture() const
{
    return m_panel.vyxGraph->Picture();
}

void DataViewPanelControls::print(const PrintJob &job)
{
    m_printer.print(job);
}

// The export writes without processing events: the progress window is painted now.
void DataViewPanelControls::paintProgress()
{
    // The export does not process events, so the progress window is repainted right away. If the
    // progress object is not a QWidget, nothing is painted.
    if (auto *shown = dynamic_cast<QWidget *>(&m_progress))
        shown->repaint();
}

const GridModel *DataViewPanelControls::tableGrid() const
{
    return &m_panel.vfgBrowse->model();
}
