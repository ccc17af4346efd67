/*
 * Fills a TrendLogHead from one of two sources. read takes a Log_head recordset row through
 * ColumnReader, giving every Null column a default. of takes a loaded record through its
 * GasBaseInfo and GasListInfo indexes. load fetches the row by key and hands it to read.
 */
#include "TrendLogHead.h"

#include "ColumnReader.h"
#include "LogHeadSource.h"
#include "ReadingCodes.h"
#include "Recordset.h"
#include "StoredLogQuery.h"

namespace {

using modGasCommon::ReadingCode::NoValue;

} // namespace

TrendLogHead TrendLogHead::read(const Recordset &rs)
{
    const ColumnReader c(rs);
    TrendLogHead h;
    h.names = c.text(QStringLiteral("Names"), QString());
    h.folderId = c.text(QStringLiteral("FolderID"), QString());
    h.dates = c.date(QStringLiteral("Dates"), QDateTime());
    h.last = c.date(QStringLiteral("Last"), QDateTime());
    // A Null LunchBreak reads as 0, which is no lunch break.
    h.lunchBreak = c.int32(QStringLiteral("LunchBreak"), 0) != 0;
    h.serialNo = c.text(QStringLiteral("SerialNo"), QString());
    h.stationId = c.text(QStringLiteral("StationID"), QString());
    h.userId = c.text(QStringLiteral("UserID"), QString());
    h.dataCount = c.text(QStringLiteral("Dcount"), QString());
    h.interval = c.text(QStringLiteral("Interval"), QString());
    // The stored gas columns count from 1, while the array counts from 0: n = 1 fills gases[0] and
    // n = 6 fills gases[5].
    for (int n = 1; n <= 6; ++n) {
        const auto col = [n](const char *suffix) { return ColumnReader::gasColumn(n, suffix); };
        Gas &g = h.gases[size_t(n - 1)];
        TrendCellRules::GasFields &f = g.fields;
        f.name = c.text(col("Name"), QString());
        f.unit = c.text(col("Unit"), QString());
        f.full = c.single(col("Full"), NoValue);
        // A Null Point gives decimals of -101, which limitCell treats as a gas without decimals.
        f.decimals = c.int16(col("Point"), -101);
        f.ratio = c.single(col("Ratio"), NoValue);
        f.hiChange = c.single(col("_IRHiChg"), NoValue);
        f.hiFull = c.single(col("_IRHiFs"), NoValue);
        f.hiDecimals = c.int16(col("_IRHiPnt"), -101);
        f.hiUnit = c.text(col("_IRHiUnit"), QString());
        // A Null Enable leaves the gas disabled.
        f.enabled = c.boolean(col("Enable"), false);
        g.average = c.single(col("Avr"), NoValue);
        g.maximum = c.single(col("Max"), NoValue);
        g.minimum = c.single(col("Min"), NoValue);
        g.maximumDate = c.date(col("MaxDate"), QDateTime());
        g.minimumDate = c.date(col("MinDate"), QDateTime());
        g.warning = c.single(col("Warning"), NoValue);
        g.alarm = c.single(col("Alarm"), NoValue);
        g.stel = c.single(col("STEL"), NoValue);
        g.twa = c.single(col("TWA"), NoValue);
    }
    return h;
}

std::optional<TrendLogHead> TrendLogHead::load(const StoredLogQuery &logs, int32_t seqNo)
{
    const Recordset rs = logs.logByKey(seqNo);
    // No row for the key gives nullopt. A row that is there goes through read, so its Null columns
    // get the same defaults.
    if (rs.isEmpty())
        return std::nullopt;
    return read(rs);
}

TrendLogHead TrendLogHead::of(const LogHeadSource &record)
{
    TrendLogHead h;
    // Head fields come from fixed GasBaseInfo indexes, and the end time comes from
    // LogHeadSource::IndexLast. dataCount is never set here.
    const auto base = [&record](int32_t index) { return record.GasBaseInfo(index); };
    h.names = base(0).toString();
    h.dates = base(2).toDateTime();
    h.userId = base(3).toString();
    h.stationId = base(4).toString();
    h.serialNo = base(5).toString();
    h.folderId = base(6).toString();
    h.interval = base(7).toString();
    h.lunchBreak = base(10).toInt() != 0;
    h.last = base(LogHeadSource::IndexLast).toDateTime();
    // Here the gas indexes run from 0 to 5, unlike the 1 to 6 numbering of the stored columns.
    for (int16_t g = 0; g < 6; ++g) {
        Gas &gas = h.gases[size_t(g)];
        const auto info = [&record, g](int32_t index) { return record.GasListInfo(g, index); };
        // The cell fields come from the same GasFields::of the cell rules use, so the data view
        // and the print read them alike.
        gas.fields = TrendCellRules::GasFields::of(record, g);
        gas.maximum = info(5).toFloat();
        gas.minimum = info(6).toFloat();
        gas.average = info(7).toFloat();
        gas.maximumDate = info(8).toDateTime();
        gas.minimumDate = info(9).toDateTime();
        gas.warning = info(11).toFloat();
        gas.alarm = info(12).toFloat();
        gas.stel = info(13).toFloat();
        gas.twa = info(14).toFloat();
    }
    return h;
}
