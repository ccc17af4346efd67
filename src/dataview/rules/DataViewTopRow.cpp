#include "DataViewTopRow.h"

#include <algorithm>
#include <numeric>

namespace
{

constexpr double Gap = 120;       // between the options and boxes
constexpr double ReturnGap = 240; // before "Return"
constexpr double LineGap = 60;    // between the row's two lines

// Whether control `c` stands on the second line of a row that wraps: the check boxes do.
bool onSecondLine(const DataViewTopRow::Control &c, bool wrapped)
{
    return wrapped && c.condenses;
}

} // namespace

DataViewTopRow::Arrangement DataViewTopRow::arrange(bool wrapped) const
{
    Arrangement a;
    const double widest = *std::max_element(buttonNeeded.begin(), buttonNeeded.end());
    a.buttons.fill(std::max(buttonWidth, widest));
    for (const Control &c : controls)
        a.widths.push_back(c.shown ? std::max(c.formWidth, c.needed) : c.formWidth);

    // Where the captions of the first line's options and boxes shown end: a control may reach
    // further than its caption (the form's do), a caption condensed ends with its control.
    const auto reach = [&] {
        double x = left;
        double end = left;
        for (size_t k = 0; k < controls.size(); ++k) {
            if (onSecondLine(controls[k], wrapped))
                continue;
            if (controls[k].shown)
                end = std::max(end, x + std::min(a.widths[k], controls[k].needed));
            x += a.widths[k] + Gap;
        }
        return end;
    };
    const double buttonsLeft = right - ReturnGap - std::accumulate(a.buttons.begin(), a.buttons.end(), 0.0);
    a.excess = reach() + Gap - buttonsLeft;
    if (a.excess > 0) {
        // The buttons first, each giving up room in proportion to what it has beyond its caption.
        double slack = 0;
        for (size_t k = 0; k < 4; ++k)
            slack += std::max(0.0, a.buttons[k] - buttonNeeded[k]);
        if (slack > 0) {
            const double given = std::min(a.excess, slack);
            for (size_t k = 0; k < 4; ++k)
                a.buttons[k] -= given * std::max(0.0, a.buttons[k] - buttonNeeded[k]) / slack;
            a.excess -= given;
        }
        // Then the check boxes on the line, the last first, down to the form's widths.
        for (size_t k = controls.size(); k-- > 0 && a.excess > 0;) {
            const Control &c = controls[k];
            if (!c.shown || !c.condenses || onSecondLine(c, wrapped))
                continue;
            const double given = std::min(a.excess, std::max(0.0, a.widths[k] - c.formWidth));
            a.widths[k] -= given;
            a.excess -= given;
        }
    }
    return a;
}

bool DataViewTopRow::wraps() const
{
    const bool boxShown = std::any_of(controls.begin(), controls.end(),
                                      [](const Control &c) { return c.shown && c.condenses; });
    return boxShown && arrange(false).excess > 1e-9;
}

double DataViewTopRow::grows() const
{
    if (!wraps() || controls.empty())
        return 0;
    double second = 0;
    for (const Control &c : controls)
        if (c.condenses)
            second = std::max(second, c.height);
    return secondLineTop() + second - (top + controls.front().height);
}

double DataViewTopRow::secondLineTop() const
{
    double first = buttonHeight;
    for (const Control &c : controls)
        if (!c.condenses)
            first = std::max(first, c.height);
    return top + first + LineGap;
}

void DataViewTopRow::place(PageLayout &L) const
{
    const bool wrapped = wraps();
    const Arrangement a = arrange(wrapped);
    double x = left;
    double x2 = left;
    for (size_t k = 0; k < controls.size(); ++k) {
        if (onSecondLine(controls[k], wrapped)) {
            L.place(controls[k].name, {x2, secondLineTop(), a.widths[k], controls[k].height});
            x2 += a.widths[k] + Gap;
        } else {
            L.place(controls[k].name, {x, top, a.widths[k], controls[k].height});
            x += a.widths[k] + Gap;
        }
    }
    const auto &buttons = a.buttons;
    const TwipsRect back = L.place("cmdBrowse_4", {right - buttons[3], top, buttons[3], buttonHeight});
    const TwipsRect summary =
        L.place("cmdBrowse_3", {back.left - ReturnGap - buttons[2], top, buttons[2], buttonHeight});
    const TwipsRect exportButton =
        L.place("cmdBrowse_2", {summary.left - buttons[1], top, buttons[1], buttonHeight});
    L.place("cmdBrowse_0", {exportButton.left - buttons[0], top, buttons[0], buttonHeight});
}
