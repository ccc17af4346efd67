/*
 * Runs the quardo-sim executable as a separate process and talks to the pseudo-terminal it names
 * on its first line of standard output. The fixture writes a 4 MiB image to a temporary folder,
 * start() launches the command and returns that first line, and TearDown kills any run still alive
 * so no simulator outlives a test. The tests read part of the image back through the device, check
 * that --fault options change the instrument's answers, that SIGTERM ends the command with exit
 * code 0, and that each bad command line exits with code 2, prints nothing on standard output and
 * names its problem on standard error.
 */
#include "PtyClient.h"
#include "SimReply.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

// The quardo-sim command as a user starts it.
class QuardoSimCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Everything is 0xFF except the 4096 bytes from 0x3B0000, which count 0 to 255 sixteen
        // times, so a read of that window cannot be mistaken for fill.
        image = QByteArray(4 * 1024 * 1024, char(0xFF));
        for (int i = 0; i < 4096; ++i)
            image[0x3B0000 + i] = char(i & 0xFF);
        imagePath = writeFile("QUARDO.DAT", image);
    }

    void TearDown() override
    {
        if (sim.state() != QProcess::NotRunning) {
            // kill rather than terminate: a test that failed half-way may leave the command in any
            // state, and the fixture only needs it gone before the next test.
            sim.kill();
            sim.waitForFinished();
        }
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        // EXPECT rather than ASSERT because gtest's ASSERT macros return from the function and so
        // work only where it returns void; this one returns the file name.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }

    // Starts the command and returns the first line it prints.
    QString start(const QStringList &args)
    {
        sim.start(QUARDO_SIM_PATH, args);
        if (!sim.waitForStarted())
            return {};
        // Waits for a whole line but gives up once the process exits; then readLine yields
        // whatever was printed, possibly nothing, and callers see it through their startsWith
        // check.
        while (!sim.canReadLine() && sim.state() == QProcess::Running)
            sim.waitForReadyRead(30000);
        return QString::fromLocal8Bit(sim.readLine()).trimmed();
    }

    QTemporaryDir dir;
    QByteArray image;
    QString imagePath;
    QProcess sim;
};

TEST_F(QuardoSimCommand, PrintsTheDeviceServesTheImageAndEndsOnSigterm)
{
    const QString device = start({"--image", imagePath});
    ASSERT_TRUE(device.startsWith("/dev/pts/")) << device.toStdString();
    PtyClient client;
    ASSERT_TRUE(client.open(device));
    client.write(CommandFrame::make("RC,R,      "));
    EXPECT_TRUE(client.readFrame().contains("QUARDO"));
    // The answer is taken as raw bytes and compared with the 4096 image bytes at 0x3B0000, the one
    // region that differs from the 0xFF fill.
    client.write(CommandFrame::make("DL,R,3B0000,0004"));
    EXPECT_EQ(client.readBytes(4096), image.mid(0x3B0000, 4096));

    ::kill(static_cast<pid_t>(sim.processId()), SIGTERM);
    ASSERT_TRUE(sim.waitForFinished(30000));
    EXPECT_EQ(sim.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.exitCode(), 0);
}

TEST_F(QuardoSimCommand, FaultOptionsReachTheInstrument)
{
    const QString device =
        start({"--image", imagePath, "--fault", "nak:VP:-1", "--fault", "no-product-name:RC"});
    ASSERT_TRUE(device.startsWith("/dev/pts/")) << device.toStdString();
    PtyClient client;
    ASSERT_TRUE(client.open(device));
    client.write(CommandFrame::make("RC,R,      "));
    EXPECT_FALSE(client.readFrame().contains("QUARDO"));
    for (int i = 0; i < 2; ++i) {
        client.write(CommandFrame::make("VP,R,"));
        EXPECT_EQ(SimReply::parse(client.readFrame()).marker, CommandFrame::NAK);
    }
}

// One command line the simulator must refuse: a label for SCOPED_TRACE, the arguments, and a piece
// of text its standard error must contain.
struct BadStart {
    const char *why;
    QStringList args;
    const char *message;
};

TEST_F(QuardoSimCommand, RefusesToStartWithAClearReason)
{
    const QString shortImage = writeFile("short.dat", QByteArray(100, char(0xFF)));
    const BadStart cases[] = {
        {"no image", {}, "--image"},
        {"missing image", {"--image", dir.filePath("none.dat")}, "cannot open"},
        {"short image", {"--image", shortImage}, "100 bytes"},
        {"unknown fault", {"--image", imagePath, "--fault", "gremlins"}, "gremlins"},
        {"bad fault count", {"--image", imagePath, "--fault", "nak:VP:x"}, "nak:VP:x"},
        {"bad busy count", {"--image", imagePath, "--busy", "-1"}, "--busy"},
    };
    for (const BadStart &c : cases) {
        SCOPED_TRACE(c.why);
        QProcess p;
        p.start(QUARDO_SIM_PATH, c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        // Code 2 for every refused start, and an empty standard output because the device line is
        // printed only once the command is serving.
        EXPECT_EQ(p.exitCode(), 2);
        EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << "no device line";
        const QString err = QString::fromLocal8Bit(p.readAllStandardError());
        EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
    }
}
