/*
 * Checks that StartupDefaults::defaultChannels gives the first four channels of a new
 * clsInstrument fixed gas settings and copies each channel's span into the caller's array. Channel
 * 4 and its span slot are left as they were. A second call keeps a channel the test filled in,
 * with its span. It puts the default back on a channel whose full scale was set to zero.
 */
#include "StartupDefaults.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

TEST(StartupDefaults, EmptyChannelsGetTheDefaultGasesFilledOnesStay)
{
    clsInstrument instrument;
    std::array<float, 8> span;
    // Every slot starts at -101, so a slot the call never writes still reads -101 afterwards, as
    // checked for slot 4 below.
    span.fill(-101);
    StartupDefaults::defaultChannels(instrument, span);

    struct Expected {
        const char *name;
        int16_t decimals;
        const char *unit;
        float warning, alarm, stel, twa, resolution, fullScale, span;
    };
    // One row per channel 0 to 3. The last column is checked twice: as the instrument's AutoCalib
    // value and as the matching entry of the span array.
    const Expected expected[] = {
        {"CH4", 0, "%LEL", 10, 50, -1, -1, 1, 100, 50},
        {"OXY", 1, "vol%", 19.5f, 23.5f, -1, -1, 0.1f, 40, 12},
        {"H2S", 1, "ppm", 10, 30, 15, 10, 0.5f, 100, 10},
        {"CO ", 0, "ppm", 25, 50, 200, 25, 1, 500, 100},
    };
    for (int16_t ch = 0; ch < 4; ++ch) {
        SCOPED_TRACE(ch);
        const Expected &e = expected[ch];
        EXPECT_EQ(instrument.GasName(ch), QLatin1String(e.name));
        EXPECT_EQ(instrument.GasEnabled(ch), clsInstrument::kTrue);
        EXPECT_EQ(instrument.GasPoint(ch), e.decimals);
        EXPECT_EQ(instrument.GasUnit(ch), QLatin1String(e.unit));
        EXPECT_FLOAT_EQ(instrument.Warning(ch), e.warning);
        EXPECT_FLOAT_EQ(instrument.Alarm(ch), e.alarm);
        EXPECT_FLOAT_EQ(instrument.Stel(ch), e.stel);
        EXPECT_FLOAT_EQ(instrument.Twa(ch), e.twa);
        EXPECT_FLOAT_EQ(instrument.GasDesit(ch), e.resolution);
        EXPECT_FLOAT_EQ(instrument.GasFullScale(ch), e.fullScale);
        EXPECT_FLOAT_EQ(instrument.AutoCalib(ch), e.span);
        EXPECT_FLOAT_EQ(span[static_cast<size_t>(ch)], e.span);
    }
    // Only four channels get defaults: channel 4 keeps no name.
    EXPECT_EQ(instrument.GasName(4), QString());
    EXPECT_FLOAT_EQ(span[4], -101);

    // A second run (the re-initialisation) keeps filled channels whole, span value included;
    // a channel emptied again gets its default back.
    instrument.setGasName(1, QStringLiteral("O2"));
    instrument.setAutoCalib(1, 20.9f);
    span[1] = 20.9f;
    // A full scale of zero is enough for channel 3 to be filled again with its default of 500.
    instrument.setGasFullScale(3, 0.0f);
    StartupDefaults::defaultChannels(instrument, span);
    EXPECT_EQ(instrument.GasName(1), QStringLiteral("O2"));
    EXPECT_FLOAT_EQ(span[1], 20.9f);
    EXPECT_FLOAT_EQ(instrument.GasFullScale(3), 500);
}
