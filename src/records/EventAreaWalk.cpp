/*
 * Builds the area's report line, empty unless damaged blocks were skipped.
 */
#include "EventAreaWalk.h"

QString EventAreaWalk::Report(const Result &result, const QString &areaName)
{
    QString text;
    if (result.skippedBlocks > 0)
        text += QStringLiteral("%1 damaged block(s) of the %2 area were skipped.").arg(result.skippedBlocks).arg(areaName);
    return text;
}
