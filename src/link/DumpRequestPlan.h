#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

class clsInstrument;

// Which raw memory requests a copy of the instrument's logger memory sends, worked out
// from the logger directory ("UA" reply) that the settings object holds.
//
// The fast copy reads only the used part of each area, in this order: the interval trend
// area up to its write position (whole once the instrument overwrites it), the calibration
// history sector in use, the head block of each alarm trend page except the head page (and
// the page's sample block when its first 512 bytes hold data), then the alarm, trouble and
// power event sectors in use. The pointers come from the instrument and are not trusted:
// every request is limited to its own area, so a wrong pointer can never make a request
// reach into another area or past the memory's end.
class DumpRequestPlan
{
public:
    static constexpr qint32 BlockSize = 1024;
    static constexpr qint32 MemorySize = 0x400000;
    static constexpr qint32 MemoryBlocks = MemorySize / BlockSize;
    // The whole interval trend area, in blocks.
    static constexpr qint32 IntervalBlocks = 3008;
    // How much of an alarm page's head block tells whether the page holds a trend.
    static constexpr qint32 AlarmHeadTestBytes = 512;
    // The sample block of an alarm page: 12 blocks from page + 0x6980.
    static constexpr qint32 AlarmSampleBlocks = 12;

    // One "DL,R," request: `blocks` blocks of 1,024 bytes from `address`. A request with
    // a test address is sent only when the AlarmHeadTestBytes bytes there (received by an
    // earlier request of the same copy) are not all 0xFF.
    struct Request {
        qint32 address = 0;
        qint32 blocks = 0;
        qint32 onlyWhenDataAt = -1;

        qint32 end() const { return address + blocks * BlockSize; }
        QByteArray commandText() const { return DumpRequestPlan::commandText(address, blocks); }
        bool operator==(const Request &other) const = default;
    };

    // One memory area of the copy with its requests (possibly none).
    struct Area {
        QString name;
        QList<Request> requests;
    };

    // The areas of a fast copy, in the order they are read.
    static QList<Area> fastCopy(const clsInstrument &inst);

    // "DL,R," + six upper-case hex digits of the address + "," + four of the block count.
    static QByteArray commandText(qint32 address, qint32 blocks);
    // The request for the whole memory.
    static QByteArray wholeMemoryCommand() { return QByteArrayLiteral("EP,R,"); }

    // Blocks of 1,024 bytes that hold `bytes` bytes (rounded up); 0 for none or less.
    static qint32 blocksFor(qint64 bytes);
};
