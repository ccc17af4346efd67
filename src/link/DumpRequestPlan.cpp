#include "DumpRequestPlan.h"

#include "CommandFrame.h"
#include "clsInstrument.h"
#include "modBinaryDump.h"

#include <algorithm>

namespace {

using namespace modBinaryDump;

// Sector pairs: the second sector when the instrument says it writes there.
constexpr qint32 HistorySecond = 0x300000;
constexpr qint32 AlarmEventSecond = 0x3C0000;
constexpr qint32 TroubleEventSecond = 0x3E0000;
constexpr qint32 PowerEventSecond = 0x3FA000;
constexpr qint32 AlarmPages = 10;
constexpr qint64 EventRecordBytes = 256;
constexpr qint64 PowerRecordBytes = 16;

// A request of `bytes` bytes from `start`, cut at the area's end (the first address past it).
QList<DumpRequestPlan::Request> within(qint32 start, qint64 bytes, qint32 areaEnd)
{
    const qint32 room = DumpRequestPlan::blocksFor(qint64(areaEnd) - start);
    const qint32 blocks = std::min(DumpRequestPlan::blocksFor(bytes), room);
    if (blocks <= 0)
        return {};
    return {DumpRequestPlan::Request{start, blocks, -1}};
}

} // namespace

qint32 DumpRequestPlan::blocksFor(qint64 bytes)
{
    if (bytes <= 0)
        return 0;
    return static_cast<qint32>((bytes + BlockSize - 1) / BlockSize);
}

QByteArray DumpRequestPlan::commandText(qint32 address, qint32 blocks)
{
    return QByteArrayLiteral("DL,R,") + CommandFrame::hexDigits(quint64(address), 6) + ','
           + CommandFrame::hexDigits(quint64(blocks), 4);
}

QList<DumpRequestPlan::Area> DumpRequestPlan::fastCopy(const clsInstrument &inst)
{
    QList<Area> areas;
    const qint32 intervalEnd = IntervalAreaLast + 1;

    // Interval trends: up to the write position, or the whole area once the instrument
    // overwrites it. A write position outside the area is not believable: the whole area
    // is copied then, so no log can be left behind.
    {
        const qint64 used = qint64(inst.uc_interval_pnt()) * SectorSize + inst.ui_interval_offset();
        const bool whole = inst.uc_over_write() != 0 || used < 0 || used > intervalEnd;
        areas.append({QStringLiteral("interval trends"),
                      within(IntervalAreaFirst, whole ? intervalEnd : used, intervalEnd)});
    }

    // Calibration history: the sector in use, four 256-byte records to a block.
    {
        const qint32 start = inst.uc_calibration_sec_pnt() != 0 ? HistorySecond : HistoryAreaFirst;
        areas.append({QStringLiteral("calibration history"),
                      within(start, inst.uc_calibration_cnt() * EventRecordBytes, HistoryAreaLast + 1)});
    }

    // Alarm trends: every page but the head page, which is being written; of each page its
    // head block, and its samples when the head holds a trend.
    {
        Area alarms{QStringLiteral("alarm trends"), {}};
        for (qint32 k = 0; k < AlarmPages; ++k) {
            if (k == inst.uc_alarm_head_page_pnt())
                continue;
            const qint32 page = AlarmAreaFirst + k * SectorSize;
            alarms.requests.append(Request{page, 1, -1});
            alarms.requests.append(Request{page + AlarmSampleOffset, AlarmSampleBlocks, page});
        }
        areas.append(alarms);
    }

    {
        const qint32 start = inst.uc_alarm_event_sec_pnt() != 0 ? AlarmEventSecond : AlarmEventAreaFirst;
        areas.append({QStringLiteral("alarm events"),
                      within(start, inst.uc_alarm_event_cnt() * EventRecordBytes, AlarmEventAreaLast + 1)});
    }
    {
        const qint32 start = inst.uc_trouble_sec_pnt() != 0 ? TroubleEventSecond : TroubleEventAreaFirst;
        areas.append({QStringLiteral("trouble events"),
                      within(start, inst.uc_trouble_cnt() * EventRecordBytes, TroubleEventAreaLast + 1)});
    }
    {
        // The record count is an unsigned 16-bit number on the wire.
        const qint64 records = static_cast<uint16_t>(inst.ui_power_cnt());
        const qint32 start = inst.uc_power_sec_pnt() != 0 ? PowerEventSecond : PowerEventAreaFirst;
        areas.append({QStringLiteral("power events"),
                      within(start, records * PowerRecordBytes, PowerEventAreaLast + 1)});
    }
    return areas;
}
