// The quardo-download tool against the quardo-sim command, both as a user starts them: a
// whole copy writes the served image, a failed copy exits non-zero and writes nothing, a
// copy killed half-way leaves the previous image whole.

#include "FileSizeLimit.h"
#include "SmallFileSystem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace {

class QuardoDownloadTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tool is built next to quardo-sim.
        tool = QFileInfo(QStringLiteral(QUARDO_SIM_PATH)).dir().filePath("quardo-download");
        if (!QFileInfo::exists(tool))
            GTEST_SKIP() << "quardo-download is not built";
        ASSERT_TRUE(dir.isValid());
        image = QByteArray(4 * 1024 * 1024, '\0');
        for (qsizetype i = 0; i < image.size(); ++i)
            image[i] = char((i * 13 + (i >> 10)) & 0xFF);
        QFile f(dir.filePath("served.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(image);
    }
    void TearDown() override
    {
        if (sim.state() != QProcess::NotRunning) {
            sim.terminate();
            sim.waitForFinished();
        }
    }

    QString startSim(const QStringList &extra)
    {
        sim.start(QUARDO_SIM_PATH, QStringList{"--image", dir.filePath("served.DAT")} + extra);
        if (!sim.waitForStarted())
            return {};
        while (!sim.canReadLine() && sim.state() == QProcess::Running)
            sim.waitForReadyRead(10000);
        return QString::fromLocal8Bit(sim.readLine()).trimmed();
    }
    // Runs the tool; its exit code, its output in *output.
    int download(const QString &port, QString *output, const QStringList &extra = {}, const QString &out = {})
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(tool, QStringList{"--port", port, "--out", out.isEmpty() ? dir.filePath("copy.DAT") : out, "--whole",
                                  "--connect-delay", "1", "--delay", "0"}
                          + extra);
        EXPECT_TRUE(p.waitForFinished(60000));
        *output = QString::fromLocal8Bit(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QString tool;
    QTemporaryDir dir;
    QByteArray image;
    QProcess sim;
};

} // namespace

TEST_F(QuardoDownloadTool, WholeCopyWritesTheServedImage)
{
    const QString port = startSim({});
    ASSERT_FALSE(port.isEmpty());
    QString output;
    EXPECT_EQ(download(port, &output), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("GetBinDump: ok  bytes 4194304")) << output.toStdString();
    QFile copy(dir.filePath("copy.DAT"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll() == image);
}

// The settings read, written out one name=value line each, holds what the instrument holds.
TEST_F(QuardoDownloadTool, SettingsOutListsEverySettingRead)
{
    const QString port = startSim({});
    ASSERT_FALSE(port.isEmpty());
    QString output;
    const QString path = dir.filePath("settings.txt");
    ASSERT_EQ(download(port, &output, {"--settings-out", path}), 0) << output.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QSet<QString> names;
    for (const QString &line : lines) {
        ASSERT_TRUE(line.contains('=')) << line.toStdString();
        EXPECT_TRUE(!names.contains(line.section('=', 0, 0))) << "named twice: " << line.toStdString();
        names.insert(line.section('=', 0, 0));
    }
    for (const char *expected : {"RomNumber=1203", "Intervals=60", "GasName(3)=CO ", "PIDName(16)=P10",
                                 "LB_name(29)=C1D", "LA_ratio(34)=100", "XS_(0)=STATION A       "})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected;
    EXPECT_TRUE(lines.filter(QRegularExpression("^SerialNo=QD1234567 *$")).size() == 1);
}

// Settings that cannot be written fail the run with the system's reason.
TEST_F(QuardoDownloadTool, SettingsOutThatCannotBeWrittenSaysWhy)
{
    const QString port = startSim({});
    ASSERT_FALSE(port.isEmpty());
    QString output;
    const QString path = dir.filePath("no such folder/settings.txt");
    EXPECT_EQ(download(port, &output, {"--settings-out", path}), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("settings: FAILED  " + path + " could not be written: No such file or directory"))
        << output.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.DAT")));
}

TEST_F(QuardoDownloadTool, FailedCopyExitsNonZeroAndWritesNoImage)
{
    const QString port = startSim({"--fault", "raw-surplus:EP,R,:1:10"});
    ASSERT_FALSE(port.isEmpty());
    QString output;
    EXPECT_EQ(download(port, &output), 1) << output.toStdString();
    EXPECT_TRUE(output.contains("GetBinDump: FAILED")) << output.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("copy.DAT")));
}

// An image that cannot be written, on a full disk or past the file-size limit: the copy fails,
// and the tool says why in the system's words, as the program tells the user.
TEST_F(QuardoDownloadTool, AnImageThatCannotBeWrittenSaysWhy)
{
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "full disk" : "file-size limit");
        const QString folder = dir.filePath(fullDisk ? "disk" : "limited");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString out = folder + "/copy.DAT";
        std::unique_ptr<SmallFileSystem> disk;
        if (fullDisk) {
            disk = std::make_unique<SmallFileSystem>(folder, "1m");
            if (!disk->ok()) {
                std::cout << "skipped: " << disk->why().toStdString() << "\n";
                continue;
            }
        }
        const QString port = startSim({});
        ASSERT_FALSE(port.isEmpty());
        QString output;
        int exitCode = 0;
        {
            std::optional<FileSizeLimit> limit;
            if (!fullDisk) {
                limit.emplace(1024 * 1024);
                ASSERT_TRUE(limit->ok());
            }
            exitCode = download(port, &output, {}, out);
        }
        sim.terminate();
        sim.waitForFinished();
        EXPECT_EQ(exitCode, 1) << output.toStdString();
        EXPECT_TRUE(output.contains("GetBinDump: FAILED")) << output.toStdString();
        const QString reason = QString::fromLocal8Bit(std::strerror(fullDisk ? ENOSPC : EFBIG));
        EXPECT_TRUE(
            output.contains(QStringLiteral("GetBinDump: The memory image %1 cannot be written: %2").arg(out, reason)))
            << output.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList()) << "nothing left of the image";
    }
}

// Killed (a crash, a power cut) while the paced instrument is still sending: the previous
// image stays whole and no temporary file is left beside it.
TEST_F(QuardoDownloadTool, KilledCopyLeavesThePreviousImageAndNoTemporaryFile)
{
    const QByteArray old(4 * 1024 * 1024, 'o');
    {
        QFile f(dir.filePath("copy.DAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const QString port = startSim({"--pace", "--trace"});
    ASSERT_FALSE(port.isEmpty());
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(tool, {"--port", port, "--out", dir.filePath("copy.DAT"), "--whole", "--connect-delay", "1", "--delay", "0"});
    ASSERT_TRUE(p.waitForStarted());
    // The instrument heard the request for the whole memory: the copy is under way (at the
    // line rate it lasts some 45 s).
    QByteArray trace;
    while (!trace.contains("EP,R,") && sim.state() == QProcess::Running && p.state() == QProcess::Running) {
        sim.waitForReadyRead(100);
        trace += sim.readAllStandardError();
    }
    ASSERT_TRUE(trace.contains("EP,R,")) << trace.toStdString() << p.readAll().toStdString();
    sim.waitForReadyRead(500); // some memory on its way
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAll().toStdString();
    p.kill();
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);

    QFile copy(dir.filePath("copy.DAT"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copy.readAll() == old) << "the previous image was touched";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"copy.DAT", "served.DAT"}));
}
