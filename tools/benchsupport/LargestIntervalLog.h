#pragma once

#include <QString>

#include <cstdint>

// The largest interval trend a log can hold (six gases, 54,000 samples of each and 2,049
// events, the most a log holds), made by the image builder's interval log generator, decoded
// as the area walk does and stored in a new database in `folder`, which becomes the data
// folder. The generator writes a sample and some events more than that, which the decoding
// leaves out as it does an instrument's.
class LargestIntervalLog
{
public:
    // What the stored log holds.
    static constexpr int Samples = 54000; // of each gas
    static constexpr int Events = 2049;

    // The stored log's SeqNo, or -1 with `error` set.
    static int32_t store(const QString &folder, QString &error);
    // The same log stored beside the others in the data folder's database, filed under the
    // serial number given (in its header, as an instrument of that serial number writes it);
    // its SeqNo, or -1 with `error` set.
    static int32_t add(const QString &serialNo, QString &error);
    // The SeqNo of the log stored by add() under that serial number in the data folder's
    // database, -1 when there is none.
    static int32_t find(const QString &serialNo);
};
