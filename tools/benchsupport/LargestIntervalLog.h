#pragma once

#include <QString>

#include <cstdint>

// The largest interval trend a log can hold (54,001 value rows, some 2,000 events, six
// gases), made by the image builder's interval log generator, decoded as the area walk does
// and stored in a new database in `folder`, which becomes the data folder.
class LargestIntervalLog
{
public:
    // The stored log's SeqNo, or -1 with `error` set.
    static int32_t store(const QString &folder, QString &error);
    // The same log stored beside the others in the data folder's database, under the serial
    // number given; its SeqNo, or -1 with `error` set.
    static int32_t add(const QString &serialNo, QString &error);
};
