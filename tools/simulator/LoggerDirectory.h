#pragma once

#include <QByteArray>
#include <QStringList>

namespace sim
{

// The logger directory (the reply fields of "UA,R,") an instrument reports for the memory it
// holds, worked out from the memory itself: where the interval trend ring is written up to
// and whether it has wrapped, the alarm trend page being written (the erased page after the
// newest trend), the sector in use and the records used in it of the calibration history,
// alarm event and trouble event areas, and the power event records. The fast copy of the
// program then reads every byte a log of the memory occupies, within what the fields can
// say: of an area of 256-byte records only the sector in use, and its count is one byte wide,
// so a sector filled to its last record is reported as holding 255 of them (the copy reads
// whole blocks of four records, and with them the last one).
class LoggerDirectory
{
public:
    // The fourteen fields for a memory of 4 MiB (a shorter memory reads as erased past its end).
    static QStringList Of(const QByteArray &memory);
};

} // namespace sim
