#include "DatabaseHome.h"

#include "ImageImport.h"
#include "ImagePresets.h"
#include "MemoryImage.h"
#include "LogDataType.h"
#include "StoredLogQuery.h"
#include "clsInstrument.h"

#include <gtest/gtest.h>

#include <QFile>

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
        ImageImport run(instrument);
        const QList<ImageImport::Result> results = run.Run(path);
        for (const ImageImport::Result &r : results)
            EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
        return results;
    }

    // The value files of the stored logs of a kind, by key.
    static QMap<int, QString> files(int types)
    {
        QMap<int, QString> out;
        Recordset rs = query(QStringLiteral("Select SeqNo, FolderID, Names From Log_head Where Types = ?;"), {types});
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.field(0).toInt(),
                       StoredLogQuery::valueFileOf(types, rs.field(1).toString(), rs.field(2).toString()));
        return out;
    }

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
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

TEST_F(ValueFileRepairTest, ALogWhoseFileBelongsToAnotherIsRefusedAndReported)
{
    // Serial numbers that differ only in a character the file-name rule replaces.
    PresetOptions first;
    first.serialNo = QStringLiteral("AB/1");
    PresetOptions second = first;
    second.serialNo = QStringLiteral("AB:1");

    import(first);
    QMap<QString, QByteArray> before;
    for (int types : {LogDataType::IntervalTrend, LogDataType::AlarmTrend}) {
        for (const QString &path : files(types))
            before.insert(path, bytes(path));
    }
    const int heads = rowCount(QStringLiteral("Log_head"), QStringLiteral("Types In (1, 2)"));
    ASSERT_GT(heads, 0);

    const int intervals = int(files(LogDataType::IntervalTrend).size());
    const int alarms = int(files(LogDataType::AlarmTrend).size());
    const QList<ImageImport::Result> results = import(second);
    for (const ImageImport::Result &r : results) {
        const int refused = int(r.message.count(QStringLiteral("belongs to the stored log")));
        if (r.kind == ImageImport::Kind::IntervalTrends) {
            EXPECT_EQ(refused, intervals) << ImageImport::Line(r).toStdString();
        } else if (r.kind == ImageImport::Kind::AlarmTrends) {
            EXPECT_EQ(refused, alarms) << ImageImport::Line(r).toStdString();
        }
    }
    EXPECT_EQ(rowCount(QStringLiteral("Log_head"), QStringLiteral("Types In (1, 2)")), heads);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(bytes(it.key()), it.value()) << it.key().toStdString();
}

} // namespace
