/*
 * Splits a caption once, at the blank nearest its middle.
 */
#include "NavCaption.h"

#include <cstdlib>

QString NavCaption::twoLines(const QString &caption)
{
    const qsizetype middle = caption.size() / 2;
    qsizetype best = -1;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (caption[i] == u' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle)))
            best = i;
    // A lone blank at index 0 would leave an empty first line, so the caption is kept.
    if (best <= 0)
        return caption;
    return caption.left(best) + u'\n' + caption.mid(best + 1);
}
