#include "EventLogStore.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "LogHeadFields.h"
#include "EventTable.h"
#include "GasTitles.h"
#include "LogDataType.h"
#include "LogHeadRow.h"
#include "Recordset.h"
#include "Statement.h"
#include "TableRow.h"
#include "Transaction.h"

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

    const QString table = DatabaseSchema::table(kind.eventTable)->name;
    Statement stored = db.prepare(
        QStringLiteral("Select SeqNo From \"%1\" Where RelNo=? And GasNo=? And Dates=? And Alarm_Type=?;").arg(table));
    Statement insert = db.prepare(DatabaseSchema::insertStatement(
        table, {QStringLiteral("SeqNo"), QStringLiteral("RelNo"), QStringLiteral("GasNo"), QStringLiteral("GasName"),
                QStringLiteral("Alarm_Type"), QStringLiteral("Dates")}));
    int32_t seq = db.nextKey(table);
    for (const EventEntry &e : events) {
        if (!stored.query({result.headSeqNo, e.GasNo, e.Dates, e.Events}).isEmpty())
            continue;
        insert.execute({seq, result.headSeqNo, e.GasNo, GasName(record, e.GasNo, kind), e.Events, e.Dates});
        ++seq;
        ++result.added;
    }
    transaction.commit();
    return result;
}
