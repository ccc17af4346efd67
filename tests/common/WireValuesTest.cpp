#include "WireValues.h"

#include "SharedValues.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <stdexcept>

using namespace modGasCommon;

namespace {

using SharedValues::kNaN;
using SharedValues::kInf;

QString hex4Of(int32_t word)
{
    return QString::number(word, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

// ---- Encoding readings ----

TEST(EncodeWireValueTest, EncodesReadingsAndCodes)
{
    struct Case
    {
        float reading;
        int16_t decimals;
        const char *expected;
    };
    const Case cases[] = {
        {20.9f, 1, "00D1"},   {0, 0, "0000"},        {0, 3, "0000"},    {-0.0f, 1, "0000"},
        {1.234f, 3, "04D2"},  {0.05f, 2, "0005"},    {65.535f, 3, "D09B"},
        {5000.0f, 1, "C350"}, {5001.0f, 1, "D000"},  {6000, 0, "1770"}, {60000, 0, "D064"},
        // The codes travel as the reserved words, whatever the decimals.
        {-121, 2, "DDDD"},    {-101, 3, "FFFF"},     {-118, 0, "FEFE"}, {-101, -101, "FFFF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading << " with " << c.decimals);
        const WireText w = EncodeWireValue(c.reading, c.decimals);
        EXPECT_TRUE(w.ok());
        EXPECT_EQ(w.text, QLatin1String(c.expected));
    }
}

TEST(EncodeWireValueTest, RefusesWhatItCannotSendFaithfully)
{
    struct Case
    {
        const char *what;
        float reading;
        int16_t decimals;
        WireFault fault;
    };
    const Case cases[] = {
        {"negative, no code", -5, 1, WireFault::NegativeValue},
        {"tiny negative", -0.001f, 2, WireFault::NegativeValue},
        {"a unit code is no wire code", -173, 0, WireFault::NegativeValue},
        {"not a number", kNaN, 1, WireFault::NotFinite},
        {"infinite", kInf, 0, WireFault::NotFinite},
        {"minus infinite", -kInf, 0, WireFault::NotFinite},
        {"decimals unset", 5, -101, WireFault::BadDecimals},
        {"decimals too many", 5, 10, WireFault::BadDecimals},
        {"count past four digits", 1278750, 0, WireFault::CountTooLarge},
        {"count past 32 bits", 1e12f, 0, WireFault::CountTooLarge},
        {"count past 32 bits by decimals", 5e6f, 3, WireFault::CountTooLarge},
        {"compresses to DDDD", 404900, 0, WireFault::ReservedWord},
        {"compresses to FEFE", 1253000, 0, WireFault::ReservedWord},
        {"compresses to FFFF", 1278700, 0, WireFault::ReservedWord},
        {"compresses to DDDD via decimals", 40490.0f, 1, WireFault::ReservedWord},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const WireText w = EncodeWireValue(c.reading, c.decimals);
        EXPECT_FALSE(w.ok());
        EXPECT_EQ(w.fault, c.fault);
        EXPECT_TRUE(w.text.isEmpty()); // nothing that could be sent by mistake
        EXPECT_FALSE(WireFaultText(w.fault).isEmpty());
    }
    EXPECT_TRUE(WireFaultText(WireFault::None).isEmpty());
}

// ---- Compression boundaries, pinned in both directions ----

// For each count: the compressed word, and whether the encoder must refuse it. Every
// accepted count must survive encode -> decode within the compression's loss (50 counts).
TEST(WireCompressionTest, BoundariesInBothDirections)
{
    struct Case
    {
        int32_t count;
        int32_t word;
        WireFault fault;
    };
    const Case cases[] = {
        {0, 0, WireFault::None},
        {50000, 50000, WireFault::None},      // the largest plain count
        {50001, 53248, WireFault::None},      // the first compressed counts
        {50049, 53248, WireFault::None},
        {50050, 53248, WireFault::None},      // a half goes to the even word
        {50051, 53249, WireFault::None},
        {50149, 53249, WireFault::None},
        {50150, 53250, WireFault::None},      // a half goes to the even word
        {404850, 56796, WireFault::None},     // just below DDDD
        {404851, 56797, WireFault::ReservedWord},
        {404949, 56797, WireFault::ReservedWord},
        {404950, 56798, WireFault::None},     // just above DDDD
        {1252949, 65277, WireFault::None},    // just below FEFE
        {1252950, 65278, WireFault::ReservedWord},
        {1253050, 65278, WireFault::ReservedWord},
        {1253051, 65279, WireFault::None},    // just above FEFE
        {1278650, 65534, WireFault::None},    // the largest count that can be sent
        {1278651, 65535, WireFault::ReservedWord},
        {1278749, 65535, WireFault::ReservedWord},
        {1278750, 65536, WireFault::CountTooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(CompressWireCount(c.count), c.word);

        const WireText encoded = EncodeWireValue(float(c.count), 0);
        const WireText hex = Hex4(c.count);
        EXPECT_EQ(encoded.fault, c.fault);
        EXPECT_EQ(hex.fault, c.fault);
        if (c.fault != WireFault::None)
            continue;
        EXPECT_EQ(encoded.text, hex4Of(c.word));
        EXPECT_EQ(hex.text, encoded.text);

        const float decoded = DecodeWireValue(encoded.text, 0);
        EXPECT_FLOAT_EQ(decoded, float(ExpandWireCount(c.word)));
        EXPECT_LE(std::abs(int64_t(decoded) - c.count), 50);
    }
}

TEST(WireCompressionTest, ExpansionStartsExactlyAtD000)
{
    struct Case
    {
        int32_t word, count;
    };
    const Case cases[] = {
        {0, 0},          {-1, -1},           {50000, 50000},     {50001, 50001},
        {53247, 53247},  {53248, 50000},     {53249, 50100},     {0xDDDD, 404900},
        {0xFEFE, 1253000}, {0xFFFF, 1278700}, {21527584, 2147483600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ExpandWireCount(c.word), c.count);
    }
    EXPECT_THROW(ExpandWireCount(21527585), std::overflow_error);
    EXPECT_THROW(ExpandWireCount(std::numeric_limits<int32_t>::max()), std::overflow_error);
}

// ---- Decoding ----

TEST(DecodeWireValueTest, ReadsWordsAndReservedTexts)
{
    struct Case
    {
        const char *text;
        int16_t decimals;
        float expected;
    };
    const Case cases[] = {
        {"00D1", 1, 20.9f},   {"0000", 2, 0},        {"04D2", 3, 1.234f},
        {"C350", 1, 5000.0f}, {"D000", 1, 5000.0f},  {"D064", 0, 60000},  {"d064", 0, 60000},
        {"DDDD", 2, -121},    {"FFFF", 0, -101},     {"FEFE", 3, -118},
        // Reserved only when written exactly so: lower case is a count.
        {"dddd", 0, 404900},  {"fefe", 0, 1253000},
        {"FFFE", 0, 1278600},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(DecodeWireValue(QString::fromLatin1(c.text), c.decimals), c.expected);
    }
}

TEST(DecodeWireValueTest, BadTextsThrow)
{
    for (const char *text : {"", "XYZ", "12G4", "&H12", "-1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(DecodeWireValue(QString::fromLatin1(text), 0), std::invalid_argument);
    }
    EXPECT_THROW(DecodeWireValue(QStringLiteral("7FFFFFFF"), 0), std::overflow_error);
    EXPECT_THROW(DecodeWireValue(QStringLiteral("0001"), -101), std::overflow_error);
}

TEST(ParseWireTextTest, ReplyFieldsNeverThrow)
{
    struct Case
    {
        const char *text;
        int16_t decimals;
        float expected;
    };
    const Case cases[] = {
        {"&H00D1", 1, 20.9f},  {"&HD000", 1, 5000.0f}, {"&Hd064", 0, 60000},
        {"&HDDDD", 0, -121},   {"&HFEFE", 2, -118},    {"&HFFFF", 1, -101},
        {"&Hdddd", 0, 404900}, // only the exact upper-case texts are reserved
        // A decimal text is rounded to a whole count, halves to even, then expanded.
        {"12.5", 0, 12},       {"13.5", 1, 1.4f},      {"53248", 0, 50000},
        // Not a number: the first three letters name a code.
        {"&H", 0, -101},       {"&HXYZ", 0, -101},     {"", 0, -101},
        {"OVER", 0, -107},     {" fail", 1, -110},     {"nor", 1, -102},
        // Numbers too large to expand or hold are no value.
        {"&H7FFFFFFF", 0, -101}, {"99999999999", 0, -101}, {"&H0001", -101, -101},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        float v = 0;
        EXPECT_NO_THROW(v = ParseWireText(QString::fromLatin1(c.text), c.decimals));
        EXPECT_FLOAT_EQ(v, c.expected);
    }
}

TEST(WireRoundTripTest, ReadingsSurviveEncodeAndDecode)
{
    struct Case
    {
        float reading;
        int16_t decimals;
    };
    const Case cases[] = {
        {20.9f, 1}, {0.05f, 2}, {1.234f, 3}, {99.99f, 2}, {5000.0f, 1}, {50000, 0},
        {2.5f, 1}, {0.1f, 1}, {-121, 1}, {-101, 2}, {-118, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.reading << " with " << c.decimals);
        const WireText w = EncodeWireValue(c.reading, c.decimals);
        ASSERT_TRUE(w.ok());
        EXPECT_FLOAT_EQ(DecodeWireValue(w.text, c.decimals), c.reading);
        EXPECT_FLOAT_EQ(ParseWireText(QStringLiteral("&H") + w.text, c.decimals), c.reading);
    }
}

// ---- One-byte fields and counts ----

TEST(WireHexFieldTest, Hex2KeepsTheLastTwoDigits)
{
    struct Case
    {
        int32_t n;
        const char *expected;
    };
    const Case cases[] = {
        {0, "00"}, {10, "0A"}, {0x1D, "1D"}, {128, "80"}, {255, "FF"}, {256, "00"}, {-1, "FF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Hex2(c.n), QLatin1String(c.expected));
    }
}

TEST(WireHexFieldTest, Hex4CompressesAndRefuses)
{
    EXPECT_EQ(Hex4(90).text, QLatin1String("005A"));
    EXPECT_EQ(Hex4(50000).text, QLatin1String("C350"));
    EXPECT_EQ(Hex4(65535).text, QLatin1String("D09B")); // compressed, not "FFFF"
    // A negative count would have gone out as its two's complement (-101 as FF9B).
    EXPECT_EQ(Hex4(-101).fault, WireFault::NegativeValue);
    EXPECT_TRUE(Hex4(-101).text.isEmpty());
    EXPECT_EQ(Hex4(std::numeric_limits<int32_t>::max()).fault, WireFault::CountTooLarge);
}

// ---- Interval and unit codes ----

TEST(IntervalCodeTest, SecondsAndCodesMapBothWays)
{
    // Every interval the instrument knows survives the round trip.
    for (int16_t seconds : {5, 10, 20, 30, 60, 180, 300, 600}) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(CodeToInterval(IntervalToCode(seconds)), seconds);
    }
    // Unknown intervals fall to code 0 (5 s); unknown codes to 300 s.
    EXPECT_EQ(IntervalToCode(45), 0);
    EXPECT_EQ(IntervalToCode(-1), 0);
    EXPECT_EQ(CodeToInterval(6), 300);
    EXPECT_EQ(CodeToInterval(8), 300);
    EXPECT_EQ(CodeToInterval(-1), 300);
    // The two directions used by the Set page and the write sequence never diverge.
    for (int s = -10; s <= 700; ++s)
        ASSERT_EQ(IntervalToIndex(int16_t(s)), IntervalToCode(int16_t(s))) << s;
}

TEST(UnitCodeTest, NamesCodesAndFlags)
{
    for (int16_t code = 0; code <= 3; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(UnitCode(UnitName(code)), code);
        for (int16_t decimals = 0; decimals <= 3; ++decimals) {
            const int16_t flags = int16_t(code << 2 | decimals);
            EXPECT_EQ(UnitFromFlags(flags, 1).toString(), UnitName(code));
            EXPECT_EQ(UnitFromFlags(flags, 0).value<int16_t>(), decimals);
        }
    }
    EXPECT_TRUE(UnitName(4).isEmpty());
    EXPECT_TRUE(UnitName(-1).isEmpty());
    // Only the exact texts (and "VOL%") are known; everything else is code 0.
    for (const char *text : {"VOL%", "Ppm", "ppm ", "%lel", "PPB", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(UnitCode(QString::fromLatin1(text)), 0);
    }
    // Bits above the lowest four are ignored; the decimals come as a 16-bit integer.
    EXPECT_EQ(UnitFromFlags(-1, 1).toString(), QLatin1String("ppb"));
    const QVariant d = UnitFromFlags(15, 0);
    EXPECT_EQ(d.typeId(), QMetaType::Short);
    EXPECT_EQ(d.value<int16_t>(), 3);
}
