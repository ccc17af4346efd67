// quardo-image: writes a synthetic memory image of a QUARDO instrument for trying the
// import by hand and for benchmarks.
//
//   quardo-image [--preset empty|small|full] [--seed N] [--serial S] [--user U]
//                [--station S] [--damaged-block AREA]... [--long-log SAMPLES] OUTPUT
//
// --damaged-block writes a damaged block (a header that never ends) into the first unused
// block of the area (calibration-histories, alarm-events, trouble-events), which the import
// skips and reports; it may be given more than once. --long-log adds one interval trend of
// one gas at a 10 s interval with SAMPLES samples after the others: past 54000 (a week is
// 60480) the import stores it cut and reports the overflow.
#include "DamagedBlockWriter.h"
#include "ImagePresets.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <cstdio>

namespace {

int usage()
{
    std::fprintf(stderr,
                 "usage: quardo-image [--preset empty|small|full] [--seed N] [--serial S] [--user U] "
                 "[--station S] [--damaged-block calibration-histories|alarm-events|trouble-events]... "
                 "[--long-log SAMPLES] OUTPUT\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    PresetOptions options;
    QList<qint32> damagedAreas;
    QString output;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const auto value = [&]() -> QString { return i + 1 < args.size() ? args.at(++i) : QString(); };
        if (a == QLatin1String("--preset")) {
            if (!ImagePresets::SizeOf(value(), options.size)) {
                std::fprintf(stderr, "unknown preset; known: %s\n",
                             qPrintable(ImagePresets::Names().join(QLatin1Char(' '))));
                return 2;
            }
        } else if (a == QLatin1String("--seed")) {
            bool ok = false;
            options.seed = value().toULongLong(&ok);
            if (!ok)
                return usage();
        } else if (a == QLatin1String("--serial")) {
            options.serialNo = value();
        } else if (a == QLatin1String("--user")) {
            options.userId = value();
        } else if (a == QLatin1String("--station")) {
            options.stationId = value();
        } else if (a == QLatin1String("--damaged-block")) {
            qint32 area = 0;
            if (!DamagedBlockWriter::AreaOf(value(), area)) {
                std::fprintf(stderr, "unknown area; known: %s\n",
                             qPrintable(DamagedBlockWriter::AreaNames().join(QLatin1Char(' '))));
                return 2;
            }
            damagedAreas.append(area);
        } else if (a == QLatin1String("--long-log")) {
            bool ok = false;
            options.longLogSamples = value().toInt(&ok);
            if (!ok || options.longLogSamples < 1)
                return usage();
        } else if (a.startsWith(QLatin1String("--")) || !output.isEmpty()) {
            return usage();
        } else {
            output = a;
        }
    }
    if (output.isEmpty())
        return usage();
    try {
        MemoryImage image = ImagePresets::Build(options);
        for (const qint32 area : damagedAreas)
            DamagedBlockWriter::PutNext(image, area);
        QString error;
        if (!image.save(output, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "the image cannot be built: %s\n", e.what());
        return 1;
    }
    std::printf("%s written\n", qPrintable(output));
    return 0;
}
