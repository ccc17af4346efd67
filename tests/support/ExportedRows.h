#pragma once

// The rows of a log's export as the tests read them. Header only.

#include <QByteArray>
#include <QString>
#include <QStringList>

// The lines after the export's column heading ("No,Date/Time,..."), trimmed, empty lines left
// out; none when there is no heading.
inline QStringList ExportedRows(const QByteArray &text)
{
    QStringList rows;
    bool inRows = false;
    for (const QByteArray &line : text.split('\n')) {
        const QString l = QString::fromUtf8(line).trimmed();
        if (l.startsWith(QLatin1String("No,Date/Time,")))
            inRows = true;
        else if (inRows && !l.isEmpty())
            rows << l;
    }
    return rows;
}
