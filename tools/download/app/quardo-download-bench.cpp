// quardo-download-bench: times a whole-memory copy (GetBinDump) from the simulated
// instrument paced at the line rate of 921600 baud 8N1 (92,160 bytes a second) and compares
// it with the line time of the bytes moved. Run by `make bench`, or by hand.
//
//   quardo-download-bench [--limit RATIO] [--folder DIR]
//
// Starts quardo-sim --pace with a 4 MiB image and runs quardo-download --whole against it
// (both of the same build), checks that the copy equals the image, and prints the copy
// time, the line time and their ratio. Exit code 0 when the copy is right and the ratio is
// at most the limit (1.10 by default).

#include "BenchResult.h"
#include "ToolCommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr qint64 ImageSize = 4 * 1024 * 1024;
constexpr double LineBytesPerSecond = 92160.0;
// The request "EP,R," as a frame: STX, "0000", the command text, ETX, two checksum digits, EOT.
constexpr qint64 RequestBytes = 14;

int fail(const QString &message)
{
    std::fprintf(stderr, "quardo-download-bench: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser("Times a whole-memory copy from the simulator paced at 921600 baud.");
    const QCommandLineOption limitOption("limit", "Largest accepted ratio of copy time to line time.", "RATIO",
                                         "1.10");
    const QCommandLineOption folderOption("folder", "Keep the image files in this folder.", "DIR");
    parser.addOptions({limitOption, folderOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    bool ok = false;
    const double limit = parser.value(limitOption).toDouble(&ok);
    if (!ok || limit <= 0)
        return parser.fail("--limit takes a positive ratio");

    QTemporaryDir temp;
    const QString folder = parser.isSet(folderOption) ? parser.value(folderOption) : temp.path();
    QDir().mkpath(folder);
    const QString imagePath = QDir(folder).filePath("served.DAT");
    const QString copyPath = QDir(folder).filePath("copied.DAT");
    QFile::remove(copyPath);

    // An image whose every block differs, so a misplaced block shows.
    QByteArray image(ImageSize, '\0');
    for (qint64 i = 0; i < ImageSize; ++i)
        image[i] = char((i * 131 + (i >> 10) * 7 + (i >> 16)) & 0xFF);
    {
        QFile f(imagePath);
        if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
            return fail("cannot write " + imagePath);
    }

    QProcess sim;
    sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    sim.start(QStringLiteral(QUARDO_SIM_PATH), {"--image", imagePath, "--pace"});
    if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000))
        return fail("quardo-sim did not start");
    const QString port = QString::fromLocal8Bit(sim.readLine()).trimmed();
    std::printf("simulator on %s, paced at %.0f bytes/s\n", qPrintable(port), LineBytesPerSecond);

    QProcess download;
    download.setProcessChannelMode(QProcess::MergedChannels);
    download.start(QStringLiteral(QUARDO_DOWNLOAD_PATH),
                   {"--port", port, "--out", copyPath, "--whole", "--connect-delay", "1"});
    const bool finished = download.waitForStarted(10000) && download.waitForFinished(10 * 60 * 1000);
    const QString output = QString::fromLocal8Bit(download.readAll());
    sim.terminate();
    sim.waitForFinished(5000);
    std::printf("%s", qPrintable(output));
    if (!finished || download.exitCode() != 0)
        return fail("quardo-download failed");

    const QRegularExpressionMatch m =
        QRegularExpression(R"(GetBinDump: ok\s+bytes (\d+)\s+time ([0-9.]+) s)").match(output);
    if (!m.hasMatch())
        return fail("no GetBinDump line in the output");
    const qint64 bytes = m.captured(1).toLongLong();
    const double seconds = m.captured(2).toDouble();

    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly) || copy.readAll() != image)
        return fail("the copy differs from the served image");

    const double lineSeconds = (bytes + RequestBytes) / LineBytesPerSecond;
    const double ratio = seconds / lineSeconds;
    std::printf("bytes moved %lld (+%lld request), copy %.3f s, line time %.3f s, ratio %.4f (limit %.2f): %s\n",
                static_cast<long long>(bytes), static_cast<long long>(RequestBytes), seconds, lineSeconds, ratio,
                limit, ratio <= limit ? "PASS" : "FAIL");
    return BenchResult::report(QStringLiteral("whole-memory copy against the line time"), ratio, limit,
                               QStringLiteral("x"))
               ? 0
               : 1;
}
