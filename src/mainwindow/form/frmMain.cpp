/*
 * Builds the main window and every control of its pages, then lays them out and captions them. The
 * constructor calls buildControls, which makes each control from the form table, places it in
 * twips, registers it by name, puts option buttons in their exclusive groups and binds the typed
 * panels. A navigation click emits the signal for that page, shows its frame and runs Form_Resize.
 * Form_Resize places the page frames, runs the visible page's layout and then places and captions
 * the navigation bar. SetLanguageText loads the captions from the string table and hands each one
 * to setCaption, which picks how to show it from the control's class.
 */
#include "frmMain.h"

#include "AppDefaultInstrument.h"
#include "FittedCheckBox.h"
#include "FittedLabel.h"
#include "FormControls.h"
#include "FormWidgets.h"
#include "FrameBox.h"
#include "FrameLayout.h"
#include "Grid.h"
#include "InfoBox.h"
#include "InterfaceTexts.h"
#include "KeyedTree.h"
#include "KitValues.h"
#include "Lamp.h"
#include "NavCaption.h"
#include "NavIcons.h"
#include "PageLayoutApplier.h"
#include "ProgramValues.h"
#include "ReportList.h"
#include "StatusLamps.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "clsInstrument.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace {

using K = FormControl::Kind;

// Pixels a navigation caption keeps clear of its button's sides, both together.
constexpr int NavCaptionRoom = 8;

// A navigation button's full caption, kept in its "caption" property while it shows on two
// lines.
QString fullNavCaption(const QToolButton *button)
{
    // Until fitNavCaption or setCaption first stores the property, it is empty, so the button's
    // own text stands in for the full caption.
    const QString caption = button->property("caption").toString();
    return caption.isEmpty() ? button->text() : caption;
}

// The captions that the string table gives, by control.
struct ControlCaption
{
    // A control name as the form table spells it; setCaption finds nothing for a name that is not
    // registered, and that entry then changes nothing.
    const char *control;
    Text caption;
};

// Applied in this order by SetLanguageText. One text may serve several controls:
// Text::SetCalibration captions both cmdOption_2 and the frame fraOption_2.
const ControlCaption Captions[] = {
    // Navigation bar
    {"cmdInst_0", Text::MenuDownload},
    {"cmdInst_1", Text::MenuInstrumentInformation},
    {"cmdInst_2", Text::MenuData},
    {"cmdInst_3", Text::MenuLastCalibration},
    {"cmdInst_4", Text::MenuSet},
    {"cmdInst_5", Text::MenuExit},
    // Download
    {"fraMenu_0", Text::MenuDownload},
    {"fraDown_0", Text::DownloadStatus},
    {"lblStatus_0", Text::DownloadSerialPort},
    {"lblStatus_1", Text::DownloadConnect},
    {"lblTitle_0", Text::DownloadState},
    {"fraDown_3", Text::Instrument},
    {"lblStatus_2", Text::DownloadSerialNo20},
    {"lblStatus_3", Text::DownloadStationId16},
    {"lblStatus_4", Text::DownloadUserId16},
    {"lblStatus_11", Text::DownloadFileNameSuffix},
    {"fraDown_1", Text::DownloadAutomaticMode},
    {"chkAutoLoad_0", Text::DownloadAutomaticDownload},
    {"chkAutoLoad_1", Text::DownloadAutomaticDataRemoval},
    {"fraDown_2", Text::DownloadCommands},
    {"cmdDown_0", Text::CommandCompleteDownload},
    {"cmdDown_1", Text::CommandInstrumentInformation},
    {"cmdDown_2", Text::CommandDownloadLoggerData},
    {"cmdDown_3", Text::CommandClearLoggerData},
    {"cmdDown_4", Text::CommandPowerOff},
    {"cmdDown_5", Text::CommandInstrumentInformationSave},
    // Instrument Information
    {"fraMenu_1", Text::InstrumentPageTitle},
    {"fraInst", Text::InstrumentStatus},
    {"lblInst_0", Text::InstrumentSerialNo20},
    {"lblInst_1", Text::InstrumentStationId16},
    {"lblInst_2", Text::InstrumentUserId16},
    {"lblInst_6", Text::InstrumentRomNumber},
    {"lblInst_8", Text::InstrumentSum},
    // Data
    {"fraMenu_2", Text::DataPageTitle},
    {"chkLog_0", Text::DataSerialNo},
    {"chkLog_1", Text::DataStationId},
    {"chkLog_2", Text::DataUserId},
    {"cmdDetail", Text::ViewData},
    {"cmdLogInst", Text::Instrument},
    // Data View
    {"fraMenu_3", Text::DataViewTitle},
    {"optBrowse_0", Text::DataViewTable},
    {"optBrowse_1", Text::DataViewGraph},
    {"chkBrowse_6", Text::DataViewEvent},
    {"chkBrowse_7", Text::DataViewCursor},
    {"lblTitle_1", Text::DataViewZoom},
    {"cmdBrowse_0", Text::PrintCommand},
    {"cmdBrowse_1", Text::DataViewToClipboard},
    {"cmdBrowse_2", Text::DataViewExport},
    {"cmdBrowse_3", Text::DataViewSummary},
    {"cmdBrowse_4", Text::TrendSearchReturn},
    {"chkEvent", Text::DataViewEventOnly},
    {"chkOutline", Text::DataViewCondensed},
    // Last Calibration
    {"fraMenu_4", Text::LastCalibrationTitle},
    {"optHistory_0", Text::OptionNeedCalibration},
    {"optHistory_1", Text::OptionCalibrationDate},
    {"optHistory_2", Text::OptionCalibrationRecord},
    {"cmdLastCal", Text::PrintCommand},
    // Set
    {"fraMenu_5", Text::SetPageTitle},
    {"fraOption_0", Text::SetFontAndColor},
    {"cmdOptionDisp_7", Text::SetDetailSettings},
    {"fraOption_1", Text::SetInstrumentStatus},
    {"lblOption_0", Text::SetSerialNo20},
    {"lblOption_1", Text::SetStationId16},
    {"lblOption_2", Text::SetUserId16},
    {"lblOption_3", Text::SetPcDateTime},
    {"lblOption_4", Text::SetInstrumentDateTime},
    {"lblOption_7", Text::SetIntervalTrendTime},
    {"lblOption_8", Text::SetIntermittenceTime},
    {"cmdOption_0", Text::SetUpdate},
    {"cmdOption_1", Text::SetDateTimeSet},
    {"cmdOption_2", Text::SetCalibration},
    {"cmdOption_3", Text::SetRestoreFactorySettings},
    {"fraOption_2", Text::SetCalibration},
    {"cmdCal_0", Text::SetZero},
    {"cmdCal_1", Text::SetSpan},
    {"cmdCal_2", Text::SetExitCalibration},
};

// The option arrays of the window's own pages (the Data View panel has its own), each one
// exclusive group; the first of the Last Calibration views is set on the form.
const char *const OptionArrays[] = {"optHistory"};

// Strips the element suffix of an array control: "optHistory_2" gives "optHistory". A name with no
// underscore, or whose only underscore is its first character (cut 0), comes back whole.
QString arrayOf(const QString &name)
{
    const qsizetype cut = name.lastIndexOf(u'_');
    return cut > 0 ? name.left(cut) : name;
}

} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setFont(KitValues::formFont());
    // The client widget is the parent of every control whose container is "frmMain" in the form
    // table.
    m_client = new QWidget(this);
    setCentralWidget(m_client);
    // Must come before the lines below, which reach m_dataPage and m_dataView through the members
    // that buildControls binds.
    buildControls();
    // The Data page's detail keeps its heading row in view as the Data View's tables do.
    m_dataPage.vfgLog->setHeadingRow();
    // The graph draws its texts in the window's font, as a control placed on the form does.
    m_dataView->vyxGraph->pictureSurface().setFontName(font().family());
    m_dataView->vyxGraph->pictureSurface().setFontSize(font().pointSizeF());
    // View Data builds the graph behind the table too: it is drawn once, when shown.
    m_dataView->vyxGraph->setDrawWhenShown(true);
    // The smallest client area the pages are laid out for.
    setMinimumSize(Twips::toPixels(12555), Twips::toPixels(8250));
    // The window opens at the smallest size the page layouts allow.
    resize(minimumSize());
}

frmMain::~frmMain() = default;

void frmMain::buildControls()
{
    // The groups exist before any control is made, so each option button can join its group as
    // soon as it is created.
    for (const char *array : OptionArrays) {
        auto *group = new QButtonGroup(this);
        group->setExclusive(true);
        m_groups.insert(QString::fromLatin1(array), group);
    }
    for (const FormControl &c : MainFormControls()) {
        const QString container = QString::fromLatin1(c.container);
        // A container must come before its children in MainFormControls(), since the parent is
        // looked up among the controls registered so far; the assert catches a missing one only in
        // debug builds.
        QWidget *parent = container == QLatin1String("frmMain") ? m_client : m_controls.value(container);
        Q_ASSERT(parent);
        QWidget *w = FormWidgets::make(c, parent);
        const QString name = QString::fromLatin1(c.name);
        w->setObjectName(name);
        TwipsApplier::place(w, c.form);
        // Fitted after placement, so the label's size follows its text rather than the width in
        // the form table.
        if (c.kind == K::AutoLabel)
            FormWidgets::fitToText(static_cast<QLabel *>(w));
        if (c.hidden)
            w->hide();
        m_controls.insert(name, w);
        // The Data View panel makes its own controls and groups; registering them here makes them
        // reachable by name and by array like the window's own.
        if (auto *panel = qobject_cast<DataViewPanel *>(w)) {
            m_dataView = panel;
            m_controls.insert(panel->controls());
            m_groups.insert(QStringLiteral("optBrowse"), panel->optBrowseGroup);
            m_groups.insert(QStringLiteral("optHC"), panel->optHCGroup);
            m_groups.insert(QStringLiteral("optIr"), panel->optIrGroup);
            m_groups.insert(QStringLiteral("optHCGrid"), panel->optHCGridGroup);
        }
        // The button's id in the group is its suffix ("optHistory_2" joins with id 2); an option
        // whose array has no group joins none.
        if (c.kind == K::Option)
            if (QButtonGroup *group = m_groups.value(arrayOf(name)))
                group->addButton(static_cast<QRadioButton *>(w), name.mid(name.lastIndexOf(u'_') + 1).toInt());
        if (c.kind == K::NavButton) {
            auto *b = static_cast<QToolButton *>(w);
            // The suffix gives both the icon and the index the click passes on: "cmdInst_3" shows
            // icon 3 and calls cmdInst_Click(3).
            const int index = name.mid(name.lastIndexOf(u'_') + 1).toInt();
            b->setIcon(NavIcons::icon(index));
            b->setIconSize(QSize(32, 32));
            connect(b, &QToolButton::clicked, this, [this, index] { cmdInst_Click(index); });
        }
    }
    bindPanels();
    // Only possible after bindPanels has set optHistory; it makes the first Last Calibration view
    // the checked one of its group.
    m_lastCalibration.optHistory[0]->setChecked(true);
    // Tab goes through the Last Calibration page in the order the user reads it: the views and
    // the command at the top before the grid under them, which is made first.
    QWidget::setTabOrder(m_lastCalibration.optHistory[2], m_lastCalibration.cmdLastCal);
    QWidget::setTabOrder(m_lastCalibration.cmdLastCal, m_lastCalibration.vfgHistory);
}

namespace {

// Binds each member a panel names to the control of that name and class.
template <typename Panel>
void bind(Panel &panel, const QHash<QString, QWidget *> &controls)
{
    panel.fields([&controls](auto *&member, const QString &name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        // qobject_cast yields nullptr when the name is missing or the control is of another class,
        // so a mismatched member stays null instead of taking a control of the wrong type.
        member = qobject_cast<T *>(controls.value(name));
    });
}

template <typename Panel>
void collect(Panel &panel, std::vector<QWidget *> &into)
{
    // Null members are pushed too, so a control that failed to bind shows up as nullptr in the
    // result.
    panel.fields([&into](auto *&member, const QString &) { into.push_back(member); });
}

// A copy, for the panels kept by value.
template <typename Panel>
void collectCopy(Panel panel, std::vector<QWidget *> &into)
{
    // The copy lets a const panel go through fields(), which is not const; the copied pointers are
    // the same widgets.
    collect(panel, into);
}

} // namespace

void frmMain::bindPanels()
{
    bind(m_navigation, m_controls);
    bind(m_download, m_controls);
    bind(m_instrumentInfo, m_controls);
    bind(m_dataPage, m_controls);
    bind(m_lastCalibration, m_controls);
    bind(m_setPage, m_controls);
    m_lastCalibration.optHistoryGroup = m_groups.value(QStringLiteral("optHistory"));
}

std::vector<QWidget *> frmMain::typedControls() const
{
    std::vector<QWidget *> all;
    collectCopy(m_navigation, all);
    collectCopy(m_download, all);
    collectCopy(m_instrumentInfo, all);
    collectCopy(m_dataPage, all);
    // The Data View panel is held by pointer, so it is walked in place rather than copied.
    collect(*m_dataView, all);
    collectCopy(m_lastCalibration, all);
    collectCopy(m_setPage, all);
    return all;
}

QWidget *frmMain::control(const QString &name) const
{
    // The window itself is not in m_controls; layouts that name "frmMain" get the window back.
    if (name == QLatin1String("frmMain"))
        return const_cast<frmMain *>(this);
    return m_controls.value(name, nullptr);
}

Grid *frmMain::grid(const QString &name) const
{
    return control<Grid>(name);
}

VyxGraphWidget *frmMain::graph() const
{
    return m_dataView->vyxGraph;
}

QGroupBox *frmMain::pageFrame(int index) const
{
    return index >= 0 && index < 6 ? m_navigation.fraMenu[size_t(index)] : nullptr;
}

QToolButton *frmMain::navButton(int index) const
{
    return index >= 0 && index < 6 ? m_navigation.cmdInst[size_t(index)] : nullptr;
}

QButtonGroup *frmMain::optionGroup(const QString &array) const
{
    return m_groups.value(array, nullptr);
}

clsInstrument &frmMain::currentInstrument()
{
    // Created on first use and kept for the window's life; hasCurrentInstrument tells whether that
    // has happened yet.
    if (!m_instrument)
        m_instrument = std::make_unique<clsInstrument>();
    return *m_instrument;
}

void frmMain::showDataView()
{
    Q_EMIT dataViewAsked();
}

void frmMain::setDefaults()
{
    Q_EMIT defaultsSet();
}

void frmMain::openSearch(const TrendSearchTarget &target)
{
    Q_EMIT trendSearchAsked(target);
}

void frmMain::popUpCatAlarm(const SelectedLog &log)
{
    Q_EMIT catAlarmAsked(log);
}

// Page order skips the Data View frame: buttons 0, 1, 2 show frames 0, 1, 2, buttons 3 and 4 show
// frames 4 and 5, and button 5 closes the window without any layout pass.
void frmMain::cmdInst_Click(int index)
{
    if (index < 0 || index > 5)
        return;
    if (index == 5) {
        close();
        return;
    }
    switch (index) {
    case 0:
        Q_EMIT downloadPageShowing();
        break;
    case 1:
        Q_EMIT instrumentInfoShowing(currentInstrument());
        break;
    case 2: {
        // The Data button stays off while its own rebuild runs, also when a step fails.
        QToolButton *button = navButton(2);
        button->setEnabled(false);
        // The guard's destructor runs when this case block ends, after the connected slots return
        // or when one of them throws, so the button never stays disabled.
        struct Enable
        {
            QToolButton *button;
            ~Enable() { button->setEnabled(true); }
        } enableAgain{button};
        Q_EMIT dataPageShowing();
        break;
    }
    case 3:
        Q_EMIT lastCalibrationShowing();
        break;
    case 4:
        Q_EMIT setPageShowing();
        break;
    }
    // Buttons 3 and 4 lead past the Data View page, which has no button.
    showPageFrame(index < 3 ? index : index + 1);
    // The log list takes focus only after its frame has been shown.
    if (index == 2)
        m_dataPage.lvwLog->setFocus();
    // Runs the layout pass for the frame just shown, since the page layout is applied only to the
    // visible frame.
    Form_Resize();
}

void frmMain::setStatusLamp(int index, const LampColourPair &colours)
{
    // An index outside the lamps of shpStatus is ignored.
    if (index >= 0 && index < int(m_download.shpStatus.size()))
        m_download.shpStatus[size_t(index)]->setColors(colours.fill, colours.border);
}

void frmMain::setStatusLamps(const StatusLamps &lamps)
{
    setStatusLamp(0, lamps.serialPort);
    setStatusLamp(1, lamps.connect);
}

void frmMain::showPageFrame(int index)
{
    // Every frame is hidden first, so an index outside 0..5 leaves no frame shown and visiblePage
    // then returns -1.
    for (int i = 0; i < 6; ++i)
        pageFrame(i)->hide();
    if (index < 0 || index > 5)
        return;
    pageFrame(index)->show();
    pageFrame(index)->raise();
}

int frmMain::visiblePage() const
{
    // isHidden reflects only an explicit hide on the frame itself, not whether the window is
    // visible, so this works before the window is shown.
    for (int i = 0; i < 6; ++i)
        if (!pageFrame(i)->isHidden())
            return i;
    return -1;
}

double frmMain::ScaleWidth() const
{
    return TwipsApplier::clientSize(this).width();
}

double frmMain::ScaleHeight() const
{
    return TwipsApplier::clientSize(this).height();
}

void frmMain::Form_Resize()
{
    if (isMinimized())
        return;
    // The widest caption has to be known before FrameLayout runs, because it decides how wide the
    // navigation bar is.
    double captionWidth = 0;
    for (int k = 0; k < 6; ++k)
        captionWidth = std::max(captionWidth, navCaptionWidth(navButton(k)));
    const FrameGeometry g = FrameLayout(ScaleWidth(), ScaleHeight(), captionWidth);
    // Every frame gets the same rectangle; this comes before the page layout, which reads the size
    // of its page frame.
    for (int i = 0; i < 6; ++i)
        TwipsApplier::place(pageFrame(i), g.frame);
    const int page = visiblePage();
    if (page >= 0)
        layOutPage(page);
    // Buttons are placed before their captions are fitted, because fitNavCaption compares the
    // caption against the button's new width.
    for (int k = 0; k < 6; ++k) {
        TwipsApplier::place(navButton(k), g.buttons[k]);
        fitNavCaption(navButton(k));
    }
}

void frmMain::layOutPage(int index)
{
    PageLayoutApplier::run(*this, index);
}

void frmMain::fitNavCaption(QToolButton *button)
{
    // A caption wider than its button goes on two lines; the full caption stays in the
    // button's "caption" property.
    const QString caption = fullNavCaption(button);
    button->setProperty("caption", caption);
    // A caption is broken when its width exceeds the button's width less the room at its sides:
    // with an 80 px button, a 75 px caption is compared against 72 and goes on two lines.
    const bool wide = button->fontMetrics().horizontalAdvance(caption) > button->width() - NavCaptionRoom;
    button->setText(wide ? NavCaption::twoLines(caption) : caption);
}

double frmMain::navCaptionWidth(const QToolButton *button)
{
    int widest = 0;
    // The caption is measured as it would be broken, so the bar is only as wide as the wider of
    // its two lines plus the side room.
    for (const QString &line : NavCaption::twoLines(fullNavCaption(button)).split(u'\n'))
        widest = std::max(widest, button->fontMetrics().horizontalAdvance(line));
    return Twips::fromPixels(widest + NavCaptionRoom);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Every size change runs a layout pass.
    Form_Resize();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Maximising and restoring change the client area, so they run a layout pass too; Form_Resize
    // does nothing while minimised.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

QString frmMain::edition() const
{
    return editionOverride.isEmpty() ? modMain::LoadText(Text::Edition) : editionOverride;
}

QString frmMain::PartNumber()
{
    return modMain::PartNumber();
}

void frmMain::setCaption(const QString &name, const QString &text)
{
    QWidget *w = control(name);
    // Order matters: a QToolButton is also a QAbstractButton, so navigation buttons are picked out
    // first. An unknown name gives nullptr, no branch matches and nothing changes.
    if (auto *frame = qobject_cast<QGroupBox *>(w)) {
        frame->setTitle(text);
    } else if (auto *nav = qobject_cast<QToolButton *>(w)) {
        nav->setProperty("caption", text);
        nav->setText(text);
        fitNavCaption(nav);
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // A command button's caption may show on two lines: the whole one is kept.
        if (qobject_cast<QPushButton *>(button) != nullptr)
            button->setProperty("caption", text);
        button->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
        // A label that wraps keeps its size; any other label is resized to its new text.
        if (!label->wordWrap())
            FormWidgets::fitToText(label);
    } else if (auto *g = qobject_cast<Grid *>(w)) {
        // For a grid the text is its column format string, as with vfgCal's headings below.
        g->model().setFormatString(text);
    }
}

void frmMain::SetLanguageText()
{
    // The title reads "<program title> [P.No.<part number>]".
    setWindowTitle(modMain::LoadText(Text::ProgramTitle) + QStringLiteral(" [P.No.") + PartNumber() + u']');
    for (const ControlCaption &c : Captions)
        setCaption(QString::fromLatin1(c.control), modMain::LoadText(c.caption));
    // The graph colour buttons cmdOptionDisp_1..6: the first three name a gas of the default
    // instrument (k = 2 uses GasName(1)), the other three get the caption without a gas name.
    for (int k = 1; k <= 6; ++k) {
        const QString text =
            k <= 3 ? modMain::LoadText(Text::SetGraphColor, modMain::AppDefaultInstrument.GasName(k - 1))
                   : modMain::LoadText(Text::SetGraphColor);
        setCaption(QStringLiteral("cmdOptionDisp_%1").arg(k), text);
    }
    // The Data View gas boxes chkBrowse_0..5 are captioned with the default instrument's gas names
    // 0..5.
    for (int k = 0; k < 6; ++k)
        setCaption(QStringLiteral("chkBrowse_%1").arg(k), modMain::AppDefaultInstrument.GasName(k));
    setCaption(QStringLiteral("vfgCal"), modMain::LoadText(Text::SetCalibrationHeadings));
}
