#pragma once

// Fixture of the Data page tests: a fresh data folder whose database holds logs of every
// kind in two months for two instruments (one serial number with an apostrophe, its station
// "Bay'3"), detail rows of each log, the trend logs' value files (among them "X1" and "X10"
// side by side) and latest calibrations; and the data tree of that database, grouped by
// serial number, then station, then month, with the kind folders below, its keys joining
// the path's values with U+001F.

#include "DatabaseHome.h"

#include "KeyedTree.h"
#include "LogDataType.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "Transaction.h"
#include "TrendDatFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

class StoredDataFixture : public DatabaseHome
{
protected:
    struct Log {
        int seqNo;
        int types;
        const char *name;
        const char *serialNo;
        const char *stationId;
        const char *folderId;
    };

    static QList<Log> logs()
    {
        return {
            {1, LogDataType::IntervalTrend, "X1", "A1234", "ST1", "05/16"},
            {2, LogDataType::BarHoleTrend, "X1", "A1234", "ST1", "05/16"},
            {3, LogDataType::AlarmTrend, "AL1", "A1234", "ST1", "05/16"},
            {4, LogDataType::CalibrationHistory, "H1", "A1234", "ST1", "-----"},
            {5, LogDataType::AlarmEvents, "E1", "A1234", "ST1", "-----"},
            {6, LogDataType::TroubleEvents, "T1", "A1234", "ST1", "-----"},
            {7, LogDataType::PowerEvents, "P1", "A1234", "ST1", "-----"},
            {8, LogDataType::IntervalTrend, "X10", "A1234", "ST1", "05/16"},
            {9, LogDataType::AlarmTrend, "AL2", "A1234", "ST1", "06/16"},
            {10, LogDataType::IntervalTrend, "X1", "O'B-7", "Bay'3", "06/16"},
            {11, LogDataType::AlarmTrend, "AL3", "O'B-7", "Bay'3", "05/16"},
            {12, LogDataType::AlarmEvents, "E3", "O'B-7", "Bay'3", "-----"},
        };
    }

    void SetUp() override
    {
        DatabaseHome::SetUp();
        seed();
    }

    // Fills the database and the value files anew.
    static void seed()
    {
        // One connection and one transaction: the tables of cases seed many times.
        Database db;
        db.open(DataFolder::databasePath());
        Transaction transaction(db);
        for (const char *t : {"Log_head", "Interval_Data", "Interval_Event", "Alarm_Data", "cHistory",
                              "cLatestHist", "Alarm_Event", "Trouble_Event", "Power_Event"})
            db.execute(QStringLiteral("Delete From \"%1\";").arg(QLatin1String(t)));
        QDir(TrendDatFile::DataFolderPath()).removeRecursively();
        QDir().mkpath(TrendDatFile::DataFolderPath());
        const QDateTime when = RunTime::makeDate(2016, 5, 1, 10, 0, 0);
        int detail = 1;
        for (const Log &l : logs()) {
            db.execute(
                QStringLiteral(
                    "Insert Into Log_head (SeqNo, Types, Names, SerialNo, StationID, UserID, FolderID, "
                    "Dates, Sampling) Values (?, ?, ?, ?, ?, ?, ?, ?, 0);"),
                {l.seqNo, l.types, QString::fromLatin1(l.name), QString::fromLatin1(l.serialNo),
                 QString::fromLatin1(l.stationId), QStringLiteral("U1"), QString::fromLatin1(l.folderId),
                 when});
            const QString file = fileOf(l);
            if (!file.isEmpty())
                writeFile(file, QByteArray(64, char(l.seqNo)));
            for (const QString &table : detailTables(l.types))
                db.execute(QStringLiteral("Insert Into \"%1\" (SeqNo, RelNo) Values (?, ?);").arg(table),
                           {detail++, l.seqNo});
        }
        db.execute(QStringLiteral("Insert Into cLatestHist (SeqNo, SerialNo, UserID, WriteDates) "
                                  "Values (1, 'A1234', 'U1', ?), (2, 'O''B-7', 'U1', ?);"),
                   {when, when});
        transaction.commit();
    }

    static QStringList detailTables(int types)
    {
        switch (types) {
        case LogDataType::IntervalTrend:
        case LogDataType::BarHoleTrend:
            return {"Interval_Data", "Interval_Event"};
        case LogDataType::AlarmTrend:
            return {"Alarm_Data"};
        case LogDataType::CalibrationHistory:
            return {"cHistory"};
        case LogDataType::AlarmEvents:
            return {"Alarm_Event"};
        case LogDataType::TroubleEvents:
            return {"Trouble_Event"};
        default:
            return {"Power_Event"};
        }
    }

    static QString fileOf(const Log &l)
    {
        return StoredLogQuery::valueFileOf(l.types, QString::fromLatin1(l.folderId),
                                           QString::fromLatin1(l.name));
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    // The keys of the head rows left, ascending.
    static QList<int> headKeys()
    {
        QList<int> out;
        for (const QVariant &v : column(QStringLiteral("Select SeqNo From Log_head Order By SeqNo;")))
            out.append(v.toInt());
        return out;
    }

    // The logs whose detail rows are left, ascending, each once.
    static QList<int> detailOwners()
    {
        QSet<int> owners;
        for (const char *t : {"Interval_Data", "Interval_Event", "Alarm_Data", "cHistory", "Alarm_Event",
                              "Trouble_Event", "Power_Event"})
            for (const QVariant &v :
                 column(QStringLiteral("Select RelNo From \"%1\";").arg(QLatin1String(t))))
                owners.insert(v.toInt());
        QList<int> out(owners.begin(), owners.end());
        std::sort(out.begin(), out.end());
        return out;
    }

    // The value files left, as paths below the data folder ("16/05/X1.Dat").
    static QStringList valueFiles()
    {
        QStringList out;
        const QDir data(TrendDatFile::DataFolderPath());
        for (QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            out.append(data.relativeFilePath(it.next()));
        out.sort();
        return out;
    }

    // The data tree of the database as it stands: root "0 #"; serial numbers (S), stations (T),
    // months (M), kinds (their folder letters), each key the path's values joined by U+001F, a
    // blank and the letter.
    static void fillTree(KeyedTree &tree)
    {
        tree.clearNodes();
        const QString root = QStringLiteral("0 #");
        tree.addNode(QString(), root, QStringLiteral("QUARDO  Data"));
        const StoredLogQuery store(DataFolder::databasePath());
        const QChar sep(0x1f);
        for (const QString &serial : store.serialNumbers()) {
            const QString sKey = serial + QStringLiteral(" S");
            tree.addNode(root, sKey, serial);
            const LogCondition bySerial = LogCondition().serialNo(serial);
            for (const QString &station : store.stations(bySerial)) {
                const QString tPath = serial + sep + station;
                const QString tKey = tPath + QStringLiteral(" T");
                tree.addNode(sKey, tKey, station);
                const LogCondition byStation = LogCondition(bySerial).stationId(station);
                for (const QString &month : store.months(byStation)) {
                    const QString mPath = tPath + sep + month;
                    const QString mKey = mPath + QStringLiteral(" M");
                    tree.addNode(tKey, mKey, month);
                    for (const int16_t kind : store.kinds(LogCondition(byStation).folderId(month))) {
                        const LogDataType::Kind *k = LogDataType::byCode(kind);
                        tree.addNode(mKey, mPath + u' ' + k->folderLetter,
                                     QStringLiteral("kind %1").arg(kind));
                    }
                }
            }
        }
        tree.setExpanded(root, true);
    }
};

// The tree key of a folder: its path's values joined by U+001F, a blank and its letter.
inline QString treeKey(const QStringList &values, char letter)
{
    return values.join(QChar(0x1f)) + u' ' + QChar::fromLatin1(letter);
}
