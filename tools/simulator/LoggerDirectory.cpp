#include "LoggerDirectory.h"

#include "modBinaryDump.h"

#include <algorithm>

namespace sim
{

namespace
{

using namespace modBinaryDump;

constexpr qint32 IntervalSectors = (IntervalAreaLast + 1 - IntervalAreaFirst) / SectorSize;
constexpr qint32 AlarmPages = (AlarmAreaLast + 1 - AlarmAreaFirst) / SectorSize;
constexpr qint32 RecordBytes = 256;
constexpr qint32 SectorRecords = SectorSize / RecordBytes;
constexpr qint32 MaxByteCount = 255;
constexpr qint32 PowerRecordBytes = 16;
constexpr qint32 PowerHalf = (PowerEventAreaLast + 1 - PowerEventAreaFirst) / 2;
constexpr uint8_t Marker = 0xEE;

QString hex(qint64 value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

class Memory
{
public:
    explicit Memory(const QByteArray &bytes) : m_bytes(bytes) {}

    uint8_t at(qint32 address) const
    {
        return address < m_bytes.size() ? uint8_t(m_bytes[address]) : uint8_t(0xFF);
    }
    // The address past the last byte in from..to (exclusive) that is not erased; `from` when
    // every byte there is erased.
    qint32 usedEnd(qint32 from, qint32 to) const
    {
        for (qint32 a = std::min<qint32>(to, qint32(m_bytes.size())); a > from; --a) {
            if (at(a - 1) != 0xFF)
                return a;
        }
        return from;
    }
    bool erased(qint32 from, qint32 to) const { return usedEnd(from, to) == from; }
    // Records of `size` bytes from `from` up to the last one holding data, within from..to.
    qint32 recordsUsed(qint32 from, qint32 to, qint32 size) const
    {
        return (usedEnd(from, to) - from + size - 1) / size;
    }

private:
    const QByteArray &m_bytes;
};

struct IntervalPointer {
    qint32 logs = 0;
    qint32 end = 0;
    bool overWritten = false;
};

// Interval trend logs in the ring, each opened by a header (marker pair, kind 0x00 or 0x40).
qint32 intervalLogs(const Memory &m)
{
    qint32 logs = 0;
    for (qint32 a = IntervalAreaFirst; a < IntervalAreaLast; ++a) {
        if (m.at(a) != Marker || m.at(a + 1) != Marker)
            continue;
        const uint8_t kind = m.at(a + 4);
        if (kind == 0x00 || kind == 0x40)
            ++logs;
        ++a; // a marker pair is not taken apart again
    }
    return logs;
}

// The ring is written sector after sector and keeps the sector after the write position
// erased; once data lies past an erased sector (or no sector is erased) the instrument has
// gone round and overwrites the oldest logs.
IntervalPointer intervalPointer(const Memory &m)
{
    IntervalPointer p;
    p.logs = intervalLogs(m);
    bool used[IntervalSectors];
    for (qint32 k = 0; k < IntervalSectors; ++k)
        used[k] = !m.erased(IntervalAreaFirst + k * SectorSize, IntervalAreaFirst + (k + 1) * SectorSize);
    const qint32 firstErased = qint32(std::find(used, used + IntervalSectors, false) - used);
    p.overWritten = firstErased == IntervalSectors || std::find(used + firstErased, used + IntervalSectors, true)
                                                          != used + IntervalSectors;
    if (!p.overWritten) {
        p.end = m.usedEnd(IntervalAreaFirst, IntervalAreaLast + 1);
        return p;
    }
    // The write position: the end of the data in the sector before the erased one that
    // follows data.
    p.end = IntervalAreaLast + 1;
    for (qint32 k = 0; k < IntervalSectors; ++k) {
        const qint32 before = (k + IntervalSectors - 1) % IntervalSectors;
        if (!used[k] && used[before]) {
            const qint32 sector = IntervalAreaFirst + before * SectorSize;
            p.end = m.usedEnd(sector, sector + SectorSize);
            break;
        }
    }
    return p;
}

// The page being written: the erased page after the newest trend. When every page holds
// data none is named, so that none is left behind.
qint32 alarmHeadPage(const Memory &m)
{
    bool used[AlarmPages];
    bool any = false;
    for (qint32 k = 0; k < AlarmPages; ++k) {
        used[k] = !m.erased(AlarmAreaFirst + k * SectorSize, AlarmAreaFirst + (k + 1) * SectorSize);
        any = any || used[k];
    }
    if (!any)
        return 0;
    for (qint32 k = 0; k < AlarmPages; ++k) {
        if (!used[k] && used[(k + AlarmPages - 1) % AlarmPages])
            return k;
    }
    return AlarmPages;
}

struct SectorInUse {
    bool second = false;
    qint32 records = 0;
};

// A two-sector area of 256-byte records: the instrument fills the first sector, then the
// second, then the first again; the sector in use is the one written last.
SectorInUse recordSector(const Memory &m, qint32 first)
{
    const qint32 inFirst = m.recordsUsed(first, first + SectorSize, RecordBytes);
    const qint32 inSecond = m.recordsUsed(first + SectorSize, first + 2 * SectorSize, RecordBytes);
    SectorInUse s;
    s.second = inSecond > 0 && (inFirst == 0 || inFirst == SectorRecords);
    s.records = std::min(s.second ? inSecond : inFirst, MaxByteCount);
    return s;
}

} // namespace

QStringList LoggerDirectory::Of(const QByteArray &memory)
{
    const Memory m(memory);
    const IntervalPointer interval = intervalPointer(m);
    const SectorInUse history = recordSector(m, HistoryAreaFirst);
    const SectorInUse alarmEvents = recordSector(m, AlarmEventAreaFirst);
    const SectorInUse troubleEvents = recordSector(m, TroubleEventAreaFirst);
    // Power records: the count is wide enough to run from the half in use over both halves,
    // so the second half is named only when the first is empty.
    const bool powerSecond = m.erased(PowerEventAreaFirst, PowerEventAreaFirst + PowerHalf)
                             && !m.erased(PowerEventAreaFirst + PowerHalf, PowerEventAreaLast + 1);
    const qint32 powerStart = PowerEventAreaFirst + (powerSecond ? PowerHalf : 0);
    const qint32 power = m.recordsUsed(powerStart, PowerEventAreaLast + 1, PowerRecordBytes);
    return {hex(interval.logs, 4),
            hex(power, 4),
            hex(interval.end / SectorSize, 2),
            hex(interval.end % SectorSize, 4),
            hex(alarmHeadPage(m), 2),
            hex(power, 4),
            hex(history.records, 2),
            hex(alarmEvents.records, 2),
            hex(troubleEvents.records, 2),
            hex(interval.overWritten ? 1 : 0, 2),
            hex(powerSecond ? 1 : 0, 2),
            hex(history.second ? 1 : 0, 2),
            hex(alarmEvents.second ? 1 : 0, 2),
            hex(troubleEvents.second ? 1 : 0, 2)};
}

} // namespace sim
