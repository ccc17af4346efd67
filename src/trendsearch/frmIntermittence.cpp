/*
 * Builds the trend search dialog around one DataViewPanel and keeps a table from names to widgets,
 * where the captions and the layout pass look controls up. The constructor sets the font and
 * window flags, builds the panel, gives the graph's picture surface the dialog font and sizes the
 * window to its minimum. SetLanguageText applies fonts and captions, and placeOver sizes and
 * centres the window. Resize, show and window-state events feed keepOuterMinimum, which turns the
 * outer minimum into a bound on the inner size, and Form_Resize, which runs IntermittenceLayout
 * and applies its visibility, rectangles and column widths in twips.
 */
#include "frmIntermittence.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "CaptionWidth.h"
#include "DataViewCaptions.h"
#include "DataViewPanel.h"
#include "FittedCellDelegate.h"
#include "FormWidgets.h"
#include "Grid.h"
#include "IdentifierRules.h"
#include "InterfaceTexts.h"
#include "IntermittenceLayout.h"
#include "KitValues.h"
#include "ProgramValues.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"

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

#include <algorithm>
#include <iterator>

namespace {

// The captions loaded from the string table when the window loads.
struct ControlCaption
{
    const char *control;
    Text caption;
};
// Each entry names a control by its key in m_controls; SetLanguageText sets the text through
// whichever of group box, button or label the control turns out to be, and skips a name that finds
// no control, since the casts of a null pointer all fail.
constexpr ControlCaption Captions[] = {
    {"fraMenu", Text::DataViewTitle},       {"optBrowse_0", Text::DataViewTable},
    {"optBrowse_1", Text::DataViewGraph},   {"chkBrowse_6", Text::DataViewEvent},
    {"chkBrowse_7", Text::DataViewCursor},  {"lblTitle_1", Text::DataViewZoom},
    {"cmdBrowse_0", Text::PrintCommand},    {"cmdBrowse_2", Text::DataViewExport},
    {"cmdBrowse_3", Text::DataViewSummary}, {"cmdBrowse_4", Text::TrendSearchReturn},
    {"chkEvent", Text::DataViewEventOnly},
};

} // namespace

frmIntermittence::frmIntermittence(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIntermittence"));
    setFont(KitValues::formFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    // The dialog is its own client area; the panel is parented to it.
    m_client = this;
    buildControls();
    // Read after setFont, so the graph draws with the dialog's font family and point size.
    m_panel->vyxGraph->pictureSurface().setFontName(font().family());
    m_panel->vyxGraph->pictureSurface().setFontSize(font().pointSizeF());
    // Before the window is shown it has no frame, so the bound is the whole minimum size; the
    // window then starts at that size.
    keepOuterMinimum();
    resize(minimumSize());
}

frmIntermittence::~frmIntermittence() = default;

void frmIntermittence::buildControls()
{
    m_panel = new DataViewPanel(DataViewPanel::Variant::TrendSearch, QStringLiteral("Data View"), m_client);
    m_panel->setObjectName(QStringLiteral("fraMenu"));
    TwipsApplier::place(m_panel, {0, 120, 10320, 7560});
    // The panel's own name table is copied and the frame is added under "fraMenu", so captions and
    // layout entries can reach it by that name.
    m_controls = m_panel->controls();
    m_controls.insert(QStringLiteral("fraMenu"), m_panel);
}

QWidget *frmIntermittence::control(const QString &name) const
{
    // The dialog's own name answers with the dialog, so layout entries for the window itself find
    // it.
    if (name == QLatin1String("frmIntermittence"))
        return const_cast<frmIntermittence *>(this);
    return m_controls.value(name, nullptr);
}

void frmIntermittence::SetLanguageText()
{
    // The frame is among these controls, so it is made bold only after this loop; the other order
    // would lose the bold.
    for (QWidget *w : std::as_const(m_controls)) {
        QFont f = w->font();
        modMain::CopyFont(f, modMain::AppFont);
        w->setFont(f);
    }
    QFont bold = m_panel->font();
    bold.setBold(true);
    m_panel->setFont(bold);
    setWindowTitle(modMain::LoadText(Text::ProgramTitle) + QStringLiteral(" [P.No.") + modMain::PartNumber() +
                   u']');
    for (const ControlCaption &c : Captions) {
        QWidget *w = control(QString::fromLatin1(c.control));
        const QString text = modMain::LoadText(c.caption);
        if (auto *frame = qobject_cast<QGroupBox *>(w))
            frame->setTitle(text);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(text);
        else if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setText(text);
            // Fitted after its text is set, so the label takes the new caption's width.
            FormWidgets::fitToText(label);
        }
    }
    // The first six boxes take the default instrument's gas names; boxes 6 and 7 take the Event
    // and Cursor captions from the table above.
    for (size_t k = 0; k < 6; ++k)
        m_panel->chkBrowse[k]->setText(modMain::AppDefaultInstrument.GasName(int16_t(k)));
}

void frmIntermittence::placeOver(const QSizeF &mainWindowTwips, const QSizeF &screenTwips)
{
    // Both windows have the same frame, so equal inner sizes make equal outer sizes; a main
    // window below this window's smallest size gives the smallest size.
    keepOuterMinimum();
    // Taken after keepOuterMinimum refreshes the bound. For example, a main window 8000 twips wide
    // with a least width of 10000 gives 10000.
    const QSizeF least(Twips::fromPixels(minimumWidth()), Twips::fromPixels(minimumHeight()));
    TwipsApplier::setClientSize(this, std::max(mainWindowTwips.width(), least.width()),
                                std::max(mainWindowTwips.height(), least.height()));
    // Read after the resize, so the frame is counted in centring; a window larger than the screen
    // gets a negative offset.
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
    // Before the window is shown, the frame geometry equals the geometry, so the frame counts as
    // zero.
    const QSize frame = frameGeometry().size() - size();
    // Clamped at zero, so a frame larger than the minimum never gives a negative bound.
    const QSize inner(std::max(0, Twips::toPixels(IntermittenceMinimum::Width) - frame.width()),
                      std::max(0, Twips::toPixels(IntermittenceMinimum::Height) - frame.height()));
    if (inner == m_innerMinimum)
        return;
    // Recorded before setMinimumSize, which may resize the window and so re-enter through
    // resizeEvent; the check at the top then recognises the bound as this method's own.
    m_innerMinimum = inner;
    setMinimumSize(inner);
}

void frmIntermittence::Form_Resize()
{
    // A pass asked for while another is under way, for instance through events the pass raises
    // itself, is dropped.
    if (isMinimized() || m_laying)
        return;
    m_laying = true;
    const QSizeF inner = TwipsApplier::clientSize(this);
    IntermittenceLayoutInput in;
    in.SW = inner.width();
    in.SH = inner.height();
    in.graphChosen = m_panel->optBrowse[1]->isChecked();
    in.summaryShown = !m_panel->vfgSummary->isHidden();
    in.unitTag = m_panel->fraUnit->property("Tag").toString();
    in.irTag = m_panel->fraIr->property("Tag").toString();
    DataViewCaptions::of(*m_panel).handTo(in);
    // "Zoom" sized to its text at the program font.
    if (const QLabel *zoom = m_panel->lblZoom) {
        // The caption width is in twips; MinStretch is a percentage, so 75 would give 0.75.
        in.zoomTextWidth = CaptionWidth::needed(zoom);
        in.zoomMinStretch = FittedCellDelegate::MinStretch / 100.0;
    }
    const PageLayout L = IntermittenceLayout(in);
    // Visibility is applied first, then rectangles, then column widths; names that find no control
    // are skipped.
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
        // Widths for columns beyond the grid's current column count are skipped.
        for (const auto &[col, width] : it.value())
            if (col < g->model().cols())
                g->model().setColWidth(col, width);
    }
    m_laying = false;
}

void frmIntermittence::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The frame is not measured while minimized; Form_Resize checks the same state itself.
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
    // Passes are skipped while minimized, so restoring from that state needs this pass to catch
    // up.
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

QSizeF frmIntermittence::screenTwips(const QWidget &window)
{
    // A window without a screen is laid out as if on a 1024 by 768 pixel screen.
    const QSize size = window.screen() != nullptr ? window.screen()->availableSize() : QSize(1024, 768);
    return {Twips::fromPixels(size.width()), Twips::fromPixels(size.height())};
}
