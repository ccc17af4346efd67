/*
 * Builds the table of read commands once and serves it. build lays the entries out in their
 * sending order: a literal list for indexes 0 to 61, then numbered families whose argument is an
 * index in hexadecimal. The local counter runs on across every loop, so each family starts where
 * the last one ended. entries builds the table on its first call and keeps it in a function-local
 * static. entry and commands only read that table.
 */
#include "ReadCommandTable.h"

#include "CommandFrame.h"
#include <QList>

namespace {

QByteArray hexArgument(int n, int width)
{
    // width is the digit count, so 34 with width 2 gives "22", as in "LA,R,22".
    return CommandFrame::hexDigits(quint64(n), width);
}

std::array<QByteArray, ReadCommandTable::Size> build()
{
    std::array<QByteArray, ReadCommandTable::Size> t{};
    // Single commands, indexes 0 to 61 (56 stays empty).
    const char *const single[] = {
        "VP,R,", "SZ,R,", "S1,R,", "IN,R,", "HN,R,", "HC,R,", "US,R,", "AP,R,",    // 0-7
        "XP,R,", "XI,R,", "SD,R,", "SM,R,", "SC,R,", "XL,R,", "XA,R,", "XB,R,",    // 8-15
        "XW,R,", "XT,R,", "UL,R,", "IT,R,", "GJ,R,", "GN,R,", "GP,R,", "GF,R,",    // 16-23
        "GD,R,", "GU,R,", "FL,R,", "WB,R,", "SA,R,", "UZ,R,", "AT,R,", "A1,R,",    // 24-31
        "A2,R,", "AS,R,", "AW,R,", "HA,R,", "UG,R,", "UJ,R,", "BP,R,", "SZ,R,",    // 32-39
        "S1,R,", "LP,R,", "XC,R,", "AC,R,", "HH,R,", "HE,R,", "RP,R,", "SI,R,",    // 40-47
        "SJ,R,", "LF,R,", "LR,R,", "AL,R,", "AQ,R,", "UJ,R,", "FF,R,", "VS,R,",    // 48-55
        "",      "H2,R,", "XZ,R,00", "XS,R,00", "XS,R,FF", "XV,R,",               // 56-61
    };
    // Counts 62 + 6 + 5 + 17 + 17 + 14 + 17 + 1 + 30 + 35 = 204 entries, leaving index 204 empty.
    int i = 0;
    for (const char *c : single)
        t[size_t(i++)] = QByteArray(c);

    for (int e = 0; e <= 5; ++e) // 62-67
        t[size_t(i++)] = "G1,R," + hexArgument(e, 1);
    for (int e = 0; e <= 4; ++e) // 68-72
        t[size_t(i++)] = "LO,R," + hexArgument(e, 1);
    for (int e = 0; e <= 16; ++e) // 73-89
        t[size_t(i++)] = "LS,R," + hexArgument(e, 2);
    for (int e = 0; e <= 16; ++e) // 90-106
        t[size_t(i++)] = "LI,R," + hexArgument(e, 2);
    const char *const further[] = {"H2,R,", "HB,R,", "FH,R,", "UV,R,", "SG,R,", "XE,R,", "XD,R,",
                                   "AF,R,", "UI,R,", "UW,R,", "BN,R,", "IF,R,", "I1,R,", "I2,R,"};
    for (const char *c : further) // 107-120
        t[size_t(i++)] = QByteArray(c);
    for (int e = 0; e <= 16; ++e) // 121-137
        t[size_t(i++)] = "LJ,R," + hexArgument(e, 2);
    t[size_t(i++)] = "LN,R,"; // 138
    for (int e = 0; e <= 29; ++e) // 139-168
        t[size_t(i++)] = "LB,R," + hexArgument(e, 2);
    for (int e = 0; e <= 34; ++e) // 169-203
        t[size_t(i++)] = "LA,R," + hexArgument(e, 2);
    return t;
}

} // namespace

const std::array<QByteArray, ReadCommandTable::Size> &ReadCommandTable::entries()
{
    // A function-local static is initialised once, even with concurrent first calls, so every
    // caller shares one table.
    static const std::array<QByteArray, Size> table = build();
    return table;
}

QByteArray ReadCommandTable::entry(int index)
{
    return index >= 0 && index < Size ? entries()[size_t(index)] : QByteArray();
}

QList<QByteArray> ReadCommandTable::commands()
{
    QList<QByteArray> out;
    // Stops at LastUsed and skips the empty entry 56, so 204 used slots give 203 frames.
    for (int i = 0; i <= LastUsed; ++i) {
        const QByteArray &c = entries()[size_t(i)];
        if (!c.isEmpty())
            out << c;
    }
    return out;
}
