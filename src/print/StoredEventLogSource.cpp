/*
 * Reads an event log from the database at its path. Each call opens its own StoredLogQuery. head
 * maps the log row found by its key, and rows maps the event rows of one kind for a log's key.
 * Dates are read by dateOf whether the database gives them as dates or as text.
 */
#include "StoredEventLogSource.h"

#include "Recordset.h"
#include "RunTime.h"
#include "StoredLogQuery.h"

namespace {

// A stored date, whether the database gives it as a date or as its text.
QDateTime dateOf(const QVariant &v)
{
    // Text that fromSqlDateText cannot parse becomes RunTime::dateZero rather than failing.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return RunTime::fromSqlDateText(v.toString()).value_or(RunTime::dateZero());
}

} // namespace

StoredEventLogSource::StoredEventLogSource(QString databasePath) : m_path(std::move(databasePath))
{
}

std::optional<EventLogSource::Head> StoredEventLogSource::head(int32_t seqNo)
{
    Recordset rs = StoredLogQuery(m_path).logByKey(seqNo);
    // A missing log gives no head, which PrintEventList turns into a refused job.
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
    // The kind is narrowed to 16 bits for the query.
    Recordset rs = StoredLogQuery(m_path).eventRows(int16_t(kind), relNo);
    std::vector<Row> out;
    out.reserve(size_t(rs.recordCount()));
    // Reads until end of file; the reserve from recordCount only sizes the vector.
    for (; !rs.eof(); rs.moveNext()) {
        Row r;
        r.dates = dateOf(rs.field(QStringLiteral("Dates")));
        // Kind 7 rows carry only the power flag and leave the gas fields at their defaults, while
        // other kinds fill the gas number, name and alarm code.
        if (kind == 7) {
            r.powerOn = rs.field(QStringLiteral("Power_Type")).toBool();
        } else {
            r.gasNo = rs.field(QStringLiteral("GasNo")).toInt();
            r.gasName = rs.field(QStringLiteral("GasName")).toString();
            r.code = rs.field(QStringLiteral("Alarm_Type")).toInt();
        }
        out.push_back(r);
    }
    return out;
}
