#include "DataViewUnitFrame.h"

#include <algorithm>

namespace
{

constexpr double OptionEnd = 90; // after a caption

} // namespace

TwipsRect DataViewUnitFrame::place(PageLayout &L) const
{
    const bool ir = optionCount == 2;
    const double *formLefts = ir ? IrLefts : Lefts;
    const double *formWidths = ir ? IrWidths : Widths;
    double left = 0;
    double right = 0;
    bool moved = false; // an option before is wider than the form has it
    for (int k = 0; k < optionCount; ++k) {
        // As far right of the option before as on the form.
        left = k == 0 ? formLefts[0]
                      : std::max(formLefts[k], right + formLefts[k] - (formLefts[k - 1] + formWidths[k - 1]));
        // A caption wider than the form's room, and every caption after it, takes a blank's
        // room after it.
        moved = moved || optionNeeded[k] > formWidths[k];
        const double width = moved ? std::max(formWidths[k], optionNeeded[k] + OptionEnd) : formWidths[k];
        const double height = (ir ? IrHeights[k] : Height) + taller;
        L.place(QStringLiteral("%1_%2").arg(QLatin1String(options)).arg(k),
                {left, Top + taller, width, height});
        right = left + width;
    }
    const int lastOption = optionCount - 1;
    const double wider = std::max(0.0, right - (formLefts[lastOption] + formWidths[lastOption]));
    if (marks != nullptr) {
        const double markLeft = (ir ? IrMarkLeft : MarkLeft) + wider;
        for (int k = 0; k < Marks; ++k)
            L.place(QStringLiteral("%1_%2").arg(QLatin1String(marks)).arg(k),
                    {markLeft + MarkPitch * k, Top + taller, MarkWidth, MarkHeight});
    }
    TwipsRect rect = frameRect;
    rect.width += wider;
    rect.height += 2 * taller;
    return L.place(frame, rect);
}

TwipsRect DataViewUnitFrame::placeWith(PageLayout &L, DataViewUnitFrame frame, const double *needed, double taller)
{
    std::copy(needed, needed + frame.optionCount, frame.optionNeeded);
    frame.taller = taller;
    return frame.place(L);
}
