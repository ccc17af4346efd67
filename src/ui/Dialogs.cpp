/*
 * Splits "description|pattern" filter text into pairs and turns the pairs into the file chooser's
 * filter strings.
 */
#include "Dialogs.h"

QList<std::pair<QString, QString>> Dialogs::filterPairs(const QString &filter)
{
    QList<std::pair<QString, QString>> out;
    if (filter.isEmpty())
        return out;
    // Parts are taken two at a time: "Text|*.txt|All|*.*" gives two pairs, and an odd last part
    // gets an empty pattern.
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i < parts.size(); i += 2)
        out.append({parts[i], i + 1 < parts.size() ? parts[i + 1] : QString()});
    return out;
}

QStringList Dialogs::nameFilters(const QString &filter)
{
    QList<std::pair<QString, QString>> pairs = filterPairs(filter);
    // A filter ending in "|" leaves ("", "") at the end, which is dropped.
    while (!pairs.isEmpty() && pairs.constLast().first.isEmpty() && pairs.constLast().second.isEmpty())
        pairs.removeLast();
    QStringList out;
    for (const auto &[description, pattern] : pairs) {
        QString patterns = pattern;
        patterns.replace(u';', u' ');
        // "*.txt;*.csv" becomes "(*.txt *.csv)", and is appended only if the description does not
        // already end with it.
        const QString shown = u'(' + patterns + u')';
        if (description.endsWith(shown))
            out << description;
        else
            out << description + u' ' + shown;
    }
    return out;
}
