/*
 * Checks GasTitle, which builds the title text of one instrument channel from its name, unit, full
 * scale, decimal point and second-range properties. A table of cases covers several forms: plain
 * and full-scale titles, the second-range title, a "---" channel, a channel whose second range is
 * -101, an unused channel and indexes outside the channels. Each of the last four gives
 * "---(---)".
 */
#include "InstrumentGasTitle.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

namespace {

using modGasCommon::GasTitle;

// Titles of an instrument's channels come from its channel properties.
TEST(InstrumentGasTitleTest, ChannelTitles)
{
    clsInstrument inst;
    inst.setGasName(0, QStringLiteral("CO "));
    inst.setGasUnit(0, QStringLiteral("ppm"));
    inst.setGasFullScale(0, 500.0f);
    inst.setGasPoint(0, 0);

    inst.setGasName(1, QStringLiteral("CH4"));
    inst.setGasUnit(1, QStringLiteral("%LEL"));
    inst.setGasFullScale(1, 100.0f);
    inst.setGasPoint(1, 1);
    inst.setIR_Hi_FullScale(1, 100.0f);
    inst.setchangeDenst(1, 5.0f);
    inst.setIR_Hi_Point(1, 0);
    inst.setIR_Hi_Unit(1, QStringLiteral("vol%"));

    inst.setGasName(2, QStringLiteral("---"));
    inst.setGasUnit(2, QStringLiteral("ppm"));
    inst.setIR_Hi_FullScale(2, 100.0f);

    inst.setGasName(3, QStringLiteral("O2"));
    inst.setGasUnit(3, QStringLiteral("vol%"));
    inst.setIR_Hi_FullScale(3, -101.0f);

    // Each case holds the channel, whether to show the full scale, whether to use the second
    // range, and the expected text.
    struct
    {
        int16_t ch;
        bool full;
        bool second;
        const char *title;
    } const cases[] = {
        {0, false, false, "CO (ppm)"},
        {0, true, false, "CO (500ppm)"},
        {1, true, false, "CH4(100.0%LEL)"},
        {1, true, true, "5vol%(100vol%)"},
        {2, false, false, "---(---)"},
        {2, true, true, "---(---)"},
        {3, false, false, "O2(vol%)"},
        {3, true, true, "---(---)"}, // a name but no second range
        {4, false, false, "---(---)"}, // an unused channel
        {10, true, false, "---(---)"}, // outside the channels
        {-1, true, false, "---(---)"},
    };
    // For example, channel 1 with full scale shows 100 with point 1 as "100.0" before "%LEL". Its
    // second range shows changeDenst 5 with IR_Hi_Point 0 as "5vol%", and the IR_Hi full scale 100
    // in brackets. The trailing space of "CO " is kept.
    for (const auto &c : cases)
        EXPECT_EQ(GasTitle(inst, c.ch, c.full, c.second), QString::fromUtf8(c.title))
            << "channel " << c.ch << " " << c.full << c.second;
}

} // namespace
