/*
 * Picks the style a newly chosen family should show for the user's current face, in three passes.
 * The first is the same name, the second the same weight, slant and width. The third is the
 * nearest width and then weight, among the faces of the same slant when there are any.
 */
#include "FontStyleChoice.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int NormalStretch = 100;

bool sameLook(const FontStyleChoice::Face &a, const FontStyleChoice::Face &b)
{
    return a.weight == b.weight && a.italic == b.italic && a.stretch == b.stretch;
}

} // namespace

QString FontStyleChoice::styleFor(const Face &current, const QList<Face> &styles)
{
    if (styles.isEmpty())
        return {};
    for (const Face &f : styles)
        if (f.name == current.name)
            return f.name;
    for (const Face &f : styles)
        if (sameLook(f, current))
            return f.name;
    // A narrower or wider face changes every caption's room more than a lighter or heavier one
    // does: the width counts first, then the weight.
    const bool sameSlantListed =
        std::any_of(styles.cbegin(), styles.cend(), [&](const Face &f) { return f.italic == current.italic; });
    const Face *nearest = nullptr;
    // Pairs compare width first: {0, 400} loses to {0, 100}, so a Bold of weight 700 at width 100
    // takes a Demi of 600 over a Light of 300.
    std::pair<int, int> best{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    for (const Face &f : styles) {
        if (sameSlantListed && f.italic != current.italic)
            continue;
        const std::pair<int, int> distance{std::abs(f.stretch - current.stretch), std::abs(f.weight - current.weight)};
        // Strictly less, so the first listed of equal distances stays.
        if (distance < best) {
            best = distance;
            nearest = &f;
        }
    }
    return nearest != nullptr ? nearest->name : styles.front().name;
}

int FontStyleChoice::widthOfStyle(const QString &name)
{
    // "Semi" anywhere in the name halves the change: "Semi Condensed" gives 87, "Semi Expanded"
    // 112; the narrower words are checked first.
    const bool semi = name.contains(QLatin1String("Semi"), Qt::CaseInsensitive);
    for (const char *narrower : {"Condensed", "Narrow", "Compressed"})
        if (name.contains(QLatin1String(narrower), Qt::CaseInsensitive))
            return semi ? 87 : 75;
    for (const char *wider : {"Expanded", "Extended", "Wide"})
        if (name.contains(QLatin1String(wider), Qt::CaseInsensitive))
            return semi ? 112 : 125;
    return NormalStretch;
}
