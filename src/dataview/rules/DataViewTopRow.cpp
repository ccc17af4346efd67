#include "DataViewTopRow.h"

#include <algorithm>
#include <numeric>

namespace
{

constexpr double Gap = 120;       // between the options and boxes
constexpr double ReturnGap = 240; // before "Return"

// Where the captions of the row's options and boxes shown end, given their widths: a control
// may reach further than its caption (the form's do), a caption condensed ends with its control.
double reach(const DataViewTopRow &row, const std::vector<double> &widths)
{
    double left = row.left;
    double end = row.left;
    for (size_t k = 0; k < row.controls.size(); ++k) {
        if (row.controls[k].shown)
            end = std::max(end, left + std::min(widths[k], row.controls[k].needed));
        left += widths[k] + Gap;
    }
    return end;
}

double buttonsLeft(const DataViewTopRow &row, const std::array<double, 4> &widths)
{
    return row.right - ReturnGap - std::accumulate(widths.begin(), widths.end(), 0.0);
}

} // namespace

void DataViewTopRow::place(PageLayout &L) const
{
    const double widest = *std::max_element(buttonNeeded.begin(), buttonNeeded.end());
    std::array<double, 4> buttons;
    buttons.fill(std::max(buttonWidth, widest));
    std::vector<double> widths;
    for (const Control &c : controls)
        widths.push_back(c.shown ? std::max(c.formWidth, c.needed) : c.formWidth);

    double excess = reach(*this, widths) + Gap - buttonsLeft(*this, buttons);
    if (excess > 0) {
        // The buttons first, each giving up room in proportion to what it has beyond its caption.
        double slack = 0;
        for (size_t k = 0; k < 4; ++k)
            slack += std::max(0.0, buttons[k] - buttonNeeded[k]);
        if (slack > 0) {
            const double given = std::min(excess, slack);
            for (size_t k = 0; k < 4; ++k)
                buttons[k] -= given * std::max(0.0, buttons[k] - buttonNeeded[k]) / slack;
            excess -= given;
        }
        // Then the check boxes, the last first, down to the form's widths.
        for (size_t k = controls.size(); k-- > 0 && excess > 0;) {
            const Control &c = controls[k];
            if (!c.shown || !c.condenses)
                continue;
            const double given = std::min(excess, std::max(0.0, widths[k] - c.formWidth));
            widths[k] -= given;
            excess -= given;
        }
    }

    double x = left;
    for (size_t k = 0; k < controls.size(); ++k) {
        L.place(controls[k].name, {x, top, widths[k], controls[k].height});
        x += widths[k] + Gap;
    }
    const TwipsRect back = L.place("cmdBrowse_4", {right - buttons[3], top, buttons[3], buttonHeight});
    const TwipsRect summary =
        L.place("cmdBrowse_3", {back.left - ReturnGap - buttons[2], top, buttons[2], buttonHeight});
    const TwipsRect exportButton =
        L.place("cmdBrowse_2", {summary.left - buttons[1], top, buttons[1], buttonHeight});
    L.place("cmdBrowse_0", {exportButton.left - buttons[0], top, buttons[0], buttonHeight});
}
