#include "Dialogs.h"

QList<std::pair<QString, QString>> Dialogs::filterPairs(const QString &filter)
{
    QList<std::pair<QString, QString>> out;
    if (filter.isEmpty())
        return out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2)
        out.append({parts[i], i + 1 < parts.size() ? parts[i + 1] : QString()});
    return out;
}
