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
#include "ToolCommandLine.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser("Writes a synthetic memory image of a QUARDO instrument.");
    parser.addPositionalArgument("OUTPUT", "The image file to write.");
    const QString presets = ImagePresets::Names().join(QLatin1Char('|'));
    const QString areas = DamagedBlockWriter::AreaNames().join(QLatin1Char('|'));
    // A preset's own identity and seed unless the options give others.
    PresetOptions options;
    const QCommandLineOption presetOption("preset", "What the memory holds (default small).", presets);
    const QCommandLineOption seedOption(
        "seed", QStringLiteral("Seed of the synthetic values (default %1).").arg(options.seed), "N");
    const QCommandLineOption serialOption(
        "serial", "Serial number in the logs (default " + options.serialNo + ").", "TEXT");
    const QCommandLineOption userOption("user", "User ID in the logs (default " + options.userId + ").",
                                        "TEXT");
    const QCommandLineOption stationOption(
        "station", "Station ID in the logs (default " + options.stationId + ").", "TEXT");
    const QCommandLineOption damagedOption(
        "damaged-block",
        "A damaged block in the first unused block of the area, once or more: " +
            DamagedBlockWriter::AreaNames().join(QStringLiteral(", ")) + ".",
        "AREA");
    const QCommandLineOption longLogOption(
        "long-log", "One more interval trend of one gas at a 10 s interval with this many samples.",
        "SAMPLES");
    parser.addOptions(
        {presetOption, seedOption, serialOption, userOption, stationOption, damagedOption, longLogOption});
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;

    if (parser.isSet(presetOption) && !ImagePresets::SizeOf(parser.value(presetOption), options.size))
        return parser.fail("--preset takes " + presets);
    bool ok = true;
    if (parser.isSet(seedOption))
        options.seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok)
        return parser.fail("--seed takes a whole number of 0 or more");
    if (parser.isSet(serialOption))
        options.serialNo = parser.value(serialOption);
    if (parser.isSet(userOption))
        options.userId = parser.value(userOption);
    if (parser.isSet(stationOption))
        options.stationId = parser.value(stationOption);
    QList<qint32> damagedAreas;
    for (const QString &name : parser.values(damagedOption)) {
        qint32 area = 0;
        if (!DamagedBlockWriter::AreaOf(name, area))
            return parser.fail("--damaged-block takes " + areas);
        damagedAreas.append(area);
    }
    if (parser.isSet(longLogOption)) {
        options.longLogSamples = parser.value(longLogOption).toInt(&ok);
        if (!ok || options.longLogSamples < 1)
            return parser.fail("--long-log takes a count of samples, 1 or more");
    }
    if (parser.positionalArguments().size() != 1)
        return parser.fail("one OUTPUT file is required");
    const QString output = parser.positionalArguments().constFirst();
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
