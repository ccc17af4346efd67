// upgradebench: times the first opening of a fleet's data folder that the version before this
// one stored, beside the second opening of the same folder, at two folder sizes (the full
// memory images of 10 and of 30 instruments: some 8,400 and 25,000 stored logs). An opening
// is what the program's start and quardo-import do first with the data folder: the database
// brought up to the current columns and indexes (ImageImport::OpenDataFolderDatabase), then
// the value files of the stored interval trends brought up to date (ValueFileUpgrade).
//
// The first opening finds the folder as the version before left it: its database at layout
// version 1, with that version's indexes and without the marks of this version's rows, every
// log's value file in place, and each instrument's newest interval trend of four gases or more
// with its last record ending before its last gas (the instrument still logged it when it was
// read), which the opening completes. The second opening finds the folder brought up to date.
//
// Goal: at the larger folder the first opening takes at most 1 s more than the second. Each
// opening's time and, for information, how the first opening's extra time grew from the
// smaller folder to the larger against how the folder grew are printed as result lines
// (BenchResult); exit code 0 when the goal is met.
//
//   upgradebench [--folder DIR] [--repeats N] [--only first|second --instruments N]
//
// Each opening runs in a fresh process of this program (--only), on a fresh copy of the older
// folder made before its clock starts (the database copied, the value files linked, the files
// to complete copied); the best of --repeats runs (default 3) counts (BenchRepeat). The fleets
// and their older folders are built once under DIR (default "upgradebench-home" in the
// working folder) and kept.

#include "BenchClock.h"
#include "BenchFolder.h"
#include "BenchRepeat.h"
#include "BenchResult.h"
#include "DataFolder.h"
#include "Database.h"
#include "FleetFolder.h"
#include "ImageImport.h"
#include "LogDataType.h"
#include "Recordset.h"
#include "ToolCommandLine.h"
#include "TrendDatFile.h"
#include "ValueFileOwner.h"
#include "ValueFileUpgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <unistd.h>

namespace
{

constexpr double ExtraGoal = 1.0;
constexpr int Smaller = 10;
constexpr int Larger = 30;
const QString MarkName = QStringLiteral("older.mark");
const QByteArray OlderMade = "older 1\n";
const QString RunMarkName = QStringLiteral("run.mark");
// The files the older folder holds with their last record in part, one a line, relative to it.
const QString ShortListName = QStringLiteral("short-files.txt");

QString fleetFolder(const QString &under, int instruments)
{
    return QDir(under).filePath(QStringLiteral("fleet-%1").arg(instruments));
}

QString olderFolder(const QString &under, int instruments)
{
    return QDir(under).filePath(QStringLiteral("older-%1").arg(instruments));
}

QString runFolder(const QString &under, int instruments)
{
    return QDir(under).filePath(QStringLiteral("run-%1").arg(instruments));
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Every file under `from`'s Data folder as a hard link under `to`'s, but those `copied` names
// (relative to the folder), which are copied: the opening writes them.
bool linkDataFolder(const QString &from, const QString &to, const QStringList &copied, QString &error)
{
    const QDir source(from);
    QDirIterator files(source.filePath(QStringLiteral("Data")), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString relative = source.relativeFilePath(path);
        const QString target = QDir(to).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).path())) {
            error = QStringLiteral("the folder of %1 cannot be made").arg(target);
            return false;
        }
        const bool made = copied.contains(relative)
                              ? QFile::copy(path, target)
                              : ::link(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) == 0;
        if (!made) {
            error = QStringLiteral("%1 cannot be made from %2: %3").arg(target, path, systemReason());
            return false;
        }
    }
    return true;
}

QStringList shortFiles(const QString &older)
{
    QFile list(QDir(older).filePath(ShortListName));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Each instrument's newest interval trend of four gases or more, its value file cut by 4
// bytes (a copy of its own, no longer a link): the last record of a log of four gases or more
// then ends after an earlier gas, and the older version read it whole. The files' names,
// relative to `folder`.
QStringList cutNewestLogs(Database &db, const QString &folder)
{
    Recordset rs = db.openRecordset(QStringLiteral(
        "Select h.FolderID, h.Names, h.ValueFile From Log_head h Where h.Types = ? And h.Sampling = 0 "
        "And h.Gas4Enable <> 0 And h.Dates = (Select Max(n.Dates) From Log_head n Where n.SerialNo = h.SerialNo "
        "And n.Types = ? And n.Sampling = 0 And n.Gas4Enable <> 0);"),
        {LogDataType::IntervalTrend, LogDataType::IntervalTrend});
    const auto text = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
    QStringList cut;
    for (; !rs.eof(); rs.moveNext()) {
        const QString path = ValueFileOwner::PathOf(text(rs.field(0)), text(rs.field(1)), text(rs.field(2)));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        file.close();
        if (bytes.size() < TrendDatFile::RecordSize || !QFile::remove(path))
            continue;
        QFile own(path);
        if (!own.open(QIODevice::WriteOnly) || own.write(bytes.left(bytes.size() - 4)) != bytes.size() - 4)
            continue;
        cut << QDir(folder).relativeFilePath(path);
    }
    return cut;
}

// The fleet of `instruments` as the version before stored it, in its folder under `under`
// (built once; the fleet itself is built once too). False with the reason.
bool prepareOlder(const QString &under, int instruments, QString &error)
{
    const QString older = olderFolder(under, instruments);
    QFile made(QDir(older).filePath(MarkName));
    if (made.open(QIODevice::ReadOnly) && made.readAll() == OlderMade)
        return true;
    FleetFolder::Recipe recipe;
    recipe.instruments = instruments;
    recipe.ownMonths = true;
    recipe.detailRows = true;
    recipe.valueFiles = true;
    const QString fleet = fleetFolder(under, instruments);
    if (!FleetFolder::prepare(fleet, recipe, error))
        return false;
    std::printf("making the folder of %d instruments as the version before stored it\n", instruments);
    std::fflush(stdout);
    if (!BenchFolder::makeEmpty(older, MarkName, error))
        return false;
    if (!QFile::copy(QDir(fleet).filePath(QStringLiteral("QUARDO.mdb")), QDir(older).filePath(QStringLiteral("QUARDO.mdb"))) ||
        !linkDataFolder(fleet, older, {}, error)) {
        if (error.isEmpty())
            error = QStringLiteral("the folder %1 cannot be made").arg(older);
        return false;
    }
    qputenv("QUARDO_HOME", QFile::encodeName(older));
    try {
        Database db;
        db.open(DataFolder::databasePath());
        // That version's layout: its index of the value file key alone, no marks of the rows
        // this version stores, layout version 1.
        db.execute(QStringLiteral("Drop Index If Exists Log_head_ValueFileKey_Types;"));
        db.execute(QStringLiteral("Create Index If Not Exists Log_head_ValueFileKey On Log_head (ValueFileKey);"));
        db.execute(QStringLiteral("Alter Table Log_head Drop Column %1;").arg(ValueFileOwner::LayoutColumn()));
        db.execute(QStringLiteral("PRAGMA user_version = 1;"));
        const QStringList cut = cutNewestLogs(db, older);
        QFile list(QDir(older).filePath(ShortListName));
        if (!list.open(QIODevice::WriteOnly) || list.write(cut.join(u'\n').toUtf8() + '\n') < 0) {
            error = QStringLiteral("%1 cannot be written").arg(list.fileName());
            return false;
        }
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
    QFile mark(QDir(older).filePath(MarkName));
    if (!mark.open(QIODevice::WriteOnly) || mark.write(OlderMade) < 0) {
        error = QStringLiteral("the mark %1 cannot be written").arg(mark.fileName());
        return false;
    }
    return true;
}

int storedLogs(const QString &folder)
{
    Database db;
    db.open(QDir(folder).filePath(QStringLiteral("QUARDO.mdb")));
    return db.openRecordset(QStringLiteral("Select Count(*) From Log_head;")).field(0).toInt();
}

// One opening as the start and quardo-import open the folder; false with the reason when the
// folder is not brought up to date, or the files to complete were not all completed.
bool open(int toComplete, QString &error)
{
    if (!ImageImport::OpenDataFolderDatabase(&error))
        return false;
    const ValueFileUpgrade::Outcome outcome = ValueFileUpgrade::Run(DataFolder::databasePath());
    if (!outcome.current || outcome.notes.size() != toComplete) {
        error = QStringLiteral("the opening left the folder %1 (%2 notes, %3 files to complete): %4")
                    .arg(outcome.current ? QStringLiteral("current") : QStringLiteral("not current"))
                    .arg(outcome.notes.size())
                    .arg(toComplete)
                    .arg(outcome.notes.join(u' '));
        return false;
    }
    return true;
}

QString figureOf(const QString &step, int logs)
{
    return QStringLiteral("%1 opening of the version before's folder, %2 logs").arg(step).arg(logs);
}

// One opening in this process, on a fresh copy of the older folder: prints its time line.
int runOnce(const QString &under, int instruments, bool first)
{
    const QString older = olderFolder(under, instruments);
    const QString run = runFolder(under, instruments);
    const QStringList cut = shortFiles(older);
    QString error;
    if (!BenchFolder::makeEmpty(run, RunMarkName, error)) {
        std::fprintf(stderr, "upgradebench: %s\n", qPrintable(error));
        return 2;
    }
    if (!QFile::copy(QDir(older).filePath(QStringLiteral("QUARDO.mdb")), QDir(run).filePath(QStringLiteral("QUARDO.mdb"))) ||
        !linkDataFolder(older, run, cut, error)) {
        std::fprintf(stderr, "upgradebench: the copy %s cannot be made: %s\n", qPrintable(run), qPrintable(error));
        return 2;
    }
    qputenv("QUARDO_HOME", QFile::encodeName(run));
    if (!first && !open(int(cut.size()), error)) {
        std::fprintf(stderr, "upgradebench: the first opening: %s\n", qPrintable(error));
        return 1;
    }
    bool done = false;
    const BenchClock::Took took = BenchClock::time([&] { done = open(first ? int(cut.size()) : 0, error); });
    if (!done) {
        std::fprintf(stderr, "upgradebench: %s\n", qPrintable(error));
        return 1;
    }
    BenchRepeat::print(figureOf(first ? QStringLiteral("first") : QStringLiteral("second"), storedLogs(run)), took);
    // Its own copy, marked so: nothing else is in it.
    QDir(run).removeRecursively();
    return 0;
}

struct Timed {
    std::optional<BenchRepeat::Run> best;
    bool ranWell = false;
};

Timed timeSteps(const QString &under, int instruments, bool first, int repeats)
{
    const BenchRepeat::Series series = BenchRepeat::run(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--folder"), under, QStringLiteral("--only"),
         first ? QStringLiteral("first") : QStringLiteral("second"), QStringLiteral("--instruments"),
         QString::number(instruments)},
        repeats);
    const std::optional<BenchRepeat::Run> best = BenchRepeat::best(series.runs);
    if (!series.error.isEmpty())
        std::printf("%s opening of %d instruments: %s\n", first ? "first" : "second", instruments,
                    qPrintable(series.error));
    std::printf("-> %s: best %s\n", best ? qPrintable(best->figure) : "no run",
                qPrintable(BenchRepeat::summary(series.runs)));
    std::fflush(stdout);
    return {best, series.error.isEmpty() && best.has_value()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser(QStringLiteral("Times the first opening of a data folder that the version before "
                                          "stored beside the second, at fleets of %1 and %2 instruments.")
                               .arg(Smaller)
                               .arg(Larger));
    const QCommandLineOption folderOption("folder",
                                          "Build and keep the fleets here (default upgradebench-home).",
                                          "DIR", QStringLiteral("upgradebench-home"));
    const QCommandLineOption repeatsOption("repeats", "Runs of each opening, the best counting (default 3).",
                                           "N", QStringLiteral("3"));
    const QCommandLineOption onlyOption("only", "One opening alone, once, in this process: first or second.",
                                        "STEP");
    const QCommandLineOption instrumentsOption(
        "instruments", QStringLiteral("The fleet of --only: %1 or %2.").arg(Smaller).arg(Larger), "N");
    parser.addOptions({folderOption, repeatsOption, onlyOption, instrumentsOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    const QString folder = QDir(parser.value(folderOption)).absolutePath();
    const int repeats = std::max(1, parser.value(repeatsOption).toInt());
    const QString only = parser.value(onlyOption);
    const int instruments = parser.value(instrumentsOption).toInt();
    if (!only.isEmpty()) {
        if ((only != QLatin1String("first") && only != QLatin1String("second")) ||
            (instruments != Smaller && instruments != Larger))
            return parser.fail(QStringLiteral("--only takes first or second, --instruments %1 or %2")
                                   .arg(Smaller)
                                   .arg(Larger));
        return runOnce(folder, instruments, only == QLatin1String("first"));
    }

    QString error;
    for (const int n : {Smaller, Larger}) {
        if (!prepareOlder(folder, n, error)) {
            std::fprintf(stderr, "upgradebench: %s\n", qPrintable(error));
            return 2;
        }
    }
    struct Size {
        int instruments;
        int logs;
        Timed first;
        Timed second;
    };
    QList<Size> sizes;
    for (const int n : {Smaller, Larger})
        sizes.append({n, storedLogs(olderFolder(folder, n)), timeSteps(folder, n, true, repeats),
                      timeSteps(folder, n, false, repeats)});

    bool met = true;
    for (const Size &size : sizes) {
        for (const bool first : {true, false}) {
            const Timed &t = first ? size.first : size.second;
            met = BenchResult::report(figureOf(first ? QStringLiteral("first") : QStringLiteral("second"), size.logs),
                                      t.best ? t.best->took.wall : 0, std::nullopt, QStringLiteral("s"),
                                      t.ranWell) &&
                  met;
        }
    }
    const auto extra = [](const Size &s) {
        return s.first.best && s.second.best ? s.first.best->took.wall - s.second.best->took.wall : 0.0;
    };
    const Size &small = sizes.front();
    const Size &large = sizes.back();
    const bool ranWell = small.first.ranWell && small.second.ranWell && large.first.ranWell && large.second.ranWell;
    met = BenchResult::report(QStringLiteral("first opening beyond the second, %1 logs").arg(large.logs),
                              extra(large), ExtraGoal, QStringLiteral("s"), ranWell) &&
          met;
    // How the extra time grew against how the folder grew: 1 grows as the folder does.
    const double grew = extra(small) > 0 ? (extra(large) / extra(small)) / (double(large.logs) / small.logs) : 0;
    met = BenchResult::report(QStringLiteral("growth of the first opening's extra time from %1 to %2 logs, "
                                             "against the folder's")
                                  .arg(small.logs)
                                  .arg(large.logs),
                              grew, std::nullopt, QStringLiteral("x"), ranWell) &&
          met;
    return met ? 0 : 1;
}
