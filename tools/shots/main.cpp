// quardo-shots --out DIR [--size WIDTH,HEIGHT] [--edition EN|JP] [--only NAME,...]
//
// Renders each registered shot offscreen with a client area of WIDTH x HEIGHT twips (default
// 12555,8250; any size, also below a window's minimum) and writes DIR/<name>.png (one pixel
// per 15 twips) and DIR/<name>.json (see ShotWriter). The edition defaults to the string
// table's text 101. Exit code 0 on success, 1 on a failure, 2 on bad arguments.

#include "DetailSettingsShots.h"
#include "GraphShots.h"
#include "InterfaceTexts.h"
#include "LastCalibrationShots.h"
#include "MainWindowShots.h"
#include "PrintShots.h"
#include "ShellShots.h"
#include "ShotRegistry.h"
#include "ShotWriter.h"
#include "TrendSearchShots.h"
#include "TwipsApplier.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdio>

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

int usage(const char *why)
{
    std::fprintf(stderr,
                 "quardo-shots: %s\nusage: quardo-shots --out DIR [--size WIDTH,HEIGHT] "
                 "[--edition EN|JP] [--only NAME,...]\n",
                 why);
    return 2;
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

    QString out;
    ShotContext context;
    context.edition = modMain::LoadText(101);
    QStringList only;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        if (i + 1 >= args.size())
            return usage(qPrintable(QStringLiteral("missing value after ") + a));
        const QString v = args[++i];
        if (a == QLatin1String("--out")) {
            out = v;
        } else if (a == QLatin1String("--size")) {
            const QStringList parts = v.split(u',');
            bool okW = false;
            bool okH = false;
            if (parts.size() == 2) {
                context.width = parts[0].toDouble(&okW);
                context.height = parts[1].toDouble(&okH);
            }
            if (!okW || !okH || context.width <= 0 || context.height <= 0)
                return usage("--size takes WIDTH,HEIGHT in twips");
        } else if (a == QLatin1String("--edition")) {
            context.edition = v;
        } else if (a == QLatin1String("--only")) {
            only = v.split(u',', Qt::SkipEmptyParts);
        } else {
            return usage(qPrintable(QStringLiteral("unknown option ") + a));
        }
    }
    if (out.isEmpty())
        return usage("--out DIR is required");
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
    for (const QString &name : registry.names()) {
        if (!only.isEmpty() && !only.contains(name))
            continue;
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
    }
    return failures == 0 ? 0 : 1;
}
