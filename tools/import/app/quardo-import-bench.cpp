// quardo-import-bench: times the import of the full synthetic memory image (every area filled
// as a long-used instrument leaves it) into an empty data folder, against the least that
// storing its result can cost, and into filled databases. Run by `make bench`, or by hand:
//
//   quardo-import-bench [--folder DIR] [--rounds N] [--ceiling R] [--first SECONDS]
//                       [--second SECONDS] [--memory MB] [--ratio R] [--filled SECONDS]
//                       [--others N] [--colliding R]
//
// - The import into an empty data folder, side by side with quardo-store-ceiling, which
//   stores the same rows (in one transaction) and value files (with one sync) that the import
//   stored, and does nothing else. Both run `--rounds` times in turn, each into a folder of
//   its own, on the disk of the folder (by default a temporary folder); the best round of
//   each is compared, the import's whole run (start, decoding, look-ups, storing, exit)
//   against the ceiling's storing alone. Goal: at most 3 times the ceiling.
// - The same image imported again into those folders, where every log is stored already, the
//   best round counting (goal: within 2 s). Its time over the first import's is printed for
//   information, with a goal only when --ratio gives one: now that the first import is close
//   to its storing ceiling, reading an image and finding every log stored costs about half as
//   much as storing it, and that share says nothing about the duplicate check alone.
// - Another instrument's full image imported into the database of `--others` other
//   instruments (goal: within 2 s): the first of them imported from its own image, the
//   others copies of its rows under their own serial numbers.
// - The same memory of an instrument whose serial number the file-name rule makes like that of
//   a stored one ("AB:1" after "AB/1"), imported into the folder of the first: every value
//   file name it would use is taken, and each log looks up who owns its file and takes a name
//   of its own. The best of `--rounds` rounds against the import into an empty folder (goal:
//   at most 1.5 times).
// - The peak memory of each import: the import program's own (it reports what it used since
//   it was loaded; the maximum the kernel keeps for a child also holds the memory of the
//   process that started it). Goal: below 200 MB.
//
// Each import runs quardo-import (next to the tools) as a child process, so its time includes
// its start-up and exit. The folders must be on a disk: on a file system in memory (tmpfs) a
// sync costs nothing, and the benchmark says so. Every figure is printed on a result line
// "bench-result<TAB>figure<TAB>measured<TAB>goal<TAB>unit<TAB>met|missed". Exit code 0 when
// every import succeeded and every goal was met.

#include "BenchFolder.h"
#include "ImagePresets.h"
#include "ToolCommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Run {
    bool started = false;
    int exitCode = -1;
    double seconds = 0;
    QString output;

    bool ok() const { return started && exitCode == 0; }
    // A number the program printed after `label` (its peak memory, its own time).
    std::optional<double> value(const QString &pattern) const
    {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(output);
        if (!m.hasMatch())
            return std::nullopt;
        bool ok = false;
        const double v = m.captured(1).toDouble(&ok);
        return ok ? std::optional<double>(v) : std::nullopt;
    }
    std::optional<double> peakMegabytes() const
    {
        return value(QStringLiteral("(?:^|\\n)peak memory ([0-9.]+) MB"));
    }
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the program with the arguments and QUARDO_HOME (when given) and collects its output.
Run runChild(const QString &program, const QStringList &arguments, const QString &home = QString())
{
    std::vector<std::string> args{program.toStdString()};
    for (const QString &a : arguments)
        args.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    if (!home.isEmpty())
        env.push_back("QUARDO_HOME=" + home.toStdString());
    for (char **e = environ; *e != nullptr; ++e) {
        if (home.isEmpty() || std::strncmp(*e, "QUARDO_HOME=", 12) != 0)
            env.emplace_back(*e);
    }
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::fflush(stdout);
    const double start = now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        return run;
    }
    run.started = true;
    QByteArray output;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, n);
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return run;
    }
    run.seconds = now() - start;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = QString::fromLocal8Bit(output);
    return run;
}

// One measured figure against its goal (every goal an upper bound; none for a figure given for
// information), on a line of its own:
//   bench-result<TAB>figure<TAB>measured<TAB>goal or -<TAB>unit<TAB>met|missed
bool report(const QString &figure, double measured, std::optional<double> goal, const QString &unit,
            bool ranWell = true)
{
    const bool met = ranWell && (!goal || measured <= *goal);
    std::printf("bench-result\t%s\t%.9g\t%s\t%s\t%s\n", qPrintable(figure), measured,
                goal ? qPrintable(QString::number(*goal, 'g', 9)) : "-", qPrintable(unit),
                met ? "met" : "missed");
    std::fflush(stdout);
    return met;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "quardo-import-bench: %s\n", qPrintable(message));
    return 1;
}

QStringList importArguments(const QString &image, const PresetOptions &options)
{
    return {image, "--serial", options.serialNo, "--user", options.userId, "--station", options.stationId};
}

void printRun(const char *what, const Run &run)
{
    std::printf("%-44s %7.3f s  exit %d\n", what, run.seconds, run.exitCode);
    if (!run.ok())
        std::printf("%s", qPrintable(run.output));
    std::fflush(stdout);
}

// Makes the database of `home` hold `others` instruments: the first one's full image is
// imported by the tool, and every other instrument gets a copy of each of its rows under its
// own serial number (in the log names too), as another instrument of the same use would
// store. The copies have no value files: an import of yet another instrument never opens
// another instrument's files, only its rows.
bool fillWithOthers(const QString &tool, const QString &home, const QString &imageFolder, int others,
                    QString &error)
{
    PresetOptions first;
    first.size = PresetOptions::Size::Full;
    first.serialNo = QStringLiteral("OTHER-001");
    first.seed = 101;
    const QString image = QDir(imageFolder).filePath(QStringLiteral("other.DAT"));
    if (!ImagePresets::Build(first).save(image, &error))
        return false;
    const Run run = runChild(tool, importArguments(image, first), home);
    if (!run.ok()) {
        error = QStringLiteral("the import of %1 failed: %2").arg(first.serialNo, run.output);
        return false;
    }

    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(QDir(home).filePath(QStringLiteral("QUARDO.mdb")));
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QStringLiteral("cannot open %1").arg(QString::fromLocal8Bit(path));
        sqlite3_close_v2(db);
        return false;
    }
    const auto exec = [&](const QString &sql) {
        char *message = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return true;
        error = QString::fromUtf8(message);
        sqlite3_free(message);
        return false;
    };
    // The columns of a table but its key.
    const auto columnsOf = [&](const QString &table) {
        QStringList columns;
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, QStringLiteral("Select name From pragma_table_info('%1') Where pk = 0;")
                                   .arg(table).toUtf8().constData(),
                           -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return columns;
    };
    const QStringList head = columnsOf(QStringLiteral("Log_head"));
    const QStringList detailTables{"Interval_Data", "Interval_Event", "Alarm_Data",   "cHistory",
                                   "Alarm_Event",   "Trouble_Event",  "Power_Event"};
    bool ok = exec(QStringLiteral("Begin;"));
    for (int n = 2; ok && n <= others; ++n) {
        const QString serial = QStringLiteral("OTHER-%1").arg(n, 3, 10, QLatin1Char('0'));
        QStringList values;
        for (const QString &c : head) {
            values << (c == QLatin1String("SerialNo") || c == QLatin1String("Names") || c == QLatin1String("ValueFileKey")
                           ? QStringLiteral("Replace(%1, '%2', '%3')").arg(c, first.serialNo, serial)
                           : c);
        }
        // The copies' keys follow the largest key of the table, in the order of the first's.
        ok = exec(QStringLiteral(
                      "Create Temp Table Keys As Select SeqNo As Old, "
                      "(Select Max(SeqNo) From Log_head) + Row_Number() Over (Order By SeqNo) As New "
                      "From Log_head Where SerialNo Like '%1%%';")
                      .arg(first.serialNo)) &&
             exec(QStringLiteral("Insert Into Log_head (SeqNo, %1) Select k.New, %2 From Log_head h "
                                 "Join Keys k On k.Old = h.SeqNo;")
                      .arg(head.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        for (const QString &table : detailTables) {
            if (!ok)
                break;
            const QStringList columns = columnsOf(table);
            QStringList copied;
            for (const QString &c : columns)
                copied << (c == QLatin1String("RelNo") ? QStringLiteral("k.New") : QStringLiteral("d.") + c);
            ok =
                exec(QStringLiteral("Insert Into %1 (%2) Select %3 From %1 d Join Keys k On k.Old = d.RelNo;")
                         .arg(table, columns.join(QStringLiteral(", ")), copied.join(QStringLiteral(", "))));
        }
        ok = ok && exec(QStringLiteral("Drop Table Keys;"));
    }
    ok = ok && exec(QStringLiteral("Commit;"));
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser("Times the import of the full synthetic image against the least its "
                           "storing can cost, and into filled databases.");
    const QCommandLineOption folderOption("folder", "Keep the images and the data folders here.", "DIR");
    const QCommandLineOption roundsOption(
        "rounds", "Imports into an empty folder, each beside a ceiling run.", "N", "5");
    const QCommandLineOption ceilingOption("ceiling", "Goal of the import's time over the ceiling's.", "R",
                                           "3");
    const QCommandLineOption firstOption("first", "Goal of the import into an empty folder in seconds.",
                                         "SECONDS", "4.5");
    const QCommandLineOption secondOption("second", "Goal of the second import of the same image in seconds.",
                                          "SECONDS", "2");
    const QCommandLineOption memoryOption("memory", "Goal of the peak memory in MB.", "MB", "200");
    const QCommandLineOption ratioOption("ratio", "Goal of the second import's time over the first's (none).",
                                         "R", "");
    const QCommandLineOption filledOption("filled", "Goal of another instrument's import among the others.",
                                          "SECONDS", "2");
    const QCommandLineOption othersOption("others", "Instruments in the filled database.", "N", "100");
    const QCommandLineOption collidingOption(
        "colliding", "Goal of an import whose file names are all taken over one into an empty folder.", "R", "1.5");
    parser.addOptions({folderOption, roundsOption, ceilingOption, firstOption, secondOption, memoryOption,
                       ratioOption, filledOption, othersOption, collidingOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    bool ok[9] = {};
    const int rounds = parser.value(roundsOption).toInt(&ok[0]);
    const double ceilingGoal = parser.value(ceilingOption).toDouble(&ok[1]);
    const double firstGoal = parser.value(firstOption).toDouble(&ok[2]);
    const double secondGoal = parser.value(secondOption).toDouble(&ok[3]);
    const double memoryGoal = parser.value(memoryOption).toDouble(&ok[4]);
    std::optional<double> ratioGoal;
    ok[5] = true;
    if (!parser.value(ratioOption).isEmpty())
        ratioGoal = parser.value(ratioOption).toDouble(&ok[5]);
    const double filledGoal = parser.value(filledOption).toDouble(&ok[6]);
    const int others = parser.value(othersOption).toInt(&ok[7]);
    const double collidingGoal = parser.value(collidingOption).toDouble(&ok[8]);
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || rounds < 1 || others < 1)
        return parser.fail("the goals and counts take numbers");

    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    QString error;
    // Emptied only when it is one this benchmark made (or empty): never a folder of the user's.
    if (!BenchFolder::makeEmpty(folder, QStringLiteral(".quardo-import-bench"), error))
        return fail(error);
    const QDir base(folder);
    const QString tool = QStringLiteral(QUARDO_IMPORT_PATH);
    const QString ceilingTool = QStringLiteral(QUARDO_CEILING_PATH);

    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    const QString imagePath = base.filePath("full.DAT");
    if (!ImagePresets::Build(options).save(imagePath, &error))
        return fail("cannot write the image: " + error);
    const QStringList args = importArguments(imagePath, options);
    const QStorageInfo disk(folder);
    std::printf("full synthetic image %s; data folders in %s, on %s (%s)\n", qPrintable(imagePath),
                qPrintable(folder), qPrintable(QString::fromLocal8Bit(disk.device())),
                qPrintable(QString::fromLocal8Bit(disk.fileSystemType())));
    const bool inMemory = disk.fileSystemType() == "tmpfs" || disk.fileSystemType() == "ramfs";
    if (inMemory)
        std::printf("warning: %s is in memory, where a sync costs nothing; give --folder on a disk\n",
                    qPrintable(folder));

    // The import into an empty folder and the ceiling of the same rows and files, in turn.
    std::optional<Run> bestImport;
    std::optional<double> bestCeiling;
    double peak = 0;
    bool imported = true;
    for (int r = 1; r <= rounds; ++r) {
        const QString home = base.filePath(QStringLiteral("empty%1").arg(r));
        QDir().mkpath(home);
        const Run run = runChild(tool, args, home);
        printRun(qPrintable(QStringLiteral("import into an empty folder, round %1").arg(r)), run);
        imported = imported && run.ok();
        peak = std::max(peak, run.peakMegabytes().value_or(0));
        if (!bestImport || run.seconds < bestImport->seconds)
            bestImport = run;
        const Run ceiling =
            runChild(ceilingTool, {home, base.filePath(QStringLiteral("ceiling%1").arg(r))});
        const std::optional<double> seconds = ceiling.value(QStringLiteral("time ([0-9.]+) s"));
        std::printf("%-44s %7.3f s  (%s)\n", qPrintable(QStringLiteral("ceiling, round %1").arg(r)),
                    seconds.value_or(-1), qPrintable(ceiling.output.trimmed()));
        if (!ceiling.ok() || !seconds)
            return fail("the ceiling failed: " + ceiling.output);
        bestCeiling = std::min(bestCeiling.value_or(*seconds), *seconds);
    }
    const double ceilingRatio = bestImport->seconds / *bestCeiling;

    // The same image again, where every log is stored already (the best of as many rounds,
    // each into a folder of the rounds above).
    std::optional<Run> second;
    for (int r = 1; r <= rounds; ++r) {
        const Run run = runChild(tool, args, base.filePath(QStringLiteral("empty%1").arg(r)));
        printRun(qPrintable(QStringLiteral("second import of the same image, round %1").arg(r)), run);
        if (!second || !run.ok() || (second->ok() && run.seconds < second->seconds))
            second = run;
    }

    // The memory of an instrument whose file names are all taken by a stored one's.
    PresetOptions slash = options;
    slash.serialNo = QStringLiteral("AB/1");
    PresetOptions colon = options;
    colon.serialNo = QStringLiteral("AB:1");
    const QString slashImage = base.filePath("slash.DAT");
    const QString colonImage = base.filePath("colon.DAT");
    if (!ImagePresets::Build(slash).save(slashImage, &error) || !ImagePresets::Build(colon).save(colonImage, &error))
        return fail("cannot write the image: " + error);
    std::optional<Run> colliding;
    for (int r = 1; r <= rounds; ++r) {
        const QString home = base.filePath(QStringLiteral("colliding%1").arg(r));
        QDir().mkpath(home);
        const Run first = runChild(tool, importArguments(slashImage, slash), home);
        if (!first.ok())
            return fail("the import of " + slash.serialNo + " failed: " + first.output);
        const Run run = runChild(tool, importArguments(colonImage, colon), home);
        printRun(qPrintable(QStringLiteral("import colliding with every file name, round %1").arg(r)), run);
        if (!colliding || !run.ok() || (colliding->ok() && run.seconds < colliding->seconds))
            colliding = run;
    }

    // Another instrument among many.
    const QString filled = base.filePath("filled");
    QDir().mkpath(filled);
    std::printf("filling a database with %d other instruments\n", others);
    std::fflush(stdout);
    const double fillStart = now();
    if (!fillWithOthers(tool, filled, folder, others, error))
        return fail("cannot fill the database: " + error);
    std::printf("filled in %.1f s\n", now() - fillStart);
    PresetOptions another = options;
    another.serialNo = QStringLiteral("NEW-0001");
    another.seed = options.seed + 1000;
    const QString anotherImage = base.filePath("another.DAT");
    if (!ImagePresets::Build(another).save(anotherImage, &error))
        return fail("cannot write the image: " + error);
    const Run among = runChild(tool, importArguments(anotherImage, another), filled);
    printRun(qPrintable(QStringLiteral("another instrument among %1").arg(others)), among);

    bool met = true;
    met &= report(QStringLiteral("import of a full image into an empty folder"), bestImport->seconds,
                  firstGoal, QStringLiteral("s"), imported);
    met &= report(QStringLiteral("storing ceiling of the same rows and files"), *bestCeiling, std::nullopt,
                  QStringLiteral("s"));
    met &= report(QStringLiteral("import / storing ceiling"), ceilingRatio, ceilingGoal, QStringLiteral("x"),
                  imported && !inMemory);
    met &= report(QStringLiteral("second import of the same image"), second->seconds, secondGoal,
                  QStringLiteral("s"), second->ok());
    met &= report(QStringLiteral("second import / first import"), second->seconds / bestImport->seconds,
                  ratioGoal, QStringLiteral("x"), second->ok());
    met &= report(QStringLiteral("import of another instrument among %1").arg(others), among.seconds,
                  filledGoal, QStringLiteral("s"), among.ok());
    met &= report(QStringLiteral("import colliding with every stored file name"), colliding->seconds, std::nullopt,
                  QStringLiteral("s"), colliding->ok());
    met &= report(QStringLiteral("colliding import / import into an empty folder"),
                  colliding->seconds / bestImport->seconds, collidingGoal, QStringLiteral("x"), colliding->ok());
    peak = std::max({peak, second->peakMegabytes().value_or(0), among.peakMegabytes().value_or(0)});
    const bool peakRead = second->peakMegabytes() && among.peakMegabytes() && bestImport->peakMegabytes();
    met &=
        report(QStringLiteral("peak memory of an import"), peak, memoryGoal, QStringLiteral("MB"), peakRead);
    return met ? 0 : 1;
}
