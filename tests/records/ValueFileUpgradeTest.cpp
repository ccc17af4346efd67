// The first opening of a data folder that an older version of the program stored: the value
// files whose last record that version wrote only up to an earlier gas are completed with no
// value up to the log's last gas, once, so that every log reads as that version read it; any
// other file is left as it is, and a file of this version cut afterwards stays damaged.
#include "DatabaseHome.h"

#include "Database.h"
#include "DatabaseSchema.h"
#include "DatabaseUpgrade.h"
#include "FileSizeLimit.h"
#include "ImageImport.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "MemoryImage.h"
#include "OlderVersionFolder.h"
#include "Recordset.h"
#include "RunTime.h"
#include "TrendDatFile.h"
#include "ValueFileUpgrade.h"
#include "clsInstrument.h"
#include "clsInterval.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::unique_ptr<clsInterval> reloaded(const QString &databasePath, int32_t seqNo)
{
    auto log = std::make_unique<clsInterval>(databasePath);
    log->setSeqNo(seqNo);
    EXPECT_TRUE(log->ReLoad());
    return log;
}

// Notes one a line, as the serial log shows them.
std::string lines(const QStringList &notes)
{
    return notes.join(QLatin1Char('\n')).toStdString();
}

int32_t layoutVersion(const QString &databasePath)
{
    Database db;
    db.open(databasePath);
    return modMain::LayoutVersion(db);
}

QString completedNote(const QString &path, int32_t seqNo, qint64 added)
{
    return QStringLiteral(
               "The value file \"%1\" of the stored log %2 ended inside its last sample, as an older "
               "version of the program stored it: %3 byte(s) of no value were added at its end, up to "
               "the log's last gas.")
        .arg(path)
        .arg(seqNo)
        .arg(added);
}

QString damagedText(const QString &path, int32_t seqNo, int holds, int samples)
{
    return QStringLiteral(
               "The value file \"%1\" of the stored log %2 is damaged: it holds %3 of its %4 samples.")
        .arg(path)
        .arg(seqNo)
        .arg(holds)
        .arg(samples);
}

// Stores through this version's import, into the database at `databasePath`, a newest log of
// four gases read while the instrument still logged it (240 samples, the last gas a sample
// behind), started at `start`; answers its key. Its value file is whole: 32 x 239 + 8 + 4 x 4.
int32_t storeNewestLogOfThisVersion(const QString &databasePath, const QString &image, const QDateTime &start)
{
    MemoryImage memory;
    IntervalTrendWriter writer(memory);
    IntervalLogRecipe recipe;
    recipe.start = start;
    recipe.samples = 240;
    recipe.gases = 4;
    recipe.events = 0;
    recipe.complete = false;
    GeneratedLog log = IntervalLogGenerator::Make(recipe);
    IntervalLogGenerator::HoldBack(log, 3, 1);
    writer.write(log.data);
    EXPECT_TRUE(memory.save(image));
    clsInstrument instrument;
    const ImageImport::Result r =
        ImageImport(instrument, databasePath).RunKind(ImageImport::Kind::IntervalTrends, image);
    EXPECT_TRUE(r.ok) << ImageImport::Line(r).toStdString();
    Database db;
    db.open(databasePath);
    const Recordset rs = db.openRecordset(QStringLiteral("Select SeqNo From Log_head Where Dates = ?;"), {start});
    return rs.isEmpty() ? 0 : rs.field(0).toInt();
}

// Tells each step of the pass.
struct ProgressSeen : ValueFileUpgrade::Progress {
    void checked(int done, int total) override { steps.push_back({done, total}); }
    std::vector<std::pair<int, int>> steps;
};

// A copy of the older version's folder as the data folder, its database brought up to date as
// the start brings it before the pass; the value files as that version left them, by key.
class OlderVersionFolderUpgrade : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        copyFolder();
    }

    // The folder as the older version left it, over whatever the data folder holds.
    void copyFolder()
    {
        ASSERT_TRUE(QDir(home()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(home()));
        ASSERT_EQ(OlderVersionFolder::CopyTo(home()).toStdString(), "");
        Database db;
        db.open(dbPath());
        modMain::UpgradeDatabase(db);
        for (int32_t key = 1; key <= OlderVersionFolder::LogCount; ++key) {
            const QString path = reloaded(dbPath(), key)->ValueFilePath();
            paths[key] = path;
            stored[key] = bytesOf(path);
            ASSERT_FALSE(stored[key].isEmpty()) << path.toStdString();
        }
    }

    QString dbPath() const { return file(QStringLiteral("QUARDO.mdb")); }

    // What the user is told of a folder that could not be brought up to date.
    std::string notUpToDate(const std::string &reason) const
    {
        return QStringLiteral("The stored logs in %1 could not all be brought up to date for this version of "
                              "the program: %2.\r\nThey are shown as the version before showed them, and this "
                              "is tried again when the data folder is next opened.")
            .arg(QDir::toNativeSeparators(home()), QString::fromStdString(reason))
            .toStdString();
    }

    static const OlderVersionFolder::Log *newest(int32_t key)
    {
        for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs)
            if (log.seqNo == key)
                return &log;
        return nullptr;
    }
    // The whole file of a log: as stored, with the zero bytes up to its last gas.
    QByteArray whole(int32_t key) const
    {
        const OlderVersionFolder::Log *log = newest(key);
        const QByteArray &bytes = stored[key];
        return log ? bytes + QByteArray(log->whole - bytes.size(), '\0') : bytes;
    }

    // Every log reloads with no fault, and as many rows as the older version read of the file
    // it stored, each value as it read it (a value past the file's end: no value).
    void expectEveryLogReadsAsTheOlderVersionReadIt()
    {
        QTemporaryDir scratch;
        for (int32_t key = 1; key <= OlderVersionFolder::LogCount; ++key) {
            SCOPED_TRACE(key);
            const std::unique_ptr<clsInterval> log = reloaded(dbPath(), key);
            EXPECT_EQ(log->ValueFileFault().toStdString(), "");
            const QString older = scratch.filePath(QStringLiteral("%1.Dat").arg(key));
            writeBytes(older, stored[key]);
            TrendDatFile olderFile;
            ASSERT_TRUE(olderFile.open(older, TrendDatFile::Mode::ReadOnly));
            ASSERT_EQ(log->DataCount(), olderFile.RecordCount());
            if (const OlderVersionFolder::Log *n = newest(key)) {
                EXPECT_EQ(log->DataCount(), n->samples);
            }
            for (int32_t r = 0; r < log->DataCount(); ++r) {
                ASSERT_EQ(log->DateTimes(r), olderFile.RecordDate(r + 1)) << "row " << r;
                for (int16_t g = 0; g < 6; ++g)
                    ASSERT_EQ(log->GasReading(g, r), olderFile.TrendValue(r + 1, int16_t(g + 1)))
                        << "row " << r << " gas " << g;
            }
        }
    }

    QMap<int32_t, QString> paths;
    QMap<int32_t, QByteArray> stored;
};

TEST_F(OlderVersionFolderUpgrade, EveryLogReadsAsTheOlderVersionReadItAndEachCompletedFileIsSaid)
{
    // Before the pass (a folder no start or import of this version opened yet, or one that
    // could not be written), the four files that end inside their last sample read as the
    // older version read them, not as files cut short.
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs)
        ASSERT_EQ(stored[log.seqNo].size(), log.bytes);
    expectEveryLogReadsAsTheOlderVersionReadIt();
    EXPECT_EQ(layoutVersion(dbPath()), 1);

    const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath());
    EXPECT_TRUE(outcome.current);
    EXPECT_EQ(layoutVersion(dbPath()), DatabaseSchema::LayoutVersion);
    QStringList said;
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs)
        if (log.bytes < log.whole)
            said << completedNote(paths[log.seqNo], log.seqNo, log.whole - log.bytes);
    EXPECT_EQ(lines(outcome.notes), lines(said));
    for (int32_t key = 1; key <= OlderVersionFolder::LogCount; ++key)
        EXPECT_TRUE(bytesOf(paths[key]) == whole(key)) << "log " << key << ": the zeros added, nothing else";
    expectEveryLogReadsAsTheOlderVersionReadIt();
    // The values the last record's file never had read as no value.
    const std::unique_ptr<clsInterval> six = reloaded(dbPath(), 6);
    for (int16_t g : {2, 3})
        EXPECT_EQ(six->GasReading(g, 239), TrendDatFile::NoValue) << "gas " << g + 1;
    EXPECT_NE(six->GasReading(1, 239), TrendDatFile::NoValue);

    // Once done, the next opening completes nothing more.
    const ValueFileUpgrade::Outcome again = ValueFileUpgrade::Run(dbPath());
    EXPECT_TRUE(again.current);
    EXPECT_TRUE(again.notes.isEmpty()) << lines(again.notes);
    for (int32_t key = 1; key <= OlderVersionFolder::LogCount; ++key)
        EXPECT_TRUE(bytesOf(paths[key]) == whole(key)) << "log " << key;
}

// A pass broken off between two files (or a power cut inside the write of the zeros) leaves
// the layout version as it was: the next opening completes the files still short, each said,
// and the folder ends as a pass at one go leaves it.
TEST_F(OlderVersionFolderUpgrade, APassBrokenOffIsFinishedByTheNextOpening)
{
    writeBytes(paths[2], whole(2));
    writeBytes(paths[8], stored[8] + QByteArray(2, '\0'));
    ASSERT_EQ(layoutVersion(dbPath()), 1);

    const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath());
    EXPECT_TRUE(outcome.current);
    EXPECT_EQ(lines(outcome.notes), lines({completedNote(paths[4], 4, 8), completedNote(paths[6], 6, 8),
                                           completedNote(paths[8], 8, 2)}));
    EXPECT_EQ(layoutVersion(dbPath()), DatabaseSchema::LayoutVersion);
    for (int32_t key = 1; key <= OlderVersionFolder::LogCount; ++key)
        EXPECT_TRUE(bytesOf(paths[key]) == whole(key)) << "log " << key;
    expectEveryLogReadsAsTheOlderVersionReadIt();
}

// A file that cannot be completed (no file may grow past 7670 bytes, as a full disk stops it)
// is said with the system's reason, and the layout version stays as it was: the next opening
// completes it, going on from the zeros that the write cut short left.
TEST_F(OlderVersionFolderUpgrade, AFileThatCannotBeCompletedIsSaidAndTriedAgainAtTheNextOpening)
{
    ValueFileUpgrade::Outcome outcome;
    {
        const FileSizeLimit full(7670);
        ASSERT_TRUE(full.ok());
        outcome = ValueFileUpgrade::Run(dbPath());
    }
    const auto notCompleted = [&](int32_t key) {
        return QStringLiteral(
                   "The value file \"%1\" of the stored log %2 ends inside its last sample, as an older "
                   "version of the program stored it, and could not be completed; it is tried again when "
                   "the data folder is next opened: File too large")
            .arg(paths[key])
            .arg(key);
    };
    EXPECT_FALSE(outcome.current);
    EXPECT_EQ(lines(outcome.notes), lines({notCompleted(2), completedNote(paths[4], 4, 8), notCompleted(6),
                                           completedNote(paths[8], 8, 4)}));
    // The user is told once, with the reason.
    EXPECT_EQ(outcome.failure.toStdString(), notUpToDate("2 value file(s) could not be completed (File too large)"));
    EXPECT_EQ(layoutVersion(dbPath()), 1);
    for (const int32_t key : {2, 6}) {
        const QByteArray bytes = bytesOf(paths[key]);
        EXPECT_TRUE(bytes == whole(key).left(bytes.size())) << "log " << key << ": zeros added, if any";
    }

    const ValueFileUpgrade::Outcome again = ValueFileUpgrade::Run(dbPath());
    EXPECT_TRUE(again.current);
    EXPECT_EQ(lines(again.notes),
              lines({completedNote(paths[2], 2, 7672 - 7670), completedNote(paths[6], 6, 7672 - 7670)}));
    EXPECT_EQ(layoutVersion(dbPath()), DatabaseSchema::LayoutVersion);
    for (int32_t key = 1; key <= OlderVersionFolder::LogCount; ++key)
        EXPECT_TRUE(bytesOf(paths[key]) == whole(key)) << "log " << key;
    expectEveryLogReadsAsTheOlderVersionReadIt();
}

// A stored log that cannot be read is said, the others are completed, and the layout version
// stays as it was: once the log reads again, the next opening completes its file.
TEST_F(OlderVersionFolderUpgrade, ALogThatCannotBeReadIsSaidAndCheckedAgainAtTheNextOpening)
{
    const auto setInterval = [&](const QVariant &interval) {
        Database db;
        db.open(dbPath());
        db.execute(QStringLiteral("Update Log_head Set Interval = ? Where SeqNo = 4;"), {interval});
    };
    setInterval(QStringLiteral("abc"));
    const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath());
    EXPECT_FALSE(outcome.current);
    EXPECT_EQ(
        lines(outcome.notes),
        lines({completedNote(paths[2], 2, 4),
               QStringLiteral("The stored log 4 could not be read to check its value file for a last sample "
                              "that an older version of the program stored in part; it is checked again "
                              "when the data folder is next opened: The stored Interval \"abc\" is no "
                              "32-bit whole number."),
               completedNote(paths[6], 6, 8), completedNote(paths[8], 8, 4)}));
    EXPECT_EQ(outcome.failure.toStdString(),
              notUpToDate("1 stored log(s) could not be read (The stored Interval \"abc\" is no 32-bit whole "
                          "number.)"));
    EXPECT_EQ(layoutVersion(dbPath()), 1);
    EXPECT_TRUE(bytesOf(paths[4]) == stored[4]);

    setInterval(60);
    const ValueFileUpgrade::Outcome again = ValueFileUpgrade::Run(dbPath());
    EXPECT_TRUE(again.current);
    EXPECT_EQ(lines(again.notes), lines({completedNote(paths[4], 4, 8)}));
    EXPECT_EQ(layoutVersion(dbPath()), DatabaseSchema::LayoutVersion);
    expectEveryLogReadsAsTheOlderVersionReadIt();
}

// Files that the older version could not have stored so, or that are not the log's own, stay
// byte for byte as they are (the other logs are completed, and the folder is done).
TEST_F(OlderVersionFolderUpgrade, AFileThatIsNotOneTheOlderVersionStoredInPartIsLeftAsItIs)
{
    const QString outside = file(QStringLiteral("outside.Dat"));
    const struct {
        const char *name;
        std::function<void()> make; // changes the file of log 2
        QString fault;              // what its reload says after the pass
    } cases[] = {
        {"a record shorter, which the older version named damaged too",
         [&] { writeBytes(paths[2], stored[2].left(stored[2].size() - 32)); },
         damagedText(paths[2], 2, 238, 240)},
        {"cut inside its last value written",
         [&] {
             ASSERT_NE(stored[2].mid(stored[2].size() - 4, 2), QByteArray(2, '\0'));
             writeBytes(paths[2], stored[2].left(stored[2].size() - 2));
         },
         damagedText(paths[2], 2, 239, 240)},
        {"a link to a file outside the data folder",
         [&] {
             writeBytes(outside, stored[2]);
             ASSERT_TRUE(QFile::remove(paths[2]));
             ASSERT_TRUE(QFile::link(outside, paths[2]));
         },
         damagedText(paths[2], 2, 239, 240)},
        {"named by another stored log too",
         [&] {
             Database db;
             db.open(dbPath());
             db.execute(
                 QStringLiteral("Update Log_head Set FolderID = '05/25', ValueFile = ?, ValueFileKey = ? "
                                "Where SeqNo = 12;"),
                 {QFileInfo(paths[2]).fileName().chopped(4),
                  TrendDatFile::FileKey(QStringLiteral("05/25"), QFileInfo(paths[2]).fileName().chopped(4))});
         },
         damagedText(paths[2], 2, 239, 240)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        copyFolder();
        c.make();
        const QByteArray before = bytesOf(paths[2]);

        const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath());
        EXPECT_TRUE(outcome.current);
        EXPECT_EQ(lines(outcome.notes), lines({completedNote(paths[4], 4, 8), completedNote(paths[6], 6, 8),
                                               completedNote(paths[8], 8, 4)}));
        EXPECT_TRUE(bytesOf(paths[2]) == before);
        EXPECT_EQ(reloaded(dbPath(), 2)->ValueFileFault().toStdString(), c.fault.toStdString());
        EXPECT_EQ(QFileInfo(paths[2]).isSymLink(), QFileInfo::exists(outside));
        if (QFileInfo::exists(outside)) {
            EXPECT_TRUE(bytesOf(outside) == stored[2]);
            ASSERT_TRUE(QFile::remove(outside));
        }
    }
}

// A folder held at the older layout (a log whose file needs completing cannot be read) keeps
// the logs this version stored in it apart from the older version's: a file of this version's
// cut by 4 bytes is never completed, and reads as damaged with its count, at every opening and
// before any.
TEST_F(OlderVersionFolderUpgrade, AFileThisVersionStoredAndThatIsCutStaysDamagedThoughTheFolderIsOlder)
{
    const int32_t key = storeNewestLogOfThisVersion(dbPath(), file(QStringLiteral("QUARDO.DAT")),
                                                    RunTime::makeDate(2025, 5, 29, 8, 0, 0));
    ASSERT_NE(key, 0);
    ASSERT_EQ(layoutVersion(dbPath()), 1);
    const QString path = reloaded(dbPath(), key)->ValueFilePath();
    const QByteArray whole = bytesOf(path);
    ASSERT_EQ(whole.size(), 7672);
    writeBytes(path, whole.left(whole.size() - 4));
    const QString damaged = damagedText(path, key, 239, 240);
    EXPECT_EQ(reloaded(dbPath(), key)->ValueFileFault().toStdString(), damaged.toStdString());
    {
        Database db;
        db.open(dbPath());
        db.execute(QStringLiteral("Update Log_head Set Interval = 'abc' Where SeqNo = 4;"));
    }

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath());
        EXPECT_FALSE(outcome.current);
        EXPECT_FALSE(outcome.notes.join(QLatin1Char('\n')).contains(path)) << lines(outcome.notes);
        EXPECT_EQ(layoutVersion(dbPath()), 1);
        EXPECT_EQ(QFileInfo(path).size(), whole.size() - 4);
        EXPECT_EQ(reloaded(dbPath(), key)->ValueFileFault().toStdString(), damaged.toStdString());
    }
}

// What a log needs is told from its head row and its file's length: a log whose file is whole
// is not reloaded, so a value of its row that does not convert holds nothing up, and the pass
// says how far it is, log by log, up to the number of the older version's interval trends.
TEST_F(OlderVersionFolderUpgrade, OnlyAShortFileIsReloadedAndThePassSaysHowFarItIs)
{
    {
        Database db;
        db.open(dbPath());
        db.execute(QStringLiteral("Update Log_head Set Interval = 'abc' Where SeqNo In (1, 3);"));
    }
    ProgressSeen progress;
    const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath(), &progress);
    EXPECT_TRUE(outcome.current);
    EXPECT_EQ(outcome.failure.toStdString(), "");
    EXPECT_EQ(lines(outcome.notes), lines({completedNote(paths[2], 2, 4), completedNote(paths[4], 4, 8),
                                           completedNote(paths[6], 6, 8), completedNote(paths[8], 8, 4)}));
    EXPECT_EQ(layoutVersion(dbPath()), DatabaseSchema::LayoutVersion);
    std::vector<std::pair<int, int>> expected;
    for (int done = 1; done <= OlderVersionFolder::LogCount; ++done)
        expected.push_back({done, OlderVersionFolder::LogCount});
    EXPECT_EQ(progress.steps, expected);
}

// The files this version stores are whole: a folder it made is at the current layout version,
// so a file of its own cut by 4 or 8 bytes afterwards is never completed and stays damaged,
// with the samples it holds whole.
class ThisVersionsFolder : public DatabaseHome
{
};

TEST_F(ThisVersionsFolder, AValueFileCutBy4Or8BytesStaysDamagedWithItsCount)
{
    const int32_t key = storeNewestLogOfThisVersion(dbPath(), file(QStringLiteral("QUARDO.DAT")),
                                                    RunTime::makeDate(2025, 5, 29, 8, 0, 0));
    ASSERT_NE(key, 0);
    ASSERT_EQ(layoutVersion(dbPath()), DatabaseSchema::LayoutVersion);
    const QString path = reloaded(dbPath(), key)->ValueFilePath();
    const QByteArray whole = bytesOf(path);
    ASSERT_EQ(whole.size(), 32 * 239 + 8 + 4 * 4);

    for (const int cut : {4, 8}) {
        SCOPED_TRACE(cut);
        writeBytes(path, whole.left(whole.size() - cut));
        const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(dbPath());
        EXPECT_TRUE(outcome.current);
        EXPECT_TRUE(outcome.notes.isEmpty()) << lines(outcome.notes);
        EXPECT_EQ(QFileInfo(path).size(), whole.size() - cut);
        EXPECT_EQ(reloaded(dbPath(), key)->ValueFileFault().toStdString(),
                  damagedText(path, key, 239, 240).toStdString());
    }
}

} // namespace
