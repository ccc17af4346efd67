/*
 * Reads event logs from the database at its path through StoredLogQuery. It fetches the head row
 * by key and the event rows of a kind by the head row's key, and turns them into the
 * EventLogSource types. Each call opens its own query, so the source holds only the path.
 */
#include "StoredEventLogSource.h"

#include "Recordset.h"
#include "RunTime.h"
#include "StoredLogQuery.h"

namespace {

// A stored date, whether the database gives it as a date or as its text.
QDateTime dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // A date text that does not parse gives date 0.
    return RunTime::fromSqlDateText(v.toString()).value_or(RunTime::dateZero());
}

} // namespace

StoredEventLogSource::StoredEventLogSource(QString databasePath) : m_path(std::move(databasePath))
{
}

std::optional<EventLogSource::Head> StoredEventLogSource::head(int32_t seqNo)
{
    Recordset rs = StoredLogQuery(m_path).logByKey(seqNo);
    // No row with the key gives nullopt, not an empty head.
    if (rs.isEmpty())
        return std::nullopt;
    Head h;
    h.seqNo = rs.field(QStringLiteral("SeqNo")).toInt();
    h.serialNo = rs.field(QStringLiteral("SerialNo")).toString();
    h.stationId = rs.field(QStringLiteral("StationID")).toString();
    h.userId = rs.field(QStringLiteral("UserID")).toString();
    h.dates = dateOf(rs.field(QStringLiteral("Dates")));
    return h;
}

std::vector<EventLogSource::Row> StoredEventLogSource::rows(int32_t kind, int32_t relNo)
{
    Recordset rs = StoredLogQuery(m_path).eventRows(int16_t(kind), relNo);
    std::vector<Row> out;
    // The record count only sizes the vector in advance; the loop still runs to eof.
    out.reserve(size_t(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        const QVariant dates = rs.field(QStringLiteral("Dates"));
        // Each Null flag is read from the raw field before conversion, since a Null converts to 0
        // or empty text, which could not be told from a real value.
        r.datesNull = RunTime::isNull(dates);
        r.dates = dateOf(dates);
        // Kind 7 reads the power state, kind 8 the sensor fields, and every other kind the alarm
        // and trouble fields, with Alarm_Type as the reading code.
        if (kind == 7) {
            const QVariant power = rs.field(QStringLiteral("Power_Type"));
            r.powerNull = RunTime::isNull(power);
            r.powerOn = power.toBool();
        } else if (kind == 8) {
            // Sensor number and full scale stay as stored, without a Null flag, and are turned to
            // text only when shown.
            r.sensorNo = rs.field(QStringLiteral("SensorNo"));
            const QVariant gasName = rs.field(QStringLiteral("GasName"));
            r.gasNameNull = RunTime::isNull(gasName);
            r.gasName = gasName.toString();
            r.fullScale = rs.field(QStringLiteral("FullScale"));
        } else {
            const QVariant gasNo = rs.field(QStringLiteral("GasNo"));
            const QVariant gasName = rs.field(QStringLiteral("GasName"));
            const QVariant code = rs.field(QStringLiteral("Alarm_Type"));
            r.gasNoNull = RunTime::isNull(gasNo);
            r.gasNameNull = RunTime::isNull(gasName);
            r.codeNull = RunTime::isNull(code);
            r.gasNo = gasNo.toInt();
            r.gasName = gasName.toString();
            r.code = code.toInt();
        }
        out.push_back(r);
    }
    return out;
}
