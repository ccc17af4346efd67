#include "FontStyleChoice.h"

#include <cstdlib>
#include <limits>

namespace {

constexpr int NormalWeight = 400;
constexpr int NormalStretch = 100;

bool regularName(const QString &name)
{
    for (const char *regular : {"Regular", "Normal", "Book", "Roman"})
        if (name.compare(QLatin1String(regular), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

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
    const Face regular{QString(), NormalWeight, false, NormalStretch};
    for (const Face &f : styles)
        if (regularName(f.name) && sameLook(f, regular))
            return f.name;
    for (const Face &f : styles)
        if (sameLook(f, regular))
            return f.name;
    // An upright style nearest to the normal weight and width.
    const Face *nearest = nullptr;
    int best = std::numeric_limits<int>::max();
    for (const Face &f : styles) {
        if (f.italic)
            continue;
        const int distance = std::abs(f.weight - NormalWeight) + std::abs(f.stretch - NormalStretch);
        if (distance < best) {
            best = distance;
            nearest = &f;
        }
    }
    return nearest != nullptr ? nearest->name : styles.front().name;
}

int FontStyleChoice::widthOfStyle(const QString &name)
{
    const bool semi = name.contains(QLatin1String("Semi"), Qt::CaseInsensitive);
    for (const char *narrower : {"Condensed", "Narrow", "Compressed"})
        if (name.contains(QLatin1String(narrower), Qt::CaseInsensitive))
            return semi ? 87 : 75;
    for (const char *wider : {"Expanded", "Extended", "Wide"})
        if (name.contains(QLatin1String(wider), Qt::CaseInsensitive))
            return semi ? 112 : 125;
    return NormalStretch;
}
