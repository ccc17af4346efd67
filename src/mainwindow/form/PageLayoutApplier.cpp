/*
 * Lays out one main-window page in two steps. compute reads the live widgets for the measures that
 * page's layout function needs, such as frame size, caption widths, font line heights, grid column
 * counts and which controls show, and returns that function's PageLayout. apply then sets
 * visibility, places controls in twips and sets grid column widths. run does both, and on the
 * Download page it then refits each command button's caption to one or two lines. That refit has
 * to come last, because it reads the button's new height.
 */
#include "PageLayoutApplier.h"

#include "CaptionWidth.h"
#include "DataLayout.h"
#include "DataViewCaptions.h"
#include "DataViewLayout.h"
#include "DownloadLayout.h"
#include "FittedCellDelegate.h"
#include "FittedLabel.h"
#include "FrameBox.h"
#include "Grid.h"
#include "InstrumentInformationLayout.h"
#include "KitValues.h"
#include "LastCalibrationLayout.h"
#include "NavCaption.h"
#include "RunTime.h"
#include "SetLayout.h"
#include "TwipsApplier.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QDebug>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Prefers the twips rectangle TwipsApplier recorded, which keeps fractional twips. Otherwise it
// converts the pixel geometry, and a null widget gives an empty rectangle.
TwipsRect placedOf(const QWidget *c)
{
    if (!c)
        return {};
    if (const auto r = TwipsApplier::placed(c))
        return *r;
    return {c->x() * Twips::PerPixel, c->y() * Twips::PerPixel, c->width() * Twips::PerPixel,
            c->height() * Twips::PerPixel};
}

int colsOf(const Grid *g)
{
    return g ? g->model().cols() : 0;
}

bool shown(const QWidget *c)
{
    return c && !c->isHidden();
}

bool checked(const QAbstractButton *b)
{
    return b && b->isChecked();
}

// A command button's whole caption: kept in its "caption" property while it shows on two lines.
QString fullCaption(const QPushButton *button)
{
    // The "caption" property holds the full text once fitCommandCaption has run; before that, the
    // button's text is the full caption.
    const QString caption = button->property("caption").toString();
    return caption.isEmpty() ? button->text() : caption;
}

// The size `button` takes to show `text` (on its lines) with its bevel.
QSize buttonSize(const QPushButton *button, const QString &text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    // sizeFromContents adds the style's bevel and margins to the text size. TextShowMnemonic
    // measures "&&" as one "&", as the button draws it.
    return button->style()->sizeFromContents(QStyle::CT_PushButton, &option,
                                             button->fontMetrics().size(Qt::TextShowMnemonic, text), button);
}

// The Download page's command buttons, shown or not (the import button by a debug switch).
std::vector<QPushButton *> commandButtons(const frmMain &w)
{
    // CmdInportDat comes after the seven cmdDown buttons; std::erase drops any null entry, so a
    // panel not yet filled gives fewer buttons.
    std::vector<QPushButton *> buttons(w.download().cmdDown.begin(), w.download().cmdDown.end());
    buttons.push_back(w.download().CmdInportDat);
    std::erase(buttons, nullptr);
    return buttons;
}

// A command caption too wide for its button's one line goes on two where the button is tall
// enough for them.
void fitCommandCaption(QPushButton *button)
{
    const QString caption = fullCaption(button);
    // Stored before setText, so a later call measures the full caption and not the two-line text
    // the button may be showing.
    button->setProperty("caption", caption);
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QString lines = NavCaption::twoLines(caption);
    const bool wide = button->fontMetrics().horizontalAdvance(caption) > room.width();
    // Two lines only when the caption is wider than the content room and the two-line size fits
    // the button's current height; otherwise one line, even if clipped. Example: caption 200 px,
    // room 150 px, two-line height 40 px in a 46 px button → two lines.
    button->setText(wide && buttonSize(button, lines).height() <= button->height() ? lines : caption);
}

} // namespace

PageLayout PageLayoutApplier::compute(const frmMain &w, int page)
{
    // A page outside 0..5 yields a default PageLayout.
    if (page < 0 || page > 5)
        return {};
    // Every case passes the frame's width and height in twips as W and H.
    const TwipsRect frame = placedOf(w.pageFrame(page));
    switch (page) {
    case 0: {
        DownloadLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        const TwipsRect title = placedOf(w.download().lblTitle);
        in.titleWidth = title.width;
        in.titleHeight = title.height;
        // k = 0..2 reads lblStatus_2..4, the Serial No., Station ID and User ID captions.
        for (size_t k = 0; k < 3; ++k) {
            const QLabel *caption = w.download().lblStatus[k + 2];
            if (caption == nullptr)
                continue;
            in.identityCaptionWidth[k] = CaptionWidth::needed(caption);
            in.identityCaptionHeight[k] = Twips::fromPixels(caption->sizeHint().height());
        }
        for (size_t k = 0; k < 3; ++k) {
            // The least width the caption shows whole in, drawn condensed as FittedLabel draws it.
            const QLabel *caption = w.download().lblStatus[k + 2];
            if (caption == nullptr)
                continue;
            QFont condensed = caption->font();
            condensed.setStretch(FittedCellDelegate::MinStretch);
            const int full = caption->fontMetrics().horizontalAdvance(caption->text());
            const int least = QFontMetrics(condensed).horizontalAdvance(caption->text()) + FittedLabel::Clearance;
            // The full need less what condensing saves. Example: full 80 px, condensed 68 px plus
            // Clearance c gives least = 68 + c, so the need shrinks by 12 − c pixels, expressed in
            // twips.
            in.identityCaptionCondensed[k] = in.identityCaptionWidth[k] + Twips::fromPixels(least - full);
        }
        // Entry k follows the lamps' order through lblStatus 0, 1, 8, 9. For a hidden caption,
        // statusLabelNeeded[k] keeps the input's default.
        static const size_t statusCaptions[] = {0, 1, 8, 9};
        for (size_t k = 0; k < std::size(statusCaptions); ++k) {
            const QLabel *caption = w.download().lblStatus[statusCaptions[k]];
            in.statusShown[k] = shown(caption);
            if (in.statusShown[k])
                in.statusLabelNeeded[k] = CaptionWidth::needed(caption);
        }
        // Takes the widest one-line size and the tallest two-line size across the shown buttons,
        // so the layout can give the whole column one width and one height.
        for (const QPushButton *button : commandButtons(w))
            if (shown(button)) {
                const QString caption = fullCaption(button);
                in.commandCaptionWidth =
                    std::max(in.commandCaptionWidth, Twips::fromPixels(buttonSize(button, caption).width()));
                in.commandTwoLineHeight =
                    std::max(in.commandTwoLineHeight,
                             Twips::fromPixels(buttonSize(button, NavCaption::twoLines(caption)).height()));
            }
        // How much taller, in twips, the Automatic Mode frame's font line is than the form font's;
        // it is negative when the line is shorter.
        if (const QWidget *automatic = w.download().fraDown[1])
            in.lineTaller =
                Twips::fromPixels(automatic->fontMetrics().height() - QFontMetrics(KitValues::formFont()).height());
        return DownloadLayout(in);
    }
    case 1: {
        InstrumentInformationLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.instCols = colsOf(w.instrumentInfo().vfgInst);
        in.sensorCols = colsOf(w.instrumentInfo().vfgInstSensor);
        // In InstrumentStatusRows' order: lblInst_0, 1, 2, 6, 8.
        static const size_t statusCaptions[] = {0, 1, 2, 6, 8};
        for (size_t k = 0; k < std::size(statusCaptions); ++k)
            if (const QLabel *caption = w.instrumentInfo().lblInst[statusCaptions[k]]) {
                in.captionWidth[k] = CaptionWidth::needed(caption);
                in.captionHeight[k] = Twips::fromPixels(caption->fontMetrics().height());
            }
        if (const QWidget *group = w.instrumentInfo().fraInst)
            in.titleHeight = Twips::fromPixels(group->fontMetrics().height());
        return InstrumentInformationLayout(in);
    }
    case 2: {
        DataLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        in.logCols = colsOf(w.data().vfgLog);
        return DataLayout(in);
    }
    case 3: {
        DataViewLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        const DataViewPanel &view = w.dataView();
        in.tableChosen = checked(view.optBrowse[0]);
        in.graphChosen = checked(view.optBrowse[1]);
        in.summaryShown = shown(view.vfgSummary);
        in.unitTag = view.fraUnit->property("Tag").toString();
        in.irTag = view.fraIr->property("Tag").toString();
        // The selected log's kind is handed over as a plain int.
        in.selectedKind = int(w.selectedLog.kind);
        const TwipsRect zoom = placedOf(view.lblZoom);
        in.zoomWidth = zoom.width;
        in.zoomHeight = zoom.height;
        in.browseCols = colsOf(view.vfgBrowse);
        in.summaryCols = colsOf(view.vfgSummary);
        // Copies the Data View captions' measures into the input.
        DataViewCaptions::of(view).handTo(in);
        return DataViewLayout(in);
    }
    case 4: {
        LastCalibrationLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.historyCols = colsOf(w.lastCalibration().vfgHistory);
        return LastCalibrationLayout(in);
    }
    default: {
        SetLayoutInput in;
        in.W = frame.width;
        in.H = frame.height;
        in.edition = w.edition();
        const SetPanel &set = w.setPanel();
        in.settingsView = shown(set.fraOption[1]);
        in.optionCols = colsOf(set.vfgOption);
        in.calCols = colsOf(set.vfgCal);
        in.calWidth = placedOf(set.vfgCal).width;
        // The widest shown display button sets the width for all of them.
        for (const QPushButton *button : set.cmdOptionDisp)
            if (shown(button))
                in.displayButtonWidth = std::max(in.displayButtonWidth, CaptionWidth::needed(button));
        // As tall as the form's are for the form's font, and taller by as much as the program
        // font's line is.
        if (const QPushButton *font = set.cmdOptionDisp[0]) {
            const int taller = font->fontMetrics().height() - QFontMetrics(KitValues::formFont()).height();
            // Example: a form-font line of 15 px and a program-font line of 18 px add 3 px, in
            // twips, to DisplayButtonHeight.
            in.displayButtonHeight = SetStatusRows::DisplayButtonHeight + Twips::fromPixels(taller);
        }
        for (size_t k = 0; k < set.cmdOption.size(); ++k)
            if (shown(set.cmdOption[k]))
                in.commandButtonWidth[k] = CaptionWidth::needed(set.cmdOption[k]);
        // In SetStatusRows' order: lblOption_0, 1, 2, 7, 8, 3, 4.
        static const size_t statusCaptions[] = {0, 1, 2, 7, 8, 3, 4};
        for (size_t k = 0; k < std::size(statusCaptions); ++k)
            if (const QLabel *caption = set.lblOption[statusCaptions[k]]; shown(caption))
                in.statusCaptionWidth[k] = CaptionWidth::needed(caption);
        // QFont stretch is a percentage, so dividing by 100 gives the factor the layout scales
        // caption widths by.
        in.captionMinStretch = FittedCellDelegate::MinStretch / 100.0;
        in.captionClearance = Twips::fromPixels(FittedLabel::Clearance);
        // The widest date and time the clocks show, a blank's room clear of each side of the box.
        if (const QLabel *clock = set.lblOption[5])
            in.clockWidth = CaptionWidth::needed(
                clock, u' ' + RunTime::generalDate(RunTime::makeDate(2028, 12, 28, 22, 58, 58)) + u' ');
        return SetLayout(in);
    }
    }
}

void PageLayoutApplier::apply(frmMain &w, const PageLayout &layout)
{
    // Visibility is set first. Controls the window cannot find are skipped silently here, while a
    // missing control to be placed logs a warning below.
    for (auto it = layout.visible.cbegin(); it != layout.visible.cend(); ++it)
        if (QWidget *c = w.control(it.key()))
            c->setHidden(!it.value());
    for (auto it = layout.rects.cbegin(); it != layout.rects.cend(); ++it) {
        QWidget *c = w.control(it.key());
        if (!c) {
            qWarning() << "page layout: no control" << it.key();
            continue;
        }
        TwipsApplier::place(c, it.value());
    }
    for (auto it = layout.widths.cbegin(); it != layout.widths.cend(); ++it) {
        Grid *g = w.grid(it.key());
        if (!g)
            continue;
        // Widths are set only for columns the grid has; any for higher columns are dropped.
        for (const auto &[col, width] : it.value())
            if (col < g->model().cols())
                g->model().setColWidth(col, width);
    }
}

void PageLayoutApplier::run(frmMain &w, int page)
{
    apply(w, compute(w, page));
    // Only the Download page refits its captions, and only after apply has given the buttons their
    // new sizes.
    if (page == 0)
        for (QPushButton *button : commandButtons(w))
            fitCommandCaption(button);
}
