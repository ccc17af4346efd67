#include "DatabaseHome.h"

#include "ImageImport.h"
#include "ImagePresets.h"
#include "MemoryImage.h"
#include "LogDataType.h"
#include "StoredLogQuery.h"
#include "ValueFileOwner.h"
#include "clsAlarm.h"
#include "clsInstrument.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

namespace {

// Imports of preset images into a fresh data folder, and the value files they leave.
class ValueFileRepairTest : public DatabaseHome
{
protected:
    QList<ImageImport::Result> import(const PresetOptions &options)
    {
        const QString path = file(QStringLiteral("QUARDO.DAT"));
        QString error;
        EXPECT_TRUE(ImagePresets::Build(options).save(path, &error)) << error.toStdString();
        clsInstrument instrument;
        instrument.setSerialNo(options.serialNo);
        // The data folder's database: the test's, or that of a folder of its own (alone).
        ImageImport run(instrument, DataFolder::databasePath());
        const QList<ImageImport::Result> results = run.Run(path);
        for (const ImageImport::Result &r : results)
            EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
        return results;
    }

    // The value files of the stored logs of a kind, by key.
    static QMap<int, QString> files(int types)
    {
        QMap<int, QString> out;
        Recordset rs = query(QStringLiteral("Select * From Log_head Where Types = ?;"), {types});
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.field(QStringLiteral("SeqNo")).toInt(), fileOf(rs));
        return out;
    }

    // The value file of the current row, also of a database without the column for own names.
    static QString fileOf(const Recordset &rs)
    {
        const QString column = ValueFileOwner::Column();
        const QString own = rs.hasColumn(column) && !rs.isNull(column) ? rs.field(column).toString() : QString();
        return StoredLogQuery::valueFileOf(rs.field(QStringLiteral("Types")).toInt(),
                                           rs.field(QStringLiteral("FolderID")).toString(),
                                           rs.field(QStringLiteral("Names")).toString(), own);
    }

    // The value files of every stored trend: "Types|Names" (Names holds the serial number) ->
    // the file's bytes.
    static QMap<QString, QByteArray> byName()
    {
        QMap<QString, QByteArray> out;
        Recordset rs = query(QStringLiteral("Select * From Log_head Where Types In (1, 2);"));
        for (; !rs.eof(); rs.moveNext())
            out.insert(QStringLiteral("%1|%2").arg(rs.field(QStringLiteral("Types")).toInt())
                           .arg(rs.field(QStringLiteral("Names")).toString()),
                       bytes(fileOf(rs)));
        return out;
    }

    // Every stored trend's value file path, in key order.
    static QStringList ownPaths()
    {
        QStringList out;
        for (int types : {LogDataType::IntervalTrend, LogDataType::AlarmTrend})
            out += files(types).values();
        return out;
    }

    // The value files of every stored trend: path -> bytes.
    static QMap<QString, QByteArray> contents()
    {
        QMap<QString, QByteArray> out;
        for (const QString &path : ownPaths())
            out.insert(path, bytes(path));
        return out;
    }

    // byName() of the image imported alone into a data folder of its own.
    QMap<QString, QByteArray> alone(const PresetOptions &options)
    {
        const QByteArray home = qgetenv("QUARDO_HOME");
        const QString folder = file(QStringLiteral("alone-%1").arg(++m_alone));
        QDir().mkpath(folder);
        qputenv("QUARDO_HOME", folder.toUtf8());
        modMain::CreateNewDatabase(DataFolder::databasePath());
        import(options);
        const QMap<QString, QByteArray> out = byName();
        qputenv("QUARDO_HOME", home);
        return out;
    }

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    int m_alone = 0;
};

TEST_F(ValueFileRepairTest, AFileLostOrCutShortIsWrittenAgainByTheNextImport)
{
    import(PresetOptions());
    const struct {
        const char *what;
        int types;
        qint64 keep; // bytes left of the file; -1: the file is deleted
    } cases[] = {
        {"interval trend, deleted", LogDataType::IntervalTrend, -1},
        {"interval trend, emptied", LogDataType::IntervalTrend, 0},
        {"interval trend, cut short", LogDataType::IntervalTrend, 40},
        {"alarm trend, deleted", LogDataType::AlarmTrend, -1},
        {"alarm trend, cut short", LogDataType::AlarmTrend, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QMap<int, QString> stored = files(c.types);
        ASSERT_FALSE(stored.isEmpty());
        const QString path = stored.last();
        const QByteArray whole = bytes(path);
        ASSERT_GT(whole.size(), 100);
        if (c.keep < 0) {
            ASSERT_TRUE(QFile::remove(path));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.resize(c.keep));
        }
        const QList<ImageImport::Result> again = import(PresetOptions());
        EXPECT_EQ(bytes(path), whole);
        EXPECT_EQ(files(c.types), stored) << "no log is stored twice";
    }
}

// Serial numbers that differ only in a character the file-name rule replaces, their logs
// started in the same seconds, give one usual file name for six trends of each instrument.
// Every one of them is stored, in a file of its own, and holds the samples it holds when its
// instrument is the only one in the folder; the folder's first logs keep their files.
TEST_F(ValueFileRepairTest, LogsWhoseFileNamesCollideAreEachStoredInAFileOfTheirOwn)
{
    PresetOptions first;
    first.serialNo = QStringLiteral("AB/1");
    PresetOptions second = first;
    second.serialNo = QStringLiteral("AB:1");
    PresetOptions third = first; // other samples; only its first log starts with the others'
    third.serialNo = QStringLiteral("AB*1");
    third.seed = 2;

    QMap<QString, QByteArray> expected;
    for (const PresetOptions &options : {first, second, third})
        expected.insert(alone(options));

    import(first);
    const QMap<QString, QByteArray> firstFiles = contents();
    for (const PresetOptions &options : {second, third}) {
        const QList<ImageImport::Result> results = import(options);
        for (const ImageImport::Result &r : results)
            EXPECT_TRUE(r.notStored.isEmpty()) << ImageImport::Line(r).toStdString();
    }

    EXPECT_EQ(byName(), expected) << "every trend stored, each with its own samples";
    const QStringList paths = ownPaths();
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), paths.size()) << "no two logs share a file";
    for (auto it = firstFiles.cbegin(); it != firstFiles.cend(); ++it)
        EXPECT_EQ(bytes(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(column(QStringLiteral("Select ValueFile From Log_head Where ValueFile Is Not Null Order By SeqNo;")),
              (QVariantList{"iv30080000_AB_1                ~2", "iv30155133_AB_1                ~2",
                            "iv31083843_AB_1                ~2", "al30105450_AB_1                ~2",
                            "al31103102_AB_1                ~2", "al31155158_AB_1                ~2",
                            "iv30080000_AB_1                ~3"}));

    // Reload, repair and deletion find the files of their own.
    const int32_t own = scalar(QStringLiteral("Select SeqNo From Log_head Where Types = 2 And ValueFile Is Not Null;"))
                            .toInt();
    clsAlarm alarm{dbPath()};
    alarm.setSeqNo(own);
    ASSERT_TRUE(alarm.ReLoad());
    EXPECT_TRUE(alarm.ValueFilePath().endsWith(QStringLiteral("~2.Dat"))) << alarm.ValueFilePath().toStdString();
    EXPECT_GT(alarm.DataCount(), 0);
    const QByteArray whole = bytes(alarm.ValueFilePath());
    {
        QFile cut(alarm.ValueFilePath());
        ASSERT_TRUE(cut.resize(100));
    }
    import(second);
    EXPECT_EQ(bytes(alarm.ValueFilePath()), whole) << "written again where its head row says";
    EXPECT_EQ(byName(), expected) << "nothing stored twice";

    ASSERT_TRUE(StoredLogQuery(dbPath()).deleteLog(own).rowsDeleted);
    EXPECT_FALSE(QFile::exists(alarm.ValueFilePath()));
    for (auto it = firstFiles.cbegin(); it != firstFiles.cend(); ++it)
        EXPECT_TRUE(QFile::exists(it.key())) << it.key().toStdString();
}

// A data folder as it was before logs had files of their own: a database without the column
// for them, where an earlier edition had also stored a second log under the first's file.
// It reads as it did, a new import of its instrument changes nothing, and the logs that the
// name rule made collide are now stored beside it.
TEST_F(ValueFileRepairTest, AFolderWrittenBeforeOwnNamesReadsAsBefore)
{
    PresetOptions first;
    first.serialNo = QStringLiteral("AB/1");
    PresetOptions second = first;
    second.serialNo = QStringLiteral("AB:1");
    import(first);
    exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, UserID, StationID, SerialNo, FolderID, Dates, "
                        "Dcount) Select 100, Types, ?, UserID, StationID, ?, FolderID, Dates, Dcount From Log_head "
                        "Where Names Like 'iv30080000%';"),
         {QStringLiteral("iv30080000_AB:1                "), QStringLiteral("AB:1                ")});
    exec(QStringLiteral("Alter Table Log_head Drop Column ValueFile;"));
    const QMap<QString, QByteArray> before = byName();
    const QMap<QString, QByteArray> files = contents();
    ASSERT_EQ(before.size(), 7);

    QString error;
    ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
    EXPECT_EQ(byName(), before);
    clsInterval shared{dbPath()};
    shared.setSeqNo(100);
    ASSERT_TRUE(shared.ReLoad());
    EXPECT_EQ(bytes(shared.ValueFilePath()), before.value(QStringLiteral("1|iv30080000_AB/1                ")));

    import(first);
    EXPECT_EQ(byName(), before);
    import(second);
    EXPECT_EQ(byName().size(), 12) << "the second instrument's other trends are stored";
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(bytes(it.key()), it.value()) << it.key().toStdString();
}

// When every own name that a colliding log could take is taken as well, the log cannot be
// stored: its kind fails and names it, and no stored log's file is written over.
TEST_F(ValueFileRepairTest, ALogWithNoFreeFileNameFailsItsKind)
{
    PresetOptions first;
    first.serialNo = QStringLiteral("AB/1");
    PresetOptions second = first;
    second.serialNo = QStringLiteral("AB:1");
    import(first);
    const QString usual = QStringLiteral("iv30080000_AB_1                ");
    for (int n = 2; n <= 99; ++n)
        exec(QStringLiteral("Insert Into Log_head (SeqNo, Types, Names, FolderID, ValueFile) "
                            "Values (?, 1, ?, '05/16', ?);"),
             {1000 + n, QStringLiteral("taken%1").arg(n), QStringLiteral("%1~%2").arg(usual).arg(n)});
    const QMap<QString, QByteArray> files = contents();

    const QString image = file(QStringLiteral("QUARDO.DAT"));
    ASSERT_TRUE(ImagePresets::Build(second).save(image));
    clsInstrument instrument;
    instrument.setSerialNo(second.serialNo);
    const ImageImport::Result r = ImageImport(instrument, dbPath()).RunKind(ImageImport::Kind::IntervalTrends, image);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.notStored.size(), 1) << ImageImport::Line(r).toStdString();
    EXPECT_TRUE(r.notStored[0].startsWith(QStringLiteral("The trend iv30080000_AB:1 was not stored")));
    EXPECT_TRUE(r.notStored[0].contains(QLatin1String("no other name for it is free")));
    EXPECT_EQ(r.stored, 3) << "the kind's other logs are stored";
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        EXPECT_EQ(bytes(it.key()), it.value()) << it.key().toStdString();
}

// A log of the image whose key a stored log holds, one stored while it was recording with
// samples that are not its own, is another log: it is stored beside it, under a value file of
// its own, and the kind succeeds. The stored log keeps its file.
TEST_F(ValueFileRepairTest, ALogUnderTheKeyOfAnotherIsStoredBesideIt)
{
    import(PresetOptions());
    const int32_t taken = scalar(QStringLiteral("Select Min(SeqNo) From Log_head Where Types = 1;")).toInt();
    const int before = scalar(QStringLiteral("Select Count(*) From Log_head Where Types = 1;")).toInt();
    exec(QStringLiteral("Update Log_head Set Last = Null, Dcount = 1 Where SeqNo = ?;"), {taken});
    const QString path = files(LogDataType::IntervalTrend).value(taken);
    {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write(QByteArray(64, char(0x11)));
    }

    const QString image = file(QStringLiteral("QUARDO.DAT"));
    clsInstrument instrument;
    instrument.setSerialNo(PresetOptions().serialNo);
    ImageImport run(instrument, dbPath());
    for (const ImageImport::Result &r : run.Run(image)) {
        SCOPED_TRACE(ImageImport::Line(r).toStdString());
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.notStored.isEmpty());
        if (r.kind == ImageImport::Kind::IntervalTrends) {
            EXPECT_EQ(r.stored, 1);
        }
    }
    EXPECT_EQ(scalar(QStringLiteral("Select Count(*) From Log_head Where Types = 1;")).toInt(), before + 1);
    EXPECT_EQ(bytes(path), QByteArray(64, char(0x11)));
    const QString own = files(LogDataType::IntervalTrend).value(
        scalar(QStringLiteral("Select Max(SeqNo) From Log_head Where Types = 1;")).toInt());
    EXPECT_TRUE(own.endsWith(QStringLiteral("~2.Dat"))) << own.toStdString();
}

} // namespace
