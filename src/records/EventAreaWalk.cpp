#include "EventAreaWalk.h"

QString EventAreaWalk::Report(const Result &result, const QString &areaName)
{
    QString text;
    if (result.skippedBlocks > 0)
        text += QStringLiteral("%1 damaged block(s) of the %2 area were skipped.").arg(result.skippedBlocks).arg(areaName);
    if (result.droppedEvents > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QStringLiteral("%1 %2(s) beyond the %3 that one import takes were not stored.")
                    .arg(result.droppedEvents)
                    .arg(areaName)
                    .arg(EventTable::Capacity);
    }
    return text;
}
