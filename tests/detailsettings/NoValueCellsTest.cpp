// Cells that hold no number, in the user conversion table and the user PID entry: the value
// cells where "no value" is a legitimate entry ("*****") against those that need a number.

#include "TextPrinters.h"
#include "ConversionTable.h"
#include "PidEntry.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

enum class Table { Conversion, PidHigh, PidLow };

QStringList goodRow(Table table)
{
    switch (table) {
    case Table::Conversion:
        return {"1", "CH4", "Methane", "1.00", "100", "200", "1000", "ME"};
    case Table::PidHigh:
        return {"17", "ABC", "Long name", "1000", "1/1", "ppm", "1", "10", "20", "30", "40", "50", "0.50"};
    case Table::PidLow:
        break;
    }
    return {"17", "ABC", "Long name", "10.00", "1/100", "ppm", "0.01", "1.00", "2.00", "3.00", "4.00", "5.00", "0.20"};
}

// The checked row's red columns.
std::vector<int> check(Table table, QStringList &row)
{
    std::vector<int> red;
    if (table == Table::Conversion) {
        const ConversionTable::Marks marks = ConversionTable::checkRow(row);
        for (int c = 0; c < ConversionTable::Columns; ++c)
            if (!marks[size_t(c)])
                red.push_back(c);
    } else {
        const PidEntry::Marks marks = PidEntry::checkRow(row, table == Table::PidHigh ? 0 : 1);
        for (int c = 0; c < PidEntry::Columns; ++c)
            if (!marks[size_t(c)])
                red.push_back(c);
    }
    return red;
}

} // namespace

TEST(NoValueCells, EmptyAndNonNumericCellsOfBothUserTables)
{
    const QString none = QStringLiteral("*****");
    const struct
    {
        const char *what;
        Table table;
        int col;
        QString in;
        std::optional<QString> out; // nullopt: the text stays
        bool red;
    } cases[] = {
        // Conversion table, 1st and 2nd alarm point: anything but a number is "no value".
        {"1st empty", Table::Conversion, 4, "", none, false},
        {"2nd empty", Table::Conversion, 5, "", none, false},
        {"1st *****", Table::Conversion, 4, "*****", none, false},
        {"2nd holding *****", Table::Conversion, 5, "x*****", none, false},
        {"1st -----, as the fill shows -101", Table::Conversion, 4, "-----", none, false},
        {"2nd letters", Table::Conversion, 5, "abc", none, false},
        {"1st blanks", Table::Conversion, 4, "  ", none, false},
        {"2nd a number beyond every range", Table::Conversion, 5, "1E50", std::nullopt, true},
        // ... while the other value cells need their number.
        {"factor empty", Table::Conversion, 3, "", std::nullopt, true},
        {"ratio *****", Table::Conversion, 6, "*****", std::nullopt, true},
        // PID entry, 1st to Factor: empty or holding "*****" is "no value".
        {"1st empty, high", Table::PidHigh, 7, "", none, false},
        {"2nd empty, low", Table::PidLow, 8, "", none, false},
        {"STEL empty, high", Table::PidHigh, 9, "", none, false},
        {"TWA empty, low", Table::PidLow, 10, "", none, false},
        {"AutoCal empty, high", Table::PidHigh, 11, "", none, false},
        {"factor empty, low", Table::PidLow, 12, "", none, false},
        {"STEL *****", Table::PidLow, 9, "*****", none, false},
        {"TWA holding *****", Table::PidHigh, 10, "*****x", none, false},
        {"factor *****", Table::PidHigh, 12, "*****", none, false},
        {"TWA -----, as the fill shows -101", Table::PidLow, 10, "-----", none, false},
        {"STEL letters", Table::PidHigh, 9, "abc", std::nullopt, true},
        {"factor letters", Table::PidLow, 12, "abc", std::nullopt, true},
        // ... while the full scale, point, unit and digit need their text.
        {"full scale empty", Table::PidHigh, 3, "", std::nullopt, true},
        {"point *****", Table::PidLow, 4, "*****", std::nullopt, true},
        {"unit empty", Table::PidHigh, 5, "", std::nullopt, true},
        {"digit *****", Table::PidLow, 6, "*****", std::nullopt, true},
        {"long name holding *****", Table::PidHigh, 2, "Gas *****", std::nullopt, true},
    };
    for (const auto &c : cases) {
        QStringList row = goodRow(c.table);
        row[c.col] = c.in;
        const std::vector<int> red = check(c.table, row);
        EXPECT_EQ(row[c.col], c.out.value_or(c.in)) << c.what;
        const bool cellRed = std::find(red.begin(), red.end(), c.col) != red.end();
        EXPECT_EQ(cellRed, c.red) << c.what;
    }
}
