// printbench: prints the table of an interval trend of 5,400 and of 54,000 samples to PDF
// files, each in a child process (`printbench --rows N`), and reports the time taken and the
// peak memory before and after the printing. Pages go to the file one at a time, so what the
// printing adds must not grow with the number of pages. Then the graph page of a 53,999-sample
// trend (`printbench --graph N`): the time of its fill and of its drawing.
#include "BenchResult.h"
#include "GridModel.h"
#include "PrintDriver.h"
#include "PrintTablePages.h"
#include "PrinterSurface.h"
#include "RunTime.h"
#include "ToolCommandLine.h"
#include "clsInterval.h"
#include "frmPrint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Peak resident memory of this process so far, in MiB (VmHWM).
double peakMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

int printRows(int rows)
{
    GridModel grid;
    grid.setRows(rows + 1);
    grid.setCols(8);
    const QDateTime start = RunTime::makeDate(2026, 1, 1);
    for (int r = 1; r <= rows; ++r) {
        grid.setText(r, 0, QString::number(r));
        grid.setText(r, 1, RunTime::generalDate(start.addSecs(qint64(r) * 10)));
        for (int c = 2; c < 8; ++c)
            grid.setText(r, c, QString::number((r * 7 + c * 13) % 1000 / 10.0, 'f', 1));
        if (r % 97 == 0)
            grid.setBackColor(r, 3, 0x00FFFF);
    }
    clsInterval record;
    PrintJob job;
    job.DataType = 1;
    job.IntervalData = &record;
    job.Grid = &grid;
    frmPrint engine(job);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("table.pdf"));
    const double before = peakMiB();
    QElapsedTimer timer;
    timer.start();
    int pages = 0;
    {
        PrinterSurface page(QString(), path, false);
        engine.PrintDocument(page);
        pages = page.pageCount();
    }
    const double ms = double(timer.elapsed());
    const double after = peakMiB();
    std::printf("table of %d rows: %d pages, %.0f ms, %.1f KiB PDF; peak memory %.1f MiB before printing, "
                "%.1f MiB after (+%.1f MiB)\n",
                rows, pages, ms, QFile(path).size() / 1024.0, before, after, after - before);
    BenchResult::report(QStringLiteral("table of %1 rows printed to PDF").arg(rows), ms / 1000, std::nullopt,
                        QStringLiteral("s"));
    BenchResult::report(QStringLiteral("memory printing %1 rows adds").arg(rows), after - before, std::nullopt,
                        QStringLiteral("MiB"));
    return 0;
}

// The graph page of an interval trend whose readings change at every sample: the fill and
// the drawing of every point.
int printGraph(int samples)
{
    clsInterval record;
    for (int16_t g = 0; g < 6; ++g) {
        GasSlot &s = record.slot(g);
        s.Reset();
        s.Name = QStringLiteral("G%1").arg(g);
        s.Full = 100;
        s.Desit = 0.1f;
        s.Point = 1;
        s.Unit = QStringLiteral("ppm");
        s.Enable = true;
        s.Ratio = 0;
    }
    record.setDataCount(samples);
    const QDateTime start = RunTime::makeDate(2026, 1, 1);
    for (int i = 0; i < samples; ++i) {
        record.setDateTimes(i, start.addSecs(qint64(i) * 10));
        for (int16_t g = 0; g < 6; ++g)
            record.setGasValue(g, i, float((i * (g + 3)) % 900) / 10.0f);
    }
    PrintJob job;
    job.DataType = 1;
    job.PrintType = -1;
    job.IntervalData = &record;
    frmPrint engine(job);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("graph.pdf"));
    QElapsedTimer timer;
    timer.start();
    engine.FillPrintGraph();
    const double fillMs = double(timer.restart());
    {
        PrinterSurface page(QString(), path, false);
        engine.PrintDocument(page);
    }
    std::printf("graph page of %d samples: %d points filled in %.0f ms, page drawn in %lld ms, %.1f KiB PDF\n", samples,
                engine.graph().SampleCount(), fillMs, static_cast<long long>(timer.elapsed()), QFile(path).size() / 1024.0);
    BenchResult::report(QStringLiteral("graph page of %1 samples filled and printed").arg(samples),
                        (fillMs + double(timer.elapsed())) / 1000, std::nullopt, QStringLiteral("s"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ToolCommandLine parser("Times the printing of an interval trend's table and graph, each in a process "
                           "of its own.");
    const QCommandLineOption rowsOption("rows", "Print the table of a trend of N samples, in this process.",
                                        "N");
    const QCommandLineOption graphOption("graph", "Print the graph of a trend of N samples, in this process.",
                                         "N");
    parser.addOptions({rowsOption, graphOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (parser.isSet(rowsOption) && parser.isSet(graphOption))
        return parser.fail("--rows or --graph, not both");
    if (parser.isSet(rowsOption))
        return printRows(parser.value(rowsOption).toInt());
    if (parser.isSet(graphOption))
        return printGraph(parser.value(graphOption).toInt());
    const std::pair<const char *, int> runs[] = {{"--rows", 5400}, {"--rows", 54000}, {"--graph", 53999}};
    for (const auto &[mode, size] : runs) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), QString::number(size)});
        if (!child.waitForFinished(-1) || child.exitCode() != 0) {
            std::fprintf(stderr, "printbench: %s %d failed\n", mode, size);
            return 1;
        }
    }
    return 0;
}
