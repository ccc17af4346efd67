#pragma once

#include "UserFileReader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>
#include <vector>

class clsInstrument;

// The PID sensor table as the detail settings dialog shows it: per range (0 high, 1 low)
// 17 rows of 13 texts, "No", "Name", "Long Name", "FullScale", "Point", "Unit", "Digit",
// "1st", "2nd", "STEL", "TWA", "AutoCal", "Factor". Row 17 (entry 16) is the user entry,
// the only one a file changes: it is exported as one line, imported, checked and written
// back.
class PidEntry
{
public:
    static constexpr int Columns = 13;
    // The columns of a row.
    enum Column { No = 0, Name, LongName, FullScale, Point, Unit, Digit, First, Second, Stel, Twa, AutoCal,
                  Factor };
    static constexpr int Rows = 17;
    static constexpr int UserRow = 16; // index of the user entry's row
    using Row = QStringList;
    using Grids = std::array<std::vector<Row>, 2>;
    using Marks = std::array<bool, Columns>; // true: passed (column 0 always)

    static QString fileName(int16_t range);

    static std::vector<Row> fill(const clsInstrument &record, int16_t range);

    // The decimals a Point text stands for: its length less three ("1/100" gives 2).
    static int16_t decimalsOf(const QString &point);
    static QString pointText(int16_t decimals);

    // The Point and Digit texts a full scale requires in a range, and its factor limits;
    // nullopt for a full scale the table does not list.
    struct Scale
    {
        QString point;
        QString digit;
        float lower;
        float upper;
    };
    static std::optional<Scale> scale(int16_t range, int32_t fullScale);
    // The full scales of a range as one text, "500.0|1000|..." in the high range.
    static QString fullScaleList(int16_t range);

    // "17" and the twelve cells of the user row after ",", CR LF, Latin-1.
    static QByteArray exportBytes(const Row &row);

    // Takes the first staged line into the user row of the range; the name and long name go
    // into the user row of both grids. Raises PIDSpec(16, range) and PIDName(16). No line:
    // nothing changes.
    static void importRows(const std::vector<QStringList> &lines, Grids &grids, int16_t range,
                           clsInstrument &record);

    // Reads a whole file's bytes and takes its first line over; a file that does not read
    // whole changes nothing and gives its first bad line.
    static std::optional<UserFileError> import(const QByteArray &bytes, Grids &grids, int16_t range,
                                               clsInstrument &record);

    // Checks the user row of a range column by column, rewriting cells into their normal
    // form; a cell that a rule cannot read fails and the check goes on.
    static Marks checkRow(Row &row, int16_t range);

    // Writes the cells whose text differs from what the fill wrote, the high range first.
    static void writeBack(clsInstrument &record, const Grids &grids, const Grids &filled);
};
