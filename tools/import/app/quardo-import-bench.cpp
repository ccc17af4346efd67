// quardo-import-bench: times the import of the full synthetic memory image (every area filled
// as a long-used instrument leaves it) into an empty database, and again into the filled one,
// and measures the peak memory of each import. Then it fills a database with the full images
// of 20 other instruments and times the second import of the image into it. Run by
// `make bench`, or by hand:
//
//   quardo-import-bench [--folder DIR] [--first SECONDS] [--second SECONDS] [--memory MB]
//                       [--ratio R] [--crowded SECONDS] [--others N]
//
// Each import runs quardo-import (next to the tools) in a child process of its own, so its
// time includes start-up and its peak memory (maximum resident set size) is its own. Exit
// code 0 when every import succeeded and met the goals (by default 4.5 s, 2 s and 200 MB; the
// second import at most 0.5 of the first; the second import among 20 other instruments'
// logs within 2 s).

#include "ImagePresets.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

struct Run {
    bool started = false;
    int exitCode = -1;
    double seconds = 0;
    double peakMegabytes = 0;
};

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs the program with the arguments and the data folder, its output going to ours.
Run runChild(const QString &program, const QStringList &arguments, const QString &home)
{
    std::vector<std::string> args{program.toStdString()};
    for (const QString &a : arguments)
        args.push_back(a.toStdString());
    std::vector<char *> argv;
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env{"QUARDO_HOME=" + home.toStdString()};
    for (char **e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "QUARDO_HOME=", 12) != 0)
            env.emplace_back(*e);
    }
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    std::fflush(stdout);
    const double start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    run.started = true;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return run;
    }
    run.seconds = now() - start;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "quardo-import-bench: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Times the import of the full synthetic image into an empty and a filled database.");
    parser.addHelpOption();
    const QCommandLineOption folderOption("folder", "Keep the image and the data folder here.", "DIR");
    const QCommandLineOption firstOption("first", "Goal of the first import in seconds.", "SECONDS", "4.5");
    const QCommandLineOption secondOption("second", "Goal of the second import in seconds.", "SECONDS", "2");
    const QCommandLineOption memoryOption("memory", "Goal of the peak memory in MB.", "MB", "200");
    const QCommandLineOption ratioOption("ratio", "Goal of the second import's time over the first's.", "R", "0.5");
    const QCommandLineOption crowdedOption("crowded", "Goal of the second import among other instruments' logs.",
                                           "SECONDS", "2");
    const QCommandLineOption othersOption("others", "Number of other instruments imported first.", "N", "20");
    parser.addOptions({folderOption, firstOption, secondOption, memoryOption, ratioOption, crowdedOption, othersOption});
    parser.process(app);
    bool ok1 = false;
    bool ok2 = false;
    bool ok3 = false;
    const double firstGoal = parser.value(firstOption).toDouble(&ok1);
    const double secondGoal = parser.value(secondOption).toDouble(&ok2);
    const double memoryGoal = parser.value(memoryOption).toDouble(&ok3);
    bool ok4 = false;
    bool ok5 = false;
    bool ok6 = false;
    const double ratioGoal = parser.value(ratioOption).toDouble(&ok4);
    const double crowdedGoal = parser.value(crowdedOption).toDouble(&ok5);
    const int others = parser.value(othersOption).toInt(&ok6);
    if (!ok1 || !ok2 || !ok3 || !ok4 || !ok5 || !ok6 || others < 0)
        return fail("the goals take numbers");

    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString imagePath = QDir(folder).filePath("full.DAT");
    const QString home = QDir(folder).filePath("home");
    QDir().mkpath(home);

    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    QString error;
    if (!ImagePresets::Build(options).save(imagePath, &error))
        return fail("cannot write the image: " + error);

    const QString tool = QStringLiteral(QUARDO_IMPORT_PATH);
    const QStringList args{imagePath, "--serial", options.serialNo, "--user", options.userId, "--station",
                           options.stationId};
    std::printf("full synthetic image %s, data folder %s\n", qPrintable(imagePath), qPrintable(home));

    std::printf("-- first import, empty database\n");
    const Run first = runChild(tool, args, home);
    std::printf("-- second import, filled database\n");
    const Run second = runChild(tool, args, home);
    if (!first.started || !second.started)
        return fail("cannot start " + tool);

    auto report = [](const char *what, const Run &r, double goal, double memoryGoal) {
        const bool met = r.exitCode == 0 && r.seconds <= goal && r.peakMegabytes < memoryGoal;
        std::printf("%-34s %7.3f s (goal %.1f s)  peak memory %6.1f MB (goal < %.0f MB)  exit %d: %s\n", what,
                    r.seconds, goal, r.peakMegabytes, memoryGoal, r.exitCode, met ? "PASS" : "FAIL");
        return met;
    };
    const bool firstMet = report("import into an empty database", first, firstGoal, memoryGoal);
    const bool secondMet = report("import into the filled database", second, secondGoal, memoryGoal);
    const double ratio = first.seconds > 0 ? second.seconds / first.seconds : 0;
    const bool ratioMet = ratio <= ratioGoal;
    std::printf("%-34s %7.3f   (goal <= %.2f): %s\n", "second import / first import", ratio, ratioGoal,
                ratioMet ? "PASS" : "FAIL");

    // A database that many instruments were downloaded into: the duplicate checks must not
    // slow down with the rows of the others.
    const QString crowded = QDir(folder).filePath("crowded");
    QDir().mkpath(crowded);
    std::printf("-- %d other instruments\n", others);
    for (int n = 1; n <= others; ++n) {
        PresetOptions other = options;
        other.serialNo = QStringLiteral("OTHER-%1").arg(n, 2, 10, QLatin1Char('0'));
        other.seed = options.seed + uint64_t(n);
        const QString otherImage = QDir(folder).filePath(QStringLiteral("other.DAT"));
        if (!ImagePresets::Build(other).save(otherImage, &error))
            return fail("cannot write the image: " + error);
        const Run r = runChild(tool, {otherImage, "--serial", other.serialNo, "--user", other.userId, "--station",
                                      other.stationId},
                               crowded);
        if (r.exitCode != 0)
            return fail(QStringLiteral("the import of %1 failed").arg(other.serialNo));
    }
    std::printf("-- first and second import among them\n");
    const Run crowdedFirst = runChild(tool, args, crowded);
    const Run crowdedSecond = runChild(tool, args, crowded);
    const bool crowdedMet = crowdedFirst.exitCode == 0
                            && report("second import among other logs", crowdedSecond, crowdedGoal, memoryGoal);
    return firstMet && secondMet && ratioMet && crowdedMet ? 0 : 1;
}
