/*
 * Shared helpers that turn split file fields into fixed-width rows of cell texts, reading absent
 * cells as empty.
 */
#include "DetailRow.h"

#include "IdentifierRules.h"

namespace DetailRow {

QString cell(const QStringList &row, int col)
{
    return col < row.size() ? row[col] : QString();
}

void pad(QStringList &row, int columns)
{
    while (row.size() < columns)
        row.append(QString());
}

bool plainName(const QString &text, int width)
{
    if (text.size() > width || (!text.isEmpty() && text[0] == QLatin1Char(' ')))
        return false;
    return modMain::IsValidIdText(text, false, false, false);
}

QStringList fromFields(const QStringList &fields, int columns)
{
    const qsizetype values = columns - 3;
    const qsizetype n = fields.size();
    QStringList row{cell(fields, 0), cell(fields, 1), cell(fields, 2)};
    qsizetype from = 3;
    // With 8 columns (5 values) and 10 fields, fields 3 and 4 rejoin the long name as "L1,L2,L3",
    // and the values come from fields 5 to 9.
    if (n > columns) {
        for (qsizetype i = 3; i < n - values; ++i)
            row[2] += QLatin1Char(',') + fields[i];
        from = n - values;
    }
    for (qsizetype k = 0; k < values; ++k)
        row.append(cell(fields, int(from + k)));
    return row;
}

} // namespace DetailRow
