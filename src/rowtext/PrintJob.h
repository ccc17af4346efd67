#pragma once

#include "LogDataType.h"
#include "ReadingCodes.h"

#include <QString>

#include <cstdint>

class EventLogSource;
class GridModel;
class clsAlarm;
class clsInterval;

// One print job as its caller hands it over: what is printed, the stored log's key and
// loaded record, the units of the graph page, the printed pen widths and the caller's grid.
// The job owns none of them; they must live until the job has run.
struct PrintJob
{
    // What is printed: the stored log kinds (1 interval trend, 2 alarm trend, 3 calibration
    // history, 5 alarm events, 6 trouble events, 7 power events, 8 sensor change history,
    // 9 bar hole trend), or 4 for the Last Calibration list.
    int32_t DataType = 0;
    // For the trend kinds 1, 2 and 9: 0 prints the table, any other value the graph.
    int16_t PrintType = 0;
    // The stored log's key (Log_Head SeqNo) and the database that holds it.
    int32_t SeqNo = 0;
    QString DatabasePath;
    // The loaded trend: IntervalData for kinds 1 and 9, AlarmData for kind 2.
    const clsInterval *IntervalData = nullptr;
    const clsAlarm *AlarmData = nullptr;
    // Units of the combustible and the infrared channel on the graph page.
    modGasCommon::CombustibleUnit CurrentGraphUnit = modGasCommon::CombustibleUnit::Lel;
    modGasCommon::CombustibleUnit CurrentGraphUnitIR = modGasCommon::CombustibleUnit::Lel;
    // "Prt Width": the printed curves' pen width and that of the frame, scales and grid.
    float DataLineWidth = 1;
    float ScaleLineWidth = 1;
    // The caller's grid: the trend table (kinds 1, 2) or the Last Calibration list (kind 4).
    const GridModel *Grid = nullptr;
    // Where an event log (kinds 5 to 8) is read from; none reads the stored logs of
    // DatabasePath.
    EventLogSource *Events = nullptr;

    // A trend printed as its graph page.
    bool printsGraph() const;
    bool landscape() const { return DataType == LogDataType::LatestCalibrationList; }
    // A printed pen width: below 1 or above 100 gives 1 (the settings file's values reach
    // the job unbounded at a first start).
    static float boundedWidth(float width);
    // Why the printed trend has lost its samples (its value file missing or unreadable, named
    // by the record's ValueFileFault); empty for a trend that has them, one whose file was cut
    // short (samplesCutShort) and for other kinds, whatever record of another kind the job
    // was handed.
    QString samplesLost() const;
    // Why the printed trend holds only part of its samples (its value file cut short: the
    // record's ValueFileFault, which names how many it holds); empty for a trend that has them
    // all or none, and for other kinds. Every printed page carries it under its title.
    QString samplesCutShort() const;
    // The title line's kind text, with its two leading blanks; "" for a kind it does not name.
    // An alarm trend of sampling kind 2 is titled as an interval trend. Throws
    // std::logic_error for an alarm trend without its record.
    QString kindText() const;

private:
    // The printed trend's value file fault, and whether it names a file cut short.
    struct ValueFileFault
    {
        QString text;
        bool cutShort = false;
    };
    ValueFileFault valueFileFault() const;
};
