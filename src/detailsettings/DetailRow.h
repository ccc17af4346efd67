#pragma once

#include <QString>
#include <QStringList>

// The row texts that the conversion table and the PID entry share: a number, a name, a long
// name and a run of value cells.
namespace DetailRow {

// A value cell that the row does not use: the text of the not-used code (-121), which the
// instrument gets for it.
inline const QString NotUsedText = QStringLiteral("*****");

// The cell of a column; "" past the row's end.
QString cell(const QStringList &row, int col);

// Empty cells appended up to `columns`.
void pad(QStringList &row, int columns);

// A short gas name: at most `width` plain identifier characters, no blank in front.
bool plainName(const QString &text, int width);

// The fields of a file line as a row of `columns` cells: the number, the name, the long name
// and the value cells taken from the last fields. A line longer than the row had commas in
// its long name: the fields between the name and the value cells join it again with ",".
// Missing fields give empty cells.
QStringList fromFields(const QStringList &fields, int columns);

} // namespace DetailRow
