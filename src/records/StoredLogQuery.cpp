#include "StoredLogQuery.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "Transaction.h"
#include "ValueFileOwner.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <exception>
#include <limits>

namespace {

// Detail tables of each kind, read and deleted by RelNo.
QStringList detailTablesOf(int types)
{
    using S = DatabaseSchema;
    switch (types) {
    case LogDataType::IntervalTrend:
    case LogDataType::BarHoleTrend:
        return {S::IntervalData, S::IntervalEvent};
    case LogDataType::AlarmTrend:
        return {S::AlarmData};
    case LogDataType::CalibrationHistory:
        return {S::CHistory};
    case LogDataType::AlarmEvents:
        return {S::AlarmEvent};
    case LogDataType::TroubleEvents:
        return {S::TroubleEvent};
    case LogDataType::PowerEvents:
        return {S::PowerEvent};
    default:
        return {};
    }
}

QStringList allDetailTables()
{
    using S = DatabaseSchema;
    return {S::IntervalData, S::AlarmData, S::CHistory, S::IntervalEvent, S::AlarmEvent, S::TroubleEvent, S::PowerEvent};
}

QString textOf(const QVariant &v)
{
    return RunTime::isNull(v) || !v.isValid() ? QString() : v.toString();
}

// A stored log that may own a value file.
struct FileOwner {
    int types = 0;
    QString folderId;
    QString name;
    QString ownName;
};

} // namespace

StoredLogQuery::StoredLogQuery(QString databasePath)
    : m_path(std::move(databasePath))
{
}

QString StoredLogQuery::path() const
{
    return m_path;
}

void StoredLogQuery::open(Database &db) const
{
    db.open(path());
}

StoredLogQuery::TreeSession::TreeSession(const StoredLogQuery &store)
    : m_store(store), m_db(std::make_unique<Database>())
{
    m_store.open(*m_db);
    if (!m_store.m_treeSession)
        m_store.m_treeSession = m_db.get();
}

StoredLogQuery::TreeSession::~TreeSession()
{
    if (m_store.m_treeSession == m_db.get())
        m_store.m_treeSession = nullptr;
}

Database &StoredLogQuery::treeDatabase(Database &local) const
{
    if (m_treeSession)
        return *m_treeSession;
    open(local);
    return local;
}

QString StoredLogQuery::valueFileOf(int types, const QString &folderId, const QString &name,
                                    const QString &ownName)
{
    if (types != LogDataType::IntervalTrend && types != LogDataType::AlarmTrend)
        return QString();
    return ValueFileOwner::PathOf(folderId, name, ownName);
}

// ---- the data tree ----

QStringList StoredLogQuery::distinct(const QString &column, const LogCondition &condition) const
{
    Database local;
    Database &db = treeDatabase(local);
    Recordset rs = db.openRecordset(
        QStringLiteral("Select Distinct %1 From Log_head%2 Order By %1;").arg(column, condition.where()),
        condition.values());
    QStringList values;
    bool blankSeen = false;
    for (; !rs.eof(); rs.moveNext()) {
        const QString value = textOf(rs.field(0));
        if (LogCondition::isBlank(value)) {
            if (blankSeen)
                continue;
            blankSeen = true;
            values.prepend(QString());
            continue;
        }
        values.append(value);
    }
    return values;
}

QStringList StoredLogQuery::serialNumbers(const LogCondition &condition) const
{
    return distinct(QStringLiteral("SerialNo"), condition);
}

QStringList StoredLogQuery::stations(const LogCondition &condition) const
{
    return distinct(QStringLiteral("StationID"), condition);
}

QStringList StoredLogQuery::users(const LogCondition &condition) const
{
    return distinct(QStringLiteral("UserID"), condition);
}

QStringList StoredLogQuery::months(const LogCondition &condition) const
{
    return distinct(QStringLiteral("FolderID"), condition);
}

QList<int16_t> StoredLogQuery::kinds(const LogCondition &condition) const
{
    Database local;
    Database &db = treeDatabase(local);
    Recordset rs = db.openRecordset(
        QStringLiteral("Select Distinct Types From Log_head%1 Order By Types;").arg(condition.where()),
        condition.values());
    QList<int16_t> out;
    for (; !rs.eof(); rs.moveNext()) {
        if (!RunTime::isNull(rs.field(0)))
            out.append(static_cast<int16_t>(rs.field(0).toInt()));
    }
    return out;
}

// ---- the data list and the detail grids ----

QList<StoredLogQuery::ListRow> StoredLogQuery::listRows(const LogCondition &condition) const
{
    QList<ListRow> rows;
    forEachListRow(condition, [&rows](const ListRow &row) { rows.append(row); });
    return rows;
}

namespace {

// A whole number of a list row: what the value of the field reads as, taken straight from
// SQLite's integer where it holds one.
int listInteger(const Statement::Row &r, int column)
{
    if (r.type(column) == Statement::Row::Type::Integer) {
        const qint64 n = r.integer(column);
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
    }
    return r.value(column).toInt();
}

// A text of a list row, read from its bytes; anything other than a stored text as its
// value reads.
QString listText(const Statement::Row &r, int column)
{
    switch (r.type(column)) {
    case Statement::Row::Type::Text:
        return QString::fromUtf8(r.text(column));
    case Statement::Row::Type::Null:
        return QString();
    default:
        return textOf(r.value(column));
    }
}

// An instrument's identity text, shared from row to row while its bytes stay the same: rows
// of one instrument follow each other, and a list of thousands makes one text per instrument.
class SharedText
{
public:
    const QString &read(const Statement::Row &r, int column)
    {
        const bool text = r.type(column) == Statement::Row::Type::Text;
        if (text && m_fromText && r.text(column) == QByteArrayView(m_bytes))
            return m_text;
        const QString read = listText(r, column);
        if (read != m_text)
            m_text = read;
        m_fromText = text;
        if (text)
            m_bytes = r.text(column).toByteArray();
        return m_text;
    }

private:
    QString m_text;
    QByteArray m_bytes;
    bool m_fromText = false;
};

} // namespace

QList<StoredLogQuery::TreeRow> StoredLogQuery::treeRows(bool identities) const
{
    Database local;
    Database &db = treeDatabase(local);
    QList<TreeRow> rows;
    TreeRow row;
    SharedText serialNo;
    SharedText stationId;
    SharedText userId;
    SharedText folderId;
    // The columns of the index Log_head_Tree, or Log_head_Month, in its order: the distinct
    // combinations are read from it in one pass, as they follow each other in it.
    const int first = identities ? 0 : 3;
    db.forEachRow(
        identities
            ? QStringLiteral("Select Distinct SerialNo, StationID, UserID, FolderID, Types From Log_head;")
            : QStringLiteral("Select Distinct FolderID, Types From Log_head;"),
        {}, [&](const Statement::Row &r) {
            if (identities) {
                row.serialNo = serialNo.read(r, 0);
                row.stationId = stationId.read(r, 1);
                row.userId = userId.read(r, 2);
            }
            row.folderId = folderId.read(r, 3 - first);
            row.types = r.type(4 - first) == Statement::Row::Type::Null
                            ? std::nullopt
                            : std::optional<int16_t>(int16_t(listInteger(r, 4 - first)));
            rows.append(row);
        });
    return rows;
}

void StoredLogQuery::forEachListRow(const LogCondition &condition,
                                    const std::function<void(const ListRow &)> &each) const
{
    Database db;
    open(db);
    ListRow row;
    SharedText serialNo;
    SharedText stationId;
    SharedText userId;
    // Each field is read from the row's bytes as it stands: no value is made for every field
    // of every row, and a date is read from its text.
    db.forEachRow(
        QStringLiteral("Select SeqNo, Types, Sampling, Names, SerialNo, StationID, UserID, Dates From "
                       "Log_head%1 Order By SeqNo;")
            .arg(condition.where()),
        condition.values(), [&](const Statement::Row &r) {
            using Type = Statement::Row::Type;
            row.seqNo = listInteger(r, 0);
            row.types = static_cast<int16_t>(listInteger(r, 1));
            row.sampling = r.type(2) == Type::Null ? 0 : listInteger(r, 2);
            row.name = listText(r, 3);
            row.serialNo = serialNo.read(r, 4);
            row.stationId = stationId.read(r, 5);
            row.userId = userId.read(r, 6);
            row.dates = QDateTime();
            if (r.type(7) == Type::Text) {
                const QByteArrayView bytes = r.text(7);
                if (const auto d = RunTime::fromSqlDateBytes(bytes.data(), bytes.size()))
                    row.dates = *d;
                else
                    row.dates = r.value(7).toDateTime();
            } else if (r.type(7) != Type::Null) {
                row.dates = r.value(7).toDateTime();
            }
            each(row);
        });
}

Recordset StoredLogQuery::logByKey(int32_t seqNo) const
{
    Database db;
    open(db);
    return db.openRecordset(QStringLiteral("Select * From Log_head Where SeqNo = ?;"), {seqNo});
}

Recordset StoredLogQuery::logByName(const QString &name) const
{
    Database db;
    open(db);
    return db.openRecordset(QStringLiteral("Select * From Log_head Where Names = ? Order By SeqNo;"), {name});
}

Recordset StoredLogQuery::logsOfKind(int16_t types, const LogCondition &condition) const
{
    LogCondition all = condition;
    all.kind(types);
    Database db;
    open(db);
    return db.openRecordset(QStringLiteral("Select * From Log_head%1 Order By Dates, SeqNo;").arg(all.where()),
                            all.values());
}

Recordset StoredLogQuery::calibrationRows(int32_t relNo) const
{
    Database db;
    open(db);
    return db.openRecordset(QStringLiteral("Select * From cHistory Where RelNo = ? Order By Dates Desc, SeqNo Desc;"),
                            {relNo});
}

namespace
{

// The table of an event log's rows (a sensor change history's only in a database of other
// origin), or a DatabaseError (Usage) for a kind without event rows.
QString eventTableOf(int16_t types)
{
    if (types == LogDataType::SensorChangeHistory)
        return QStringLiteral("SensorHistory");
    if (types != LogDataType::AlarmEvents && types != LogDataType::TroubleEvents && types != LogDataType::PowerEvents) {
        throw DatabaseError(DatabaseError::Kind::Usage,
                            QStringLiteral("Kind %1 is no event log; its rows cannot be read as events.").arg(types));
    }
    return detailTablesOf(types).first();
}

QString eventOrderOf(int16_t types)
{
    return types == LogDataType::SensorChangeHistory ? QStringLiteral("Dates Desc")
                                                     : QStringLiteral("Dates Desc, SeqNo Desc");
}

} // namespace

Recordset StoredLogQuery::eventRows(int16_t types, int32_t relNo) const
{
    const QString table = eventTableOf(types);
    Database db;
    open(db);
    return db.openRecordset(
        QStringLiteral("Select * From \"%1\" Where RelNo = ? Order By %2;").arg(table, eventOrderOf(types)), {relNo});
}

Recordset StoredLogQuery::eventRows(int16_t types, int32_t relNo, int limit) const
{
    const QString table = eventTableOf(types);
    Database db;
    open(db);
    return db.openRecordset(
        QStringLiteral("Select * From \"%1\" Where RelNo = ? Order By %2 Limit ?;").arg(table, eventOrderOf(types)),
        {relNo, qMax(limit, 0)});
}

int StoredLogQuery::eventCount(int16_t types, int32_t relNo) const
{
    const QString table = eventTableOf(types);
    Database db;
    open(db);
    return db.openRecordset(QStringLiteral("Select Count(*) From \"%1\" Where RelNo = ?;").arg(table), {relNo})
        .field(0)
        .toInt();
}

Recordset StoredLogQuery::latestCalibrations() const
{
    Database db;
    open(db);
    return db.openRecordset(QStringLiteral("Select * From cLatestHist Order By WriteDates Desc, SeqNo Desc;"));
}

// ---- deletion ----

namespace {

// The logs of a query of Types, FolderID, Names and ValueFile.
QList<FileOwner> ownersOf(Recordset &rs)
{
    QList<FileOwner> owners;
    for (; !rs.eof(); rs.moveNext())
        owners.append({rs.field(0).toInt(), textOf(rs.field(1)), textOf(rs.field(2)), textOf(rs.field(3))});
    return owners;
}

// The value files of the deleted logs, less those that a log still stored names too (a
// database written before two logs could no longer share one file), removed one by one.
QStringList removeValueFiles(Database &db, const QList<FileOwner> &deleted)
{
    QSet<QString> folders;
    QStringList candidates;
    QSet<QString> seen;
    for (const FileOwner &log : deleted) {
        const QString file = StoredLogQuery::valueFileOf(log.types, log.folderId, log.name, log.ownName);
        if (file.isEmpty() || seen.contains(file))
            continue;
        seen.insert(file);
        candidates.append(file);
        folders.insert(log.folderId);
    }
    QSet<QString> stillOwned;
    for (const QString &folder : folders) {
        Recordset rs = db.openRecordset(QStringLiteral("Select Types, FolderID, Names, ValueFile From Log_head "
                                                       "Where FolderID = ? And Types In (?, ?);"),
                                        {folder, LogDataType::IntervalTrend, LogDataType::AlarmTrend});
        for (const FileOwner &log : ownersOf(rs))
            stillOwned.insert(StoredLogQuery::valueFileOf(log.types, log.folderId, log.name, log.ownName));
    }
    QStringList left;
    for (const QString &file : candidates) {
        if (stillOwned.contains(file))
            continue;
        QFile f(file);
        if (f.exists() && !f.remove())
            left.append(QStringLiteral("%1: %2").arg(file, f.errorString()));
    }
    return left;
}

} // namespace

StoredLogQuery::Deletion StoredLogQuery::deleteLogs(const QString &where, const QVariantList &values,
                                                    const DetailDeleter &deleteDetails) const
{
    Deletion result;
    try {
        Database db;
        open(db);
        QList<FileOwner> owners;
        {
            Transaction transaction(db);
            Recordset rs = db.openRecordset(
                QStringLiteral("Select Types, FolderID, Names, ValueFile From Log_head%1;").arg(where), values);
            owners = ownersOf(rs);
            // The deleter is told the kind of the first log (0 when there is none).
            deleteDetails(db, owners.isEmpty() ? 0 : owners.first().types);
            result.logs = db.execute(QStringLiteral("Delete From Log_head%1;").arg(where), values);
            transaction.commit();
        }
        result.rowsDeleted = true;
        if (m_afterRowsDeleted)
            m_afterRowsDeleted();
        result.filesLeft = removeValueFiles(db, owners);
    } catch (const std::exception &e) {
        result.error = QString::fromLocal8Bit(e.what());
    }
    return result;
}

StoredLogQuery::Deletion StoredLogQuery::deleteLog(int32_t seqNo) const
{
    return deleteLogs(QStringLiteral(" Where SeqNo = ?"), {seqNo}, [seqNo](Database &db, int types) {
        for (const QString &table : detailTablesOf(types))
            db.execute(QStringLiteral("Delete From \"%1\" Where RelNo = ?;").arg(table), {seqNo});
    });
}

StoredLogQuery::Deletion StoredLogQuery::deleteFolder(const LogCondition &condition) const
{
    const QString where = condition.where();
    const QVariantList values = condition.values();
    return deleteLogs(where, values, [&](Database &db, int) {
        // Every detail table, whatever the kind: a row that points at a deleted head row
        // belongs to nothing any more.
        for (const QString &table : allDetailTables()) {
            db.execute(QStringLiteral("Delete From \"%1\" Where RelNo In (Select SeqNo From Log_head%2);")
                           .arg(table, where),
                       values);
        }
    });
}

StoredLogQuery::Deletion StoredLogQuery::deleteEverything() const
{
    // Every head row there is when the transaction runs, and every detail row, also those
    // that point at no head row. Only the files of those head rows go: a log that another
    // writer stores after the commit keeps its file.
    return deleteLogs(QString(), {}, [](Database &db, int) {
        for (const QString &table : allDetailTables())
            db.execute(QStringLiteral("Delete From \"%1\";").arg(table));
    });
}

StoredLogQuery::Deletion StoredLogQuery::deleteLatestCalibrations(const QString &serialNo, const QString &userId) const
{
    Deletion result;
    try {
        Database db;
        open(db);
        QVariantList values;
        // One clause after the other: their values are bound in this order.
        QString where = LogCondition::textClause(QStringLiteral("SerialNo"), serialNo, values);
        where += QStringLiteral(" And ") + LogCondition::textClause(QStringLiteral("UserID"), userId, values);
        Transaction transaction(db);
        result.logs = db.execute(QStringLiteral("Delete From cLatestHist Where %1;").arg(where), values);
        transaction.commit();
        result.rowsDeleted = true;
    } catch (const std::exception &e) {
        result.error = QString::fromLocal8Bit(e.what());
    }
    return result;
}
