#pragma once

#include "CombustibleUnits.h"
#include "GasChannelValues.h"
#include "RunTime.h"
#include "clsInstrument.h"

// Instrument records for the page tests.
namespace PageRecords {

inline void setChannel(clsInstrument &r, int16_t c, const GasChannelValues &ch)
{
    ch.applyTo(r, c);
}

// A record as a successful settings read leaves it: a catalytic channel 0 (100 %LEL is
// 50000 ppm), oxygen warning above alarm, two toxic channels, an unnamed channel, an
// infrared channel with a high range, a channel with a cleared and an unset level, and
// the derived ppm and vol% channels 7 and 8. No change flag raised.
inline clsInstrument ReadRecord()
{
    clsInstrument r;
    r.setSerialNo(QStringLiteral("SN0001"));
    r.setStationID(QStringLiteral("ST-A"));
    r.setUserID(QStringLiteral("USER B"));
    r.setIntervals(60);
    r.setAlarmO2(1);
    r.setCalLimit(90);
    for (int16_t i = 0; i < 128; ++i)
        r.setXS_(i, QStringLiteral("STATION %1").arg(i));
    for (int16_t i = 0; i < 32; ++i)
        r.setXZ_(i, QStringLiteral("USER %1").arg(i));
    r.setXV_(0, 3);
    r.setXV_(1, 2);
    setChannel(r, 0, {"CH4", "%LEL", 100.0f, 0, 1.0f, 10.0f, 50.0f, -101.0f, -101.0f, 50.0f, true});
    r.setRatio(0, 50000.0f);
    setChannel(r, 1, {"OXY", "vol%", 25.0f, 1, 0.1f, 19.5f, 18.0f, -101.0f, -101.0f, 0.0f, true});
    setChannel(r, 2, {"H2S", "ppm", 100.0f, 1, 0.5f, 5.0f, 30.0f, 5.0f, 1.0f, 25.0f, true});
    setChannel(r, 3, {"CO", "ppm", 500.0f, 0, 1.0f, 25.0f, 50.0f, 200.0f, 25.0f, 50.0f, false});
    setChannel(r, 4, {"", "", 0.0f, 0, 1.0f, -101.0f, -101.0f, -101.0f, -101.0f, 7.0f, false});
    setChannel(r, 5, {"CO2", "vol%", 5.0f, 2, 0.01f, 0.5f, 8.0f, 0.5f, 0.5f, 2.5f, true});
    r.setIR_Hi_Unit(5, QStringLiteral("%"));
    r.setIR_Hi_FullScale(5, 100.0f);
    r.setchangeDenst(5, 5.0f);
    r.setIR_Hi_Point(5, 1);
    setChannel(r, 6, {"NH3", "ppm", 100.0f, 0, 1.0f, -121.0f, -101.0f, -101.0f, -101.0f, 30.0f, true});
    r.setCATppm1st(5000);
    r.setCATppm2nd(25000);
    r.setCATvol1st(0.25f);
    r.setCATvol2nd(1.25f);
    modGasCommon::SetCatDerivedChannels(r);
    r.setInertOnOff(0);
    r.setInvalidIF(-1);
    r.setCommFlags(-1);
    r.ClearChangeFlags();
    return r;
}

// The default record whose titles the empty looks show.
inline clsInstrument Defaults()
{
    clsInstrument r;
    const char *names[] = {"CH4", "OXY", "H2S", "CO", "", "", ""};
    const char *units[] = {"%LEL", "vol%", "ppm", "ppm", "", "", ""};
    const float scales[] = {100.0f, 25.0f, 100.0f, 500.0f, 0.0f, 0.0f, 0.0f};
    const int16_t points[] = {0, 1, 1, 0, 0, 0, 0};
    for (int16_t c = 0; c < 7; ++c) {
        r.setGasName(c, QString::fromLatin1(names[c]));
        r.setGasUnit(c, QString::fromLatin1(units[c]));
        r.setGasFullScale(c, scales[c]);
        r.setGasPoint(c, points[c]);
    }
    return r;
}

} // namespace PageRecords
