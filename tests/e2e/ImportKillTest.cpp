// An import killed at random moments (SIGKILL, as a crash or a power cut of the program
// would end it) must never leave a log half stored: every head row present has all of its
// detail rows and its whole value file. A fresh import afterwards completes the database to
// exactly what an uninterrupted import gives.
//
// The moments are points of the import's own progress: the program is killed right after
// its Nth progress line (work done on the database), N drawn from a seeded generator. The
// seed is fixed, so every run kills at the same points; QUARDO_KILL_SEED picks another (a
// number, or "random").
//
// A kill loses nothing the program handed to the system; a power cut loses what had not
// reached the disk. For that, the import's calls to the system are traced and their order
// checked.

#include "ImagePresets.h"
#include "ImportProcess.h"
#include "OlderVersionFolder.h"
#include "StoredLogs.h"
#include "StraceKills.h"
#include "TempHome.h"

#include "Database.h"
#include "DatabaseUpgrade.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <functional>
#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int Rounds = 5;
constexpr unsigned DefaultKillSeed = 20240611;

class ImportKill : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        PresetOptions options;
        options.size = PresetOptions::Size::Full;
        image = file(QStringLiteral("full.DAT"));
        QString error;
        ASSERT_TRUE(ImagePresets::Build(options).save(image, &error)) << error.toStdString();
        arguments = {image, "--serial", options.serialNo, "--user", options.userId, "--station", options.stationId};
    }

    QString newHome(const QString &name) const
    {
        const QString path = file(name);
        QDir().mkpath(path);
        return path;
    }

    // A small memory image of the presets' instrument, and the arguments that import it.
    void smallImage(QStringList &smallArguments) const
    {
        const QString small = file(QStringLiteral("small.DAT"));
        ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(small));
        smallArguments = {small, "--serial", PresetOptions().serialNo};
    }

    QString image;
    QStringList arguments;
};

// Every log of `partial` is stored whole, as in the reference: a calibration history too,
// whose items are all stored in one transaction.
void expectNoHalfLog(const StoredLogs &partial, const StoredLogs &reference)
{
    EXPECT_TRUE(partial.orphanDetails.isEmpty()) << "detail rows without head row: "
                                                 << partial.orphanDetails.join(", ").toStdString();
    for (auto it = partial.logs.cbegin(); it != partial.logs.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(reference.logs.contains(it.key())) << "a log the image does not hold";
        const StoredLog &want = reference.logs.value(it.key());
        const StoredLog &have = it.value();
        EXPECT_EQ(have.head, want.head);
        EXPECT_EQ(have.hasValueFile, want.hasValueFile) << "value file missing";
        EXPECT_TRUE(have.valueFile == want.valueFile) << "value file incomplete";
        EXPECT_EQ(have.details, want.details);
    }
}

// Runs `run(0)` .. `run(N - 1)` all at once, and hands back their results in order.
template<int N>
std::array<ImportRun, N> RunImports(const std::function<ImportRun(int)> &run)
{
    std::array<ImportRun, N> results;
    const auto one = [&](qsizetype i) { results[size_t(i)] = run(int(i)); };
    RunAFewAtATime(N, one, N);
    return results;
}

// Runs of quardo-import each killed at one moment in a home of its own, what `look` read in the
// home each left, and the import run there after it.
template<typename Left>
struct KilledImports {
    std::vector<ProgramRun> killed;
    std::vector<Left> left;
    std::vector<ImportRun> next;
};

// quardo-import with `arguments` killed (through `strace`) at `moments[i]` in `homes[i]`, then run
// again there, a few at a time.
template<typename Left>
KilledImports<Left> KillAtEach(const QList<TracedCall> &moments, const QStringList &homes, const QString &strace,
                               const QStringList &arguments, const std::function<Left(const QString &home)> &look)
{
    KilledImports<Left> runs{std::vector<ProgramRun>(size_t(moments.size())),
                             std::vector<Left>(size_t(moments.size())),
                             std::vector<ImportRun>(size_t(moments.size()))};
    RunAFewAtATime(moments.size(), [&](qsizetype i) {
        runs.killed[size_t(i)] =
            RunProgram(QStringLiteral(QUARDO_IMPORT_PATH), arguments, homes[i], strace, KillArguments(moments[i]));
        runs.left[size_t(i)] = look(homes[i]);
        runs.next[size_t(i)] = RunImport(homes[i], arguments);
    });
    return runs;
}

} // namespace

TEST_F(ImportKill, AKilledImportLeavesNoHalfLogAndAFreshImportCompletesTheDatabase)
{
    const ImportRun whole = RunImport(newHome("reference"), arguments);
    ASSERT_TRUE(whole.started);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const StoredLogs reference = StoredLogs::Read(file("reference"));
    ASSERT_GT(reference.logs.size(), 800);
    ASSERT_TRUE(reference.orphanDetails.isEmpty());

    // Enough progress lines to spread the kills over every kind.
    ASSERT_GE(whole.progress, 10 * Rounds);

    const QByteArray seedText = qgetenv("QUARDO_KILL_SEED");
    const unsigned seed = seedText.isEmpty()     ? DefaultKillSeed
                          : seedText == "random" ? std::random_device()()
                                                 : seedText.toUInt();
    RecordProperty("kill_seed", std::to_string(seed));
    std::printf("kill seed %u (QUARDO_KILL_SEED repeats it), %d progress lines in a whole import\n", seed,
                whole.progress);
    std::mt19937 random(seed);

    // One point in each fifth of the first nine tenths of the import's progress, so the kills
    // meet every kind and each lands well before the import would end.
    const int span = whole.progress * 9 / 10 / Rounds;
    std::array<int, Rounds> killAfter{};
    std::array<QString, Rounds> homes;
    for (int round = 0; round < Rounds; ++round) {
        killAfter[round] = 1 + round * span + std::uniform_int_distribution<int>(0, span - 1)(random);
        homes[round] = newHome(QStringLiteral("round%1").arg(round));
    }
    const auto trace = [&](int round) {
        return "round " + std::to_string(round) + ", killed after progress line " + std::to_string(killAfter[round])
               + " of " + std::to_string(whole.progress) + ", seed " + std::to_string(seed);
    };

    // The rounds have data folders of their own, so their imports run side by side: first
    // the killed ones, then the fresh ones that complete each folder.
    const std::array<ImportRun, Rounds> killed =
        RunImports<Rounds>([&](int round) { return RunImport(homes[round], arguments, killAfter[round]); });
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(trace(round));
        ASSERT_TRUE(killed[round].started);
        ASSERT_TRUE(killed[round].killed) << "the import ended before the kill: "
                                          << killed[round].output.toStdString();
        EXPECT_GE(killed[round].progress, killAfter[round]);
        EXPECT_LT(killed[round].progress, whole.progress);
        expectNoHalfLog(StoredLogs::Read(homes[round]), reference);
    }

    const std::array<ImportRun, Rounds> fresh =
        RunImports<Rounds>([&](int round) { return RunImport(homes[round], arguments); });
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(trace(round));
        ASSERT_EQ(fresh[round].exitCode, 0) << fresh[round].output.toStdString();
        const StoredLogs completed = StoredLogs::Read(homes[round]);
        EXPECT_EQ(completed.logs.keys(), reference.logs.keys());
        EXPECT_TRUE(completed.logs == reference.logs) << "the completed database differs from an uninterrupted import";
        EXPECT_EQ(completed.files, reference.files) << "value files left over or missing";
        expectNoHalfLog(completed, reference);
    }
}

// A power cut at the two moments of a batch that matter: its value files are on disk and in
// place but its rows not committed yet, and its rows are committed but the next batch not
// begun. The import stops itself there and is killed. Every log stored then has its whole
// value file (the batch's files name no stored log yet, or all of them do), and the next
// import completes the folder to what an uninterrupted import gives, leaving no file over.
TEST_F(ImportKill, APowerCutAroundABatchCommitLeavesEveryStoredLogWhole)
{
    const ImportRun whole = RunImport(newHome("reference"), arguments);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const StoredLogs reference = StoredLogs::Read(file("reference"));

    struct Cut {
        const char *step;
        int batch;
    };
    const std::array<Cut, 4> cuts{{{"files", 1}, {"files", 3}, {"rows", 1}, {"rows", 3}}};
    std::array<QString, cuts.size()> homes;
    for (size_t i = 0; i < cuts.size(); ++i)
        homes[i] = newHome(QStringLiteral("cut%1").arg(i));
    const auto stop = [&](int i) { return QStringLiteral("%1:%2").arg(cuts[i].step).arg(cuts[i].batch); };

    const std::array<ImportRun, cuts.size()> killed = RunImports<cuts.size()>([&](int i) {
        return RunImportKilledAt(homes[i], arguments + QStringList{"--stop-at", stop(i)}, "stopped at ");
    });
    for (size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE("stopped at " + stop(int(i)).toStdString());
        ASSERT_TRUE(killed[i].killed)
            << "the import did not reach that point: " << killed[i].output.toStdString();
        const StoredLogs partial = StoredLogs::Read(homes[i]);
        expectNoHalfLog(partial, reference);
        if (cuts[i].step == QLatin1String("rows")) {
            EXPECT_FALSE(partial.logs.isEmpty()) << "no batch committed";
        }
        int named = 0;
        for (const StoredLog &log : partial.logs)
            named += log.hasValueFile ? 1 : 0;
        for (const QString &f : partial.files)
            EXPECT_FALSE(f.endsWith(QStringLiteral(".staged")))
                << "a scratch file in place of a value file: " << f.toStdString();
        if (cuts[i].step == QLatin1String("files"))
            EXPECT_GT(partial.files.size(), named) << "the batch's files were not on disk before its rows";
        else
            EXPECT_EQ(partial.files.size(), named) << "a value file that no stored log names";
    }

    const std::array<ImportRun, cuts.size()> fresh =
        RunImports<cuts.size()>([&](int i) { return RunImport(homes[i], arguments); });
    for (size_t i = 0; i < cuts.size(); ++i) {
        SCOPED_TRACE("stopped at " + stop(int(i)).toStdString());
        ASSERT_EQ(fresh[i].exitCode, 0) << fresh[i].output.toStdString();
        const StoredLogs completed = StoredLogs::Read(homes[i]);
        EXPECT_TRUE(completed.logs == reference.logs)
            << "the completed database differs from an uninterrupted import";
        EXPECT_EQ(completed.files, reference.files) << "value files left over or missing";
    }
}

namespace {

// The calls of an import to the system that decide what a power cut leaves, in their order:
// read from a trace of strace ("-y": every descriptor with the path it stands for).
struct DiskCalls {
    // A scratch file moved into place, and its writes since it was last moved (-1: none).
    struct Rename {
        qsizetype at;
        QString to;
        qsizetype firstWrite = -1;
        qsizetype lastWrite = -1;
    };
    QList<qsizetype> fileSystemSyncs;
    QHash<QString, QList<qsizetype>> syncsOf; // path (a folder, a file) -> its syncs
    QList<Rename> renames;                    // of scratch files into place
    QList<qsizetype> commits;                 // deletions of the database's journal
    QList<std::pair<qsizetype, QString>> madeFolders; // folders made, with the moment
    QStringList failed;                       // writes, syncs and moves that failed

    static DiskCalls Read(const QString &tracePath)
    {
        DiskCalls calls;
        QFile trace(tracePath);
        if (!trace.open(QIODevice::ReadOnly))
            return calls;
        static const QRegularExpression call(QStringLiteral(R"re(^(\w+)\((.*)\)\s+= (-?\d+))re"));
        static const QRegularExpression descriptor(QStringLiteral(R"re(^\d+<([^>]*)>)re"));
        static const QRegularExpression quoted(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
        QHash<QString, std::pair<qsizetype, qsizetype>> writes; // scratch file -> first, last
        qsizetype at = 0;
        for (const QByteArray &raw : trace.readAll().split('\n')) {
            const QRegularExpressionMatch m = call.match(QString::fromLocal8Bit(raw));
            if (!m.hasMatch())
                continue;
            ++at;
            const QString name = m.captured(1);
            const QString arguments = m.captured(2);
            const QString fdPath = descriptor.match(arguments).captured(1);
            QStringList paths;
            for (auto it = quoted.globalMatch(arguments); it.hasNext();)
                paths << it.next().captured(1);
            if (m.captured(3).toLongLong() < 0) {
                // A file that is not there to delete, or a folder there already, is no
                // failure of storing.
                if (!name.startsWith(QLatin1String("unlink")) && !name.startsWith(QLatin1String("mkdir")))
                    calls.failed << QString::fromLocal8Bit(raw);
                continue;
            }
            if (name.startsWith(QLatin1String("write")) || name.startsWith(QLatin1String("pwrite"))) {
                if (fdPath.endsWith(QLatin1String(".staged")))
                    writes.insert(fdPath, {writes.value(fdPath, {at, at}).first, at});
            } else if (name == QLatin1String("syncfs")) {
                calls.fileSystemSyncs << at;
            } else if (name == QLatin1String("fsync") || name == QLatin1String("fdatasync")) {
                calls.syncsOf[fdPath] << at;
            } else if (name.startsWith(QLatin1String("rename")) && paths.size() == 2
                       && paths[0] == paths[1] + QLatin1String(".staged")) {
                const auto written = writes.take(paths[0]);
                calls.renames.append({at, paths[1], written.first, written.second});
            } else if (name.startsWith(QLatin1String("mkdir")) && paths.size() == 1) {
                calls.madeFolders.append({at, QDir::cleanPath(paths[0])});
            } else if (name.startsWith(QLatin1String("unlink")) && paths.size() == 1
                       && paths[0].endsWith(QLatin1String("/QUARDO.mdb-journal"))) {
                calls.commits << at;
            }
        }
        return calls;
    }

    // The first of `moments` after `from`, or -1.
    static qsizetype firstAfter(const QList<qsizetype> &moments, qsizetype from)
    {
        for (const qsizetype m : moments) {
            if (m > from)
                return m;
        }
        return -1;
    }
};

} // namespace

// A kill leaves what the program handed to the system; a power cut only what reached the disk.
// The order of the import's calls to the system shows the second: every value file is written
// beside its place, the batch's files reach the disk together (one sync of the file system)
// before any is moved into place, each folder that got one is synced, and only then are the
// batch's rows committed (SQLite deletes its journal). No value file is synced on its own. A
// folder made for value files, of interval and alarm trends alike, and the data folder that the
// import makes where it is not there (with the missing folder above it), is an entry of the
// folder above it: that folder is synced before the next commit.
// Skipped where strace is missing or may not trace.
TEST_F(ImportKill, EveryValueFileIsOnDiskBeforeTheRowsThatNameItAreCommitted)
{
    const QString strace = StraceProgram();
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    // A data folder that is not there yet, nor the folder above it: the import makes both.
    const QString root = QDir::cleanPath(file(QStringLiteral("traced")));
    const QString home = root + QStringLiteral("/QUARDO Logger");
    const QString tracePath = file(QStringLiteral("trace.txt"));
    const ProgramRun import = RunProgram(
        QStringLiteral(QUARDO_IMPORT_PATH), arguments, home, strace,
        TraceArguments(tracePath, QStringLiteral("write,pwrite64,writev,pwritev,syncfs,fsync,fdatasync,"
                                                 "rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat")));
    ASSERT_TRUE(import.finished);
    if (StraceMayNotTrace(import))
        GTEST_SKIP() << "strace may not trace here: " << import.output.toStdString();
    ASSERT_EQ(import.exitCode, 0) << import.output.toStdString();

    const DiskCalls calls = DiskCalls::Read(tracePath);
    const StoredLogs stored = StoredLogs::Read(home);
    ASSERT_GT(stored.files.size(), 700);
    EXPECT_EQ(calls.renames.size(), stored.files.size()) << "every value file is moved into place";
    EXPECT_TRUE(calls.failed.isEmpty()) << calls.failed.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(calls.commits.isEmpty()) << "no commit seen: the database keeps no journal to delete";
    // Each rule the files broke, with how many and the first.
    QMap<QString, QStringList> broken;
    for (const DiskCalls::Rename &rename : calls.renames) {
        const auto expect = [&](bool kept, const char *rule) {
            if (!kept)
                broken[QString::fromLatin1(rule)] << rename.to;
        };
        const QString scratch = rename.to + QLatin1String(".staged");
        expect(rename.lastWrite > 0, "moved into place without being written");
        const qsizetype sync = DiskCalls::firstAfter(calls.fileSystemSyncs, rename.lastWrite);
        expect(sync > 0 && sync < rename.at, "moved into place before it was on disk");
        const qsizetype commitBefore = DiskCalls::firstAfter(calls.commits, rename.firstWrite);
        expect(commitBefore < 0 || commitBefore > rename.at,
               "rows committed between the file's writing and its move into place");
        const qsizetype commit = DiskCalls::firstAfter(calls.commits, rename.at);
        expect(commit > 0, "no commit after the file was moved into place");
        const qsizetype folderSync =
            DiskCalls::firstAfter(calls.syncsOf.value(QFileInfo(rename.to).path()), rename.at);
        expect(folderSync > 0 && folderSync < commit, "its folder not synced before the commit");
        expect(calls.syncsOf.value(rename.to).isEmpty() && calls.syncsOf.value(scratch).isEmpty(),
               "synced on its own");
    }
    for (auto it = broken.cbegin(); it != broken.cend(); ++it)
        ADD_FAILURE() << it.key().toStdString() << ": " << it.value().size() << " of " << calls.renames.size()
                      << " files, the first " << it.value().first().toStdString();

    // Alarm trends are stored too, in folders of their own months.
    const QString data = QDir::cleanPath(home + QStringLiteral("/Data"));
    QSet<QString> alarmFolders;
    for (const DiskCalls::Rename &rename : calls.renames) {
        if (QFileInfo(rename.to).fileName().startsWith(QLatin1String("al")))
            alarmFolders.insert(QFileInfo(rename.to).path());
    }
    EXPECT_FALSE(alarmFolders.isEmpty()) << "no alarm trend stored";
    QStringList made;
    QStringList notDurable;
    for (const auto &[at, folder] : calls.madeFolders) {
        if (folder != root && !folder.startsWith(root + QLatin1Char('/')))
            continue;
        made << folder;
        const qsizetype parentSync = DiskCalls::firstAfter(calls.syncsOf.value(QFileInfo(folder).path()), at);
        const qsizetype commit = DiskCalls::firstAfter(calls.commits, at);
        if (parentSync < 0 || (commit >= 0 && parentSync > commit))
            notDurable << folder;
    }
    for (const QString &folder : std::as_const(alarmFolders))
        EXPECT_TRUE(made.contains(folder)) << folder.toStdString() << " was not made by the import";
    for (const QString &folder : {root, home, data})
        EXPECT_TRUE(made.contains(folder)) << folder.toStdString() << " was not made by the import";
    EXPECT_TRUE(notDurable.isEmpty()) << notDurable.size() << " of " << made.size()
                                      << " folders made (the data folder, Data/ and under it) not synced into their "
                                         "parents before the next commit: "
                                      << notDurable.join(QStringLiteral(", ")).toStdString();
    EXPECT_LE(calls.fileSystemSyncs.size(), calls.commits.size()) << "more than one sync per batch";
}

// An import killed at every moment of its database's creation: at each call to the system that
// makes, writes, syncs, moves or removes a file, from the first that names the scratch file to
// the commit that gives the database in place the program's id (strace kills it there). The
// next import completes the folder to exactly what an uninterrupted import gives; what the
// creation left beside the database goes, each file named in its output, and nothing else
// does. Skipped where strace is missing or may not trace.
TEST_F(ImportKill, AnImportKilledWhileItMakesTheDatabaseIsCompletedByTheNextImport)
{
    const QString strace = StraceProgram();
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QStringList smallArguments;
    ASSERT_NO_FATAL_FAILURE(smallImage(smallArguments));
    const ImportRun whole = RunImport(newHome("reference"), smallArguments);
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    const StoredLogs reference = StoredLogs::Read(file("reference"));

    const QString calls = QStringLiteral("openat,linkat,write,pwrite64,ftruncate,fsync,fdatasync,rename,renameat,"
                                         "renameat2,unlink,unlinkat");
    const QString tracePath = file(QStringLiteral("trace.txt"));
    const ProgramRun traced = RunProgram(QStringLiteral(QUARDO_IMPORT_PATH), smallArguments,
                                         newHome("traced"), strace, TraceArguments(tracePath, calls));
    if (StraceMayNotTrace(traced))
        GTEST_SKIP() << "strace may not trace here: " << traced.output.toStdString();
    ASSERT_EQ(traced.exitCode, 0) << traced.output.toStdString();
    // From the first call that names the creation's scratch file up to the commit that gives the
    // database in place the program's id (SQLite deletes the database's journal), the first after
    // the scratch file was moved into place.
    const QString scratch = QStringLiteral("QUARDO.mdb.new-");
    const QList<TracedCall> moments = TracedCalls(
        tracePath, [&](const TracedCall &c) { return c.text.contains(scratch); },
        [&, moved = false](const TracedCall &c) mutable {
            moved = moved || (c.call.startsWith(QLatin1String("rename")) && c.text.contains(scratch));
            return moved && c.call.startsWith(QLatin1String("unlink")) &&
                   c.text.contains(QLatin1String("/QUARDO.mdb-journal\""));
        });
    ASSERT_GT(moments.size(), 10);
    ASSERT_TRUE(moments.last().text.contains(QLatin1String("/QUARDO.mdb-journal\""))) << "no commit after the move";

    QStringList homes;
    for (qsizetype i = 0; i < moments.size(); ++i)
        homes << newHome(QStringLiteral("moment%1").arg(i));
    const auto &[killed, left, fresh] =
        KillAtEach<QStringList>(moments, homes, strace, smallArguments, [](const QString &home) {
            return QDir(home).entryList({QStringLiteral("QUARDO.mdb.new-*")}, QDir::Files | QDir::Hidden);
        });

    int leftovers = 0;
    for (qsizetype i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(KilledAt(moments[i]));
        EXPECT_TRUE(killed[size_t(i)].crashed) << "not killed: " << killed[size_t(i)].output.toStdString();
        const ImportRun &next = fresh[size_t(i)];
        ASSERT_EQ(next.exitCode, 0) << next.output.toStdString();
        const StoredLogs completed = StoredLogs::Read(homes[i]);
        EXPECT_TRUE(completed.logs == reference.logs) << "the completed database differs from an uninterrupted import";
        EXPECT_EQ(completed.files, reference.files) << "value files left over or missing";
        for (const QString &name : left[size_t(i)]) {
            EXPECT_TRUE(next.output.contains(
                QStringLiteral("The file %1, left by a creation of the database that was broken off, was removed.")
                    .arg(QDir(homes[i]).filePath(name))))
                << next.output.toStdString();
        }
        EXPECT_EQ(next.output.count(QStringLiteral("was removed.")), left[size_t(i)].size())
            << next.output.toStdString();
        EXPECT_EQ(QDir(homes[i]).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("QUARDO.mdb")),
                  QStringList{QStringLiteral("QUARDO.mdb")});
        leftovers += left[size_t(i)].isEmpty() ? 0 : 1;
    }
    EXPECT_GT(leftovers, 0) << "no kill left a scratch file";
}

// quardo-import killed at every call to the system while it completes the value files of a
// folder that the version before stored, from its first look at a value file up to the commit of
// the folder's layout version: every file is left as that version stored it or on its way to
// whole with zero bytes only, the layout version is set only with every file whole, and the next
// import completes each file still short, said once, and sets it.
TEST_F(ImportKill, AKillWhileAnOlderFoldersValueFilesAreCompletedLeavesEachAsItWasOrWhole)
{
    const QString strace = StraceProgram();
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    QStringList smallArguments;
    ASSERT_NO_FATAL_FAILURE(smallImage(smallArguments));
    const auto olderFolder = [&](const QString &name) {
        const QString home = newHome(name);
        EXPECT_EQ(OlderVersionFolder::CopyTo(home).toStdString(), "");
        return home;
    };
    QHash<int32_t, QByteArray> stored;
    const QString original = olderFolder(QStringLiteral("original"));
    for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
        QFile f(OlderVersionFolder::NewestLogFile(original, log.seqNo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        stored[log.seqNo] = f.readAll();
    }
    const auto whole = [&](const OlderVersionFolder::Log &log) {
        return stored[log.seqNo] + QByteArray(log.whole - log.bytes, '\0');
    };

    const QString calls = QStringLiteral("openat,write,pwrite64,fsync,fdatasync,unlink");
    const QString tracePath = file(QStringLiteral("trace.txt"));
    const ProgramRun traced = RunProgram(QStringLiteral(QUARDO_IMPORT_PATH), smallArguments,
                                         olderFolder(QStringLiteral("traced")), strace,
                                         TraceArguments(tracePath, calls));
    if (StraceMayNotTrace(traced))
        GTEST_SKIP() << "strace may not trace here: " << traced.output.toStdString();
    ASSERT_EQ(traced.exitCode, 0) << traced.output.toStdString();
    const QList<TracedCall> moments = TracedCalls(
        tracePath, [](const TracedCall &c) { return c.text.contains(QLatin1String("/Data/25/")); },
        [](const TracedCall &c) {
            return c.call == QLatin1String("unlink") && c.text.contains(QLatin1String("/QUARDO.mdb-journal\""));
        });
    ASSERT_GT(moments.size(), 10);
    ASSERT_TRUE(moments.last().text.contains(QLatin1String("/QUARDO.mdb-journal\""))) << "no commit after the files";
    int writes = 0;
    for (const TracedCall &c : moments)
        writes += c.call == QLatin1String("pwrite64") && c.text.contains(QLatin1String(".Dat>")) ? 1 : 0;
    EXPECT_EQ(writes, 4) << "one write for each file to complete";

    QStringList homes;
    for (qsizetype i = 0; i < moments.size(); ++i)
        homes << olderFolder(QStringLiteral("moment%1").arg(i));
    const auto &[killed, left, fresh] = KillAtEach<QHash<int32_t, QByteArray>>(
        moments, homes, strace, smallArguments, [](const QString &home) {
            QHash<int32_t, QByteArray> files;
            for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
                QFile f(OlderVersionFolder::NewestLogFile(home, log.seqNo));
                files[log.seqNo] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }
            return files;
        });

    for (qsizetype i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(KilledAt(moments[i]));
        EXPECT_TRUE(killed[size_t(i)].crashed) << "not killed: " << killed[size_t(i)].output.toStdString();
        int stillShort = 0;
        for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
            const QByteArray &bytes = left[size_t(i)][log.seqNo];
            EXPECT_GE(bytes.size(), log.bytes) << "log " << log.seqNo;
            EXPECT_TRUE(bytes == whole(log).left(bytes.size())) << "log " << log.seqNo << ": zeros added, nothing else";
            stillShort += bytes.size() < log.whole ? 1 : 0;
        }
        const ImportRun &next = fresh[size_t(i)];
        ASSERT_EQ(next.exitCode, 0) << next.output.toStdString();
        EXPECT_EQ(next.output.count(QStringLiteral("ended inside its last sample")), stillShort)
            << next.output.toStdString();
        for (const OlderVersionFolder::Log &log : OlderVersionFolder::NewestLogs) {
            QFile f(OlderVersionFolder::NewestLogFile(homes[i], log.seqNo));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == whole(log)) << "log " << log.seqNo;
        }
        Database db;
        db.open(QDir(homes[i]).filePath(QStringLiteral("QUARDO.mdb")));
        EXPECT_EQ(modMain::LayoutVersion(db), 2);
    }
}
