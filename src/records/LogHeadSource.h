#pragma once

#include "GasListSource.h"

#include <QVariant>

#include <cstdint>

// A log record as its head row sees it: the head fields through GasBaseInfo and the gas
// descriptions through GasListInfo (GasListSource). Every record class of the trend, event
// and calibration history logs publishes these two index tables, so one writer builds the
// Log_head row of any of them (LogHeadRow).
//
// GasBaseInfo indexes: 0 Names (text), 1 header word (32-bit), 2 Dates (date), 3 UserID,
// 4 StationID (16 characters), 5 SerialNo (20 characters), 6 FolderID (text), 7 Interval
// (32-bit), 8 Sampling (16-bit), 9 Dcount (32-bit), 10 LunchBreak (16-bit), 11 to 16 the
// range words LEL_lo, LEL_hi, ppm_lo, ppm_hi, vol_lo, vol_hi (32-bit), 17 Last (date; only
// interval trends). Any other index gives RunTime::Null().
//
// GasListInfo indexes: 0 Name, 1 Full, 2 Desit, 3 Point (16-bit), 4 Unit, 5 Max, 6 Min,
// 7 Avr, 8 MaxDate, 9 MinDate, 10 Enable (bool), 11 Warning, 12 Alarm, 13 Stel, 14 Twa,
// 15 Ratio, 16 IRHiFs, 17 IRHiChg, 18 IRHiPnt (16-bit), 19 IRHiUnit; numbers are singles
// unless noted.
class LogHeadSource : public GasListSource
{
public:
    static constexpr int32_t IndexNames = 0;
    static constexpr int32_t IndexHeaderWord = 1;
    static constexpr int32_t IndexDates = 2;
    static constexpr int32_t IndexUserID = 3;
    static constexpr int32_t IndexStationID = 4;
    static constexpr int32_t IndexSerialNo = 5;
    static constexpr int32_t IndexFolderID = 6;
    static constexpr int32_t IndexInterval = 7;
    static constexpr int32_t IndexSampling = 8;
    static constexpr int32_t IndexDcount = 9;
    static constexpr int32_t IndexLunchBreak = 10;
    static constexpr int32_t IndexLEL_lo = 11;
    static constexpr int32_t IndexVol_hi = 16;
    static constexpr int32_t IndexLast = 17;

    virtual QVariant GasBaseInfo(int32_t index) const = 0;

protected:
    LogHeadSource() = default;
    LogHeadSource(const LogHeadSource &) = default;
    LogHeadSource &operator=(const LogHeadSource &) = default;
};
