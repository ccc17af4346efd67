#include "EventLogStore.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "LogHeadFields.h"
#include "EventTable.h"
#include "GasTitles.h"
#include "LogDataType.h"
#include "LogHeadRow.h"
#include "Recordset.h"
#include "RunTime.h"
#include "Statement.h"
#include "TableRow.h"
#include "Transaction.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {

// The key of a stored event as the duplicate test compares it: its GasNo, its Alarm_Type and
// its date text "yyyy-MM-dd HH:mm:ss" as the number yyyyMMddHHmmss, which that text alone gives.
struct StoredEvent {
    qint64 gasNo = 0;
    qint64 alarmType = 0;
    qint64 dates = 0;
    bool operator==(const StoredEvent &) const = default;
};

size_t qHash(const StoredEvent &e, size_t seed = 0)
{
    return qHashMulti(seed, e.gasNo, e.alarmType, e.dates);
}

char16_t unit(QChar c)
{
    return c.unicode();
}

char16_t unit(char c)
{
    return char16_t(uchar(c));
}

// The digits of a date text in the stored form "yyyy-MM-dd HH:mm:ss" as one number; nothing for
// a text of any other form (the program's own text, or the stored bytes).
template <class Text>
std::optional<qint64> dateNumber(const Text &text)
{
    static constexpr char Form[] = "0000-00-00 00:00:00";
    if (text.size() != qsizetype(sizeof Form - 1))
        return std::nullopt;
    qint64 n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = unit(text[i]);
        if (Form[i] != '0') {
            if (c != char16_t(Form[i]))
                return std::nullopt;
        } else if (c < u'0' || c > u'9') {
            return std::nullopt;
        } else {
            n = n * 10 + (c - u'0');
        }
    }
    return n;
}

} // namespace

const EventLogStore::Kind &EventLogStore::AlarmEvents()
{
    static const Kind kind{LogDataType::AlarmEvents, DatabaseSchema::AlarmEvent, QStringLiteral("Alarm Events"),
                           false};
    return kind;
}

const EventLogStore::Kind &EventLogStore::TroubleEvents()
{
    static const Kind kind{LogDataType::TroubleEvents, DatabaseSchema::TroubleEvent,
                           QStringLiteral("Trouble Events"), true};
    return kind;
}

QString EventLogStore::GasName(const LogHeadFields &record, int16_t gasNo, const Kind &kind)
{
    if (gasNo == 15 && kind.bodyChannel)
        return QStringLiteral("Body");
    if (!record.hasSlot(gasNo))
        return modGasCommon::GasTitleFS(QString(), QString(), 0.0f, 0);
    const GasSlot &slot = record.slot(gasNo);
    return modGasCommon::GasTitleFS(slot.Name, slot.Unit, slot.Full, slot.Point);
}

EventLogStore::Result EventLogStore::Save(const LogHeadFields &record, const EventTable &events,
                                          int32_t romNumber, int16_t error, const QString &path, const Kind &kind)
{
    return Save(record, events.counted(), romNumber, error, path, kind);
}

EventLogStore::Result EventLogStore::Save(const LogHeadFields &record, std::span<const EventEntry> events,
                                          int32_t romNumber, int16_t error, const QString &path, const Kind &kind)
{
    Result result;
    if (events.empty())
        return result;

    Database db;
    db.open(path);
    Transaction transaction(db);
    const LogHeadFields::Head &head = record.head();
    if (const auto found = LogHeadRow::Find(db, kind.types, head.UserID, head.StationID, head.SerialNo,
                                            std::nullopt)) {
        result.headSeqNo = found->seqNo;
    } else if (error == 0) {
        TableRow row = LogHeadRow::Build(record, kind.types, romNumber);
        row.set(QStringLiteral("Names"), kind.names);
        row.set(QStringLiteral("FolderID"), QStringLiteral("-----"));
        result.headSeqNo = LogHeadRow::Insert(db, row);
        result.headMade = true;
    } else {
        // A record marked in error makes no head row, and its events have none to go under.
        return result;
    }

    // Whether an event is stored already is answered in memory, from the keys of the head's
    // stored events read once: a look-up per event would search among the thousands of events
    // of the same day of a full area. A stored row matches an event exactly when its GasNo and
    // Alarm_Type are the same whole numbers and its Dates the same date text; the program
    // stores every date in one form, and rows in any other (a day number, a fraction, no date)
    // can never match such an event and are not read. An event whose date text has another
    // form (a year past 9999) is looked up in the table instead.
    const QString table = DatabaseSchema::table(kind.eventTable)->name;
    QSet<StoredEvent> stored;
    if (!result.headMade) {
        using Type = Statement::Row::Type;
        stored.reserve(qsizetype(events.size()));
        db.prepare(QStringLiteral("Select GasNo, Alarm_Type, Dates From \"%1\" Where RelNo=?;").arg(table))
            .forEachRow({result.headSeqNo}, [&stored](const Statement::Row &row) {
                if (row.type(0) != Type::Integer || row.type(1) != Type::Integer || row.type(2) != Type::Text)
                    return;
                if (const std::optional<qint64> n = dateNumber(row.text(2)))
                    stored.insert({row.integer(0), row.integer(1), *n});
            });
    }
    Statement storedRow = db.prepare(QStringLiteral(
        "Select 1 From \"%1\" Where RelNo=? And GasNo=? And Dates=? And Alarm_Type=? Limit 1;").arg(table));
    Statement insert = db.prepare(DatabaseSchema::insertStatement(
        table, {QStringLiteral("SeqNo"), QStringLiteral("RelNo"), QStringLiteral("GasNo"), QStringLiteral("GasName"),
                QStringLiteral("Alarm_Type"), QStringLiteral("Dates")}));
    // An area's events name a few channels and dates, each again and again.
    QHash<int16_t, QString> gasNames;
    QDateTime lastDate;
    QString lastDateText;
    std::optional<qint64> lastDateNumber;
    int32_t seq = db.nextKey(table);
    for (const EventEntry &e : events) {
        // The date as it is stored (its text; Null for none), made once for a run of events of
        // the same date.
        QVariant date = RunTime::Null();
        if (e.Dates.isValid()) {
            if (e.Dates != lastDate || lastDateText.isEmpty()) {
                lastDate = e.Dates;
                lastDateText = RunTime::sqlDateText(e.Dates);
                lastDateNumber = dateNumber(lastDateText);
            }
            date = lastDateText;
            if (lastDateNumber) {
                const qsizetype before = stored.size();
                stored.insert({e.GasNo, e.Events, *lastDateNumber});
                if (stored.size() == before)
                    continue;
            } else if (!storedRow.query({result.headSeqNo, e.GasNo, date, e.Events}).isEmpty()) {
                continue;
            }
        }
        // An event without a date is stored as one that no other equals.
        auto name = gasNames.constFind(e.GasNo);
        if (name == gasNames.constEnd())
            name = gasNames.insert(e.GasNo, GasName(record, e.GasNo, kind));
        insert.execute({seq, result.headSeqNo, e.GasNo, *name, e.Events, date});
        ++seq;
        ++result.added;
    }
    transaction.commit();
    return result;
}
