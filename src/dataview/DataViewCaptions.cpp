/*
 * Collects the least caption widths of the panel's mode, command, gas, event and unit controls
 * into one DataViewCaptions value. It also records how much taller the unit frame's text line is
 * than the form font's. A missing control counts as width 0.
 */
#include "DataViewCaptions.h"

#include "CaptionWidth.h"
#include "DataViewPanel.h"
#include "KitValues.h"
#include "TwipsRect.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace
{

double leastOf(const QAbstractButton *button)
{
    return button != nullptr ? CaptionWidth::least(button) : 0;
}

// A hidden button counts as 0, like a missing one.
double shownLeast(const QAbstractButton *button)
{
    return button != nullptr && !button->isHidden() ? CaptionWidth::least(button) : 0;
}

} // namespace

DataViewCaptions DataViewCaptions::of(const DataViewPanel &panel)
{
    DataViewCaptions c;
    // The difference is clamped at 0, so a frame font smaller than the form font gives no negative
    // height.
    c.lineTaller = std::max(0.0, Twips::fromPixels(panel.fraUnit->fontMetrics().height() -
                                                   QFontMetrics(KitValues::formFont()).height()));
    c.mode = {leastOf(panel.optBrowse[0]), leastOf(panel.optBrowse[1]), leastOf(panel.chkEvent),
              leastOf(panel.chkOutline)};
    // Command buttons 0, 2, 3 and 4 are measured; button 1 is not.
    c.buttons = {leastOf(panel.cmdBrowse[0]), leastOf(panel.cmdBrowse[2]), leastOf(panel.cmdBrowse[3]),
                 leastOf(panel.cmdBrowse[4])};
    for (size_t k = 0; k < 6; ++k) {
        const QCheckBox *box = panel.chkBrowse[k];
        // A gas box with empty text counts as 0 in both the normal and the condensed width, even
        // when it is visible.
        const bool shown = box != nullptr && !box->isHidden() && !box->text().isEmpty();
        c.gas[k] = shown ? CaptionWidth::least(box) : 0;
        c.gasCondensed[k] = shown ? CaptionWidth::leastCondensed(box) : 0;
    }
    c.events = {shownLeast(panel.chkBrowse[6]), shownLeast(panel.chkBrowse[7])};
    for (size_t k = 0; k < 3; ++k) {
        c.unit[k] = leastOf(panel.optHC[k]);
        c.alarmUnit[k] = leastOf(panel.optHCGrid[k]);
    }
    c.ir = {leastOf(panel.optIr[0]), leastOf(panel.optIr[1])};
    return c;
}
