/*
 * Decides which graph labels and table cells lead to an alarm trend, and finds that trend for an
 * event. The search reads the stored alarm trends of one serial number inside a date window around
 * the event, leaving out one key. It keeps the row whose date is nearest the event and closer than
 * MaxDistanceSeconds.
 */
#include "AlarmTrendSearch.h"

#include "LogCondition.h"
#include "LogDataType.h"
#include "StoredLogQuery.h"

namespace AlarmTrendSearch {

bool IsEventMarker(const QString &label)
{
    // Whole-label match, letter case included: "Alarm" or "ALARM!" gives false.
    return label == QLatin1String("WARNING") || label == QLatin1String("ALARM") || label == QLatin1String("OVER");
}

bool IsEventCell(const QString &text)
{
    // left(4) of a shorter text is the whole text, so "OVE" or an empty cell gives false.
    const QString head = text.left(4);
    return head == QLatin1String("WARN") || head == QLatin1String("ALAR") || head == QLatin1String("OVER");
}

namespace {

// The stored dates are naive (Qt::UTC, whole seconds): the event is taken field by field in
// the same form.
QDateTime naiveSeconds(const QDateTime &d)
{
    // The fields are re-labelled as UTC, not converted, so a local 12:00:00 stays 12:00:00 and
    // compares equal to a stored 12:00:00.
    QDateTime n(d.date(), QTime(d.time().hour(), d.time().minute(), d.time().second()), Qt::UTC);
    // Rounds half up to the second: 12:00:00.500 becomes 12:00:01, 12:00:00.499 stays 12:00:00.
    return d.time().msec() >= 500 ? n.addSecs(1) : n;
}

} // namespace

int32_t SearchAlarmTrend(const StoredLogQuery &logs, int32_t excludedSeqNo, const QString &serialNo,
                         const QDateTime &eventTime, int16_t before, int16_t after)
{
    if (!eventTime.isValid())
        return -1;
    const QDateTime event = naiveSeconds(eventTime);
    // Example: an event at 12:00:00 with before -60 and after 30 reads the rows dated 11:59:00 to
    // 12:00:30.
    const LogCondition condition = LogCondition()
                                       .serialNo(serialNo)
                                       .excludingKey(excludedSeqNo)
                                       .datesBetween(event.addSecs(before), event.addSecs(after));
    Recordset rows = logs.logsOfKind(LogDataType::AlarmTrend, condition);
    int32_t found = -1;
    // Starting at the limit with a strict comparison, a row exactly 600 seconds away never
    // qualifies.
    qint64 nearest = MaxDistanceSeconds;
    // Oldest first: a later row only wins when it is strictly nearer.
    for (; !rows.eof(); rows.moveNext()) {
        const QDateTime dates = rows.field(QStringLiteral("Dates")).toDateTime();
        if (!dates.isValid())
            continue;
        const qint64 distance = qAbs(dates.secsTo(event));
        if (distance < nearest) {
            nearest = distance;
            found = rows.field(QStringLiteral("SeqNo")).toInt();
        }
    }
    return found;
}

} // namespace AlarmTrendSearch
