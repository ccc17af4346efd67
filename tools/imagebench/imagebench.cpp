// Times the memory image operations an import of a full 4 MiB image relies on.
#include "FlashImage.h"
#include "RunTime.h"
#include "ToolCommandLine.h"
#include "TrendDatFile.h"
#include "modBinaryDump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace modBinaryDump;

namespace {

// Prints the time since the timer last started or restarted, then restarts it, so each call
// measures only the step since the previous call.
void Report(const char *what, QElapsedTimer &timer)
{
    std::printf("%-48s %8.1f ms\n", what, timer.nsecsElapsed() / 1e6);
    timer.restart();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser("Times the memory image operations an import of a full 4 MiB image relies on.");
    parser.addPositionalArgument("FOLDER", "The data folder to work in (a temporary one unless given).",
                                 "[FOLDER]");
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (parser.positionalArguments().size() > 1)
        return parser.fail("one FOLDER at most");
    // The temporary folder is created even when FOLDER is given and is removed when temp goes out
    // of scope at the end of main; its path serves only as the default.
    QTemporaryDir temp;
    const QString folder = parser.positionalArguments().value(0, temp.path());
    qputenv("QUARDO_HOME", folder.toLocal8Bit());
    const QString path = FlashImage::defaultPath();

    QElapsedTimer timer;
    timer.start();
    if (!CreateBlankDump(path, FlashImage::Size)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        return 1;
    }
    Report("CreateBlankDump 4 MiB", timer);

    // A wrapped interval ring full of data with a gap at 0x120000, and full alarm pages.
    FlashImage image;
    if (!image.load(path))
        return 1;
    QByteArray bytes = image.bytes();
    // Every byte of the interval area gets a % 251, a value from 0 to 250, so no byte there reads
    // as erased 0xFF.
    for (qint32 a = 0; a <= IntervalAreaLast; ++a)
        bytes[a] = char(a % 251);
    // This gap covers 0x10000 bytes, from 0x120000 to 0x12FFFF.
    for (qint32 a = 0x120000; a < 0x130000; ++a)
        bytes[a] = char(0xFF);
    bytes[0x130000] = char(0xEE);
    bytes[0x130001] = char(0xEE);
    bytes[0x130004] = 0;
    // Zeroes the first byte of each page from AlarmAreaFirst up to, but not including,
    // AlarmLastPage.
    for (qint32 a = AlarmAreaFirst; a < AlarmLastPage; a += SectorSize)
        bytes[a] = 0;
    image.setBytes(bytes);
    // The restart keeps the time spent editing the image out of the "load x10" figure.
    timer.restart();

    FlashImage loaded;
    for (int i = 0; i < 10; ++i)
        loaded.load(path);
    Report("load x10", timer);

    qint32 start = 0, end = 0;
    int16_t state = 0;
    // The alarm scan overwrites the interval scan's start, end and state; the two scans are timed
    // together.
    FindIntervalTrendRange(image, start, end, state);
    FindAlarmTrendRange(image, start, end, state);
    Report("both ring scans", timer);

    // Runs the interval scan again so that start, end and state describe the interval ring for the
    // walk; this scan is counted in the walk's time.
    FindIntervalTrendRange(image, start, end, state);
    // The sector is start rounded down to a sector boundary; with a SectorSize of 0x10000, for
    // example, start 0x123456 gives 0x120000. The count starts at 1 for the sector read next.
    qint32 sector = start - start % SectorSize, offset = 0, sectors = 1;
    QByteArray buffer = ReadDumpBytes(image, sector, SectorSize);
    while (ReadNextSector(state, image, end, sector, offset, SectorSize, buffer))
        ++sectors;
    std::printf("(walked %d sectors, state %d)\n", sectors, state);
    Report("interval walk", timer);

    const QDateTime t0 = RunTime::makeDate(2016, 5, 30, 14, 7, 9);
    TrendDatFile::MakeFolders(QStringLiteral("05/16"));
    const QString file = TrendDatFile::FilePath(QStringLiteral("05/16"), QStringLiteral("iv30140709_1"));
    {
        TrendDatFile values;
        values.open(file, TrendDatFile::Mode::ReadWrite);
        // Record and gas numbers both start at 1.
        for (qint32 r = 1; r <= 54000; ++r)
            for (int16_t g = 1; g <= 6; ++g)
                values.PutTrendValue(r, g, float(r % 100), t0.addSecs(r));
        // A failed close ends the program with exit code 1.
        if (!values.close())
            return 1;
    }
    Report("write 54,000 x 6 values", timer);
    {
        TrendDatFile values;
        values.open(file, TrendDatFile::Mode::ReadOnly);
        double sum = 0;
        for (qint32 r = 1; r <= values.RecordCount(); ++r)
            for (int16_t g = 1; g <= 6; ++g)
                sum += values.TrendValue(r, g);
        // The sum is printed, so the results of the reads are used.
        std::printf("(sum %.0f)\n", sum);
    }
    Report("read 54,000 x 6 values", timer);
    return 0;
}
