// quardo-import: imports a memory image into the database and value files of the data folder
// (QUARDO_HOME) the way a download imports it, for testing and benchmarking (it is not a
// feature of the program).
//
//   quardo-import IMAGE [--serial TEXT] [--user TEXT] [--station TEXT] [--rom NUMBER] [--progress]
//                       [--stop-at STEP:N]
//
// The database "QUARDO.mdb" is created when missing. The options give the identity of the
// instrument the import acts for: power events and calibration histories are filed under it,
// and power events are refused without a serial number. One line per kind, in import order:
// "KIND: ok|FAILED  found N  stored N  time T s", then the collection's message or the error.
// With --progress, lines "progress N" tell the work done on the database as it goes on (tests
// stop the import at a chosen point with them). The last line, "peak memory M MB", is the
// most memory the program itself used (benchmarks read it).
// With --stop-at, the program stops itself (SIGSTOP) when its Nth batch of logs reaches STEP,
// after the line "stopped at STEP N": "files" when the batch's value files are on disk and in
// place and its rows not committed yet, "rows" when its rows are committed and the next batch
// not begun. Tests kill it there, as a power cut at that moment would end it.
// It takes the data folder's lock that the program holds while it runs, so the tool never
// writes a folder that the program or another import is writing: when the lock is taken (or
// being taken over), it says so and imports nothing (exit code 3); it does not wait. Holding
// it, it says a lock file left behind that it took over, and each file that a creation of the
// database broken off left and that it removed. In a folder that an older version stored, it
// completes the value files whose last record that version stored in part, as the program's
// start does (ValueFileUpgrade), and says each; when that takes more than a moment, lines
// "Bringing the stored logs up to date: N of M" say how far it is, and a folder that could not
// be brought up to date is said in one line with the reason (the import goes on).
// Exit code 0 when every kind succeeded (every log found is stored), 1 when one failed, 2 on
// bad arguments or when the data folder cannot be written or the database cannot be opened,
// 3 when the data folder is in use.

#include "DataFolder.h"
#include "Database.h"
#include "ImageImport.h"
#include "InstanceLock.h"
#include "InterfaceTexts.h"
#include "LogBatch.h"
#include "ProcessMemory.h"
#include "ProgressPace.h"
#include "ToolCommandLine.h"
#include "ValueFileUpgrade.h"
#include "clsInstrument.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

int usage(const QString &message)
{
    std::fprintf(stderr, "quardo-import: %s\n", qPrintable(message));
    return 2;
}

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quardo-import");

    ToolCommandLine parser("Imports a memory image into the data folder's database as a download does.");
    parser.addPositionalArgument("IMAGE", "The memory image file to import.");
    const QCommandLineOption serialOption("serial", "Serial number of the instrument.", "TEXT");
    const QCommandLineOption userOption("user", "User ID of the instrument.", "TEXT");
    const QCommandLineOption stationOption("station", "Station ID of the instrument.", "TEXT");
    const QCommandLineOption romOption("rom", "ROM number of the instrument (default 0).", "NUMBER", "0");
    const QCommandLineOption progressOption("progress", "Print lines that tell the work done on the database.");
    const QCommandLineOption stopOption(
        "stop-at",
        "Stop the program when its Nth batch of logs reaches STEP: files (on disk, "
        "rows not committed) or rows (committed).",
        "STEP:N");
    parser.addOptions({serialOption, userOption, stationOption, romOption, progressOption, stopOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return parser.fail("one IMAGE file is required");
    bool ok = false;
    const int rom = parser.value(romOption).toInt(&ok);
    if (!ok)
        return parser.fail("--rom takes a whole number");
    std::optional<LogBatch::Step> stopStep;
    int stopBatch = 0;
    if (parser.isSet(stopOption)) {
        const QStringList stop = parser.value(stopOption).split(QLatin1Char(':'));
        if (stop.size() == 2 && stop[0] == QLatin1String("files"))
            stopStep = LogBatch::Step::FilesInPlace;
        else if (stop.size() == 2 && stop[0] == QLatin1String("rows"))
            stopStep = LogBatch::Step::RowsCommitted;
        stopBatch = stop.value(1).toInt(&ok);
        if (!stopStep || !ok || stopBatch < 1)
            return parser.fail("--stop-at takes files:N or rows:N, N from 1");
    }
    const QString image = args.first();
    if (!QFileInfo(image).isFile())
        return usage("no image file at " + image);

    clsInstrument instrument;
    instrument.setSerialNo(parser.value(serialOption));
    instrument.setUserID(parser.value(userOption));
    instrument.setStationID(parser.value(stationOption));
    instrument.setRomNumber(rom);

    // One writer per data folder, held until the tool ends; the lock makes the folder when
    // it is not there.
    InstanceLock lock(DataFolder::location());
    if (!lock.acquire()) {
        if (!lock.heldElsewhere())
            return usage("the data folder " + lock.folder() + " cannot be written: " + lock.reason());
        // Never the process a lock file left behind names while another takes it over.
        QString state;
        if (lock.beingTakenOver())
            state = QStringLiteral("being taken over by another start of QUARDO Logger or of an import");
        else if (lock.holderProgram().isEmpty())
            state = QStringLiteral("in use by QUARDO Logger or another import");
        else if (lock.holderProcess() == 0)
            state = QStringLiteral("in use by %1").arg(lock.holderProgram()); // its process not told here
        else
            state = QStringLiteral("in use by %1 (process %2)").arg(lock.holderProgram()).arg(lock.holderProcess());
        std::fprintf(stderr, "quardo-import: the data folder %s is %s; nothing was imported\n",
                     qPrintable(lock.folder()), qPrintable(state));
        return 3;
    }
    if (!lock.takenOver().isEmpty())
        say(lock.takenOver());
    // Held: no creation of another program's can be under way in the folder, and what a
    // killed one left beside the database goes, each file said.
    for (const QString &removed : Database::removeScratchLeftovers(DataFolder::databasePath(), lock))
        say(removed);

    QString error;
    if (!ImageImport::OpenDataFolderDatabase(&error))
        return usage("the database cannot be opened: " + error);
    // A folder that an older version stored: its value files are brought up to what this
    // version reads before anything is stored beside them, how far that is said when it takes
    // more than a moment, each file completed said, and why the folder could not be brought
    // up to date.
    struct SaidProgress : ValueFileUpgrade::Progress {
        void checked(int done, int total) override
        {
            if (pace.due(clock.elapsed(), done, total))
                say(modMain::LoadText(Text::StoredLogsBeingBroughtUpToDate, done, total));
        }
        QElapsedTimer clock;
        ProgressPace pace;
    } upgradeProgress;
    upgradeProgress.clock.start();
    const ValueFileUpgrade::Outcome upgrade = ValueFileUpgrade::Run(DataFolder::databasePath(), &upgradeProgress);
    for (const QString &note : upgrade.notes)
        say(note);
    if (!upgrade.failure.isEmpty())
        say(QString(upgrade.failure).replace(QLatin1String("\r\n"), QLatin1String(" ")));

    if (parser.isSet(progressOption)) {
        Database::setWorkObserver([commits = 0]() mutable { say(QStringLiteral("progress %1").arg(++commits)); });
    }

    if (stopStep) {
        LogBatch::setStepObserver([step = *stopStep, stopBatch, seen = 0](LogBatch::Step reached) mutable {
            if (reached == LogBatch::Step::FilesInPlace)
                ++seen;
            if (reached != step || seen != stopBatch)
                return;
            say(QStringLiteral("stopped at %1 %2")
                    .arg(step == LogBatch::Step::FilesInPlace ? QStringLiteral("files")
                                                              : QStringLiteral("rows"))
                    .arg(seen));
            std::raise(SIGSTOP);
        });
    }

    ImageImport import(instrument, DataFolder::databasePath());
    const QList<ImageImport::Result> results = import.Run(image);
    for (const ImageImport::Result &r : results)
        say(ImageImport::Line(r));
    say(QStringLiteral("peak memory %1 MB").arg(ProcessMemory::PeakMegabytes(), 0, 'f', 1));
    return ImageImport::AllOk(results) ? 0 : 1;
}
