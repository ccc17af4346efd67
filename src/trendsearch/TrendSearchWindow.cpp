/*
 * Shows one alarm trend in the trend search window. The constructors pick a frmIntermittence,
 * either owned here or lent by the caller, hand its panel to a DataViewPanelControls, and keep a
 * reference to the page that controller holds. open() calls load(), which copies the Data View
 * options, resets both units to LEL and reads the trend through run() while the frame is hidden,
 * then runs the browse handler before the dialog is shown modally. The private overrides are the
 * callbacks the controls call back into to build the table or graph, lay the window out, close it
 * and set its icon.
 */
#include "TrendSearchWindow.h"

#include "CatAlarmPopup.h"
#include "DataFolder.h"
#include "DataViewApplier.h"
#include "Grid.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "StoredLogQuery.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "clsAlarm.h"
#include "frmIntermittence.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

// Makes its own window, parented to the main window, and keeps it in m_ownForm for the life of
// this object.
TrendSearchWindow::TrendSearchWindow(QWidget &window, const DataViewPanel &pictures, Dialogs &dialogs,
                                     const StoredLogQuery &logs, ProgressWindow &progress)
    : TrendSearchWindow(window, pictures, dialogs, logs, progress, std::make_unique<frmIntermittence>(&window))
{
}

// Passes an empty owner and the caller's form, so m_form points at a window this object never
// deletes.
TrendSearchWindow::TrendSearchWindow(QWidget &window, const DataViewPanel &pictures, Dialogs &dialogs,
                                     const StoredLogQuery &logs, ProgressWindow &progress, frmIntermittence &form)
    : TrendSearchWindow(window, pictures, dialogs, logs, progress, std::unique_ptr<frmIntermittence>(), &form)
{
}

// The initialisers follow the members' declared order, and that order is relied on: m_ownForm is
// set before m_form so that m_form can fall back to m_ownForm.get(), m_controls needs m_form and
// m_printer, and m_page is a reference into m_controls.
TrendSearchWindow::TrendSearchWindow(QWidget &window, const DataViewPanel &pictures, Dialogs &dialogs,
                                     const StoredLogQuery &logs, ProgressWindow &progress,
                                     std::unique_ptr<frmIntermittence> own, frmIntermittence *form)
    : m_window(window)
    , m_pictures(pictures)
    , m_dialogs(dialogs)
    , m_logs(logs)
    , m_ownForm(std::move(own))
    , m_form(form != nullptr ? form : m_ownForm.get())
    , m_printer(dialogs)
    , m_controls(m_form->dataView(), *m_form->frame(), *this, *this, dialogs, progress, m_printer, logs.path())
    , m_page(m_controls.page())
{
    m_page.alarmLayout = DataSampleText::AlarmLayout::TrendSearch;
    m_page.exportProgress = false;
    // The trend on display, by its key: names of alarm trends repeat.
    m_form->dataView().vfgSummary->model().rightPress = [this](int, int) {
        // The sequence number is read from m_page.shown when the right button is pressed, so the
        // popup always names the trend on display, not the one shown at construction.
        CatAlarmPopup::ShowCatAlarm(m_dialogs, m_logs, LogDataType::AlarmTrend, m_page.shown.seqNo);
    };
}

TrendSearchWindow::~TrendSearchWindow() = default;

void TrendSearchWindow::open(const TrendSearchTarget &target, const DataViewPage::Controls &pageOptions)
{
    // A trend that fails to load leaves the dialog unshown and returns at once.
    if (!load(target, pageOptions))
        return;
    // The zero timer fires only once exec() has started its event loop, so the hook meets a
    // running modal window; it is tied to m_form, so it is dropped if the form goes first.
    if (shown)
        QTimer::singleShot(0, m_form, [this] { shown(*m_form); });
    m_form->exec();
}

bool TrendSearchWindow::load(const TrendSearchTarget &target, const DataViewPage::Controls &pageOptions)
{
    frmIntermittence &f = *m_form;
    m_page.exportFolder = DataFolder::path();
    f.SetLanguageText();
    // Sized to the main window's inner size and centred on the screen that window stands on.
    f.placeOver(TwipsApplier::clientSize(&m_window), frmIntermittence::screenTwips(m_window));
    copyDataView(pageOptions);
    // The units start on %LEL: the graph's infrared unit and the table's combustible unit.
    m_page.UnitClickGuard = true;
    m_page.GraphIrUnit = modGasCommon::CombustibleUnit::Lel;
    f.dataView().optIr[0]->setChecked(true);
    m_page.UnitClickGuard = false;
    m_page.TableCatUnit = modGasCommon::CombustibleUnit::Lel;
    f.dataView().optHCGrid[0]->setChecked(true);

    // The frame stays hidden while the trend is read; on failure the method returns before it is
    // shown again.
    f.frame()->hide();
    // Through run(), the page's controls are read before ShowDataView and applied after it.
    run([&] { m_page.ShowDataView({LogDataType::AlarmTrend, target.SeqNo}); });
    // A trend that cannot be read was told by the page; the window does not open on nothing.
    if (m_page.shown.isNone())
        return false;
    f.frame()->show();
    // A second handler run, once the frame shows again, acts on the Table or Graph choice that
    // copyDataView ticked.
    run([this] { m_page.optBrowse_Click(); });
    return true;
}

void TrendSearchWindow::copyDataView(const DataViewPage::Controls &pageOptions)
{
    const DataViewPanel &panel = m_form->dataView();
    panel.vfgSummary->setHidden(!pageOptions.summaryVisible);
    // Index 1 is the Graph choice: when it is true, optBrowse[1] is ticked, the table grid is
    // hidden and the graph, zoom label and zoom combo are shown; when it is false, the reverse.
    const bool graph = pageOptions.viewChecked[1];
    panel.optBrowse[graph ? 1 : 0]->setChecked(true);
    panel.vfgBrowse->setHidden(graph);
    for (QWidget *w : std::initializer_list<QWidget *>{panel.vyxGraph, panel.lblZoom, panel.cmbBrowse})
        w->setHidden(!graph);
    // Exactly eight boxes are copied by index, so boxChecked and chkBrowse must each hold at least
    // eight entries.
    for (size_t k = 0; k < 8; ++k)
        panel.chkBrowse[k]->setChecked(pageOptions.boxChecked[k]);
}

void TrendSearchWindow::run(const std::function<void()> &handler)
{
    m_controls.run(handler);
}

// Every opening starts with the gas boxes unticked; the graph build ticks them.
bool TrendSearchWindow::instrumentGasEnabled(int) const
{
    return false;
}

void TrendSearchWindow::layOut()
{
    // The layout pass comes before the icon, since the icon depends on the view the pass leaves.
    m_form->Form_Resize();
    setIcon();
}

void TrendSearchWindow::returnToData()
{
    // Closing ends the exec() started in open().
    m_form->close();
}

void TrendSearchWindow::setIcon()
{
    // In the Table view the window shows the data view's picture of the trend's sampling.
    if (!m_page.controls.viewChecked[0] || !m_page.hasAlarm())
        return;
    // A sampling value of 2 selects the interval picture; any other value selects the alarm
    // picture.
    const bool interval = m_page.LoadedAlarm().GasBaseInfo(LogHeadSource::IndexSampling).toInt() == 2;
    const QLabel *picture = interval ? m_pictures.IntervalG : m_pictures.AlarmG;
    m_form->setWindowIcon(QIcon(picture->pixmap()));
}

void TrendSearchWindow::ShowTable()
{
    if (!m_page.hasAlarm())
        return;
    // The record points at the page's loaded alarm, so it is valid only while that alarm stays
    // loaded; only the table's combustible unit is passed on.
    DataViewRecord record;
    record.kind = LogDataType::AlarmTrend;
    record.seqNo = m_page.shown.seqNo;
    record.alarm = &m_page.LoadedAlarm();
    TableViewOptions options;
    options.tableCatUnit = m_page.TableCatUnit;
    DataViewApplier::showTable(m_form->dataView(), record, options);
}

void TrendSearchWindow::ShowGraph(bool keepCat, bool keepIr)
{
    if (!m_page.hasAlarm())
        return;
    DataViewRecord record;
    record.kind = LogDataType::AlarmTrend;
    record.seqNo = m_page.shown.seqNo;
    record.alarm = &m_page.LoadedAlarm();
    GraphViewOptions options;
    options.keepCatUnit = keepCat;
    options.keepIrUnit = keepIr;
    // Series full scales stay as stored rather than converted to the shown unit, and Event and
    // Cursor are made visible at every build.
    options.fullScaleInShownUnit = false;
    options.showEventAndCursor = true;
    m_controls.showGraph(record, options);
}

// The view shows its own control: the table or the graph.
void TrendSearchWindow::applied(const DataViewPage::Controls &controls)
{
    const DataViewPanel &panel = m_form->dataView();
    // Only the table grid and the graph are switched here; the zoom label and combo keep whatever
    // copyDataView set.
    panel.vfgBrowse->setHidden(!controls.viewChecked[0]);
    panel.vyxGraph->setHidden(controls.viewChecked[0]);
}
