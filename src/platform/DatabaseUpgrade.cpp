#include "DatabaseUpgrade.h"

#include "Database.h"
#include "DatabaseError.h"
#include "DatabaseSchema.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "Statement.h"
#include "Transaction.h"
#include "TrendDatFile.h"

#include <QSet>
#include <QVariant>

#include <vector>

namespace {

// A column that an older file may lack, with the value existing rows get (invalid: none).
struct Addition {
    QString table;
    QString column;
    QVariant start;
};

using Group = std::vector<Addition>;

constexpr double NoValue = -101;  // the reading code of "no value"
constexpr double WireDddd = -121; // the reading code the wire value "DDDD" carries

// Full scales and ratios of the first gases as the older editions knew them; later gases
// start with no value.
void addFullAndRatio(Group &group, const QString &table, int gases)
{
    static const double full[] = {100, 40, 100, 500};
    static const double ratio[] = {50000, WireDddd, WireDddd, WireDddd};
    for (int n = 1; n <= gases; ++n)
        group.push_back({table, QStringLiteral("Gas%1Full").arg(n), n <= 4 ? full[n - 1] : NoValue});
    for (int n = 1; n <= gases; ++n)
        group.push_back({table, QStringLiteral("Gas%1Ratio").arg(n), n <= 4 ? ratio[n - 1] : NoValue});
}

void addInfraredHighRange(Group &group, const QString &table, int gases)
{
    for (int n = 1; n <= gases; ++n) {
        group.push_back({table, QStringLiteral("Gas%1_IRHiFs").arg(n), NoValue});
        group.push_back({table, QStringLiteral("Gas%1_IRHiChg").arg(n), NoValue});
        group.push_back({table, QStringLiteral("Gas%1_IRHiPnt").arg(n), static_cast<int>(NoValue)});
        group.push_back({table, QStringLiteral("Gas%1_IRHiUnit").arg(n), QString(QLatin1String(""))});
    }
}

std::vector<Group> groups()
{
    using S = DatabaseSchema;
    std::vector<Group> all(8);
    addFullAndRatio(all[0], S::CHistory, S::HistoryGases);
    addFullAndRatio(all[0], S::CLatestHist, S::LatestHistGases);
    all[1].push_back({S::LogHead, QStringLiteral("Last"), QVariant()});
    addInfraredHighRange(all[2], S::LogHead, S::LogHeadGases);
    addInfraredHighRange(all[3], S::CHistory, S::HistoryGases);
    addInfraredHighRange(all[3], S::CLatestHist, S::LatestHistGases);
    all[4].push_back({S::CHistory, QStringLiteral("LunchBreak"), QVariant()});
    all[5].push_back({S::LogHead, QStringLiteral("ValueFile"), QVariant()});
    all[6].push_back({S::LogHead, QStringLiteral("ValueFileKey"), QVariant()});
    // Empty in every row stored before: none of them was written under this version's rule.
    all[7].push_back({S::LogHead, QStringLiteral("ValueFileLayout"), QVariant()});
    return all;
}

// Gives every interval and alarm trend row without it the key of its value file (where the
// file lies under "Data"), which the store looks a file's owner up by: the rows of an older
// file, and rows another program wrote since. A row without a folder or a name has no file
// and gets an empty key.
void keyValueFiles(Database &db)
{
    Recordset rs = db.openRecordset(QStringLiteral("Select SeqNo, FolderID, Names, ValueFile From Log_head "
                                                   "Where ValueFileKey Is Null And Types In (?, ?);"),
                                    {LogDataType::IntervalTrend, LogDataType::AlarmTrend});
    if (rs.isEmpty())
        return;
    Statement update = db.prepare(QStringLiteral("Update Log_head Set ValueFileKey = ? Where SeqNo = ?;"));
    const auto text = [](const QVariant &v) { return RunTime::isNull(v) ? QString() : v.toString(); };
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant folder = rs.field(1);
        const QVariant names = rs.field(2);
        const QString own = text(rs.field(3));
        const QString key = RunTime::isNull(folder) || RunTime::isNull(names)
                                ? QString(QLatin1String(""))
                                : TrendDatFile::FileKey(folder.toString(), own.isEmpty() ? names.toString() : own);
        update.execute({key, rs.field(0)});
    }
}

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

// The column names a table of the file has, lower-cased (names ignore letter case).
QSet<QString> columnsOf(Database &db, const QString &table)
{
    QSet<QString> names;
    Recordset rs = db.openRecordset(QStringLiteral("PRAGMA table_info(%1);").arg(quoted(table)));
    if (rs.isEmpty())
        throw DatabaseError(DatabaseError::Kind::NotOurs, QStringLiteral("The table %1 is missing.").arg(table));
    for (; !rs.eof(); rs.moveNext())
        names.insert(rs.field(QStringLiteral("name")).toString().toLower());
    return names;
}

QString columnType(const QString &table, const QString &column)
{
    const DatabaseSchema::Table *t = DatabaseSchema::table(table);
    const int i = t == nullptr ? -1 : t->indexOf(column);
    if (i < 0)
        throw DatabaseError(DatabaseError::Kind::Usage, QStringLiteral("No column %1 in %2.").arg(column, table));
    return DatabaseSchema::sqlType(t->columns.at(i));
}

// Adds the columns of a group the file lacks and fills the starting values of just those,
// table by table, so that a value stored earlier is never overwritten.
void upgradeGroup(Database &db, const Group &group, QStringList &added)
{
    QList<QString> tables;
    for (const Addition &a : group) {
        if (!tables.contains(a.table))
            tables.append(a.table);
    }
    for (const QString &table : tables) {
        const QSet<QString> present = columnsOf(db, table);
        QStringList assignments;
        QVariantList values;
        for (const Addition &a : group) {
            if (a.table != table || present.contains(a.column.toLower()))
                continue;
            db.execute(QStringLiteral("Alter Table %1 Add Column %2 %3;")
                           .arg(quoted(table), quoted(a.column), columnType(table, a.column)));
            added.append(table + QLatin1Char('.') + a.column);
            if (a.start.isValid()) {
                assignments.append(quoted(a.column) + QStringLiteral(" = ?"));
                values.append(a.start);
            }
        }
        if (!assignments.isEmpty())
            db.execute(QStringLiteral("Update %1 Set %2;").arg(quoted(table), assignments.join(QStringLiteral(", "))),
                       values);
    }
}

} // namespace

QStringList modMain::UpgradeDatabase(Database &db)
{
    QStringList added;
    Transaction transaction(db);
    for (const Group &group : groups())
        upgradeGroup(db, group, added);
    for (const QString &index : DatabaseSchema::indexStatements())
        db.execute(index);
    // The index of the value file key alone, which an older file has: the one of the key and
    // the kind answers every question it answered.
    db.execute(QStringLiteral("Drop Index If Exists Log_head_ValueFileKey;"));
    keyValueFiles(db);
    transaction.commit();
    return added;
}

int32_t modMain::LayoutVersion(Database &db)
{
    Recordset rs = db.openRecordset(QStringLiteral("PRAGMA user_version;"));
    return rs.isEmpty() ? 0 : rs.field(0).toInt();
}

void modMain::MarkLayoutCurrent(Database &db)
{
    Transaction transaction(db);
    // Read again under the write lock: a newer version is never set back.
    if (LayoutVersion(db) < DatabaseSchema::LayoutVersion)
        db.execute(QStringLiteral("PRAGMA user_version = %1;").arg(DatabaseSchema::LayoutVersion));
    transaction.commit();
}
