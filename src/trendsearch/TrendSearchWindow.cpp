#include "TrendSearchWindow.h"

#include "AppSettings.h"
#include "CatAlarmPopup.h"
#include "DataFolder.h"
#include "DataViewApplier.h"
#include "Grid.h"
#include "LogDataType.h"
#include "PrintDriver.h"
#include "ProgramValues.h"
#include "StoredLogQuery.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "clsAlarm.h"
#include "frmIntermittence.h"
#include "frmMain.h"
#include "frmPrint.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace {

QString item(const char *array, int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(array)).arg(index);
}

// The command buttons of the window (index 1 of the page's commands has none here).
constexpr int Commands[] = {0, 2, 3, 4};

} // namespace

TrendSearchWindow::TrendSearchWindow(frmMain &window, Dialogs &dialogs, ProgressWindow &progress)
    : TrendSearchWindow(window, dialogs, progress, std::make_unique<frmIntermittence>(&window))
{
}

TrendSearchWindow::TrendSearchWindow(frmMain &window, Dialogs &dialogs, ProgressWindow &progress,
                                     frmIntermittence &form)
    : TrendSearchWindow(window, dialogs, progress, std::unique_ptr<frmIntermittence>(), &form)
{
}

TrendSearchWindow::TrendSearchWindow(frmMain &window, Dialogs &dialogs, ProgressWindow &progress,
                                     std::unique_ptr<frmIntermittence> own, frmIntermittence *form)
    : m_window(window)
    , m_dialogs(dialogs)
    , m_ownForm(std::move(own))
    , m_form(form != nullptr ? form : m_ownForm.get())
    , m_page(*this, dialogs, progress, m_form->graph()->graph())
{
    m_page.alarmLayout = DataSampleText::AlarmLayout::TrendSearch;
    m_page.exportProgress = false;
    DataViewPage::Window &w = m_page.window;
    // Every opening starts with the gas boxes unticked; the graph build ticks them.
    w.instrumentGasEnabled = [](int) { return false; };
    w.layOut = [this] {
        flush();
        m_form->Form_Resize();
        setIcon();
        m_page.controls = m_applied = read();
    };
    w.returnToData = [this] { m_form->close(); };
    w.refreshGraph = [this] { m_form->graph()->Refresh(); };
    w.focusGraph = [this] { m_form->graph()->setFocus(); };
    w.setCursorVisible = [this](bool visible) { m_form->graph()->setCursorVisible(visible); };
    w.setZoom = [this](int16_t zoom) { m_form->graph()->setZoom(zoom); };
    w.graphPicture = [this] { return m_form->graph()->Picture(); };
    w.print = [this](const PrintJob &job) {
        PrintDriver driver(m_dialogs);
        if (preparePrint)
            preparePrint(driver);
        frmPrint engine(job);
        driver.GoPrinter(engine);
    };
    w.tableGrid = &m_form->grid(QStringLiteral("vfgBrowse"))->model();
    connectControls();
}

TrendSearchWindow::~TrendSearchWindow() = default;

void TrendSearchWindow::open(const TrendSearchTarget &target)
{
    if (!load(target))
        return;
    if (shown)
        QTimer::singleShot(0, m_form, [this] { shown(*m_form); });
    m_form->exec();
}

bool TrendSearchWindow::load(const TrendSearchTarget &target)
{
    frmIntermittence &f = *m_form;
    m_page.exportFolder = DataFolder::path();
    f.SetLanguageText();
    f.placeOver(TwipsApplier::clientSize(&m_window), frmIntermittence::screenTwips(m_window));
    copyDataView();
    // The units start on %LEL: the graph's infrared unit and the table's combustible unit.
    m_page.UnitClickGuard = true;
    m_page.GraphIrUnit = DataViewPage::UnitLel;
    f.control<QAbstractButton>(QStringLiteral("optIr_0"))->setChecked(true);
    m_page.UnitClickGuard = false;
    m_page.TableCatUnit = DataViewPage::UnitLel;
    f.control<QAbstractButton>(QStringLiteral("optHCGrid_0"))->setChecked(true);

    f.control(QStringLiteral("fraMenu"))->hide();
    run([&] { m_page.ShowDataView({LogDataType::AlarmTrend, target.SeqNo}); });
    // A trend that cannot be read was told by the page; the window does not open on nothing.
    if (m_page.shown.isNone())
        return false;
    f.control(QStringLiteral("fraMenu"))->show();
    run([this] { m_page.optBrowse_Click(); });
    return true;
}

void TrendSearchWindow::copyDataView()
{
    frmIntermittence &f = *m_form;
    auto visible = [this](const QString &name) {
        const QWidget *c = m_window.control(name);
        return c != nullptr && !c->isHidden();
    };
    auto checked = [this](const QString &name) {
        const auto *b = m_window.control<QAbstractButton>(name);
        return b != nullptr && b->isChecked();
    };
    const QString summary = QStringLiteral("vfgSummary");
    f.control(summary)->setHidden(!visible(summary));
    const bool graph = checked(QStringLiteral("optBrowse_1"));
    f.control<QAbstractButton>(graph ? QStringLiteral("optBrowse_1") : QStringLiteral("optBrowse_0"))->setChecked(true);
    f.control(QStringLiteral("vfgBrowse"))->setHidden(graph);
    for (const char *name : {"vyxGraph", "lblTitle_1", "cmbBrowse"})
        f.control(QString::fromLatin1(name))->setHidden(!graph);
    for (int k = 0; k < 8; ++k)
        f.control<QAbstractButton>(item("chkBrowse", k))->setChecked(checked(item("chkBrowse", k)));
}

void TrendSearchWindow::run(const std::function<void()> &handler)
{
    m_page.controls = m_applied = read();
    handler();
    flush();
}

void TrendSearchWindow::flush()
{
    apply(m_applied);
    m_applied = m_page.controls;
}

void TrendSearchWindow::setIcon()
{
    // In the Table view the window shows the data view's picture of the trend's sampling.
    if (!m_page.controls.viewChecked[0] || !m_page.hasAlarm())
        return;
    const bool interval = m_page.LoadedAlarm().GasBaseInfo(8).toInt() == 2;
    if (const auto *picture = m_window.control<QLabel>(interval ? QStringLiteral("IntervalG") : QStringLiteral("AlarmG")))
        m_form->setWindowIcon(QIcon(picture->pixmap()));
}

void TrendSearchWindow::ShowTable()
{
    if (!m_page.hasAlarm())
        return;
    DataViewRecord record;
    record.kind = LogDataType::AlarmTrend;
    record.seqNo = m_page.shown.seqNo;
    record.alarm = &m_page.LoadedAlarm();
    TableViewOptions options;
    options.tableCatUnit = m_page.TableCatUnit;
    DataViewApplier::showTable([this](const QString &name) { return m_form->control(name); }, record, options);
}

void TrendSearchWindow::ShowGraph(bool keepCat, bool keepIr)
{
    if (!m_page.hasAlarm())
        return;
    DataViewRecord record;
    record.kind = LogDataType::AlarmTrend;
    record.seqNo = m_page.shown.seqNo;
    record.alarm = &m_page.LoadedAlarm();
    const DataViewApplier::ControlLookup lookup = [this](const QString &name) { return m_form->control(name); };
    GraphViewOptions options;
    flush();
    DataViewApplier::readBoxes(lookup, options);
    options.keepCatUnit = keepCat;
    options.keepIrUnit = keepIr;
    options.catUnit = m_page.GraphCatUnit != 0 ? m_page.GraphCatUnit : DataViewPage::UnitLel;
    options.irUnit = m_page.GraphIrUnit != 0 ? m_page.GraphIrUnit : DataViewPage::UnitLel;
    for (int g = 0; g < 6; ++g)
        options.colours[size_t(g)] = static_cast<OleColor>(modMain::GraphGasColors[size_t(g)]);
    options.fullScaleInShownUnit = false;
    options.tickEventAndCursor = true;
    const GraphViewState state = DataViewApplier::showGraph(lookup, record, options, m_page.UnitClickGuard);
    m_page.GraphCatUnit = state.catUnit;
    m_page.GraphIrUnit = state.irUnit;
    // What the build set on the boxes is the page's state from now on.
    m_page.controls = m_applied = read();
}

void TrendSearchWindow::connectControls()
{
    frmIntermittence &f = *m_form;
    auto onClick = [this, &f](const QString &name, std::function<void()> handler) {
        if (auto *b = f.control<QAbstractButton>(name))
            QObject::connect(b, &QAbstractButton::clicked, &f, [this, handler] { run(handler); });
    };
    auto onOption = [this, &f](const char *array, std::function<void(int)> handler) {
        if (QButtonGroup *group = f.optionGroup(QLatin1String(array)))
            QObject::connect(group, &QButtonGroup::idClicked, &f,
                             [this, handler](int id) { run([&] { handler(id); }); });
    };
    onOption("optBrowse", [this](int) { m_page.optBrowse_Click(); });
    onOption("optHC", [this](int k) { m_page.optHC_Click(k); });
    onOption("optIr", [this](int k) { m_page.optIr_Click(k); });
    onOption("optHCGrid", [this](int k) { m_page.optHCGrid_Click(k); });
    for (int k = 0; k < 8; ++k)
        onClick(item("chkBrowse", k), [this, k] { m_page.chkBrowse_Click(k); });
    for (const int k : Commands)
        onClick(item("cmdBrowse", k), [this, k] { m_page.cmdBrowse_Click(k); });
    if (auto *zoom = f.control<QComboBox>(QStringLiteral("cmbBrowse")))
        QObject::connect(zoom, &QComboBox::activated, &f, [this, zoom](int index) {
            const QString text = zoom->itemText(index);
            run([&] { m_page.cmbBrowse_Click(text); });
        });
    // The trend on display, by its key: names of alarm trends repeat.
    f.grid(QStringLiteral("vfgSummary"))->model().rightPress = [this](int, int) {
        CatAlarmPopup::ShowCatAlarm(m_dialogs, StoredLogQuery(), LogDataType::AlarmTrend, m_page.shown.seqNo);
    };
}

DataViewPage::Controls TrendSearchWindow::read() const
{
    const frmIntermittence &f = *m_form;
    DataViewPage::Controls c;
    auto checked = [&f](const QString &name) {
        const auto *b = f.control<QAbstractButton>(name);
        return b != nullptr && b->isChecked();
    };
    auto enabled = [&f](const QString &name) {
        const QWidget *w = f.control(name);
        return w != nullptr && w->isEnabled();
    };
    auto visible = [&f](const QString &name) {
        const QWidget *w = f.control(name);
        return w != nullptr && !w->isHidden();
    };
    if (const auto *frame = f.control<QGroupBox>(QStringLiteral("fraMenu")))
        c.caption = frame->title();
    for (int k = 0; k < 2; ++k) {
        c.viewChecked[size_t(k)] = checked(item("optBrowse", k));
        c.viewEnabled[size_t(k)] = enabled(item("optBrowse", k));
    }
    for (int k = 0; k < 4; ++k)
        c.commandEnabled[size_t(k)] = k == 1 || enabled(item("cmdBrowse", k));
    c.eventOnlyEnabled = enabled(QStringLiteral("chkEvent"));
    for (int k = 0; k < 8; ++k) {
        c.boxChecked[size_t(k)] = checked(item("chkBrowse", k));
        c.boxVisible[size_t(k)] = visible(item("chkBrowse", k));
    }
    c.summaryVisible = visible(QStringLiteral("vfgSummary"));
    return c;
}

void TrendSearchWindow::apply(const DataViewPage::Controls &before)
{
    frmIntermittence &f = *m_form;
    const DataViewPage::Controls &c = m_page.controls;
    if (c.caption != before.caption)
        if (auto *frame = f.control<QGroupBox>(QStringLiteral("fraMenu")))
            frame->setTitle(c.caption);
    if (c.viewChecked != before.viewChecked)
        if (QButtonGroup *group = f.optionGroup(QStringLiteral("optBrowse"))) {
            group->setExclusive(false);
            for (int k = 0; k < 2; ++k)
                group->button(k)->setChecked(c.viewChecked[size_t(k)]);
            group->setExclusive(true);
        }
    for (int k = 0; k < 2; ++k)
        if (c.viewEnabled[size_t(k)] != before.viewEnabled[size_t(k)])
            f.control(item("optBrowse", k))->setEnabled(c.viewEnabled[size_t(k)]);
    for (const int k : Commands)
        if (k < 4 && c.commandEnabled[size_t(k)] != before.commandEnabled[size_t(k)])
            f.control(item("cmdBrowse", k))->setEnabled(c.commandEnabled[size_t(k)]);
    if (c.eventOnlyEnabled != before.eventOnlyEnabled)
        f.control(QStringLiteral("chkEvent"))->setEnabled(c.eventOnlyEnabled);
    for (int k = 0; k < 8; ++k) {
        if (c.boxChecked[size_t(k)] != before.boxChecked[size_t(k)])
            f.control<QAbstractButton>(item("chkBrowse", k))->setChecked(c.boxChecked[size_t(k)]);
        if (c.boxVisible[size_t(k)] != before.boxVisible[size_t(k)])
            f.control(item("chkBrowse", k))->setHidden(!c.boxVisible[size_t(k)]);
    }
    if (c.summaryVisible != before.summaryVisible)
        f.control(QStringLiteral("vfgSummary"))->setHidden(!c.summaryVisible);
    // The view shows its own control: the table or the graph.
    f.control(QStringLiteral("vfgBrowse"))->setHidden(!c.viewChecked[0]);
    f.graph()->setHidden(c.viewChecked[0]);
}
