// quardo-shots --out DIR [--size WIDTH,HEIGHT] [--edition EN|JP] [--only NAME,...]
//              [--compare BASE] [--font NAME,SIZE[,bold]]
//
// Renders each registered shot offscreen with a client area of WIDTH x HEIGHT twips (default
// 12555,8250; any size, also below a window's minimum) and writes DIR/<name>.png (one pixel
// per 15 twips) and DIR/<name>.json (see ShotWriter). The edition defaults to the string
// table's edition (Text::Edition). Exit code 0 on success, 1 on a failure, 2 on bad arguments.
//
// With --font, every window is made with that program font (the "Font" setting, as a user
// sets it on the Set page), for instance "Liberation Sans,11,bold"; an empty NAME keeps the
// windows' own face. The main window's pages show it as they do at the start after the user
// chose it (their settings file names it). Without it the windows show the font of a first
// start.
//
// With --compare BASE, every picture written is then compared pixel for pixel with
// BASE/<name>.png (and its geometry file with BASE/<name>.json): each one that differs, or
// that BASE lacks, is listed on the standard error, and so is each picture of BASE that no
// shot wrote; any such difference is a failure (exit code 1). A change meant to keep what the
// windows look like is checked so against the pictures rendered before it.

#include "AppSettings.h"
#include "DetailSettingsShots.h"
#include "GraphShots.h"
#include "InterfaceTexts.h"
#include "LastCalibrationShots.h"
#include "MainWindowShots.h"
#include "PrintShots.h"
#include "ShellShots.h"
#include "ShotRegistry.h"
#include "ShotWriter.h"
#include "ToolCommandLine.h"
#include "TrendSearchShots.h"
#include "TwipsApplier.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>
#include <optional>

namespace {

void registerAll(ShotRegistry &registry)
{
    registerKitShots(registry);
    registerMainWindowShots(registry);
    registerLastCalibrationShots(registry);
    registerGraphShots(registry);
    registerShellShots(registry);
    registerPrintShots(registry);
    registerDetailSettingsShots(registry);
    registerTrendSearchShots(registry);
}

// Why the shot `name` in `out` is not the one in `base`; empty when both its picture (every
// pixel) and its geometry file are the same.
QString differenceFrom(const QDir &base, const QDir &out, const QString &name)
{
    const QString png = name + QStringLiteral(".png");
    if (!base.exists(png))
        return QStringLiteral("not in ") + base.path();
    const QImage was = QImage(base.filePath(png)).convertToFormat(QImage::Format_ARGB32);
    const QImage now = QImage(out.filePath(png)).convertToFormat(QImage::Format_ARGB32);
    if (was.isNull() || now.isNull())
        return QStringLiteral("picture cannot be read");
    if (was.size() != now.size())
        return QStringLiteral("size %1x%2, was %3x%4")
            .arg(now.width())
            .arg(now.height())
            .arg(was.width())
            .arg(was.height());
    if (was != now) {
        qsizetype pixels = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                pixels += now.pixel(x, y) != was.pixel(x, y) ? 1 : 0;
        return QStringLiteral("%1 pixels differ").arg(pixels);
    }
    const QString json = name + QStringLiteral(".json");
    QFile wasJson(base.filePath(json));
    QFile nowJson(out.filePath(json));
    if (wasJson.open(QIODevice::ReadOnly) && nowJson.open(QIODevice::ReadOnly)
        && wasJson.readAll() != nowJson.readAll())
        return QStringLiteral("geometry file differs");
    return {};
}

// NAME,SIZE or NAME,SIZE,bold; nothing when the text is not one of those.
std::optional<FontSettings> fontFrom(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    FontSettings font;
    font.name = parts[0].trimmed();
    bool ok = false;
    font.size = parts[1].toFloat(&ok);
    if (!ok || font.size <= 0 || font.size > 100)
        return std::nullopt;
    if (parts.size() == 3) {
        if (parts[2].trimmed().compare(QLatin1String("bold"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        font.setBold(true);
    }
    return font;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The shots show a first start on an empty data folder.
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("QUARDO_HOME"))
        qputenv("QUARDO_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);

    ToolCommandLine parser(
        "Draws every window, page and dialog of the program offscreen into DIR/<name>.png and "
        "DIR/<name>.json.");
    const QCommandLineOption outOption("out", "The folder the pictures go to.", "DIR");
    ShotContext context;
    const QCommandLineOption sizeOption(
        "size",
        QStringLiteral("The client area in twips (default %1,%2).").arg(context.width).arg(context.height),
        "WIDTH,HEIGHT");
    const QCommandLineOption editionOption("edition", "The edition (default the string table's).", "EN|JP");
    const QCommandLineOption onlyOption("only", "Draw only the shots named.", "NAME,...");
    const QCommandLineOption compareOption(
        "compare", "Compare each picture and geometry file with the one of its name in BASE.", "BASE");
    const QCommandLineOption fontOption(
        "font", "Draw the windows at this program font, as \"Liberation Sans,11,bold\".", "NAME,SIZE[,bold]");
    parser.addOptions({outOption, sizeOption, editionOption, onlyOption, compareOption, fontOption});
    if (const std::optional<int> end = parser.process(QApplication::arguments()))
        return *end;

    context.edition =
        parser.isSet(editionOption) ? parser.value(editionOption) : modMain::LoadText(Text::Edition);
    if (parser.isSet(sizeOption)) {
        const QStringList parts = parser.value(sizeOption).split(u',');
        bool okW = false;
        bool okH = false;
        if (parts.size() == 2) {
            context.width = parts[0].toDouble(&okW);
            context.height = parts[1].toDouble(&okH);
        }
        if (!okW || !okH || context.width <= 0 || context.height <= 0)
            return parser.fail("--size takes WIDTH,HEIGHT in twips");
    }
    const QStringList only = parser.value(onlyOption).split(u',', Qt::SkipEmptyParts);
    std::optional<FontSettings> font;
    if (parser.isSet(fontOption)) {
        font = fontFrom(parser.value(fontOption));
        if (!font)
            return parser.fail("--font takes NAME,SIZE or NAME,SIZE,bold");
        context.programFont = font;
    }
    const QString out = parser.value(outOption);
    if (out.isEmpty())
        return parser.fail("--out DIR is required");
    const QString compare = parser.value(compareOption);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "quardo-shots: cannot make %s\n", qPrintable(out));
        return 1;
    }

    ShotRegistry registry;
    registerAll(registry);
    for (const QString &name : only)
        if (!registry.contains(name)) {
            std::fprintf(stderr, "quardo-shots: no shot named %s (shots: %s)\n", qPrintable(name),
                         qPrintable(registry.names().join(u',')));
            return 1;
        }

    int failures = 0;
    QStringList written;
    for (const QString &name : registry.names()) {
        if (!only.isEmpty() && !only.contains(name))
            continue;
        // Set again before each shot: a shot that starts the main window reads its settings
        // file anew, which sets the font of a first start for the shots after it.
        if (font)
            modMain::AppFont = *font;
        std::unique_ptr<QWidget> client = registry.make(name, context);
        if (!client) {
            std::fprintf(stderr, "quardo-shots: %s made no window\n", qPrintable(name));
            ++failures;
            continue;
        }
        client->setMinimumSize(0, 0);
        client->show();
        TwipsApplier::setClientSize(client.get(), context.width, context.height);
        QApplication::processEvents();
        QString error;
        if (!ShotWriter::write(out, name, context, client.get(), &error)) {
            std::fprintf(stderr, "quardo-shots: %s\n", qPrintable(error));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(QDir(out).filePath(name + QStringLiteral(".png"))));
        written.push_back(name);
    }
    if (!compare.isEmpty()) {
        const QDir base(compare);
        int differing = 0;
        for (const QString &name : written) {
            const QString why = differenceFrom(base, QDir(out), name);
            if (!why.isEmpty()) {
                std::fprintf(stderr, "quardo-shots: %s differs: %s\n", qPrintable(name), qPrintable(why));
                ++differing;
            }
        }
        if (only.isEmpty())
            for (const QString &png : base.entryList({QStringLiteral("*.png")}, QDir::Files)) {
                const QString name = png.chopped(4);
                if (!written.contains(name)) {
                    std::fprintf(stderr, "quardo-shots: %s is in %s but no shot wrote it\n", qPrintable(name),
                                 qPrintable(compare));
                    ++differing;
                }
            }
        std::fprintf(stderr, "quardo-shots: %d of %lld shots differ from %s\n", differing,
                     static_cast<long long>(written.size()), qPrintable(compare));
        failures += differing;
    }
    return failures == 0 ? 0 : 1;
}
