#pragma once

// A synthetic instrument memory with every kind of log, built with the image builder's
// writers, together with what each log holds (as the program must store it) and the logger
// directory ("UA" reply) an instrument would report for it, so that a fast copy reads every
// byte the builder wrote.

#include "AlarmTrendWriter.h"
#include "IntervalLogGenerator.h"
#include "MemoryImage.h"
#include "PowerEventWriter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace sim {
class InstrumentState;
}

struct SyntheticLogger {
    struct AlarmTrend {
        QDateTime moment;
        QList<int> points;                 // decimals of each gas
        QList<QList<float>> readings;      // per gas, the 720 readings
    };
    struct Calibration {
        QDateTime date;
        QList<float> before;               // per gas
        QList<float> after;
    };
    struct EventBlock {
        QDateTime date;
        int events = 0;
    };
    struct PowerRecord {
        int count = 0;
        QDateTime date;
        bool on = true;
    };

    // The identity every header carries; the simulated instrument reports the same one.
    QString serialNo = QStringLiteral("QD1234567");
    QString userId = QStringLiteral("OPERATOR A");
    QString stationId = QStringLiteral("STATION A");

    MemoryImage image;
    QList<IntervalLogGenerator::Written> intervalLogs;
    QList<AlarmTrend> alarmTrends;
    QList<Calibration> calibrations;
    int historyBlocks = 0;             // used blocks of the history area (one item each)
    QList<EventBlock> alarmEventBlocks;
    QList<EventBlock> troubleEventBlocks;
    QList<PowerRecord> powerRecords;
    // Reply fields of "UA,R," for this memory.
    QStringList loggerDirectory;
    // The alarm event of an interval trend (its first one of a single gas) at whose moment
    // the first alarm trend was recorded, so that the trend search finds it.
    QDateTime searchedAlarm;
    int searchedAlarmLog = -1; // index into intervalLogs

    // Builds the memory: interval trends in the first sectors of their ring (bar hole logs
    // among them), three alarm trends (the first at an alarm event of an interval trend),
    // calibrations, alarm and trouble event blocks and power records.
    static SyntheticLogger Build(uint64_t seed = 11);
    // The memory the program tests serve, built once per process with the default seed.
    static const SyntheticLogger &Shared();

    // The calibration `index` (0 to 2) made again in the same second with other readings (each
    // gas's before reading `shift` higher): written over the calibration's own block, or
    // (`beside`) into the next unused block of the history area, as a later calibration dated
    // by a clock set back, which the logger directory then counts.
    void recalibrate(int index, double shift, bool beside);
    // A power record put into slot `index`: over the record there, or into the next unused
    // slot, which the logger directory then counts.
    void putPowerRecord(int index, const PowerRecordData &record);
    // A damaged block (DamagedBlockWriter) put into the next unused block of the calibration
    // history, alarm event or trouble event area, which the logger directory then counts, as
    // an instrument whose memory took a fault while it wrote the block reports it.
    void putDamagedBlock(qint32 area);
    // An interval trend log made by `recipe` (under this memory's identity) written after the
    // last one of the ring, which the logger directory then counts and ends after.
    void putIntervalLog(IntervalLogRecipe recipe);
    // The last record of calibration `index` (0 to 2) made to name no gas, as a fault while the
    // instrument wrote it would: the import skips it and keeps the calibration's other gases.
    void damageCalibrationRecord(int index);

    // The simulated instrument holding this memory: the image, the logger directory it
    // reports and the identity its logs carry.
    void loadInto(sim::InstrumentState &state) const;
    // The identity alone, in the fields' full widths: the serial number, and the station and
    // user the logs carry.
    void setIdentity(sim::InstrumentState &state) const;
};
