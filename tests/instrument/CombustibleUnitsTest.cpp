#include "CombustibleUnits.h"
#include "InstrumentTestSupport.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QVariant>

#include <cmath>
#include <limits>

using namespace modGasCommon;

namespace {

constexpr CombustibleUnit kLel = CombustibleUnit::Lel;
constexpr CombustibleUnit kPpm = CombustibleUnit::Ppm;
constexpr CombustibleUnit kVol = CombustibleUnit::Vol;

} // namespace

// ---- ConvertCatValue ------------------------------------------------------------------

TEST(CombustibleUnits, ConvertCatValueNumbers)
{
    const struct
    {
        std::optional<CombustibleUnit> unit;
        QVariant value;
        float ratio;
        double expected;
    } cases[] = {
        {kLel, 2500, 50000.0f, 5.0},
        {kLel, QStringLiteral("2500"), 50000.0f, 5.0}, // numeric text
        {kLel, 2499, 50000.0f, 4.0},                   // whole %LEL, rounded down
        {kLel, -1, 50000.0f, -1.0},                    // toward minus infinity
        {kVol, 12345, 50000.0f, 1.2},                  // 123 hundredths cut to 120
        {kVol, 12345, 20000.0f, 1.23},                 // small ratio keeps 0.01 steps
        {kVol, 999, 50000.0f, 0.09},                   // below 1000 the step stays 0.01
        {kVol, 1000, 25000.0f, 0.10},                  // 25000 itself gives 0.05 steps
        {kVol, 1490, 25000.0f, 0.10},
        {kVol, 1500, 25000.0f, 0.15},
        {kPpm, 12.7, 50000.0f, 12.0},
        {kPpm, -12.5, 50000.0f, -13.0},
        {std::nullopt, 12.7, 50000.0f, 12.0}, // no unit of its own: Int
    };
    for (const auto &c : cases) {
        const QVariant out = ConvertCatValue(c.unit, c.value, c.ratio, false);
        EXPECT_DOUBLE_EQ(out.toDouble(), c.expected)
            << (c.unit ? int(*c.unit) : 0) << " " << c.value.toString().toStdString() << " " << c.ratio;
    }
}

TEST(CombustibleUnits, ConvertCatValueAsText)
{
    EXPECT_EQ(ConvertCatValue(kVol, 12345, 50000.0f, true).toString(), "1.20");
    EXPECT_EQ(ConvertCatValue(kVol, 12345, 20000.0f, true).toString(), "1.23");
    EXPECT_EQ(ConvertCatValue(kVol, 0, 20000.0f, true).toString(), "0.00");
}

TEST(CombustibleUnits, ConvertCatValuePassesNonNumbersAndBadRatiosUnchanged)
{
    const QVariant values[] = {QStringLiteral("OVER"), QStringLiteral("-----"),
                               QStringLiteral("*****"), RunTime::Null(),
                               QVariant(RunTime::dateZero())};
    for (CombustibleUnit unit : {kLel, kPpm, kVol})
        for (const QVariant &v : values)
            EXPECT_EQ(ConvertCatValue(unit, v, 50000.0f, true), v) << int(unit);

    for (float ratio : {0.0f, -101.0f, std::numeric_limits<float>::quiet_NaN()}) {
        const QVariant out = ConvertCatValue(kLel, 2500, ratio, false);
        EXPECT_EQ(out, QVariant(2500)) << ratio;
    }
}

// Every multiple of 100 ppm up to 100,000 shows as its own exact vol% step: a round
// reading never drops to the step below (2,900 ppm is 0.29, not 0.28). With the coarse
// steps of a large Ratio the multiples of 100 ppm between two 0.05 steps are cut down.
TEST(CombustibleUnits, ConvertCatValueVolShowsEveryRoundReadingOnItsStep)
{
    for (float ratio : {20000.0f, 25000.0f, 50000.0f}) {
        for (int ppm = 0; ppm <= 100000; ppm += 100) {
            const bool coarse = ppm >= 1000 && ratio >= 25000.0f;
            const int hundredths = coarse ? ppm / 100 / 5 * 5 : ppm / 100;
            const QString text = QStringLiteral("%1.%2")
                                     .arg(hundredths / 100)
                                     .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
            SCOPED_TRACE(QStringLiteral("%1 ppm, Ratio %2").arg(ppm).arg(ratio).toStdString());
            EXPECT_EQ(ConvertCatValue(kVol, ppm, ratio, true).toString(), text);
            EXPECT_EQ(ConvertCatValue(kVol, ppm, ratio, false).toDouble(), hundredths / 100.0);
            // The same reading held as a double or given as text lands on the same step.
            EXPECT_EQ(ConvertCatValue(kVol, double(ppm), ratio, true).toString(), text);
            EXPECT_EQ(ConvertCatValue(kVol, QString::number(ppm), ratio, true).toString(), text);
        }
    }
}

// Every whole %LEL of the range, given as its exact ppm value, shows as itself; one ppm
// less is the step below.
TEST(CombustibleUnits, ConvertCatValueLelShowsEveryWholeStep)
{
    for (int ratio : {50000, 44000, 25000, 20000, 5000}) {
        for (int lel = 1; lel <= 100; ++lel) {
            const int ppm = lel * ratio / 100;
            SCOPED_TRACE(QStringLiteral("%1 ppm, Ratio %2").arg(ppm).arg(ratio).toStdString());
            EXPECT_EQ(ConvertCatValue(kLel, ppm, float(ratio), false).toDouble(), double(lel));
            EXPECT_EQ(ConvertCatValue(kLel, QString::number(ppm - 1), float(ratio), false).toDouble(),
                      double(lel - 1));
        }
    }
}

TEST(CombustibleUnits, ConvertCatValueVolBetweenStepsNegativesAndCodes)
{
    const struct
    {
        double ppm;
        float ratio;
        const char *expected;
    } cases[] = {
        {2999.0, 20000.0f, "0.29"},   // cut down, never rounded up
        {2900.5, 20000.0f, "0.29"},
        {11500.0, 50000.0f, "1.15"},  // a coarse step itself
        {11999.0, 50000.0f, "1.15"},  // between coarse steps
        {999.0, 50000.0f, "0.09"},    // fine steps below 1000 ppm
        {99.0, 20000.0f, "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvertCatValue(kVol, c.ppm, c.ratio, true).toString(), c.expected) << c.ppm;

    // Negative values, the reserved codes among them, keep the results of the plain
    // formula (cut toward minus infinity).
    const auto plain = [](double value, float ratio) {
        const double v = value / 10000.0;
        const double s = (value >= 1000.0 && ratio >= 25000.0f) ? 5.0 : 1.0;
        return std::floor(std::floor(v * 100.0) / s) * s / 100.0;
    };
    for (double value : {-1.0, -50.0, -100.0, -2900.0, -12345.0, -101.0, -107.0, -121.0,
                         -173.0, -175.0, -197.0}) {
        for (float ratio : {20000.0f, 50000.0f})
            EXPECT_EQ(ConvertCatValue(kVol, value, ratio, false).toDouble(), plain(value, ratio))
                << value << " " << ratio;
    }
}

// ---- full scales and unit texts --------------------------------------------------------

TEST(CombustibleUnits, ValueIfPositiveAndConvertFullScale)
{
    EXPECT_EQ(ValueIfPositive(100.0f, 50000.0f), 50000.0f);
    EXPECT_EQ(ValueIfPositive(100.0f, 0.0f), 100.0f);
    EXPECT_EQ(ValueIfPositive(100.0f, -101.0f), 100.0f);

    const struct
    {
        std::optional<CombustibleUnit> unit; // none: no unit of its own
        float lel;
        float ratio;
        float expected;
    } cases[] = {
        {kVol, 100.0f, 50000.0f, 5.0f}, {kPpm, 100.0f, 50000.0f, 50000.0f},
        {kLel, 100.0f, 50000.0f, 100.0f}, {kPpm, 100.0f, 0.0f, 100.0f},
        {kVol, 100.0f, -101.0f, 100.0f}, {std::nullopt, 100.0f, 50000.0f, 0.0f},
    };
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(ConvertFullScale(c.unit, c.lel, c.ratio), c.expected) << (c.unit ? int(*c.unit) : 0);
}

TEST(CombustibleUnits, UnitSuffix)
{
    EXPECT_EQ(UnitSuffix(kLel, 50000.0f, 10.0f, 100.0f, "vol%", "%LEL", false), " %LEL");
    EXPECT_EQ(UnitSuffix(kPpm, 50000.0f, 10.0f, 100.0f, "", "%LEL", false), " ppm");
    EXPECT_EQ(UnitSuffix(kVol, 50000.0f, 10.0f, 100.0f, "", "%LEL", false), " vol%");
    EXPECT_EQ(UnitSuffix(std::nullopt, 50000.0f, 10.0f, 100.0f, "", "%LEL", false), "");
    // Without a ratio: the second range's unit above the full scale.
    EXPECT_EQ(UnitSuffix(kLel, 0.0f, 150.0f, 100.0f, "vol%", "%LEL", false), " vol%");
    EXPECT_EQ(UnitSuffix(kLel, 0.0f, 150.0f, 100.0f, "vol%", "%LEL", true), " %LEL");
    EXPECT_EQ(UnitSuffix(kLel, 0.0f, 100.0f, 100.0f, "vol%", "%LEL", false), " %LEL");
    EXPECT_EQ(UnitSuffix(kLel, 0.0f, 150.0f, 100.0f, "", "%LEL", false), " %LEL");
}

// ---- ConvertCatReading ------------------------------------------------------------------

TEST(CombustibleUnits, ConvertCatReading)
{
    const struct
    {
        const char *name;
        CombustibleUnit unit;
        double reading;
        float full;
        float change;
        int16_t decimals;
        float altFull;
        float expected;
    } cases[] = {
        {"CH4", kLel, 120.0, 100.0f, 5.0f, 1, 100.0f, 100.0f}, // capped at the full scale
        {"CH4", kLel, 42.5, 100.0f, 5.0f, 1, 100.0f, 42.5f},
        {"CH4", kVol, 50.0, 100.0f, 5.0f, 1, 100.0f, 2.5f},    // 50 x 5 / 100
        {"CH4", kVol, 47.0, 100.0f, 5.0f, 1, 100.0f, 2.3f},    // 2.35 cut to 2.3
        {"CH4", kVol, 47.0, 100.0f, 5.0f, 0, 100.0f, 2.0f},    // 2.35 rounded, #0
        {"CH4", kVol, 50.0, 100.0f, 5.0f, 0, 100.0f, 3.0f},    // 2.5 rounds away from 0
        {"CH4", kVol, 47.0, 100.0f, 5.0f, 3, 100.0f, 2.35f},
        {"IBU", kVol, 48.0, 100.0f, 5.0f, 1, 100.0f, 2.5f},    // offset 2
        {" HC ", kVol, 48.0, 100.0f, 5.0f, 1, 100.0f, 2.5f},   // trimmed "HC"
        {"IBU ", kVol, 48.0, 100.0f, 5.0f, 1, 100.0f, 2.4f},   // "IBU" only exactly
        {"CH4", kVol, 2001.0, 100.0f, 5.0f, 1, 100.0f, 100.0f}, // above 100 / 5 x 100
        {"CH4", kPpm, 50.0, 100.0f, 5.0f, 1, 100.0f, 0.0f},
        // No second range: the missing reading, never a division by zero.
        {"CH4", kVol, 50.0, 100.0f, 0.0f, 1, 100.0f, -101.0f},
        {"CH4", kVol, 50.0, 0.0f, 5.0f, 1, 100.0f, -101.0f},
        {"CH4", kVol, 50.0, 0.0f, 0.0f, 0, 0.0f, -101.0f},
    };
    for (const auto &c : cases) {
        const float out = ConvertCatReading(c.name, c.unit, c.reading, c.full, c.change,
                                            c.decimals, c.altFull);
        EXPECT_TRUE(std::isfinite(out));
        EXPECT_FLOAT_EQ(out, c.expected) << c.name << " " << int(c.unit) << " " << c.reading;
    }
    EXPECT_EQ(ConvertCatReading("CH4", kVol, QStringLiteral("OVER"), 100.0f, 5.0f, 1, 100.0f),
              -101.0f);
}

// A two-range channel: every reading from just above the full scale to the change-over
// limit, in tenths, drawn at its exact second-range value cut down to the second range's
// decimals. The readings arrive as single-precision numbers.
TEST(CombustibleUnits, ConvertCatReadingLandsExactSecondRangeValuesOnTheirStep)
{
    const struct
    {
        const char *name;
        int offset;
        int change; // whole second-range reading at the full scale of 100
        int16_t decimals;
    } ranges[] = {{"CH4", 0, 3, 2}, {"CH4", 0, 5, 2}, {"CH4", 0, 7, 1},
                  {"IBU", 2, 5, 2}, {"CH4", 0, 3, 3}};
    for (const auto &r : ranges) {
        const int64_t pow10 = r.decimals == 1 ? 10 : r.decimals == 2 ? 100 : 1000;
        const int limitTenths = 100 * 100 / r.change * 10;
        for (int tenths = 1001; tenths <= limitTenths; ++tenths) {
            const float reading = float(tenths) / 10.0f;
            // (tenths / 10 + offset) x change / 100, in steps of 10^-decimals.
            const int64_t steps = (int64_t(tenths) + 10 * r.offset) * r.change * pow10 / 1000;
            const QString text = QString::number(double(steps) / double(pow10), 'f', r.decimals);
            const float out = ConvertCatReading(r.name, kVol, double(reading), 100.0f,
                                                float(r.change), r.decimals, 100.0f);
            ASSERT_EQ(out, text.toFloat())
                << r.name << " change " << r.change << " reading " << reading;
        }
    }
}

// ---- derived channels -------------------------------------------------------------------

class DerivedChannels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        r.setGasName(0, "CH4");
        r.setGasEnabled(0, -1);
        r.setGasName(1, "OXY");
        r.setGasEnabled(1, 0);
        r.setCATppm1st(2500);
        r.setCATppm2nd(5000);
        r.setCATvol1st(0.25f);
        r.setCATvol2nd(0.5f);
        r.setInert1st(5.0f);
        r.setInert2nd(8.0f);
    }
    clsInstrument r;
};

TEST_F(DerivedChannels, ChannelsSevenAndEightFollowTheRatio)
{
    const struct
    {
        float ratio;
        float ppmStep;
        float volFull;
        float volStep;
    } cases[] = {{50000.0f, 250.0f, 5.0f, 0.05f},
                 {25000.0f, 250.0f, 2.5f, 0.05f},
                 {24999.0f, 100.0f, 2.4999f, 0.01f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ratio);
        r.setRatio(0, c.ratio);
        SetCatDerivedChannels(r);
        EXPECT_EQ(r.GasFullScale(7), c.ratio);
        EXPECT_EQ(r.GasDesit(7), c.ppmStep);
        EXPECT_FLOAT_EQ(r.GasFullScale(8), c.volFull);
        EXPECT_EQ(r.GasDesit(8), c.volStep);
    }
    EXPECT_EQ(r.GasName(7), "CH4");
    EXPECT_EQ(r.GasName(8), "CH4");
    EXPECT_EQ(r.GasUnit(7), "ppm");
    EXPECT_EQ(r.GasUnit(8), "vol%");
    EXPECT_EQ(r.GasPoint(7), 0);
    EXPECT_EQ(r.GasPoint(8), 2);
    EXPECT_EQ(r.GasEnabled(7), -1);
    EXPECT_EQ(r.GasEnabled(8), -1);
    EXPECT_EQ(r.Warning(7), 2500.0f);
    EXPECT_EQ(r.Alarm(7), 5000.0f);
    EXPECT_EQ(r.Warning(8), 0.25f);
    EXPECT_EQ(r.Alarm(8), 0.5f);
    for (int16_t ch : {7, 8}) {
        EXPECT_EQ(r.Stel(ch), -121.0f);
        EXPECT_EQ(r.Twa(ch), -121.0f);
    }
}

TEST_F(DerivedChannels, ChannelNineIsInertGasOxygen)
{
    SetVolDerivedChannel(r);
    EXPECT_EQ(r.GasName(9), "OXY");
    EXPECT_EQ(r.GasFullScale(9), 40.0f);
    EXPECT_EQ(r.GasDesit(9), 0.1f);
    EXPECT_EQ(r.GasPoint(9), 1);
    EXPECT_EQ(r.GasUnit(9), "vol%");
    EXPECT_EQ(r.GasEnabled(9), 0);
    EXPECT_EQ(r.Warning(9), 5.0f);
    EXPECT_EQ(r.Alarm(9), 8.0f);
    EXPECT_EQ(r.Stel(9), -121.0f);
    EXPECT_EQ(r.Twa(9), -121.0f);
}

// Filling the derived channels touches only channels 7 to 9 and never the sub board.
TEST_F(DerivedChannels, TouchOnlyTheDerivedChannels)
{
    r.setRatio(0, 50000.0f);
    InstrumentTest::lowerEveryFlag(r);
    clsInstrument before = r;
    SetCatDerivedChannels(r);
    SetVolDerivedChannel(r);
    for (int16_t ch = 0; ch <= 6; ++ch)
        EXPECT_TRUE(r.ChannelRecord(ch) == before.ChannelRecord(ch)) << ch;
    EXPECT_EQ(r.Change_SubBoard(), 0);
    EXPECT_EQ(r.Change_Warn(7), -1);
    EXPECT_EQ(r.Change_Alarm(9), -1);
}
