#pragma once

#include "GridModel.h"
#include "LogHeadFields.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <QStringList>

#include <vector>

// Records of the data view's tests, filled through their setters.
namespace DataViewFixtures {

// One gas of a trend log as the head row holds it.
struct Gas
{
    const char *name = "";
    const char *unit = "ppm";
    float full = 100;
    int16_t decimals = 0;
    float ratio = 0;
    bool enabled = true;
    float hiFull = -101;
    float hiChange = 0;
    int16_t hiDecimals = 0;
    const char *hiUnit = "";
    float desit = 1;
};

inline const Gas Methane{"CH4", "%LEL", 100, 0, 50000};
inline const Gas Oxygen{"O2", "vol%", 25, 1};
inline const Gas Sulphide{"H2S", "ppm", 100, 1};
inline const Gas Monoxide{"CO", "ppm", 500, 0};
inline const Gas Unused{"", "", -101, 0, 0, false};
// A two-range infrared channel: %LEL up to 100, then vol% up to 100 (change-over 5 vol%).
inline const Gas Infrared{"CO2", "%LEL", 100, 0, 0, true, 100, 5, 1, "vol%"};

inline void setGas(LogHeadFields &r, int16_t g, const Gas &gas)
{
    r.setGasListInfo(g, 0, QString::fromLatin1(gas.name));
    r.setGasListInfo(g, 1, gas.full);
    r.setGasListInfo(g, 2, gas.desit);
    r.setGasListInfo(g, 3, gas.decimals);
    r.setGasListInfo(g, 4, QString::fromLatin1(gas.unit));
    r.setGasListInfo(g, 10, gas.enabled);
    r.setGasListInfo(g, 15, gas.ratio);
    r.setGasListInfo(g, 16, gas.hiFull);
    r.setGasListInfo(g, 17, gas.hiChange);
    r.setGasListInfo(g, 18, gas.hiDecimals);
    r.setGasListInfo(g, 19, QString::fromLatin1(gas.hiUnit));
}

inline void setGases(LogHeadFields &r, const std::vector<Gas> &gases)
{
    for (int16_t g = 0; g < 6; ++g)
        setGas(r, g, g < int16_t(gases.size()) ? gases[size_t(g)] : Unused);
}

inline QDateTime at(int second)
{
    return RunTime::makeDate(2024, 5, 6, 10, 0, 0).addSecs(second);
}

// An interval trend of the gases given whose sample i is taken at second 10 x i and holds
// samples[i][g] for gas g (-101 for the gases past the row's end).
inline void setSamples(clsInterval &r, const std::vector<std::vector<float>> &samples)
{
    r.setDataCount(int32_t(samples.size()));
    for (int32_t i = 0; i < int32_t(samples.size()); ++i) {
        r.setDateTimes(i, at(10 * i));
        for (int16_t g = 0; g < 6; ++g)
            r.setGasValue(g, i, g < int16_t(samples[size_t(i)].size()) ? samples[size_t(i)][size_t(g)] : -101.0f);
    }
}

// Event rows at the seconds given, each with codes for gases 0 to 5 (-101 past the end).
struct Event
{
    int second;
    std::vector<float> codes;
};

inline void setEvents(clsInterval &r, const std::vector<Event> &events)
{
    r.setEventCount(int32_t(events.size()));
    for (int32_t j = 0; j < int32_t(events.size()); ++j) {
        r.setEventDateTimes(j, at(events[size_t(j)].second));
        for (int16_t g = 0; g < 6; ++g)
            r.setGasEvent(g, j, g < int16_t(events[size_t(j)].codes.size()) ? events[size_t(j)].codes[size_t(g)] : -101.0f);
    }
}

inline void setAlarmSamples(clsAlarm &r, int count, const std::vector<float> &values)
{
    r.setDataCount(int16_t(count));
    for (int32_t i = 0; i < count; ++i) {
        r.setDateTimes(i, at(i));
        for (int16_t g = 0; g < 6; ++g)
            r.setValue(g, i, g < int16_t(values.size()) ? values[size_t(g)] : -101.0f);
    }
}

// Columns 2 to 7 of a row.
inline QStringList gasTexts(const GridModel &grid, int row)
{
    return grid.rowTexts(row).mid(2, 6);
}

} // namespace DataViewFixtures
