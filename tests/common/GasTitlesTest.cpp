/*
 * Checks the gas-title formatters against a fixed gas list held in memory. FakeGasList answers
 * GasListInfo by gas number and field index, and GasTitle reads a log from it by reference or
 * through a pointer. GasTitleFS and RangeTitle take loose values instead. Each result is compared
 * with the expected text, and "---(---)" is the text expected wherever no gas applies.
 */
#include "GasListSource.h"
#include "GasTitles.h"
#include "RunTime.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using modGasCommon::GasTitle;
using modGasCommon::GasTitleFS;
using modGasCommon::RangeTitle;

// A stored log's gas list as the records publish it: Variants of the record's own types, an
// empty Variant past the list and Null for an unknown index.
class FakeGasList : public GasListSource
{
public:
    struct Gas
    {
        QString name;
        float full;
        int16_t point;
        QString unit;
        float hiFull;
        float changeOver;
        int16_t hiPoint;
        QString hiUnit;
    };
    explicit FakeGasList(std::vector<Gas> gases) : m_gases(std::move(gases)) {}

    // An out-of-range gas number, such as -1 or 7, gives an empty QVariant. Field indexes 0..19
    // that the titles do not read give 0, and any other index gives Null. For example, gas 5 at
    // index 3 gives the int16_t 2.
    QVariant GasListInfo(int16_t gasNo, int32_t index) const override
    {
        if (gasNo < 0 || gasNo >= int16_t(m_gases.size()))
            return QVariant();
        const Gas &g = m_gases[gasNo];
        switch (index) {
        case 0: return g.name;
        case 1: return g.full;
        case 2: return 12.5f; // fields the titles do not read
        case 3: return g.point;
        case 4: return g.unit;
        case 16: return g.hiFull;
        case 17: return g.changeOver;
        case 18: return g.hiPoint;
        case 19: return g.hiUnit;
        default: return index >= 0 && index <= 19 ? QVariant(0) : RunTime::Null();
        }
    }

private:
    std::vector<Gas> m_gases;
};

const FakeGasList &Log()
{
    // Built once and shared by every test. Each entry's trailing comment is its gas number.
    // Entries 2, 3 and 6 carry the names "---", blanks and empty, and every row for them expects
    // "---(---)". A second full scale of -101 goes with gas 0 giving "---(---)" when the second
    // range is asked for.
    static const FakeGasList log({
        {"CO ", 500.0f, 0, "ppm", -101.0f, 0.0f, -101, ""},    // 0
        {"O2", 25.0f, 1, "vol%", -101.0f, 0.0f, -101, ""},     // 1
        {"---", 100.0f, 0, "%LEL", 100.0f, 5.0f, 0, "vol%"},   // 2
        {"   ", 100.0f, 0, "%LEL", 100.0f, 5.0f, 0, "vol%"},   // 3
        {"CH4", 100.0f, 0, "%LEL", 100.0f, 5.0f, 0, "vol%"},   // 4
        {"CO2", 5.0f, 2, "vol%", 50.0f, 5.0f, 1, "vol%"},      // 5
        {"", 1.0f, 0, "ppm", 1.0f, 1.0f, 0, "ppm"},            // 6
    });
    return log;
}

struct TitleCase
{
    int16_t gas;
    bool withFullScale;
    bool secondRange;
    const char *title;
};

TEST(GasTitleTest, StoredLogGasList)
{
    // Gas 5 shows the decimals at work. Asked with its full scale, 5.0 is written with 2 decimals
    // as "5.00vol%". Asked with its second range, the change-over 5.0 and the second full scale
    // 50.0 both take hiPoint 1, giving "5.0vol%(50.0vol%)".
    const TitleCase cases[] = {
        {0, false, false, "CO (ppm)"},   // the name as stored, trailing blank kept
        {0, true, false, "CO (500ppm)"},
        {0, true, true, "---(---)"},     // no second range
        {1, true, false, "O2(25.0vol%)"},
        {1, false, true, "O2(vol%)"},    // the second-range switch alone changes nothing
        {2, false, false, "---(---)"},
        {2, true, false, "---(---)"},
        {2, true, true, "---(---)"},     // no gas even though a second range is set
        {3, false, false, "---(---)"},
        {3, true, true, "---(---)"},
        {4, true, true, "5vol%(100vol%)"},
        {5, true, false, "CO2(5.00vol%)"},
        {5, true, true, "5.0vol%(50.0vol%)"}, // the second range's own decimals
        {6, false, false, "---(---)"},
        {7, false, false, "---(---)"},   // past the log's gas list
        {-1, true, true, "---(---)"},
    };
    for (const TitleCase &c : cases) {
        // The streamed text names the gas and both switches, so a failing row can be found.
        EXPECT_EQ(GasTitle(Log(), c.gas, c.withFullScale, c.secondRange), QString::fromUtf8(c.title))
            << "gas " << c.gas << " " << c.withFullScale << c.secondRange;
    }
}

TEST(GasTitleTest, NoSourceGivesNoGas)
{
    // The cast picks the pointer form of GasTitle, and a null source must give the no-gas title.
    EXPECT_EQ(GasTitle(static_cast<const GasListSource *>(nullptr), 0, true, false),
              QStringLiteral("---(---)"));
    // The pointer form on the stored log must agree with the reference form, whose row for gas 0
    // gives the same title.
    EXPECT_EQ(GasTitle(&Log(), 0, true, false), QStringLiteral("CO (500ppm)"));
}

TEST(GasTitleTest, LooseFullScaleTitles)
{
    // Each row gives GasTitleFS a name, a unit, a full scale and decimals. A full scale of -1
    // drops the number, while -101 is written as it is. Decimals of 10 fall back to the plain
    // number form. A name that is empty or only dashes and blanks gives "---(---)".
    struct
    {
        const char *name;
        const char *unit;
        float full;
        int16_t decimals;
        const char *title;
    } const cases[] = {
        {"CO ", "ppm", 500.0f, 0, "CO (500ppm)"},
        {"CO", "ppm", -1.0f, 0, "CO(ppm)"},       // -1: no full scale
        {"CO", "ppm", -101.0f, 0, "CO(-101ppm)"}, // -101 is written as it is
        {"H2S", "ppm", 30.5f, 1, "H2S(30.5ppm)"},
        {"H2S", "ppm", 30.25f, 3, "H2S(30.250ppm)"},
        {"X", "u", 7.5f, 10, "X(7.5u)"},          // unknown decimals: plain number form
        {" --- ", "ppm", 5.0f, 0, "---(---)"},
        {"", "ppm", 5.0f, 0, "---(---)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GasTitleFS(QString::fromUtf8(c.name), QString::fromUtf8(c.unit), c.full, c.decimals),
                  QString::fromUtf8(c.title))
            << c.name << " " << c.full;
}

TEST(GasTitleTest, RangeTitles)
{
    // The first value is written with the given decimals, and the second goes in brackets with the
    // unit. With 1 decimal, 100.0 becomes "100.0" and 5.0 becomes "5.0vol%".
    EXPECT_EQ(RangeTitle(100.0f, QStringLiteral("vol%"), 5.0f, 1), QStringLiteral("100.0(5.0vol%)"));
    EXPECT_EQ(RangeTitle(5.0f, QStringLiteral("vol%"), 100.0f, 0), QStringLiteral("5(100vol%)"));
    // A first value of -101 gives the no-gas title, while -100 in the next line is written as a
    // number.
    EXPECT_EQ(RangeTitle(-101.0f, QStringLiteral("vol%"), 100.0f, 0), QStringLiteral("---(---)"));
    EXPECT_EQ(RangeTitle(-100.0f, QStringLiteral("vol%"), 100.0f, 0), QStringLiteral("-100(100vol%)"));
}

} // namespace
