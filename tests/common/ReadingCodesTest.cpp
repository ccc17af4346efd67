#include "ReadingCodes.h"

#include "ProgramValues.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace modGasCommon;

namespace {

using SharedValues::kNaN;
using SharedValues::kInf;

// Runs a test with DebugMode set as it asks, and puts the previous value back afterwards.
class ReadingCodeDebugTest : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = modMain::DebugMode; }
    void TearDown() override { modMain::DebugMode = m_saved; }
    static void setDebug(bool on) { modMain::DebugMode = on ? -1 : 0; }

private:
    int16_t m_saved = 0;
};

// One display case of ReadingText. The second range values default to "none".
struct TextCase
{
    const char *what;
    float reading;
    int16_t decimals;
    float fullScale;
    float rangeChange;
    int16_t altDecimals;
    float altFullScale;
    const char *gasName;
    bool noAltRange;
    const char *expected;
};

} // namespace

// ---- ReadingText: numbers, full scale and the second range ----

TEST(ReadingTextTest, FormatsReadingsAgainstFullScaleAndSecondRange)
{
    // A channel whose second range takes over at 100 (first range) = 5 (second range),
    // second range full scale 100 with two decimals: readings up to 2000 fit.
    const TextCase cases[] = {
        {"code -101 wins over every argument", -101, 2, 100, 5, 2, 100, "IBU", false, "-----"},
        {"code -102 is always NORMAL", -102, 0, 100, 5, 2, 100, "", false, "NORMAL"},
        {"-110 is no display code: a number", -110, 0, -101, 0, 0, 0, "", false, "-110"},
        {"raw count 0xDDDD", 56797, 0, -101, 0, 0, 0, "", false, "*****"},
        {"raw count 0xFEFE", 65278, 0, -101, 0, 0, 0, "", false, "-----"},
        {"raw count 0xFFFF", 65535, 0, 100, 5, 2, 100, "", false, "-----"},
        {"next to a raw count is a number", 56796, 0, -101, 0, 0, 0, "", false, "56796"},
        {"full scale and decimals unset", 12, -101, -101, 0, 0, 0, "", false, "-----"},
        {"unset full scale, one decimal", 12.34f, 1, -101, 0, 0, 0, "", false, "12.3"},
        {"halves round away from zero", 2.5f, 0, -101, 0, 0, 0, "", false, "3"},
        {"more than 3 decimals shows whole", 12.34f, 5, -101, 0, 0, 0, "", false, "12"},
        {"within full scale", 12.35f, 2, 100, 0, 0, 0, "", false, "12.35"},
        {"exactly full scale is not over", 100, 0, 100, 0, 0, 0, "", false, "100"},
        {"above, no second range", 120, 0, 100, 0, 0, 0, "", false, "OVER"},
        {"above, plain numbers wanted", 120, 0, 100, 0, 0, 0, "", true, "120"},
        {"above, range change unset", 150, 0, 100, -101, 2, 100, "", false, "OVER"},
        {"above, range change 0", 150, 0, 100, 0, 2, 100, "", false, "OVER"},
        {"second range", 150, 0, 100, 5, 2, 100, "", false, "7.50"},
        {"second range, IBU offset", 150, 0, 100, 5, 2, 100, "IBU", false, "7.60"},
        {"second range, HC offset after trim", 150, 0, 100, 5, 2, 100, "  HC ", false, "7.60"},
        {"offset names are case-sensitive", 150, 0, 100, 5, 2, 100, "hc", false, "7.50"},
        {"IBU is compared untrimmed", 150, 0, 100, 5, 2, 100, "IBU ", false, "7.50"},
        {"at the second range limit", 2000, 0, 100, 5, 2, 100, "", false, "100.00"},
        {"above the second range limit", 2100, 0, 100, 5, 2, 100, "", false, "OVER"},
        {"second range is cut, not rounded", 153, 0, 100, 5, 1, 100, "", false, "7.6"},
        {"second range without decimals rounds", 153, 0, 100, 5, 0, 100, "", false, "8"},
        {"not a number", kNaN, 1, 100, 0, 0, 0, "", false, "-----"},
        {"infinite", kInf, 1, 100, 5, 2, 100, "", false, "-----"},
        {"infinite second range limit", 150, 0, 0, 5, 2, kInf, "", false, "OVER"},
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadingText(c.reading, c.decimals, c.fullScale, c.rangeChange, c.altDecimals,
                              c.altFullScale, QString::fromLatin1(c.gasName), c.noAltRange),
                  QString::fromLatin1(c.expected));
    }
}

// Over a whole second range, in tenths of the first range's unit: each reading shows its
// exact second-range value cut down to the shown decimals. A reading on a step shows that
// step (140 with a range change of 3 is 4.20, never 4.19 from 4.2 held in single
// precision); readings between steps are cut, not rounded.
TEST(ReadingTextTest, SecondRangeShowsEveryExactValueOnItsStep)
{
    const struct
    {
        const char *gasName;
        int offset;
        int change; // whole second-range reading at the full scale of 100
        int16_t altDecimals;
    } ranges[] = {{"", 0, 3, 2}, {"", 0, 5, 2}, {"", 0, 7, 2}, {"", 0, 9, 1},
                  {"IBU", 2, 5, 2}, {" HC", 2, 3, 2}, {"", 0, 3, 3}, {"", 0, 7, 3}};
    for (const auto &r : ranges) {
        const int64_t pow10 = r.altDecimals == 1 ? 10 : r.altDecimals == 2 ? 100 : 1000;
        const int limitTenths = 100 * 100 / r.change * 10;
        for (int tenths = 1001; tenths <= limitTenths; ++tenths) {
            const float reading = float(tenths) / 10.0f;
            const int64_t steps = (int64_t(tenths) + 10 * r.offset) * r.change * pow10 / 1000;
            const QString expected =
                QString::number(double(steps) / double(pow10), 'f', r.altDecimals);
            ASSERT_EQ(ReadingText(reading, 1, 100.0f, float(r.change), r.altDecimals, 100.0f,
                                  QString::fromLatin1(r.gasName)),
                      expected)
                << "gas '" << r.gasName << "' change " << r.change << " reading " << reading;
        }
    }
}

TEST(ReadingTextTest, CutToDecimalsKeepsStepsAndCutsBetweenThem)
{
    const struct
    {
        double x;
        int16_t decimals;
        double expected;
    } cases[] = {
        {double(4.2f), 2, 4.2},         // 4.19999981 is the step 4.20
        {double(7.6f), 2, 7.6},
        {4.1999, 2, 4.19},              // between steps: cut down
        {4.19999, 3, 4.199},
        {2.35, 1, 2.3},
        {-2.35, 1, -2.3},               // toward zero
        {double(-4.2f), 2, -4.2},
        {0.0, 2, 0.0},
        {12.345, 0, 12.345},            // no cut for other counts
        {12.345, 4, 12.345},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(CutToDecimals(c.x, c.decimals), c.expected) << c.x << " " << c.decimals;
}

// ---- The words that depend on DebugMode ----

TEST_F(ReadingCodeDebugTest, DebugModeShowsDetailedFailureWords)
{
    struct Case
    {
        int16_t code;
        const char *readingOff, *readingOn, *eventOff, *eventOn;
    };
    const Case cases[] = {
        // Hidden entirely on the display unless debugging, yet listed as an event.
        {-137, "-----", "Fail(Fol.)", "Fail(Sens.)", "Fail(Fol.)"},
        {-133, "Fail(Sen.)", "Fail(Com.)", "Fail(Sens.)", "Fail(Com.)"},
        {-151, "Fail(BAT.)", "Fail(NIMH)", "Fail(BATT.)", "Fail(NIMH)"},
        // Same in both modes, but the display and the event list differ.
        {-118, "-----", "-----", "CALON", "CALON"},
        {-173, "", "", "LEL", "LEL"},
        {-121, "*****", "*****", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        setDebug(false);
        EXPECT_EQ(ReadingText(c.code, 0), QLatin1String(c.readingOff));
        EXPECT_EQ(EventCodeText(c.code), QLatin1String(c.eventOff));
        setDebug(true);
        EXPECT_EQ(ReadingText(c.code, 0), QLatin1String(c.readingOn));
        EXPECT_EQ(EventCodeText(c.code), QLatin1String(c.eventOn));
    }
}

TEST_F(ReadingCodeDebugTest, EventCodeTextIsEmptyForNonEvents)
{
    for (bool debug : {false, true}) {
        setDebug(debug);
        for (int32_t code : {-101, -110, -115, -121, -198, 0, 5, -100000}) {
            SCOPED_TRACE(code);
            EXPECT_TRUE(EventCodeText(code).isEmpty());
        }
        // The calibration marker -118 lists like the calibration start -170.
        EXPECT_EQ(EventCodeText(-118), EventCodeText(-170));
    }
}

// ---- Reading texts back ----

TEST(ParseReadingTextTest, NumbersAndWords)
{
    struct Case
    {
        const char *text;
        float expected;
    };
    const Case cases[] = {
        {"12.5", 12.5f},
        {" -3 ", -3.0f},
        {"&H10", 16.0f},
        {"  over range", -107},
        {"Fail", -110},
        {"warning", -103},
        {"ALR", -104},
        {"Stel", -105},
        {"twa", -106},
        {"MAXIMUM", -115},
        {"min", -116},
        {"Normal", -102},
        {"", -101},
        {"OV", -101},     // fewer than three letters match nothing
        {" W AR", -101},  // inner blanks are not trimmed
        {"1e5", -101},    // no exponent form: read as a word
        {"99999999999999999999999999999999999999999", -101}, // beyond single precision
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(ParseReadingText(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(StatusCodeToValueTest, EventNumbersToCodes)
{
    struct Case
    {
        const char *text;
        int16_t expected;
    };
    const Case cases[] = {
        // Edges of every range and the gaps between them.
        {"0", -102}, {"5", -107}, {"6", -193}, {"10", -197}, {"11", -101}, {"15", -101},
        {"16", -130}, {"23", -137}, {"24", -101}, {"31", -101}, {"32", -150}, {"40", -158},
        {"41", -101}, {"47", -101}, {"48", -170}, {"58", -180}, {"59", -101}, {"-1", -101},
        // Fractions round half to even.
        {"4.5", -106}, {"5.5", -193}, {"-0.4", -102},
        // No number at all.
        {"abc", 0}, {"", 0}, {"5x", 0},
        {"&H30", -170},
        // Far outside 16 bits: an unknown event, not an overflow.
        {"32768", -101}, {"65536", -101}, {"-40000", -101}, {"99999999999", -101},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StatusCodeToValue(QString::fromLatin1(c.text)), c.expected);
    }
}

// ---- Small formatting helpers ----

TEST(ReadingFormatTest, PointFormatGivesExactlyItsDecimals)
{
    for (int16_t d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        const QString pattern = PointFormat(d);
        ASSERT_FALSE(pattern.isEmpty());
        EXPECT_EQ(DecimalsOf(pattern), d);
    }
    EXPECT_TRUE(PointFormat(10).isEmpty());
    EXPECT_TRUE(PointFormat(-1).isEmpty());
    EXPECT_TRUE(PointFormat(-101).isEmpty());
}

TEST(ReadingFormatTest, FormatValue)
{
    struct Case
    {
        float value;
        int16_t decimals;
        const char *expected;
    };
    const Case cases[] = {
        {-0.5f, 2, "-----"}, {-101, 0, "-----"}, {kNaN, 1, "-----"}, {kInf, 1, "-----"},
        {0, 0, "0"},         {2.5f, 0, "3"},     {0.05f, 1, "0.1"},  {12.345f, 2, "12.35"},
        {20.9f, 3, "20.900"}, {12.34f, 4, "12"}, {12.5f, -101, "13"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatValue(c.value, c.decimals), QLatin1String(c.expected));
    }
}

TEST(ReadingFormatTest, OverText)
{
    struct Case
    {
        const char *text;
        float fullScale;
        const char *expected;
    };
    const Case cases[] = {
        {"50", -101, "-----"},
        {"ALARM", 100, "ALARM"},
        {"", 100, ""},
        {" 50 ", 100, " 50 "},        // returned as given, blanks included
        {"0", 100, "0"},
        {"100", 100, "100"},
        {"100.5", 100, "OVER"},
        {"-0.5", 100, "OVER"},
        {"20.9", 20.9f, "20.9"},      // equal in single precision, though not in double
        {"1000000000000000000000000000000000000000000", 100, "OVER"}, // beyond single range
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(OverText(QString::fromLatin1(c.text), c.fullScale), QLatin1String(c.expected));
    }
}

TEST(ReadingFormatTest, DecimalsOf)
{
    EXPECT_EQ(DecimalsOf(QStringLiteral("12.345")), 3);
    EXPECT_EQ(DecimalsOf(QStringLiteral("12")), 0);
    EXPECT_EQ(DecimalsOf(QStringLiteral("12.")), 0);
    EXPECT_EQ(DecimalsOf(QStringLiteral(".5")), 1);
    EXPECT_EQ(DecimalsOf(QStringLiteral("1.2.3")), 3); // counted from the first point
    EXPECT_EQ(DecimalsOf(QString()), 0);
}

// ---- RoundToStep ----

TEST(RoundToStepTest, RoundsToEvenMultiples)
{
    struct Case
    {
        float value, step, expected;
    };
    const Case cases[] = {
        {150, 100, 200}, {250, 100, 200}, {350, 100, 400}, {249, 250, 250}, {375, 250, 500},
        {0, 100, 0},     {-5, 100, 0},    {-kInf, 1, 0},
        // Decimal steps: the quotient is taken in single precision.
        {20.94f, 0.1f, 20.9f}, {0.35f, 0.1f, 0.4f}, {0.25f, 0.1f, 0.2f},
        // Far beyond 32767 steps: computed wide, not overflowing.
        {50000, 1, 50000}, {40000.4f, 1, 40000}, {1000000, 250, 1000000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        EXPECT_FLOAT_EQ(RoundToStep(c.value, c.step), c.expected);
    }
}

TEST(RoundToStepTest, NoStepMeansNoRoundingAndOutOfRangeIsNoValue)
{
    // A step of 0 or less, or no number, leaves the value alone.
    for (float step : {0.0f, -0.0f, -100.0f, kNaN, kInf}) {
        SCOPED_TRACE(step);
        EXPECT_FLOAT_EQ(RoundToStep(12.34f, step), 12.34f);
        EXPECT_FLOAT_EQ(RoundToStep(-3.0f, step), 0.0f);
    }
    // A quotient beyond the 32-bit range, or a value that is no number: -101.
    EXPECT_FLOAT_EQ(RoundToStep(1e30f, 1e-3f), -101.0f);
    EXPECT_FLOAT_EQ(RoundToStep(3e9f, 1.0f), -101.0f);
    EXPECT_FLOAT_EQ(RoundToStep(kNaN, 1.0f), -101.0f);
    EXPECT_FLOAT_EQ(RoundToStep(kInf, 1.0f), -101.0f);
    // The largest quotient that still rounds.
    EXPECT_FLOAT_EQ(RoundToStep(2e9f, 1.0f), 2e9f);
}

// A stored unit event carries the unit's code as a reading; only those three codes are units.
TEST(CombustibleUnitTest, OfStoredCode)
{
    const struct
    {
        double code;
        std::optional<CombustibleUnit> unit;
    } cases[] = {
        {-173, CombustibleUnit::Lel}, {-174, CombustibleUnit::Ppm}, {-175, CombustibleUnit::Vol},
        {-172, std::nullopt},         {-176, std::nullopt},         {-173.5, std::nullopt},
        {-101, std::nullopt},         {0, std::nullopt},            {173, std::nullopt},
        {kNaN, std::nullopt},         {-kInf, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CombustibleUnitOfCode(c.code), c.unit) << c.code;
}
