#pragma once

#include "RunTime.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

// One gas description of a log record: slot g holds the gas of channel g. The trend,
// calibration history and alarm event records hold their gases in these slots and hand
// them out through GasListInfo (indexes in brackets).
//
// A new slot holds "", 0, date 0 and False; Reset() gives the cleared values of a record
// (-101 for every number, 1900-01-01 for both dates, empty texts, not enabled).
struct GasSlot
{
    QString Name;                                 // 0
    float Full = 0.0f;                            // 1 full scale
    float Desit = 0.0f;                           // 2 resolution step
    int16_t Point = 0;                            // 3 decimals
    QString Unit;                                 // 4
    float Avr = 0.0f;                             // 7
    float Max = 0.0f;                             // 5
    float Min = 0.0f;                             // 6
    QDateTime MaxDate = RunTime::dateZero();      // 8
    QDateTime MinDate = RunTime::dateZero();      // 9
    bool Enable = false;                          // 10
    float Warning = 0.0f;                         // 11
    float Alarm = 0.0f;                           // 12
    float Stel = 0.0f;                            // 13
    float Twa = 0.0f;                             // 14
    float Ratio = 0.0f;                           // 15
    float IRHiChg = 0.0f;                         // 17 change-over reading of the high range
    int16_t IRHiPnt = 0;                          // 18 decimals of the high range
    float IRHiFs = 0.0f;                          // 16 full scale of the high range
    QString IRHiUnit;                             // 19

    void Reset()
    {
        Name.clear();
        Full = Desit = -101.0f;
        Point = -101;
        Unit.clear();
        Avr = Max = Min = -101.0f;
        MaxDate = MinDate = RunTime::missingDate();
        Enable = false;
        Warning = Alarm = Stel = Twa = Ratio = -101.0f;
        IRHiChg = IRHiFs = -101.0f;
        IRHiPnt = -101;
        IRHiUnit.clear();
    }
};
