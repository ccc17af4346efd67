#pragma once

#include "IntervalTrendWriter.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// What a generated interval trend log should be.
struct IntervalLogRecipe
{
    QDateTime start;
    uint16_t interval = 60;
    int samples = 120;          // per gas
    int gases = 4;              // slots 0 .. gases - 1, from the standard gas table
    bool barHole = false;       // a bar hole log: kind 0x40, no data blocks, summary only
    bool complete = true;       // false: still recording, no summary block
    int events = 3;
    QString serialNo = QStringLiteral("QD-0001");
    QString userId = QStringLiteral("USER01");
    QString stationId = QStringLiteral("STATION-A");
    uint64_t seed = 1;

    // A log of one gas, a sample every 10 s from `start`: a week of it (60480 samples) passes
    // the 54000 a log stores.
    static IntervalLogRecipe OneGasEveryTenSeconds(const QDateTime &start, int samples, int events = 3)
    {
        IntervalLogRecipe recipe;
        recipe.start = start;
        recipe.interval = 10;
        recipe.samples = samples;
        recipe.gases = 1;
        recipe.events = events;
        return recipe;
    }
};

// An event as the decoder should find it.
struct ExpectedEvent
{
    int channel = 0;            // 15: every gas of the log
    QDateTime time;
    uint8_t eventNo = 0;
};

// A generated log and what decoding it must give.
struct GeneratedLog
{
    IntervalLogData data;
    std::array<QList<float>, 6> samples; // the decoded reading of every sample, per channel
    QList<ExpectedEvent> events;
    QDateTime start;
    QDateTime last;
};

// Makes realistic interval trend logs: the standard gases (CH4 %LEL, O2 vol%, H2S ppm, CO
// ppm, SO2 ppm, NO2 ppm), readings that wander and repeat (so value runs have counts above
// 1), events at random moments, a summary block that matches the readings.
class IntervalLogGenerator
{
public:
    static GeneratedLog Make(const IntervalLogRecipe &recipe);

    // The gas entry of a standard gas slot (0..5) for a plain or bar hole log.
    static GasEntryData StandardGas(int slot, bool barHole);
    // The reading of a word with a number of decimals, as the decoder computes it.
    static float Reading(uint16_t word, int point);
    // The log as a memory read while the instrument still logs it holds it: the last
    // `samples` samples of `channel` (0..5) not there yet, taken from the end of its runs (a
    // run is written once it has ended, so one gas can end some samples behind the others).
    // std::invalid_argument when the channel has fewer samples.
    static void HoldBack(GeneratedLog &log, int channel, int samples);

    // Options of a ring filled with many logs.
    struct RingFill {
        uint64_t seed = 1;
        QDateTime firstStart;
        qint64 bytes = 0;         // stop when this many bytes were written
        int maxLogs = 1000000;    // or after this many logs
        int barHoleEvery = 10;    // every n-th log is a bar hole log (0: none)
        QString serialNo = QStringLiteral("QD-0001");
        QString userId = QStringLiteral("USER01");
        QString stationId = QStringLiteral("STATION-A");
    };
    // Writes logs of 4 to 6 gases one after the other; answers them in order with the
    // address of each header.
    struct Written {
        GeneratedLog log;
        qint32 address = 0;
    };
    static QList<Written> FillRing(IntervalTrendWriter &writer, const RingFill &fill);
};
