// Logs stored in one batch: the value files are whole and in place before any of the batch's
// rows is committed, at every moment a power cut could strike; a batch that fails or is left
// leaves neither rows nor files; and the logs of one batch see each other's files, as they
// would see files already on disk.
#include "IntervalDbFixture.h"
#include "IntervalLogDecode.h"

#include "DataFolder.h"
#include "FileSizeLimit.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "LogBatch.h"
#include "LogHeaderWriter.h"
#include "RunTime.h"
#include "StagedFiles.h"
#include "clsInterval.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <functional>
#include <optional>
#include <stdexcept>

namespace {

const QDateTime BatchStart = RunTime::makeDate(2016, 5, 30, 8, 0, 0);

IntervalLogData makeBatchLog(uint64_t seed, const QString &serialNo = QStringLiteral("QD-0001"), int samples = 300)
{
    IntervalLogRecipe r;
    r.start = BatchStart;
    r.gases = 4;
    r.samples = samples;
    r.events = 3;
    r.seed = seed;
    IntervalLogData log = IntervalLogGenerator::Make(r).data;
    log.header.serialNo = serialNo;
    return log;
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LogBatchTest : public IntervalDbFixture
{
protected:
    void TearDown() override
    {
        LogBatch::setStepObserver({});
        IntervalDbFixture::TearDown();
    }

    // Scratch files anywhere below the data folder.
    QStringList scratchFiles() const
    {
        QStringList found;
        QDirIterator it(home(), {QStringLiteral("*.staged")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    // Head rows as another connection sees them (what is on disk).
    int committedLogs() const { return rowCount(QStringLiteral("Log_head")); }
};

} // namespace

TEST_F(LogBatchTest, TheFilesAreWholeAndInPlaceBeforeAnyRowIsCommitted)
{
    const QList<IntervalLogData> logs{makeBatchLog(1), makeBatchLog(2, QStringLiteral("QD-0002"), 500)};
    QList<QByteArray> samples;
    QStringList paths;
    QStringList steps;
    LogBatch::setStepObserver([&](LogBatch::Step step) {
        if (step == LogBatch::Step::FilesInPlace) {
            steps << QStringLiteral("files");
            EXPECT_EQ(committedLogs(), 0) << "rows committed before their files";
            for (int i = 0; i < paths.size(); ++i)
                EXPECT_EQ(bytes(paths[i]), samples[i]) << paths[i].toStdString();
            EXPECT_TRUE(scratchFiles().isEmpty());
        } else {
            steps << QStringLiteral("rows");
            EXPECT_EQ(committedLogs(), 2);
        }
    });

    Database db;
    db.open(dbPath());
    LogBatch batch(db);
    batch.begin();
    clsInterval record{dbPath()};
    for (const IntervalLogData &log : logs) {
        decodeIntervalLog(record, log, &instrument);
        ASSERT_EQ(record.Update(db, batch.files()), clsInterval::StoreResult::Stored);
        samples << record.Samples().bytes();
        paths << record.ValueFilePath();
        EXPECT_FALSE(QFile::exists(record.ValueFilePath())) << "written before the batch is committed";
    }
    EXPECT_EQ(batch.files().count(), 2);
    batch.commit();

    EXPECT_EQ(steps, (QStringList{"files", "rows"}));
    EXPECT_FALSE(batch.isOpen());
    EXPECT_EQ(committedLogs(), 2);
    for (int i = 0; i < paths.size(); ++i)
        EXPECT_EQ(bytes(paths[i]), samples[i]);
}

// Serial numbers that the file-name rule makes alike, logs started in the same second: the
// second log of the batch finds the first's file among the batch's files, not yet on disk,
// and takes a name of its own instead of writing over it.
TEST_F(LogBatchTest, LogsOfOneBatchWhoseFileNamesCollideEachKeepTheirOwnFile)
{
    Database db;
    db.open(dbPath());
    LogBatch batch(db);
    batch.begin();
    clsInterval record{dbPath()};
    QStringList paths;
    QList<QByteArray> samples;
    for (const IntervalLogData &log :
         {makeBatchLog(3, QStringLiteral("AB/1")), makeBatchLog(4, QStringLiteral("AB:1"))}) {
        decodeIntervalLog(record, log, &instrument);
        ASSERT_EQ(record.Update(db, batch.files()), clsInterval::StoreResult::Stored);
        paths << record.ValueFilePath();
        samples << record.Samples().bytes();
    }
    batch.commit();

    ASSERT_NE(samples[0], samples[1]);
    EXPECT_NE(paths[0], paths[1]);
    EXPECT_TRUE(paths[1].endsWith(QStringLiteral("~2.Dat"))) << paths[1].toStdString();
    EXPECT_EQ(bytes(paths[0]), samples[0]) << "the first log's file written over";
    EXPECT_EQ(bytes(paths[1]), samples[1]);
}

// A log stored while it was recording, then the whole log: until the batch's rows are
// committed the stored head row is the short one, and the file it names is at every moment
// either its own or the whole new one, which holds every sample it had.
TEST_F(LogBatchTest, AReplacedFileNeverLeavesTheStoredLogShort)
{
    const IntervalLogData log = makeBatchLog(5, QStringLiteral("QD-0001"), 600);
    clsInterval record{dbPath()};
    decodeIntervalLog(record, log, &instrument, log.records.size() / 2, false);
    ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    const QString path = record.ValueFilePath();
    const QByteArray shortFile = bytes(path);
    const int shortCount = scalar(QStringLiteral("Select Dcount From Log_head;")).toInt();
    ASSERT_FALSE(shortFile.isEmpty());

    decodeIntervalLog(record, log, &instrument);
    const QByteArray wholeFile = record.Samples().bytes();
    ASSERT_GT(wholeFile.size(), shortFile.size());
    ASSERT_TRUE(wholeFile.startsWith(shortFile.left(32)));

    bool sawFiles = false;
    LogBatch::setStepObserver([&](LogBatch::Step step) {
        if (step != LogBatch::Step::FilesInPlace)
            return;
        sawFiles = true;
        EXPECT_EQ(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(), shortCount)
            << "the new head row committed before its file";
        EXPECT_EQ(bytes(path), wholeFile);
    });
    Database db;
    db.open(dbPath());
    LogBatch batch(db);
    batch.begin();
    ASSERT_EQ(record.Update(db, batch.files()), clsInterval::StoreResult::Replaced);
    EXPECT_EQ(bytes(path), shortFile) << "the stored log's file changed before the batch was committed";
    batch.commit();

    EXPECT_TRUE(sawFiles);
    EXPECT_GT(scalar(QStringLiteral("Select Dcount From Log_head;")).toInt(), shortCount);
    EXPECT_EQ(bytes(path), wholeFile);
}

// What ends a batch without its commit: files that cannot be put on disk, an error on the
// way (the batch is left), a rollback. None leaves rows, files or scratch files.
TEST_F(LogBatchTest, ABatchThatFailsOrIsLeftLeavesNothing)
{
    struct Case {
        const char *name;
        std::function<void(LogBatch &)> end;
    };
    const Case cases[] = {
        {"files lost before the commit",
         [](LogBatch &batch) {
             // A scratch file gone: the batch's files cannot all be made durable.
             for (QDirIterator it(DataFolder::path(), {"*.staged"}, QDir::Files,
                                  QDirIterator::Subdirectories);
                  it.hasNext();)
                 QFile::remove(it.next());
             EXPECT_THROW(batch.commit(), std::runtime_error);
         }},
        {"left without commit", [](LogBatch &) {}},
        {"rolled back", [](LogBatch &batch) { batch.rollback(); }},
    };
    uint64_t seed = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList paths;
        {
            Database db;
            db.open(dbPath());
            LogBatch batch(db);
            batch.begin();
            clsInterval record(dbPath());
            for (const QString &serial : {QStringLiteral("QD-0001"), QStringLiteral("QD-0002")}) {
                decodeIntervalLog(record, makeBatchLog(++seed, serial), &instrument);
                ASSERT_EQ(record.Update(db, batch.files()), clsInterval::StoreResult::Stored);
                paths << record.ValueFilePath();
            }
            c.end(batch);
        }
        EXPECT_EQ(committedLogs(), 0);
        EXPECT_EQ(rowCount(QStringLiteral("Interval_Event")), 0);
        for (const QString &path : paths)
            EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        EXPECT_TRUE(scratchFiles().isEmpty()) << scratchFiles().join(QStringLiteral(", ")).toStdString();
    }
}

// A disk that fills while the rows are committed, after the batch's files were moved into
// place: the files that no stored row names are removed again, so that no value file is left
// without its log; the file of a stored log, written again because a power cut had taken it,
// stays, as does every file the commit did not move.
TEST_F(LogBatchTest, ACommitThatFailsLeavesNoFileWithoutItsRow)
{
    clsInterval record{dbPath()};
    decodeIntervalLog(record, makeBatchLog(21, QStringLiteral("QD-0001")), &instrument);
    ASSERT_EQ(record.Update(), clsInterval::StoreResult::Stored);
    const QString storedPath = record.ValueFilePath();
    const QByteArray storedFile = bytes(storedPath);
    ASSERT_TRUE(QFile::remove(storedPath));
    const QString leftover = file(QStringLiteral("Data/16/05/left over.Dat"));
    QDir().mkpath(QFileInfo(leftover).path());
    {
        QFile f(leftover);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("belongs to no log");
    }

    std::optional<FileSizeLimit> full;
    LogBatch::setStepObserver([&](LogBatch::Step step) {
        if (step == LogBatch::Step::FilesInPlace)
            full.emplace(QFileInfo(dbPath()).size()); // the database cannot grow
    });
    QStringList newPaths;
    {
        Database db;
        db.open(dbPath());
        LogBatch batch(db);
        batch.begin();
        // The stored log again: its lost file is written again.
        ASSERT_EQ(record.Update(db, batch.files()), clsInterval::StoreResult::AlreadyStored);
        // Enough logs that their rows need pages the database file does not have yet.
        for (int n = 2; n <= 40; ++n) {
            decodeIntervalLog(record, makeBatchLog(uint64_t(20 + n), QStringLiteral("QD-%1").arg(n, 4, 10, QLatin1Char('0'))),
                              &instrument);
            ASSERT_EQ(record.Update(db, batch.files()), clsInterval::StoreResult::Stored);
            newPaths << record.ValueFilePath();
        }
        EXPECT_ANY_THROW(batch.commit());
        full.reset();
    }
    EXPECT_EQ(committedLogs(), 1) << "the disk was not full after all";
    for (const QString &path : newPaths)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString() << " left without its row";
    EXPECT_EQ(bytes(storedPath), storedFile) << "the stored log's file";
    EXPECT_EQ(bytes(leftover), QByteArray("belongs to no log")) << "a file the commit did not move";
    EXPECT_TRUE(scratchFiles().isEmpty()) << scratchFiles().join(QStringLiteral(", ")).toStdString();
}
