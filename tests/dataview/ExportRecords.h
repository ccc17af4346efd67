#pragma once

// The logs of the text export's golden files: an interval trend and an alarm trend filled
// through their setters, with gas slots that take every path of the export's cells.

#include "GasSlot.h"
#include "LogHeadFields.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsInterval.h"

#include <QDateTime>

namespace ExportRecords {

inline QDateTime at(int day, int hour, int minute, int second)
{
    return RunTime::makeDate(2016, 3, day, hour, minute, second);
}

inline GasSlot gas(const char *name, float full, int16_t point, const char *unit, bool enable = true)
{
    GasSlot s;
    s.Reset();
    s.Name = QString::fromUtf8(name);
    s.Full = full;
    s.Point = point;
    s.Unit = QString::fromUtf8(unit);
    s.Enable = enable;
    s.Warning = full / 10;
    s.Alarm = full / 5;
    s.Stel = full / 4;
    s.Twa = full / 8;
    return s;
}

// Gas slots shared by the trend fixtures: a combustible channel with a Ratio, a channel with
// a high range, a plain channel, a ppm channel, a disabled gas and an empty slot.
inline void setGases(LogHeadFields &log)
{
    GasSlot cat = gas("CH4", 100, 0, "%LEL");
    cat.Ratio = 50000;
    cat.Warning = 5000;
    cat.Alarm = 12500;
    cat.Stel = cat.Twa = -121;
    log.slot(0) = cat;

    GasSlot hc = gas("HC", 100, 0, "%LEL");
    hc.IRHiChg = 5;
    hc.IRHiFs = 100;
    hc.IRHiPnt = 1;
    hc.IRHiUnit = QStringLiteral("vol%");
    log.slot(1) = hc;

    log.slot(2) = gas("OXY", 25, 1, "vol%");
    log.slot(3) = gas("H2S", 30, 1, "ppm");
    log.slot(4) = gas("CO", 500, 0, "ppm", false);
    log.slot(5) = gas("---", -101, -101, "");
}

inline void setHead(LogHeadFields &log, const QString &name)
{
    log.setGasBaseInfo(LogHeadSource::IndexNames, name);
    log.setGasBaseInfo(LogHeadSource::IndexDates, at(5, 14, 0, 0));
    log.setGasBaseInfo(LogHeadSource::IndexUserID, QStringLiteral("USER-1"));
    log.setGasBaseInfo(LogHeadSource::IndexStationID, QString());
    log.setGasBaseInfo(LogHeadSource::IndexSerialNo, QStringLiteral("SN0042"));
    log.setGasBaseInfo(LogHeadSource::IndexInterval, 10);
}

// An interval trend of 110 value rows ten seconds apart: readings that change in rows 0 to
// 4, a steady stretch of 100 rows (5 to 104) and changes again at the end, the high-range
// channel above its full scale in row 106. Events: a unit-only event in the second of row 3
// (never written), an alarm with a unit code in the second of row 50 (inside the steady
// stretch) and a lone alarm after the last row.
inline void fillInterval(clsInterval &log, bool withEvents = true)
{
    log.ClearDatas();
    setGases(log);
    setHead(log, QStringLiteral("iv05140000_Caf\u00e9"));
    log.setGasBaseInfo(LogHeadSource::IndexLunchBreak, 1);
    log.setGasBaseInfo(LogHeadSource::IndexLast, at(5, 14, 18, 10));

    GasSlot &cat = log.slot(0);
    cat.Avr = 1250;
    cat.Max = 2900;
    cat.MaxDate = at(5, 14, 0, 30);
    cat.Min = 0;
    cat.MinDate = at(5, 14, 0, 0);
    GasSlot &hc = log.slot(1);
    hc.Avr = 12;
    hc.Max = 150;
    hc.MaxDate = at(5, 14, 17, 40);
    hc.Min = 0;
    hc.MinDate = RunTime::missingDate(); // no date: "*****"
    GasSlot &oxy = log.slot(2);
    oxy.Avr = 20.9f;
    oxy.Max = 20.9f;
    oxy.MaxDate = at(5, 14, 0, 0);
    oxy.Min = 18;
    oxy.MinDate = at(5, 14, 8, 20);
    GasSlot &h2s = log.slot(3);
    h2s.Avr = 0;
    h2s.Max = -118; // calibrating at its maximum: no time
    h2s.MaxDate = at(5, 14, 1, 0);
    h2s.Min = 0;
    h2s.MinDate = at(5, 14, 0, 0);
    log.slot(4).Max = 3; // disabled: no summary values at all

    const int rows = 110;
    log.setDataCount(rows);
    for (int r = 0; r < rows; ++r) {
        log.setDateTimes(r, at(5, 14, 0, 0).addSecs(10 * r));
        const bool steady = r >= 5 && r <= 104;
        log.setGasValue(0, r, steady ? 2500.0f : float(100 * r + 2400));
        log.setGasValue(1, r, r == 106 ? 150.0f : 12.0f);
        log.setGasValue(2, r, steady ? 20.9f : 20.5f);
        log.setGasValue(3, r, r == 107 ? -103.0f : steady ? 0.5f : 1.0f + 0.1f * float(r));
        log.setGasValue(4, r, -101.0f);
        log.setGasValue(5, r, -101.0f);
    }
    if (!withEvents)
        return;
    log.setEventCount(3);
    const QDateTime eventDates[] = {at(5, 14, 0, 30), at(5, 14, 8, 20), at(5, 14, 18, 20)};
    for (int e = 0; e < 3; ++e) {
        log.setEventDateTimes(e, eventDates[e]);
        for (int16_t g = 0; g < 6; ++g)
            log.setGasEvent(g, e, -101.0f);
    }
    log.setGasEvent(0, 0, -174.0f);                   // ppm, and nothing else
    log.setGasEvent(0, 1, -175.0f);                   // vol% ...
    log.setGasEvent(2, 1, -103.0f);                   // ... with a warning
    log.setGasEvent(3, 2, -194.0f);                   // an ended alarm
}

inline void fillAlarm(clsAlarm &log)
{
    log.ClearDatas();
    setGases(log);
    setHead(log, QStringLiteral("al05140000_SN0042"));
    const float readings[][6] = {
        {2500, 12, 20.9f, 0.5f, -101, -101},
        {2600, 150, 30, 1.5f, -101, -101},  // above the full scale: high range, OVER
        {-101, 12, 20.9f, -104, -101, -101}, // no value, a status word
        {0, 2100, 20.9f, 0, -101, -101},     // beyond the high range too
    };
    log.setDataCount(4);
    for (int r = 0; r < 4; ++r) {
        log.setDateTimes(r, at(5, 14, 0, 0).addSecs(5 * r));
        for (int g = 0; g < 6; ++g)
            log.setValue(g, r, readings[r][g]);
    }
}

} // namespace ExportRecords
