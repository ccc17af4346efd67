#pragma once

#include <QString>

#include <cstdint>

// A record collection that decodes its log kind out of a downloaded memory image
// ("QUARDO.DAT"): the interval and alarm trends, the alarm, trouble and power events and the
// calibration history. The link hands it the image once the download has succeeded
// (uclPlif::ReadBinDump); the collection reads the image itself and stores what it finds.
//
// The result is 0; the link does not look at it. A collection that cannot read the image
// may throw std::exception; the link reports that as a failed hand-over and goes on.
class BinaryLogReader
{
public:
    virtual ~BinaryLogReader() = default;
    virtual int16_t ReadBinaryLog(const QString &path) = 0;
};
