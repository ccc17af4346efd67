#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

class Database;

// The stored logs that the shots open: each stores one log of the instrument A1234 (station
// "Bay 3", user "Inspector"; methane in %LEL stored in ppm of its ratio, oxygen, hydrogen
// sulphide, carbon monoxide) into the database given and the data folder as a download
// leaves it, and answers the key (SeqNo) of its Log_head row. Every shot
// that shows such a log stores it through these, so they all show the same data.
namespace ShotLogs {

// The head row of a trend log of three gases (methane, oxygen, hydrogen sulphide) with their
// averages, extremes and alarm points, from `start` on, `samples` samples `interval` seconds
// apart; no value file. Inside a transaction; answers the new row's key.
struct TrendHead
{
    int16_t types;
    QString name;
    QString serialNo;
    QString folder;
    QDateTime start;
    int32_t interval;
    int32_t samples;
    int16_t sampling;
};
int32_t storeTrendHead(Database &db, const TrendHead &head);

// An interval trend of an hour, one sample a minute, of three gases, the combustible one with
// its ppm and vol% ranges.
int32_t storeIntervalTrend(const QString &database);
// The same trend with its value file cut 4 bytes into sample 41, as damage outside the program
// leaves a file: it holds 40 of the log's 60 samples.
int32_t storeIntervalTrendCutShort(const QString &database);
// A bar hole trend: the head row of twelve readings a minute apart, no value file.
int32_t storeBarHoleTrend(const QString &database);
// An alarm trend of a gas release: the combustible channel climbing to its alarm at sample
// 361 and falling back, oxygen dipping with it, hydrogen sulphide and carbon monoxide rising a
// little; 720 samples five seconds apart.
int32_t storeAlarmTrend(const QString &database);
// A calibration history of three calibrations, newest first, of the four gases.
int32_t storeCalibrationHistory(const QString &database);
// Alarm events: warnings and alarms of the gases and their clearing.
int32_t storeAlarmEvents(const QString &database);
// Trouble events: sensor, calibration, flow and battery failures, gases and instrument body.
int32_t storeTroubleEvents(const QString &database);
// Power events: the instrument switched on and off over some days.
int32_t storePowerEvents(const QString &database);

} // namespace ShotLogs
