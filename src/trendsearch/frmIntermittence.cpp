#include "frmIntermittence.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "FrameBox.h"
#include "Grid.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "IntermittenceLayout.h"
#include "KitValues.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QScreen>

#include <iterator>

namespace {

// The captions loaded from the string table when the window loads.
struct CaptionNumber
{
    const char *control;
    int16_t number;
};
constexpr CaptionNumber Captions[] = {
    {"fraMenu", 5151},     {"optBrowse_0", 5152}, {"optBrowse_1", 5153}, {"chkBrowse_6", 5154},
    {"chkBrowse_7", 5155}, {"lblTitle_1", 5156},  {"cmdBrowse_0", 5161}, {"cmdBrowse_2", 5158},
    {"cmdBrowse_3", 5159}, {"cmdBrowse_4", 9101}, {"chkEvent", 5160},
};

void fitToText(QLabel *label)
{
    label->adjustSize();
    const TwipsRect was = TwipsApplier::placed(label).value_or(TwipsRect{});
    TwipsApplier::place(label, {was.left, was.top, Twips::fromPixels(label->width()), Twips::fromPixels(label->height())});
}

QLabel *colourMark(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

frmIntermittence::frmIntermittence(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntermittence"));
    setFont(KitValues::formFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    m_client = this;
    buildControls();
    m_panel.vyxGraph->pictureSurface().setFontName(font().family());
    m_panel.vyxGraph->pictureSurface().setFontSize(font().pointSizeF());
    keepOuterMinimum();
    resize(minimumSize());
}

frmIntermittence::~frmIntermittence() = default;

QWidget *frmIntermittence::add(const QString &name, QWidget *w, double left, double top, double width, double height)
{
    w->setObjectName(name);
    TwipsApplier::place(w, {left, top, width, height});
    m_controls.insert(name, w);
    const int underscore = name.lastIndexOf(u'_');
    if (auto *option = qobject_cast<QRadioButton *>(w); option && underscore > 0)
        if (QButtonGroup *group = m_groups.value(name.left(underscore)))
            group->addButton(option, name.mid(underscore + 1).toInt());
    return w;
}

void frmIntermittence::buildControls()
{
    for (const char *array : {"optBrowse", "optHC", "optIr", "optHCGrid"}) {
        auto *group = new QButtonGroup(this);
        group->setExclusive(true);
        m_groups.insert(QString::fromLatin1(array), group);
    }
    auto *frame = new FrameBox(QStringLiteral("Data View"), m_client);
    add(QStringLiteral("fraMenu"), frame, 0, 120, 10320, 7560);
    add(QStringLiteral("optBrowse_0"), new QRadioButton(QStringLiteral("Table"), frame), 120, 240, 1092, 252);
    add(QStringLiteral("optBrowse_1"), new QRadioButton(QStringLiteral("Graph"), frame), 1332, 240, 972, 252);
    auto *eventOnly = new QCheckBox(QStringLiteral("Event Only"), frame);
    add(QStringLiteral("chkEvent"), eventOnly, 2424, 240, 1575, 252);
    eventOnly->hide();
    eventOnly->setEnabled(false);
    add(QStringLiteral("vfgSummary"), new Grid(frame), 120, 612, 10080, 2346);
    add(QStringLiteral("vfgBrowse"), new Grid(frame), 120, 3078, 10080, 4037);
    for (const char *name : {"vfgSummary", "vfgBrowse"})
        frmMain::setUpDataTable(*qobject_cast<Grid *>(m_controls.value(QString::fromLatin1(name))));
    auto *plot = new VyxGraphWidget(frame);
    add(QStringLiteral("vyxGraph"), plot, 120, 612, 10080, 6128);
    plot->hide();
    for (int k = 0; k < 8; ++k) {
        auto *box = new QCheckBox(k == 6 ? QStringLiteral("Event") : k == 7 ? QStringLiteral("Cursor") : QString(), frame);
        add(QStringLiteral("chkBrowse_%1").arg(k), box, (k + 1) * 1474.0, 6860, 1635, 252);
        box->hide();
    }
    auto *zoom = new QLabel(QStringLiteral("Zoom"), frame);
    add(QStringLiteral("lblTitle_1"), zoom, 120, 6860, 444, 204);
    add(QStringLiteral("cmbBrowse"), new QComboBox(frame), 120, 7184, 615, 300);
    static const char *const commands[] = {"Print", nullptr, "Export", "Summary", "Return"};
    for (int k = 0; k < 5; ++k)
        if (commands[k] != nullptr)
            add(QStringLiteral("cmdBrowse_%1").arg(k), new QPushButton(QString::fromLatin1(commands[k]), frame),
                0, 240, 1209.6, 252);

    auto *unit = new FrameBox(QStringLiteral("CAT Range Select"), frame);
    add(QStringLiteral("fraUnit"), unit, 855, 7184, 3495, 585);
    auto *ir = new FrameBox(QStringLiteral("IR Range Select"), frame);
    add(QStringLiteral("fraIr"), ir, 7371.4, 7184, 2775, 585);
    auto *alarmUnit = new FrameBox(QStringLiteral("CAT Range Select"), frame);
    add(QStringLiteral("fraAlarmCAT"), alarmUnit, 120, 7184, 2655, 585);
    static const char *const unitCaptions[] = {"%LEL", "ppm", "vol%"};
    static const double unitLefts[] = {120, 960, 1800};
    static const double unitWidths[] = {855, 855, 820};
    for (int k = 0; k < 3; ++k) {
        add(QStringLiteral("optHC_%1").arg(k), new QRadioButton(QString::fromLatin1(unitCaptions[k]), unit),
            unitLefts[k], 240, unitWidths[k], 225);
        add(QStringLiteral("optHCGrid_%1").arg(k), new QRadioButton(QString::fromLatin1(unitCaptions[k]), alarmUnit),
            unitLefts[k], 240, unitWidths[k], 225);
    }
    add(QStringLiteral("optIr_0"), new QRadioButton(QStringLiteral("%LEL"), ir), 120, 240, 855, 255);
    add(QStringLiteral("optIr_1"), new QRadioButton(QStringLiteral("vol%"), ir), 1080, 240, 735, 225);
    for (int k = 0; k < 6; ++k) {
        add(QStringLiteral("lblCatCh_%1").arg(k), colourMark(unit), 2640 + 120.0 * k, 240, 135, 255);
        add(QStringLiteral("lblIrCh_%1").arg(k), colourMark(ir), 1920 + 120.0 * k, 240, 135, 255);
    }
    unit->hide();
    ir->hide();
    m_frame = frame;
    m_panel.fields([this](auto *&member, const QString &name) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        member = qobject_cast<T *>(m_controls.value(name));
    });
    m_panel.optBrowseGroup = m_groups.value(QStringLiteral("optBrowse"));
    m_panel.optHCGroup = m_groups.value(QStringLiteral("optHC"));
    m_panel.optIrGroup = m_groups.value(QStringLiteral("optIr"));
    m_panel.optHCGridGroup = m_groups.value(QStringLiteral("optHCGrid"));
    for (QRadioButton *first :
         {m_panel.optBrowse[0], m_panel.optHC[0], m_panel.optIr[0], m_panel.optHCGrid[0]})
        first->setChecked(true);
    fitToText(zoom);
    // Tab takes the row of commands at the top before the grids under it, as the user reads
    // them; the commands are made last.
    const char *const tabRun[] = {"chkEvent", "cmdBrowse_0", "cmdBrowse_2", "cmdBrowse_3", "cmdBrowse_4", "vfgSummary"};
    for (size_t k = 1; k < std::size(tabRun); ++k)
        QWidget::setTabOrder(control(QString::fromLatin1(tabRun[k - 1])), control(QString::fromLatin1(tabRun[k])));
}

QWidget *frmIntermittence::control(const QString &name) const
{
    if (name == QLatin1String("frmIntermittence"))
        return const_cast<frmIntermittence *>(this);
    return m_controls.value(name, nullptr);
}

void frmIntermittence::SetLanguageText()
{
    for (QWidget *w : std::as_const(m_controls)) {
        QFont f = w->font();
        modMain::CopyFont(f, modMain::AppFont);
        w->setFont(f);
    }
    QFont bold = m_frame->font();
    bold.setBold(true);
    m_frame->setFont(bold);
    setWindowTitle(modMain::LoadText(5001) + QStringLiteral(" [P.No.") + frmMain::PartNumber() + u']');
    for (const CaptionNumber &c : Captions) {
        QWidget *w = control(QString::fromLatin1(c.control));
        const QString text = modMain::LoadText(c.number);
        if (auto *frame = qobject_cast<QGroupBox *>(w))
            frame->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setText(text);
            fitToText(label);
        }
    }
    for (size_t k = 0; k < 6; ++k)
        m_panel.chkBrowse[k]->setText(modMain::AppDefaultInstrument.GasName(int16_t(k)));
}

void frmIntermittence::placeOver(const QSizeF &mainWindowTwips, const QSizeF &screenTwips)
{
    // Both windows have the same frame, so equal inner sizes make equal outer sizes; a main
    // window below this window's smallest size gives the smallest size.
    keepOuterMinimum();
    const QSizeF least(Twips::fromPixels(minimumWidth()), Twips::fromPixels(minimumHeight()));
    TwipsApplier::setClientSize(this, std::max(mainWindowTwips.width(), least.width()),
                                std::max(mainWindowTwips.height(), least.height()));
    const QSize outer = frameGeometry().size();
    move(Twips::toPixels((screenTwips.width() - Twips::fromPixels(outer.width())) / 2),
         Twips::toPixels((screenTwips.height() - Twips::fromPixels(outer.height())) / 2));
}

void frmIntermittence::keepOuterMinimum()
{
    // The smallest size is the whole window's, title bar and borders included; Qt bounds the
    // inner size, so the frame the window has now is taken off. Before the window is shown
    // it has no frame yet and the bound is the whole size. A bound set from outside (the
    // screenshots are taken at any size) is left as it is.
    if (minimumSize() != m_innerMinimum)
        return;
    const QSize frame = frameGeometry().size() - size();
    const QSize inner(std::max(0, Twips::toPixels(IntermittenceMinimum::Width) - frame.width()),
                      std::max(0, Twips::toPixels(IntermittenceMinimum::Height) - frame.height()));
    if (inner == m_innerMinimum)
        return;
    m_innerMinimum = inner;
    setMinimumSize(inner);
}

void frmIntermittence::Form_Resize()
{
    if (isMinimized() || m_laying)
        return;
    m_laying = true;
    const QSizeF inner = TwipsApplier::clientSize(this);
    IntermittenceLayoutInput in;
    in.SW = inner.width();
    in.SH = inner.height();
    in.graphChosen = m_panel.optBrowse[1]->isChecked();
    in.summaryShown = !m_panel.vfgSummary->isHidden();
    in.unitTag = m_panel.fraUnit->property("Tag").toString();
    in.irTag = m_panel.fraIr->property("Tag").toString();
    const PageLayout L = IntermittenceLayout(in);
    for (auto it = L.visible.cbegin(); it != L.visible.cend(); ++it)
        if (QWidget *c = control(it.key()))
            c->setHidden(!it.value());
    for (auto it = L.rects.cbegin(); it != L.rects.cend(); ++it)
        if (QWidget *c = control(it.key()))
            TwipsApplier::place(c, it.value());
    for (auto it = L.widths.cbegin(); it != L.widths.cend(); ++it) {
        auto *g = qobject_cast<Grid *>(control(it.key()));
        if (g == nullptr)
            continue;
        for (const auto &[col, width] : it.value())
            if (col < g->model().cols())
                g->model().setColWidth(col, width);
    }
    m_laying = false;
}

void frmIntermittence::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!isMinimized())
        keepOuterMinimum();
    Form_Resize();
}

void frmIntermittence::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The frame is known once the window is on the screen.
    keepOuterMinimum();
}

void frmIntermittence::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

QSizeF frmIntermittence::screenTwips(const QWidget &window)
{
    const QSize size = window.screen() != nullptr ? window.screen()->availableSize() : QSize(1024, 768);
    return {Twips::fromPixels(size.width()), Twips::fromPixels(size.height())};
}
