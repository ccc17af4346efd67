#pragma once

#include "UserFileReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class clsInstrument;

// The gas conversion tables as the detail settings dialog shows them: the 30 pre-defined
// entries (LB_ and LA_ 0..29) and the 5 user entries (LO_ 0..4 and LA_ 30..34). A row holds
// the eight column texts "No", "Name", "Long Name", "Factor", "1st", "2nd", "Ratio", "Volt".
// The user table is exported, imported, checked and written back; the pre-defined table is
// only written back (its texts never change unless a cell was changed).
class ConversionTable
{
public:
    static constexpr int Columns = 8;
    static constexpr int UserRows = 5;
    static constexpr int PreDefinedRows = 30;
    using Row = QStringList;
    using Marks = std::array<bool, Columns>; // true: the cell passed (column 0 always)

    static QString fileName() { return QStringLiteral("UserConversion.csv"); }

    // True for a name of blanks, however many: an entry nobody defined.
    static bool isUnusedName(const QString &name);
    // The name of such an entry as the instrument holds it, which the upload sends and a read
    // gives back: blanks the width of its name field.
    static QString unusedName();
    // The name as the instrument holds it: a name of blanks is unusedName(), any other name
    // stays as given.
    static QString heldName(const QString &name);

    static std::vector<Row> fillPreDefined(const clsInstrument &record);
    static std::vector<Row> fillUser(const clsInstrument &record);
    static QString availableCount(const clsInstrument &record);

    // The texts of one alarm point (0 decimals, codes as words) and of the other columns.
    static QString alarmText(float value);
    static QString factorText(int16_t fc);
    static QString ratioText(float ratio);
    static QString voltText(float volt);

    // Each row as its number and the seven cells after ",", CR LF, Latin-1.
    static QByteArray exportBytes(const std::vector<Row> &rows);

    // Takes up to five staged lines into the user rows (a line of 9 fields or more holds a
    // long name with commas) and raises LO_(k) and LA_(k + 30) of every line taken. A line
    // whose name is all blanks leaves its entry unused: the row takes the unused name and
    // shows the rest as the record holds it, which is all that OK writes back of it.
    static void importRows(const std::vector<QStringList> &lines, std::vector<Row> &rows, clsInstrument &record);

    // Reads a whole file's bytes and takes its lines over; a file that does not read whole
    // changes nothing and gives its first bad line.
    static std::optional<UserFileError> import(const QByteArray &bytes, std::vector<Row> &rows,
                                               clsInstrument &record);

    // Checks one user row, rewriting cells into their normal form; the marks of its cells. A
    // row whose name is all blanks is an unused entry: it passes as it stands.
    static Marks checkRow(Row &row);

    // Writes the cells whose text differs from what the fill wrote into the record. Of an
    // unused entry (a name of blanks) only the name is written, as the instrument holds it.
    static void writeBackUser(clsInstrument &record, const std::vector<Row> &rows, const std::vector<Row> &filled);
    static void writeBackPreDefined(clsInstrument &record, const std::vector<Row> &rows,
                                    const std::vector<Row> &filled);
};
