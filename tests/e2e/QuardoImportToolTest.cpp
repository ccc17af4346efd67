// The quardo-import command: its lines, its exit code, and that what it cannot use is left
// as it is.

#include "ImagePresets.h"
#include "ImportProcess.h"
#include "StoredLogs.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

const QStringList KindNames{"interval trends", "alarm trends",          "alarm events",
                            "trouble events",  "calibration histories", "power events"};

struct ToolCase {
    const char *name;
    // Prepares the data folder and answers the arguments (`image` is a small preset image).
    std::function<QStringList(const QString &home, const QString &image)> prepare;
    int exitCode;
    QStringList failedKinds;   // kinds whose line says FAILED (every other says ok)
    const char *outputHas;     // a text the output holds
    bool stores;               // logs are stored
};

const QStringList Identity{"--serial", "QD-0001", "--user", "USER01", "--station", "STATION-A"};

const ToolCase ToolCases[] = {
    {"EveryKindStored", [](const QString &, const QString &image) { return QStringList{image} + Identity; }, 0, {},
     "power events: ok", true},
    {"PowerEventsNeedTheInstrumentsSerialNumber",
     [](const QString &, const QString &image) { return QStringList{image}; }, 1, {"power events"}, "error: ", true},
    {"PowerEventsOfAnotherInstrumentAreRefused",
     [](const QString &, const QString &image) { return QStringList{image, "--serial", "QD-9999"}; }, 1,
     {"power events"}, "error: ", true},
    {"ShortImageFailsEveryKind",
     [](const QString &home, const QString &) {
         const QString path = QDir(home).filePath("short.DAT");
         QFile f(path);
         f.open(QIODevice::WriteOnly);
         f.write(QByteArray(1000, char(0xFF)));
         return QStringList{path} + Identity;
     },
     1, KindNames, "error: ", false},
    {"NoImageIsABadArgument", [](const QString &home, const QString &) { return QStringList{QDir(home).filePath("none.DAT")}; },
     2, {}, "no image file", false},
    {"NoArgumentsIsABadArgument", [](const QString &, const QString &) { return QStringList{}; }, 2, {},
     "one IMAGE file is required", false},
};

class QuardoImportTool : public TempHome, public ::testing::WithParamInterface<ToolCase>
{
};

} // namespace

TEST_P(QuardoImportTool, LinesAndExitCode)
{
    const ToolCase &c = GetParam();
    const QString image = file("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const QString home = file("home");
    QDir().mkpath(home);

    const ImportRun run = RunImport(home, c.prepare(home, image));
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QLatin1String(c.outputHas))) << run.output.toStdString();
    if (c.exitCode != 2) {
        // One line per kind, in import order.
        const QStringList lines = run.output.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), KindNames.size()) << run.output.toStdString();
        for (int k = 0; k < KindNames.size(); ++k) {
            const bool failed = c.failedKinds.contains(KindNames[k]);
            const QRegularExpression form(QStringLiteral("^%1: %2  found \\d+  stored \\d+  time [0-9.]+ s  peak [0-9.]+ MB")
                                              .arg(KindNames[k], failed ? "FAILED" : "ok"));
            EXPECT_TRUE(form.match(lines[k]).hasMatch()) << lines[k].toStdString();
        }
    }
    const StoredLogs stored = StoredLogs::Read(home);
    EXPECT_EQ(!stored.logs.isEmpty(), c.stores);
    EXPECT_TRUE(stored.orphanDetails.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, QuardoImportTool, ::testing::ValuesIn(ToolCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(QuardoImportToolFile, AFileThatIsNoDatabaseOfTheProgramIsLeftAsItIs)
{
    QTemporaryDir dir;
    const QString image = dir.filePath("small.DAT");
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const QByteArray notOurs("not a database\n");
    {
        QFile f(dir.filePath("QUARDO.mdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(notOurs);
    }
    const ImportRun run = RunImport(dir.path(), QStringList{image} + Identity);
    EXPECT_EQ(run.exitCode, 1) << run.output.toStdString();
    EXPECT_EQ(run.output.count("FAILED"), KindNames.size()) << run.output.toStdString();
    QFile f(dir.filePath("QUARDO.mdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), notOurs);
    QDirIterator files(dir.filePath("Data"), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << "no value file is written without a database: " << files.next().toStdString();
}
