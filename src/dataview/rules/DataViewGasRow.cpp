#include "DataViewGasRow.h"

#include <algorithm>

namespace
{

constexpr double CaptionGap = 120; // after the widest caption

} // namespace

void DataViewGasRow::place(PageLayout &L) const
{
    const double form = W / 7;
    int last = -1;
    double widest = 0;
    bool fitCondensed = true;
    for (int k = 0; k < 6; ++k) {
        const size_t i = size_t(k);
        if (needed[i] <= 0)
            continue;
        last = k;
        widest = std::max(widest, needed[i]);
        fitCondensed = fitCondensed && condensed[i] <= form - neighbourGap;
    }
    if (last < 0 || fitCondensed) {
        for (int k = 0; k < 6; ++k)
            L.place(QStringLiteral("chkBrowse_%1").arg(k), {(k + 1) * W / 7, top, formWidth, height});
        return;
    }
    const double lastWidth = needed[size_t(last)];
    double pitch = std::max(form, widest + CaptionGap);
    double first = pitch; // the first box's left
    // The last box shown ends at `right`, where the row has no room for that pitch.
    if ((last + 1) * pitch + lastWidth > right) {
        pitch = std::max(form, (right - lastWidth) / (last + 1));
        first = pitch;
        // Where a caption does not fit that pitch even condensed, the row begins at `start`
        // instead, the boxes sharing the room up to `right`.
        double widestCondensed = 0;
        for (int k = 0; k < last; ++k)
            widestCondensed = std::max(widestCondensed, condensed[size_t(k)]);
        if (start > 0 && last > 0 && widestCondensed > pitch - neighbourGap && start < pitch) {
            pitch = std::max(0.0, (right - lastWidth - start) / last);
            first = start;
        }
    }
    for (int k = 0; k < 6; ++k)
        L.place(QStringLiteral("chkBrowse_%1").arg(k),
                {first + k * pitch, top, std::max(formWidth, needed[size_t(k)]), height});
}
