/*
 * Checks that DumpListing::HexDumpLine turns a string of hex digits into one listing line: sixteen
 * bytes split into two groups of eight, followed by their characters. It also checks that the
 * column titles of pageHeading stand over the matching columns of a line that has a six-digit
 * offset in front.
 */
#include "DumpListing.h"

#include <gtest/gtest.h>

namespace {

struct HexLineCase {
    const char *name;
    QString digits;
    QString line;
};

class HexDumpLine : public ::testing::TestWithParam<HexLineCase>
{
};

TEST_P(HexDumpLine, ShowsBytesThenCharacters)
{
    EXPECT_EQ(DumpListing::HexDumpLine(GetParam().digits), GetParam().line);
}

const HexLineCase HexLineCases[] = {
    {"TextThenZeros", "414243" + QString(26, '0'),
     "41 42 43 00 00 00 00 00  00 00 00 00 00 00 00 00   ABC............."},
    // Printable 32..126 only; 7F and above, and control bytes, are dots.
    {"PrintableRange", "1F207E7F80FF0A0D" + QString("41").repeated(8),
     "1F 20 7E 7F 80 FF 0A 0D  41 41 41 41 41 41 41 41   . ~.....AAAAAAAA"},
    {"LowerCaseDigits", "6162636465666768696a6b6c6d6e6f70",
     "61 62 63 64 65 66 67 68  69 6A 6B 6C 6D 6E 6F 70   abcdefghijklmnop"},
    // Damaged text never shows invented bytes.
    {"NotHexadecimal", "ZZ41" + QString(28, 'F'),
     "?? 41 FF FF FF FF FF FF  FF FF FF FF FF FF FF FF   .A.............."},
    {"TooShort", "4142",
     "41 42 ?? ?? ?? ?? ?? ??  ?? ?? ?? ?? ?? ?? ?? ??   AB.............."},
};

INSTANTIATE_TEST_SUITE_P(Lines, HexDumpLine, ::testing::ValuesIn(HexLineCases),
                         [](const ::testing::TestParamInfo<HexLineCase> &info) { return info.param.name; });

TEST(DumpListingPage, HeadingLinesUpWithTheLines)
{
    const QString heading = DumpListing::pageHeading();
    const QString line =
        QStringLiteral("000000 ") + DumpListing::HexDumpLine(QStringLiteral("4142434445464748494A4B4C4D4E4F50"));
    // "+0" stands over the first byte, "+8" over the ninth, the ASCII title over the text.
    EXPECT_EQ(heading.indexOf("+0"), line.indexOf("41 "));
    EXPECT_EQ(heading.indexOf("+8"), line.indexOf("49 "));
    EXPECT_EQ(heading.indexOf("+F"), line.indexOf("50 "));
    EXPECT_EQ(heading.indexOf("List Of ASCII"), line.indexOf("ABCDEFGHIJKLMNOP"));
}

} // namespace
