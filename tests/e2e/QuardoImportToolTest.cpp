// The quardo-import command: its lines, its exit code, and that what it cannot use is left
// as it is.

#include "BackupInProgress.h"
#include "DataFolder.h"
#include "Database.h"
#include "ExportedRows.h"
#include "HistoryAreaWriter.h"
#include "ImagePresets.h"
#include "ImportProcess.h"
#include "InstanceLock.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "KilledCreation.h"
#include "LogHeaderWriter.h"
#include "MemoryImage.h"
#include "OlderVersionFolder.h"
#include "PipedChild.h"
#include "PowerEventWriter.h"
#include "RunTime.h"
#include "StoredLogQuery.h"
#include "StoredLogs.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QStringList KindNames{"interval trends", "alarm trends",          "alarm events",
                            "trouble events",  "calibration histories", "power events"};

struct ToolCase {
    const char *name;
    // Prepares the data folder and answers the arguments (`image` is a small preset image).
    std::function<QStringList(const QString &home, const QString &image)> prepare;
    int exitCode;
    QStringList failedKinds;   // kinds whose line says FAILED (every other says ok)
    const char *outputHas;     // a text the output holds
    bool stores;               // logs are stored
};

const QStringList Identity{"--serial", "QD-0001", "--user", "USER01", "--station", "STATION-A"};

// The small preset image with changes, written over the image file.
void rewriteImage(const QString &image, const std::function<void(MemoryImage &)> &change)
{
    MemoryImage memory = ImagePresets::Build(PresetOptions());
    change(memory);
    ASSERT_TRUE(memory.save(image));
}

// A power record into the first unused slot of the power event area.
void addPowerRecord(MemoryImage &memory, const PowerRecordData &record)
{
    int slot = 0;
    while (memory.at(PowerEventWriter::Area + slot * PowerEventWriter::RecordLength) != 0xFF
           || memory.at(PowerEventWriter::Area + slot * PowerEventWriter::RecordLength + 1) != 0xFF)
        ++slot;
    PowerEventWriter::Put(memory, slot, record);
}

// A calibration of the instrument at 2025-05-29 09:12:30 into the first unused block of the
// history area, with the reading of its one gas before the calibration.
void addCalibration(MemoryImage &memory, double before)
{
    LogHeaderData header;
    header.serialNo = QStringLiteral("QD-0001");
    header.userId = QStringLiteral("USER01");
    header.stationId = QStringLiteral("STATION-A");
    header.gases.append(LogHeaderWriter::Gas(0, QStringLiteral("O2"), 25, 1, 0));
    header.dumpDate = LogHeaderWriter::DateBytes(RunTime::makeDate(2025, 5, 29, 9, 12, 30));
    int block = 0;
    while (memory.at(HistoryAreaWriter::Area + block * HistoryAreaWriter::BlockSize) == 0xEE)
        ++block;
    HistoryAreaWriter::PutBlock(memory, block, {header, {HistoryAreaWriter::Record(0, before, 20.9, 1)}});
}

// A calibration of four gases over the last block of the first history sector (gases 0 and 1)
// and the first block of the second (gases 2 and 3), as the instrument writes one that its
// ring carries on into the next sector; `firstSectorErased` leaves only the second part, as a
// copy of the sector in use reads it.
void addCalibrationOverBothSectors(MemoryImage &memory, bool firstSectorErased)
{
    LogHeaderData header;
    header.serialNo = QStringLiteral("QD-0001");
    header.userId = QStringLiteral("USER01");
    header.stationId = QStringLiteral("STATION-A");
    const char *names[] = {"O2", "CH4", "H2S", "CO"};
    for (int g = 0; g < 4; ++g)
        header.gases.append(LogHeaderWriter::Gas(g, QString::fromLatin1(names[g]), 100, 1, 2));
    header.dumpDate = LogHeaderWriter::DateBytes(RunTime::makeDate(2025, 6, 30, 23, 59, 58));
    using Writer = HistoryAreaWriter;
    Writer::PutBlock(memory, 255, {header, {Writer::Record(0, 20.5, 20.9, 1), Writer::Record(1, 48, 50, 1)}});
    Writer::PutBlock(memory, 256, {header, {Writer::Record(2, 11, 12.5, 1), Writer::Record(3, 95, 100, 1)}});
    if (firstSectorErased)
        memory.eraseSector(HistoryAreaWriter::Area);
}

PowerRecordData powerRecordWithDateBytes(const QByteArray &date)
{
    PowerRecordData record = PowerEventWriter::Record(900, RunTime::makeDate(2025, 5, 29, 9, 12, 30), true);
    record.date = date;
    return record;
}

const ToolCase ToolCases[] = {
    {"EveryKindStored", [](const QString &, const QString &image) { return QStringList{image} + Identity; }, 0, {},
     "power events: ok", true},
    {"PowerEventsNeedTheInstrumentsSerialNumber",
     [](const QString &, const QString &image) { return QStringList{image}; }, 1, {"power events"}, "error: ", true},
    {"PowerEventsOfAnotherInstrumentAreRefused",
     [](const QString &, const QString &image) { return QStringList{image, "--serial", "QD-9999"}; }, 1,
     {"power events"}, "error: ", true},
    {"ShortImageFailsEveryKind",
     [](const QString &home, const QString &) {
         const QString path = QDir(home).filePath("short.DAT");
         QFile f(path);
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(1000, char(0xFF)));
         return QStringList{path} + Identity;
     },
     1, KindNames, "error: ", false},
    // A log of the image whose value file cannot be written (a folder has its name): that log
    // cannot be stored, and its kind fails with the reason.
    {"ALogThatCannotBeStoredFailsItsKind",
     [](const QString &home, const QString &image) {
         const ImportRun first = RunImport(home, QStringList{image} + Identity);
         EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
         Database db;
         db.open(QDir(home).filePath("QUARDO.mdb"));
         Recordset rs = db.openRecordset("Select SeqNo, FolderID, Names From Log_head Where Types = 1 Order By SeqNo;");
         db.execute("Delete From Interval_Event Where RelNo = ?;", {rs.field(0)});
         db.execute("Delete From Log_head Where SeqNo = ?;", {rs.field(0)});
         const QString relative = QDir(DataFolder::path()).relativeFilePath(
             StoredLogQuery::valueFileOf(1, rs.field(1).toString(), rs.field(2).toString()));
         QFile::remove(QDir(home).filePath(relative));
         QDir().mkpath(QDir(home).filePath(relative));
         return QStringList{image} + Identity;
     },
     1, {"interval trends"}, "a folder has its name", true},
    // A power record the instrument never finished writing (its date still erased) is passed
    // over and said; the kind stands.
    {"AnUnfinishedPowerRecordIsSkippedAndSaid",
     [](const QString &, const QString &image) {
         rewriteImage(image, [](MemoryImage &m) {
             addPowerRecord(m, powerRecordWithDateBytes(QByteArray(6, char(0xFF))));
         });
         return QStringList{image} + Identity;
     },
     0, {}, "unfinished records skipped 1", true},
    {"APowerRecordWhoseWrittenDateMakesNoDateFailsItsKind",
     [](const QString &, const QString &image) {
         rewriteImage(image, [](MemoryImage &m) {
             addPowerRecord(m, powerRecordWithDateBytes(QByteArray::fromHex("19051DFF0C1E")));
         });
         return QStringList{image} + Identity;
     },
     1, {"power events"}, "1 power record(s) were not stored: their date fields make no date.", true},
    // Two images with calibrations of one second but other readings: the second is stored too.
    {"ACalibrationOfAStoredOnesSecondWithOtherReadingsIsStored",
     [](const QString &home, const QString &image) {
         rewriteImage(image, [](MemoryImage &m) { addCalibration(m, 20.5); });
         const ImportRun first = RunImport(home, QStringList{image} + Identity);
         EXPECT_EQ(first.exitCode, 0) << first.output.toStdString();
         rewriteImage(image, [](MemoryImage &m) { addCalibration(m, 19.0); });
         return QStringList{image} + Identity;
     },
     0, {}, "  stored 1  time", true},
    // A calibration read whole, then in part by a copy of the sector in use: the part is the
    // stored calibration again and adds nothing.
    {"ACalibrationReadInPartAfterItWasStoredWholeAddsNothing",
     [](const QString &home, const QString &image) {
         rewriteImage(image, [](MemoryImage &m) { addCalibrationOverBothSectors(m, false); });
         const ImportRun first = RunImport(home, QStringList{image} + Identity);
         EXPECT_TRUE(first.output.contains("calibration histories: ok  found 5  stored 4"))
             << first.output.toStdString();
         rewriteImage(image, [](MemoryImage &m) { addCalibrationOverBothSectors(m, true); });
         return QStringList{image} + Identity;
     },
     0, {}, "calibration histories: ok  found 1  stored 0  time", true},
    {"NoImageIsABadArgument", [](const QString &home, const QString &) { return QStringList{QDir(home).filePath("none.DAT")}; },
     2, {}, "no image file", false},
    {"NoArgumentsIsABadArgument", [](const QString &, const QString &) { return QStringList{}; }, 2, {},
     "one IMAGE file is required", false},
};

class QuardoImportTool : public TempHome, public ::testing::WithParamInterface<ToolCase>
{
};

} // namespace

TEST_P(QuardoImportTool, LinesAndExitCode)
{
    const ToolCase &c = GetParam();
    const QString image = file("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const QString home = file("home");
    QDir().mkpath(home);

    const ImportRun run = RunImport(home, c.prepare(home, image));
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String(c.outputHas))) << run.output.toStdString();
    if (c.exitCode != 2) {
        // One line per kind, in import order, then the program's own peak memory.
        const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), KindNames.size() + 1) << run.output.toStdString();
        for (int k = 0; k < KindNames.size(); ++k) {
            const bool failed = c.failedKinds.contains(KindNames[k]);
            const QRegularExpression form(QStringLiteral("^%1: %2  found \\d+  stored \\d+  time [0-9.]+ s  peak [0-9.]+ MB")
                                              .arg(KindNames[k], failed ? "FAILED" : "ok"));
            EXPECT_TRUE(form.match(lines[k]).hasMatch()) << lines[k].toStdString();
        }
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^peak memory [0-9.]+ MB$")).match(lines.last()).hasMatch())
            << lines.last().toStdString();
    }
    const StoredLogs stored = StoredLogs::Read(home);
    EXPECT_EQ(!stored.logs.isEmpty(), c.stores);
    EXPECT_TRUE(stored.orphanDetails.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, QuardoImportTool, ::testing::ValuesIn(ToolCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuardoImportToolFile, AFileThatIsNoDatabaseOfTheProgramIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const QByteArray notOurs("not a database\n");
    {
        QFile f(dir.filePath("QUARDO.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(notOurs);
    }
    const ImportRun run = RunImport(dir.path(), QStringList{image} + Identity);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_EQ(run.output.count("FAILED"), KindNames.size()) << run.output.toStdString();
    QFile f(dir.filePath("QUARDO.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), notOurs);
    QDirIterator files(dir.filePath("Data"), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << "no value file is written without a database: " << files.next().toStdString();
}

// The instrument's identity given as typed, without the blanks the log headers pad it with:
// every log, the power events too, is filed under the one identity the headers carry, so the
// Data page shows the instrument once.
TEST(QuardoImportToolFile, EveryLogIsFiledUnderTheIdentityItsHeadersCarry)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const ImportRun run = RunImport(dir.path(), QStringList{image} + Identity);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    Database db;
    db.open(dir.filePath("QUARDO.mdb"));
    EXPECT_EQ(db.openRecordset("Select Count(*) From Log_head Where Types = 7;").field(0).toInt(), 1);
    Recordset identities = db.openRecordset("Select Distinct SerialNo, StationID, UserID From Log_head;");
    ASSERT_EQ(identities.recordCount(), 1);
    EXPECT_EQ(identities.field(0).toString(), QStringLiteral("QD-0001").leftJustified(20, u' '));
    EXPECT_EQ(identities.field(1).toString(), QStringLiteral("STATION-A").leftJustified(16, u' '));
    EXPECT_EQ(identities.field(2).toString(), QStringLiteral("USER01").leftJustified(16, u' '));
}

// The memory the tool reports is its own, also when the process that starts it holds far more
// (the kernel's maximum resident size of a child carries that process's memory across exec).
TEST(QuardoImportToolFile, ThePeakMemoryReportedIsTheImportsOwn)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    constexpr qsizetype HeldMegabytes = 300;
    QByteArray held(HeldMegabytes << 20, '\0');
    for (qsizetype i = 0; i < held.size(); i += 4096)
        held[i] = char(i >> 12); // resident, not only reserved

    const ImportRun run = RunImport(dir.path(), QStringList{image} + Identity);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const QRegularExpression peak(QStringLiteral("peak ([0-9.]+) MB|peak memory ([0-9.]+) MB"));
    int lines = 0;
    for (auto it = peak.globalMatch(run.output); it.hasNext(); ++lines) {
        const QRegularExpressionMatch m = it.next();
        const double megabytes = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toDouble();
        EXPECT_GT(megabytes, 1.0) << m.captured(0).toStdString();
        EXPECT_LT(megabytes, HeldMegabytes / 2) << m.captured(0).toStdString();
    }
    EXPECT_EQ(lines, KindNames.size() + 1) << run.output.toStdString();
}

// The data folder's lock, which the program holds while it runs: the tool never writes a folder
// the program is writing, and says so; once the lock is free, it imports.
TEST(QuardoImportToolFile, AFolderInUseIsLeftAloneUntilItsLockIsFree)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const QString home = dir.filePath("home");
    QDir().mkpath(home);
    {
        InstanceLock program(home);
        ASSERT_TRUE(program.acquire());
        const ImportRun refused = RunImport(home, QStringList{image} + Identity);
        EXPECT_EQ(refused.exitCode, 3) << refused.output.toStdString();
        // The holder as the lock names it: this test program.
        EXPECT_TRUE(refused.output.contains(QStringLiteral("in use by %1 (process %2)")
                                                .arg(InstanceLock::ownProgram())
                                                .arg(QCoreApplication::applicationPid())))
            << refused.output.toStdString();
        EXPECT_FALSE(QFile::exists(QDir(home).filePath("QUARDO.mdb"))) << "nothing written";
        EXPECT_FALSE(QFile::exists(QDir(home).filePath("Data")));
    }
    const ImportRun run = RunImport(home, QStringList{image} + Identity);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_FALSE(StoredLogs::Read(home).logs.isEmpty());
    EXPECT_FALSE(QFile::exists(InstanceLock::lockPath(home))) << "the lock is given back";

    // A folder that cannot be written (below a plain file, for root too) is a bad start.
    const ImportRun blocked = RunImport(image + "/home", QStringList{image} + Identity);
    EXPECT_EQ(blocked.exitCode, 2) << blocked.output.toStdString();
    EXPECT_TRUE(blocked.output.contains(QStringLiteral("cannot be written"))) << blocked.output.toStdString();
}

// A small image and a data folder "home" beside it, in a temporary folder of the test's own.
class QuardoImportToolHome : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        image = file(QStringLiteral("small.DAT"));
        ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
        dataHome = file(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(dataHome));
    }

    QString image;
    QString dataHome;
};

// A lock file that a power cut left (empty, right after a start) or one of a gigabyte that
// names no holder: no running program holds it, so the import takes it over, says so, and
// imports. One that a running program keeps locked while it is still empty (as in the moment
// after it made it) is that program's: the import leaves the folder alone.
TEST_F(QuardoImportToolHome, ALockFileLeftBehindIsTakenOverAndOneHeldIsNot)
{
    const QString lockFile = InstanceLock::lockPath(dataHome);
    for (const qint64 size : {qint64(0), qint64(1) << 30}) {
        SCOPED_TRACE(size);
        {
            QFile left(lockFile);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(left.resize(size)); // sparse: nothing but its size
        }
        const ImportRun run = RunImport(dataHome, QStringList{image} + Identity);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("The lock file %1 (%2 bytes) names no holder and no running "
                                                       "program held it: it was left behind, and was taken over.")
                                            .arg(lockFile)
                                            .arg(size)))
            << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("power events: ok"))) << run.output.toStdString();
        EXPECT_FALSE(QFile::exists(lockFile)) << "the lock is given back";
    }

    // An empty lock file that another running program has locked. The lock's holder is the
    // process started (flock runs the shell without a process of its own), so that it goes
    // with the lock when it is killed.
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), lockFile, QStringLiteral("-c"),
                                           QStringLiteral("echo locked; exec sleep 600")});
    ASSERT_TRUE(holder.waitForReadyRead(10000)) << "flock did not start";
    ASSERT_EQ(holder.readAll(), QByteArray("locked\n"));
    const ImportRun refused = RunImport(dataHome, QStringList{image} + Identity);
    holder.kill();
    holder.waitForFinished(10000);
    EXPECT_EQ(refused.exitCode, 3) << refused.output.toStdString();
    EXPECT_TRUE(refused.output.contains(QStringLiteral("is in use by QUARDO Logger or another import; nothing was imported")))
        << refused.output.toStdString();
    EXPECT_EQ(QFileInfo(lockFile).size(), 0) << "the holder's lock file is as it was";
}

// A lock file left behind that names a process which has ended, or one that runs but holds no
// lock (process 1). While another program takes it over (it holds the left file's lock before
// it makes its own), the import is told that the folder is being taken over, not that the
// process named holds it; once the taker has gone, the import takes the file over and says
// which the process was.
TEST_F(QuardoImportToolHome, ALockFileBeingTakenOverIsSaidSoAndNamesNoProcessThatDoesNotHoldIt)
{
    const QString lockFile = InstanceLock::lockPath(dataHome);
    QProcess gone;
    gone.start(QStringLiteral("true"), {});
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 ended = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    const struct {
        qint64 process;
        const char *said;
    } cases[] = {{ended, "which has ended"}, {1, "which runs but holds no lock"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.process);
        {
            QFile left(lockFile);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
            left.write(QByteArray::number(c.process) + "\nquardo-import\n");
        }
        // The taker's open file of the left lock, locked.
        const int taker = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(taker, 0);
        ASSERT_EQ(::flock(taker, LOCK_EX | LOCK_NB), 0);
        const ImportRun refused = RunImport(dataHome, QStringList{image} + Identity);
        ::close(taker);
        EXPECT_EQ(refused.exitCode, 3) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.contains(QStringLiteral("quardo-import: the data folder %1 is being taken over by "
                                                           "another start of QUARDO Logger or of an import; nothing "
                                                           "was imported")
                                                .arg(dataHome)))
            << refused.output.toStdString();
        EXPECT_FALSE(refused.output.contains(QStringLiteral("process %1").arg(c.process)))
            << refused.output.toStdString();

        const ImportRun run = RunImport(dataHome, QStringList{image} + Identity);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        const QString said = QStringLiteral("The lock file %1 of quardo-import (process %2), %3, was taken over.")
                                 .arg(lockFile)
                                 .arg(c.process)
                                 .arg(QLatin1String(c.said));
        EXPECT_TRUE(run.output.contains(said)) << run.output.toStdString();
    }
}

// What an import killed while it made the database left beside it (the scratch database and
// its journal) goes at the next import, though the database is there by then, and the import
// names each file it removed. A user's copy of the database, with the logs the import stored,
// under any name a creation gives its scratch files, stays byte for byte, and so does a file of
// notes of such a name.
TEST_F(QuardoImportToolHome, AKilledCreationsScratchFilesGoAtTheNextImportAndCopiesOfTheDatabaseStay)
{
    ASSERT_EQ(RunImport(dataHome, QStringList{image} + Identity).exitCode, 0);
    const QString database = QDir(dataHome).filePath("QUARDO.mdb");
    ASSERT_FALSE(StoredLogs::Read(dataHome).logs.isEmpty());
    QFile stored(database);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    // The creation is killed in a folder of its own, and what it left is moved beside the
    // database (the names are the database's).
    const QString elsewhere = file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QStringList scratch = KilledCreationLeaves(QDir(elsewhere).filePath("QUARDO.mdb"));
    ASSERT_EQ(scratch.size(), 2);
    for (const QString &name : scratch)
        ASSERT_TRUE(QFile::rename(QDir(elsewhere).filePath(name), QDir(dataHome).filePath(name)));
    const auto put = [this](const QString &name, const QByteArray &content) {
        QFile f(QDir(dataHome).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    };
    const QStringList copies{"QUARDO.mdb.new-backup", "QUARDO.mdb.new-2025ab", "QUARDO.mdb.new-000000",
                             "QUARDO.mdb.new-backup-journal", "QUARDO.mdb.new-2025ab-journal",
                             "QUARDO.mdb.new-Qx3Zb9-journal"};
    for (const QString &name : copies)
        put(name, bytes);
    const QStringList users{"QUARDO.mdb.new-notes.txt", "QUARDO.mdb.new-Qx3Zb9.copy", "QUARDO.mdb.new-Notes1"};
    for (const QString &name : users)
        put(name, "notes of the user");

    const ImportRun run = RunImport(dataHome, QStringList{image} + Identity);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    for (const QString &name : scratch) {
        EXPECT_FALSE(QFile::exists(QDir(dataHome).filePath(name))) << name.toStdString();
        EXPECT_TRUE(run.output.contains(
            QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.\n")
                .arg(QDir(dataHome).filePath(name))))
            << run.output.toStdString();
    }
    EXPECT_EQ(run.output.count(QStringLiteral("was removed.")), scratch.size()) << run.output.toStdString();
    for (const QString &name : copies) {
        QFile copy(QDir(dataHome).filePath(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(copy.readAll() == bytes) << name.toStdString();
    }
    for (const QString &name : users)
        EXPECT_TRUE(QFile::exists(QDir(dataHome).filePath(name))) << name.toStdString();
}

// Under the names a creation gives its scratch files, what a running program writes stays: a
// backup of the database in progress (SQLite's backup API, a page at a time, in another
// process) is empty, and its journal a header, until the backup's end, and it completes whole
// once the import is through; so does a plain copy of the database (as cp makes it, without a
// lock), caught while it is still empty. A FIFO of such a name neither keeps the import waiting
// nor goes. An empty file that no one holds goes, and the import names it.
TEST_F(QuardoImportToolHome, WhatARunningProgramWritesUnderAScratchNameSurvivesAnImport)
{
    ASSERT_EQ(RunImport(dataHome, QStringList{image} + Identity).exitCode, 0);
    const QDir folder(dataHome);
    const QString backup = folder.filePath("QUARDO.mdb.new-backup");
    BackupInProgress copying(folder.filePath("QUARDO.mdb"), backup, BackupInProgress::Maker::OtherProcess);
    ASSERT_TRUE(copying.underWay());
    ASSERT_EQ(QFileInfo(backup).size(), 0);
    QFile stored(folder.filePath("QUARDO.mdb"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray storedBytes = stored.readAll();
    const QString plainCopy = folder.filePath("QUARDO.mdb.new-cpcopy");
    // The copying program has made its copy and writes it once told to.
    PipedChild copier([&](int commands, int reports) {
        const int fd = ::open(QFile::encodeName(plainCopy).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        char byte = fd >= 0 ? 1 : 0;
        if (::write(reports, &byte, 1) != 1 || ::read(commands, &byte, 1) != 1)
            return;
        byte = ::write(fd, storedBytes.constData(), size_t(storedBytes.size())) == ssize_t(storedBytes.size()) ? 1 : 0;
        byte = ::close(fd) == 0 ? byte : 0;
        (void)::write(reports, &byte, 1);
    });
    char copied = 0;
    ASSERT_EQ(::read(copier.reports(), &copied, 1), 1);
    ASSERT_EQ(copied, 1) << "the copying program did not make its copy";
    ASSERT_EQ(QFileInfo(plainCopy).size(), 0);
    const QString fifo = folder.filePath("QUARDO.mdb.new-fifo01");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    const QString empty = folder.filePath("QUARDO.mdb.new-Empty1");
    ASSERT_TRUE(QFile(empty).open(QIODevice::WriteOnly));

    const ImportRun run = RunImport(dataHome, QStringList{image} + Identity);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(
        QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.\n")
            .arg(empty)))
        << run.output.toStdString();
    EXPECT_EQ(run.output.count(QStringLiteral("was removed.")), 1) << run.output.toStdString();
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_TRUE(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

    ASSERT_EQ(::write(copier.commands(), &copied, 1), 1);
    ASSERT_EQ(::read(copier.reports(), &copied, 1), 1);
    EXPECT_EQ(copied, 1) << "the copying program did not write its copy";
    QFile plain(plainCopy);
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_TRUE(plain.readAll() == storedBytes);

    ASSERT_EQ(copying.finish(), SQLITE_DONE);
    Database copy;
    ASSERT_NO_THROW(copy.open(backup));
    EXPECT_EQ(copy.openRecordset(QStringLiteral("PRAGMA integrity_check;")).field(0).toString(),
              QStringLiteral("ok"));
    EXPECT_EQ(copy.openRecordset(QStringLiteral("Select Count(*) From Log_head;")).field(0).toInt(),
              StoredLogs::Read(dataHome).logs.size());
}

// A lock of another pid namespace (a container's): a holder there names itself by a number of
// that namespace, and one here is a number that namespace does not know. The import is refused
// naming the holder's program but no process, and is not told that the folder is being taken
// over. While the test takes a left lock file over that names process 1 (which runs and holds
// nothing), an import in a namespace of its own, whose list of the system's locks shows none
// of the test's, is told that the folder is being taken over, and never that process 1 holds it.
TEST_F(QuardoImportToolHome, ALockAcrossPidNamespacesNamesNoProcessByANumberOfTheOther)
{
    const QStringList ownNamespace = OwnPidNamespace();
    if (ownNamespace.isEmpty())
        GTEST_SKIP() << "no pid namespace of its own can be made here (unshare)";
    const QString held =
        QStringLiteral("quardo-import: the data folder %1 is in use by quardo-import; nothing was imported")
            .arg(dataHome);
    const QString takenOver =
        QStringLiteral("quardo-import: the data folder %1 is being taken over by another start of QUARDO "
                       "Logger or of an import; nothing was imported")
            .arg(dataHome);
    const QString lockFile = InstanceLock::lockPath(dataHome);
    const struct {
        const char *name;
        bool holderThere; // else the refused import is there
        bool takerHere;   // the test holds a left lock file instead of an import holding the folder
        const QString &said;
    } cases[] = {
        {"the holder there", true, false, held},
        {"the refused import there", false, false, held},
        {"the refused import there while the test takes a left file over", false, true, takenOver},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ImportHoldingTheFolder> holder;
        int taker = -1;
        if (c.takerHere) {
            {
                QFile left(lockFile);
                ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
                left.write("1\nquardo-import\n");
            }
            taker = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(taker, 0);
            ASSERT_EQ(::flock(taker, LOCK_EX | LOCK_NB), 0);
        } else {
            holder = std::make_unique<ImportHoldingTheFolder>(dataHome, image,
                                                              c.holderThere ? ownNamespace : QStringList());
            ASSERT_TRUE(holder->holds()) << holder->output().toStdString();
        }
        const ImportRun refused = RunImport(dataHome, QStringList{image} + Identity, -1,
                                            c.holderThere ? QStringList() : ownNamespace);
        if (taker >= 0) {
            ::close(taker);
            QFile::remove(lockFile);
        }
        EXPECT_EQ(refused.exitCode, 3) << refused.output.toStdString();
        EXPECT_TRUE(refused.output.contains(c.said)) << refused.output.toStdString();
        EXPECT_FALSE(refused.output.contains(QStringLiteral("(process "))) << refused.output.toStdString();
    }
}

namespace {

// The stored trends of a data folder: "Types|Names" -> key.
QMap<QString, int> trendKeys(const QString &home)
{
    Database db;
    db.open(QDir(home).filePath("QUARDO.mdb"));
    QMap<QString, int> keys;
    for (Recordset rs = db.openRecordset("Select SeqNo, Types, Names From Log_head Where Types In (1, 2);"); !rs.eof();
         rs.moveNext())
        keys.insert(QStringLiteral("%1|%2").arg(rs.field(1).toInt()).arg(rs.field(2).toString()), rs.field(0).toInt());
    return keys;
}

// quardo-export of a stored log of a data folder into `out`: its exit code and what it said
// on the standard error.
struct ExportRun {
    int exitCode = -1;
    QString errors;
};

ExportRun runExport(const QString &home, int key, const QString &out)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUARDO_HOME", home);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(QUARDO_EXPORT_PATH), {"--key", QString::number(key), "--out", out});
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
}

// What quardo-export writes for a stored log of a data folder (empty when it fails).
QByteArray exported(const QString &home, int key, const QString &out)
{
    const ExportRun run = runExport(home, key, out);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QFile f(out);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Instruments whose serial numbers differ only in characters the file-name rule replaces, with
// logs started in the same seconds: all three are imported into one data folder, every kind
// stored, and each trend exports what it exports from a folder of its instrument alone.
TEST(QuardoImportToolFile, InstrumentsWhoseFileNamesCollideEachExportTheirOwnSamples)
{
    QTemporaryDir dir;
    const QString shared = dir.filePath("shared");
    QDir().mkpath(shared);
    QMap<QString, QByteArray> alone;
    const struct {
        const char *serialNo;
        uint64_t seed; // the third's samples differ; only its first log starts with the others'
    } instruments[] = {{"AB/1", 1}, {"AB:1", 1}, {"AB*1", 2}};
    int n = 0;
    for (const auto &instrument : instruments) {
        PresetOptions options;
        options.serialNo = QLatin1String(instrument.serialNo);
        options.seed = instrument.seed;
        const QString image = dir.filePath(QStringLiteral("%1.DAT").arg(++n));
        ASSERT_TRUE(ImagePresets::Build(options).save(image));
        const QStringList arguments{image, "--serial", options.serialNo};
        const ImportRun run = RunImport(shared, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains("FAILED")) << run.output.toStdString();

        const QString own = dir.filePath(QStringLiteral("alone%1").arg(n));
        QDir().mkpath(own);
        ASSERT_EQ(RunImport(own, arguments).exitCode, 0);
        const QMap<QString, int> keys = trendKeys(own);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            alone.insert(it.key(),
                         exported(own, it.value(), dir.filePath(QStringLiteral("alone%1.csv").arg(it.value()))));
    }

    const QMap<QString, int> keys = trendKeys(shared);
    EXPECT_EQ(keys.keys(), alone.keys()) << "every trend of every instrument stored";
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const QByteArray text =
            exported(shared, it.value(), dir.filePath(QStringLiteral("shared%1.csv").arg(it.value())));
        EXPECT_GT(text.count('\n'), 100) << "the samples are there";
        EXPECT_EQ(text, alone.value(it.key()));
    }
}

// The value files of an imported memory image, whose interval trends have four, five and six
// gases: every record of a file the import wrote is whole but the last, which ends after the
// log's last gas (an alarm trend's after the sixth), and each whole file exports. Emptied, cut
// to half of their samples, a sample short or cut 4 to 16 bytes into their last sample outside
// the program: quardo-export of such a trend writes nothing and ends with exit code 1, naming
// the file damaged with how many whole samples it holds, as for a missing file; the file put
// back whole exports as it did before.
TEST(QuardoImportToolFile, ATrendWhoseValueFileIsCutShortIsNotExported)
{
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    QDir().mkpath(home);
    const QString image = dir.filePath("small.DAT");
    PresetOptions options;
    options.seed = 8; // interval trends of four, five and six gases
    ASSERT_TRUE(ImagePresets::Build(options).save(image));
    const ImportRun run = RunImport(home, QStringList{image} + Identity);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

    struct Trend {
        int key = 0;
        int kind = 0;
        int gases = 0; // the last gas of its value file's records
        QString path;
    };
    QList<Trend> trends;
    {
        Database db;
        db.open(QDir(home).filePath("QUARDO.mdb"));
        Recordset rs =
            db.openRecordset("Select SeqNo, Types, FolderID, Names, Coalesce(ValueFile, ''), Gas1Enable, "
                             "Gas2Enable, Gas3Enable, Gas4Enable, Gas5Enable, Gas6Enable "
                             "From Log_head Where Types In (1, 2) Order By SeqNo;");
        for (; !rs.eof(); rs.moveNext()) {
            Trend t;
            t.key = rs.field(0).toInt();
            t.kind = rs.field(1).toInt();
            for (int g = 1; g <= 6; ++g)
                if (t.kind == 2 || rs.field(4 + g).toBool())
                    t.gases = g;
            const QString relative =
                QDir(DataFolder::path())
                    .relativeFilePath(StoredLogQuery::valueFileOf(
                        t.kind, rs.field(2).toString(), rs.field(3).toString(), rs.field(4).toString()));
            t.path = QDir(home).filePath(relative);
            trends.append(t);
        }
    }
    QSet<int> intervalGases;
    QSet<int> kinds;
    for (const Trend &t : trends) {
        SCOPED_TRACE(QStringLiteral("%1 %2, %3 gases")
                         .arg(t.kind == 1 ? "interval trend" : "alarm trend")
                         .arg(t.key)
                         .arg(t.gases)
                         .toStdString());
        kinds.insert(t.kind);
        if (t.kind == 1)
            intervalGases.insert(t.gases);
        QFile file(t.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << t.path.toStdString();
        const QByteArray whole = file.readAll();
        file.close();
        const qsizetype lastRecord = 8 + 4 * t.gases;
        ASSERT_EQ((whole.size() - lastRecord) % 32, 0) << whole.size();
        const int samples = int((whole.size() - lastRecord) / 32 + 1);
        ASSERT_GT(samples, 10);
        const QString out = dir.filePath(QStringLiteral("whole%1.csv").arg(t.key));
        const QByteArray before = exported(home, t.key, out);

        const struct {
            const char *name;
            qsizetype length;
            int held;
        } cases[] = {
            {"emptied", 0, 0},
            {"cut to half", qsizetype(samples / 2) * 32, samples / 2},
            {"one sample short", whole.size() - 32, samples - 1},
            {"cut 4 bytes into its last sample", whole.size() - 4, samples - 1},
            {"cut 8 bytes into its last sample", whole.size() - 8, samples - 1},
            {"cut 12 bytes into its last sample", whole.size() - 12, samples - 1},
            {"cut 16 bytes into its last sample", whole.size() - 16, samples - 1},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(whole.left(c.length));
            file.close();
            const QString cut = dir.filePath(QStringLiteral("cut%1-%2.csv").arg(t.key).arg(c.length));
            const ExportRun run = runExport(home, t.key, cut);
            const QString &errors = run.errors;
            EXPECT_EQ(run.exitCode, 1) << errors.toStdString();
            const QString damaged = QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                                   "it holds %3 of its %4 samples.")
                                        .arg(t.path)
                                        .arg(t.key)
                                        .arg(c.held)
                                        .arg(samples);
            EXPECT_TRUE(errors.contains(damaged)) << errors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(cut)) << "nothing was written";
        }

        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole);
        file.close();
        EXPECT_EQ(exported(home, t.key, dir.filePath(QStringLiteral("again%1.csv").arg(t.key))), before);
        EXPECT_GT(before.count('\n'), samples) << "the samples are there";
    }
    EXPECT_EQ(kinds, (QSet<int>{1, 2}));
    EXPECT_EQ(intervalGases, (QSet<int>{4, 5, 6})) << "interval trends of four, five and six gases";
}

// A memory read while the instrument still logs its newest log (no summary block), whose last
// gases end some samples behind the first ones, as a gas's run is written only once its reading
// changes: quardo-import stores a file that is whole, its last record going on up to the last
// gas, with the count the samples give; quardo-export writes every sample, each gas's readings
// where it has them and "-----" where it has none yet. Cut by 4 bytes, the file is damaged.
TEST(QuardoImportToolFile, ANewestLogWhoseLastGasesEndBehindIsStoredWholeAndExports)
{
    const struct {
        const char *name;
        std::array<int, 4> behind; // the samples each of the four gases has not written yet
        int written;               // the last gas of the last record its samples write
    } cases[] = {
        {"the last gas a sample behind", {0, 0, 0, 1}, 3},
        {"the last gas six samples behind", {0, 0, 0, 6}, 3},
        {"the last two gases behind, half a record counted", {0, 0, 2, 1}, 2},
    };
    const int samples = 240; // with no events, a last record of two gases counts (239.5 rounds to 240)
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString home = dir.filePath("home");
        QDir().mkpath(home);
        MemoryImage memory;
        IntervalTrendWriter writer(memory);
        IntervalLogRecipe older;
        older.start = RunTime::makeDate(2025, 5, 28, 8, 0, 0);
        older.samples = 100;
        writer.write(IntervalLogGenerator::Make(older).data);
        IntervalLogRecipe recipe;
        recipe.start = RunTime::makeDate(2025, 5, 29, 8, 0, 0);
        recipe.samples = samples;
        recipe.gases = 4;
        recipe.events = 0;
        recipe.complete = false;
        recipe.seed = 5;
        GeneratedLog log = IntervalLogGenerator::Make(recipe);
        for (int g = 0; g < 4; ++g)
            IntervalLogGenerator::HoldBack(log, g, c.behind[size_t(g)]);
        writer.write(log.data);
        const QString image = dir.filePath("newest.DAT");
        ASSERT_TRUE(memory.save(image));
        const ImportRun run = RunImport(home, QStringList{image} + Identity);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();

        int key = 0;
        int dcount = 0;
        QString path;
        {
            Database db;
            db.open(QDir(home).filePath("QUARDO.mdb"));
            Recordset rs = db.openRecordset("Select SeqNo, Dcount, FolderID, Names, Coalesce(ValueFile, '') "
                                            "From Log_head Where Dates = ?;",
                                            {recipe.start});
            ASSERT_FALSE(rs.isEmpty());
            key = rs.field(0).toInt();
            dcount = rs.field(1).toInt();
            path = QDir(home).filePath(
                QDir(DataFolder::path())
                    .relativeFilePath(StoredLogQuery::valueFileOf(
                        1, rs.field(2).toString(), rs.field(3).toString(), rs.field(4).toString())));
        }
        EXPECT_EQ(dcount, int(RunTime::roundHalfEven((32.0 * (samples - 1) + 8 + 4 * c.written) / 32)))
            << "the count its samples give";
        EXPECT_EQ(dcount, samples);
        EXPECT_EQ(QFileInfo(path).size(), 32 * (samples - 1) + 8 + 4 * 4)
            << "the last record ends after gas 4";

        const QByteArray text = exported(home, key, dir.filePath("newest.csv"));
        QList<QStringList> rows;
        for (const QString &row : ExportedRows(text))
            rows.append(row.split(','));
        ASSERT_EQ(rows.size(), samples) << text.toStdString();
        for (int k = 1; k <= samples; ++k) {
            const QStringList &row = rows.at(k - 1);
            ASSERT_EQ(row.size(), 2 + 6) << row.join(',').toStdString();
            EXPECT_EQ(row.at(0), QString::number(k));
            for (int g = 0; g < 6; ++g) {
                const bool written = g < 4 && k <= samples - c.behind[size_t(g)];
                EXPECT_EQ(row.at(2 + g) == QLatin1String("-----"), !written)
                    << "sample " << k << " of gas " << g + 1 << ": " << row.at(2 + g).toStdString();
            }
        }

        QFile file(path);
        ASSERT_TRUE(file.resize(file.size() - 4));
        const ExportRun cut = runExport(home, key, dir.filePath("cut.csv"));
        EXPECT_EQ(cut.exitCode, 1);
        EXPECT_TRUE(
            cut.errors.contains(QStringLiteral("The value file \"%1\" of the stored log %2 is damaged: "
                                               "it holds %3 of its %4 samples.")
                                    .arg(path)
                                    .arg(key)
                                    .arg(samples - 1)
                                    .arg(samples)))
            << cut.errors.toStdString();
    }
}

// quardo-import on a data folder that the version before stored, with logs read while the
// instrument was still logging: before it stores anything, it completes each value file whose
// last record that version wrote only up to an earlier gas, and says so; every log of the folder
// then exports every sample it counts, "-----" where its last record has no value. The next
// import finds nothing left to complete. Before any import or start opened the folder,
// quardo-export reads each log as the version before read it: never as damaged, the same rows
// as once the folder is brought up to date.
TEST(QuardoImportToolFile, AFolderTheVersionBeforeStoredIsCompletedBeforeTheImportStores)
{
    QTemporaryDir dir;
    const QString home = dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_EQ(OlderVersionFolder::CopyTo(home).toStdString(), "");
    const QString image = dir.filePath("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    QMap<int32_t, QByteArray> before;
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs)
        before[log.seqNo] = exported(home, log.seqNo, dir.filePath(QStringLiteral("%1-before.csv").arg(log.seqNo)));

    const ImportRun run = RunImport(home, QStringList{image} + Identity);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
        SCOPED_TRACE(log.seqNo);
        const QString path = OlderVersionFolder::NewestLogFile(home, log.seqNo);
        const QString said = QStringLiteral("The value file \"%1\" of the stored log %2 ended inside its last sample")
                                 .arg(path)
                                 .arg(log.seqNo);
        EXPECT_EQ(run.output.contains(said), log.bytes < log.whole) << run.output.toStdString();
        EXPECT_EQ(QFileInfo(path).size(), log.whole);

        const QByteArray text = exported(home, log.seqNo, dir.filePath(QStringLiteral("%1.csv").arg(log.seqNo)));
        const QStringList rows = ExportedRows(text);
        ASSERT_EQ(rows.size(), log.samples + log.events) << text.toStdString();
        if (log.bytes < log.whole) {
            EXPECT_TRUE(rows.back().endsWith(QLatin1String(",-----"))) << rows.back().toStdString();
        }
        EXPECT_EQ(before[log.seqNo].toStdString(), text.toStdString()) << "read so before the folder was opened";
    }
    for (int key = 1; key <= OlderVersionFolder::LogCount; key += 2)
        EXPECT_FALSE(exported(home, key, dir.filePath(QStringLiteral("%1.csv").arg(key))).isEmpty());

    const ImportRun again = RunImport(home, QStringList{image} + Identity);
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_FALSE(again.output.contains(QLatin1String("ended inside its last sample"))) << again.output.toStdString();
}
