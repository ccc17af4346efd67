// databench: times the Data page of the program on a database holding the full memory images
// (every area filled as a long-used instrument leaves it) of 100 instruments, each with a
// serial number, user and station of its own and logs starting in months of their own,
// imported through the program's own import. On the main window as the program builds it,
// offscreen: the Data button with the tree to rebuild (the tree filled and shown), then the
// list of every node of the tree; the goal is the tree and the largest list within 0.5 s
// each (the click on a node fills the list, the Data button the tree). Then View Data of
// the interval trend with the most samples, goal 0.3 s.
//
//   databench [--folder DIR] [--instruments N] [--goal SECONDS]
//
// The database is built once in DIR (default "databench-home" in the working folder) and used
// again by later runs while it holds the same number of instruments. Exit code 0 when the
// goal is met.

#include "DataPage.h"
#include "Database.h"
#include "LogDataType.h"
#include "ProgramValues.h"
#include "Recordset.h"
#include "SelectedLog.h"
#include "ImageImport.h"
#include "ImagePresets.h"
#include "KeyedTree.h"
#include "ProgramWindows.h"
#include "ReportList.h"
#include "ScriptedDialogs.h"
#include "clsInstrument.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

double seconds(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

// Imports the full images of `count` instruments into the database of the data folder.
bool buildDatabase(int count)
{
    QString error;
    if (!ImageImport::OpenDataFolderDatabase(&error)) {
        std::fprintf(stderr, "the database cannot be opened: %s\n", qPrintable(error));
        return false;
    }
    QTemporaryDir images;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        PresetOptions options;
        options.size = PresetOptions::Size::Full;
        options.seed = uint64_t(i) + 1;
        options.serialNo = QStringLiteral("QD-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        options.userId = QStringLiteral("USER%1").arg(i % 7 + 1, 2, 10, QLatin1Char('0'));
        options.stationId = QStringLiteral("STATION-%1").arg(QChar(u'A' + i % 5));
        options.firstStart = options.firstStart.addDays(37 * i);
        const QString path = images.filePath(QStringLiteral("QUARDO%1.DAT").arg(i));
        if (!ImagePresets::Build(options).save(path, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return false;
        }
        clsInstrument instrument;
        instrument.setSerialNo(options.serialNo);
        instrument.setUserID(options.userId);
        instrument.setStationID(options.stationId);
        ImageImport import(instrument);
        const QList<ImageImport::Result> results = import.Run(path);
        if (!ImageImport::AllOk(results)) {
            for (const ImageImport::Result &r : results)
                std::fprintf(stderr, "%s\n", qPrintable(ImageImport::Line(r)));
            return false;
        }
        QFile::remove(path);
        std::printf("imported %d of %d (%.0f s)\r", i + 1, count, seconds(clock));
        std::fflush(stdout);
    }
    std::printf("\n");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString folder = QStringLiteral("databench-home");
    int count = 100;
    double goal = 0.5;
    const double viewGoal = 0.3;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--folder"))
            folder = args.at(i + 1);
        else if (args.at(i) == QLatin1String("--instruments"))
            count = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--goal"))
            goal = args.at(i + 1).toDouble();
    }
    folder = QDir(folder).absolutePath();
    QDir().mkpath(folder);
    qputenv("QUARDO_HOME", folder.toLocal8Bit());

    // The database is made once per instrument count: a mark beside it tells the count.
    QFile mark(QDir(folder).filePath(QStringLiteral("databench.count")));
    const QByteArray wanted = QByteArray::number(count);
    const bool ready = mark.open(QIODevice::ReadOnly) && mark.readAll() == wanted;
    mark.close();
    if (!ready) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        std::printf("building the database of %d full images in %s\n", count, qPrintable(folder));
        if (!buildDatabase(count))
            return 2;
        if (!mark.open(QIODevice::WriteOnly) || mark.write(wanted) != wanted.size())
            std::fprintf(stderr, "the mark cannot be written; the next run builds again\n");
        mark.close();
    }

    ProgramWindows program;
    ProgramWindows::Outside outside;
    outside.dialogs = std::make_unique<ScriptedDialogs>();
    outside.screen = QSizeF(1280 * 15, 1024 * 15);
    program.start(std::move(outside));
    QCoreApplication::processEvents();
    frmMain &window = program.window();
    auto &tree = *window.control<KeyedTree>(QStringLiteral("tvwLog"));
    auto &list = *window.control<ReportList>(QStringLiteral("lvwLog"));

    // The Data button with the tree to rebuild, until the page is painted.
    window.LogTreeDirty = true;
    QElapsedTimer clock;
    clock.start();
    window.cmdInst_Click(2);
    QCoreApplication::processEvents();
    const double treeSeconds = seconds(clock);
    const QStringList keys = tree.keysInTreeOrder();

    // Each node's list, as a click on it fills it.
    double slowest = 0;
    int slowestItems = 0;
    QString slowestKey;
    for (const QString &key : keys) {
        clock.restart();
        program.dataPage().tvwLog_NodeClick(key);
        QCoreApplication::processEvents();
        const double s = seconds(clock);
        if (s > slowest) {
            slowest = s;
            slowestItems = list.itemCount();
            slowestKey = key;
        }
    }
    // View Data of the interval trend with the most samples, until the Data View page is
    // painted.
    Database db;
    db.open(modMain::DatabasePath);
    Recordset largest = db.openRecordset(
        QStringLiteral("Select SeqNo, Dcount From Log_head Where Types=? Order By Dcount Desc Limit 1;"),
        {int(LogDataType::IntervalTrend)});
    const int32_t seqNo = largest.field(0).toInt();
    const int samples = largest.field(1).toInt();
    window.selectedLog = SelectedLog{int16_t(LogDataType::IntervalTrend), seqNo};
    clock.restart();
    program.dataPage().cmdDetail_Click();
    QCoreApplication::processEvents();
    const double viewSeconds = seconds(clock);
    const bool viewShown = window.visiblePage() == 3;

    const auto &asked = static_cast<ScriptedDialogs &>(program.dialogs()).asked();
    for (const ScriptedDialogs::Question &question : asked)
        std::fprintf(stderr, "box asked: %s\n", qPrintable(question.text));

    const bool treeMet = treeSeconds <= goal;
    const bool listMet = slowest <= goal;
    std::printf("tree of %lld nodes (%d instruments): %.3f s (goal %.1f s): %s\n", qlonglong(keys.size()), count,
                treeSeconds, goal, treeMet ? "met" : "NOT met");
    std::printf("slowest list, node %s with %d items: %.3f s (goal %.1f s): %s\n", qPrintable(slowestKey),
                slowestItems, slowest, goal, listMet ? "met" : "NOT met");
    const bool viewMet = viewShown && viewSeconds <= viewGoal;
    std::printf("View Data of the largest interval trend (%d samples): %.3f s (goal %.1f s): %s\n", samples,
                viewSeconds, viewGoal, viewMet ? "met" : viewShown ? "NOT met" : "NOT met, the page did not show");
    return treeMet && listMet && viewMet && asked.isEmpty() ? 0 : 1;
}
