// A disk that is full while a download stores its logs, as a user meets it: the whole program
// on the simulated instrument, with the data folder's Data/ on a small memory file system
// mounted for this test alone (a mount namespace of its own, made by the test's thread; needs
// root). The memory copy succeeds, but no value file can be written: each command that
// downloads (Complete Download, Download Logger Data, the automatic download) shows on the
// Download page, in red, the line of each kind that failed and under it why, naming the value
// file and "No space left on device". The automatic download shows them after its
// re-initialisation, and erases nothing. With the whole data folder on such a file system,
// filled up to the room of the memory image, the database cannot grow either: a kind kept in
// the database alone shows why naming the database file and "database or disk is full",
// without the SQL statement that the database refused. Filled further, the memory image has
// no room: the copy fails naming the image and "No space left on device". Skipped where no
// such file system can be made.

#include "DataFolder.h"
#include "ImageImport.h"
#include "InfoSink.h"
#include "PageColours.h"
#include "ProgramOnPty.h"
#include "ScriptedDialogs.h"
#include "SmallFileSystem.h"
#include "SpinUntil.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>

using sim::InstrumentModel;

namespace {

const QString ConnectionLine = QStringLiteral("QUARDO ...Connection Successful.");
const QString AutomaticEnd = QStringLiteral("QUARDO Automatic Download ");

enum class Command { CompleteDownload, DownloadLoggerData, AutomaticDownload };

struct Case {
    const char *name;
    Command command;
};

class FullDataFolder : public ProgramOnPty, public ::testing::WithParamInterface<Case>
{
protected:
    void SetUp() override
    {
        ProgramOnPty::SetUp();
        // The folder's Data/ a file system with room for no value file.
        data = QDir(home()).filePath(QStringLiteral("Data"));
        ASSERT_TRUE(QDir().mkpath(data));
        disk = std::make_unique<SmallFileSystem>(wholeFolder ? home() : data, wholeFolder ? "16m" : "4k");
        if (!disk->ok())
            GTEST_SKIP() << disk->why().toStdString();
        ASSERT_TRUE(QDir().mkpath(data));
    }
    void TearDown() override
    {
        program.reset();
        disk.reset();
        ProgramOnPty::TearDown();
    }

    void startProgram(bool automatic)
    {
        ASSERT_NO_FATAL_FAILURE(startInstrument(automatic));
        if (automatic) {
            // Automatic Data Removal on: a memory whose logs were not all stored must be kept.
            QFile ini(file(QStringLiteral("QUARDO.ini")));
            ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
            const QByteArray settings = ini.readAll().replace("Auto Load Mode\tTrue\tFalse", "Auto Load Mode\tTrue\tTrue");
            ASSERT_TRUE(ini.seek(0));
            ASSERT_EQ(ini.write(settings), settings.size());
        }
        if (wholeFolder) {
            ASSERT_NO_FATAL_FAILURE(fillAllButTheImage());
        }
        program->start(outside());
        QCoreApplication::processEvents();
        lines->lines().setBoth(true);
    }
    // Runs the case's command to its end: the automatic download starts with the program and
    // runs to its end line; the others are clicked once the instrument is connected.
    void runCommand(Command command)
    {
        if (command == Command::AutomaticDownload) {
            ASSERT_TRUE(spinUntil([this] { return boxSays(AutomaticEnd); }, 120000)) << "the download did not end";
            return;
        }
        ASSERT_TRUE(spinUntil([this] { return boxSays(ConnectionLine) && !program->link().Busy(); }, 120000))
            << "the instrument did not connect";
        if (command == Command::CompleteDownload) {
            ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_0")));
        } else {
            // The settings first: they enable Download Logger Data.
            ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_1")));
            ASSERT_NO_FATAL_FAILURE(click(QStringLiteral("cmdDown_2")));
        }
    }
    // The automatic download failed and kept the memory of logs that were not stored.
    void expectMemoryKept()
    {
        EXPECT_TRUE(boxSays(QStringLiteral("QUARDO Automatic Download Failed."))) << boxText().toStdString();
        const QStringList heard = instrument.withModel([](InstrumentModel &m) { return m.commands(); });
        EXPECT_TRUE(heard.filter(QStringLiteral("XC,E")).isEmpty()) << "the memory was erased";
    }

    // The box line after the failure line of a kind, or an empty line when the kind did not
    // fail in red.
    InfoSink::Line reasonOf(const QString &failureLine)
    {
        const QList<InfoSink::Line> &all = box();
        for (qsizetype i = 0; i + 1 < all.size(); ++i) {
            if (all[i].text.startsWith(failureLine) && all[i].color == PageColours::InfoFailure)
                return all[i + 1];
        }
        return {};
    }

    // The database made, then the file system filled up to the room of the memory image and
    // a few pages more: the copy is written, nothing stored after it has room. Without
    // `imageFits`, the room left is a quarter of the image.
    void fillAllButTheImage()
    {
        QString error;
        ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        const qint64 room = imageFits ? 4 * 1024 * 1024 + FreePages * 4096 : 1024 * 1024;
        ASSERT_TRUE(SmallFileSystem::fillLeaving(home(), file(QStringLiteral("filler")), room));
    }

    static constexpr int FreePages = 8;
    bool wholeFolder = false; // the whole data folder on the small file system, not Data/ alone
    bool imageFits = true;    // with the whole folder: room for the memory image
    QString data;
    std::unique_ptr<SmallFileSystem> disk;
};

class FullDatabaseFolder : public FullDataFolder
{
protected:
    FullDatabaseFolder() { wholeFolder = true; }
};

class NoRoomForTheImage : public FullDataFolder
{
protected:
    NoRoomForTheImage()
    {
        wholeFolder = true;
        imageFits = false;
    }
};

// A data folder without room for the memory image: the copy fails, and the page says why in
// the system's words, naming the image.
TEST_F(NoRoomForTheImage, TheCopyFailsNamingTheImageAndNoSpaceLeft)
{
    ASSERT_NO_FATAL_FAILURE(startProgram(false));
    ASSERT_NO_FATAL_FAILURE(runCommand(Command::CompleteDownload));
    ASSERT_TRUE(spinUntil([this] { return boxSays(QStringLiteral("Data Download Failed.")); }, 120000))
        << boxText().toStdString();
    const InfoSink::Line reason = reasonOf(QStringLiteral("Data Download Failed."));
    EXPECT_EQ(reason.color, PageColours::InfoFailure) << boxText().toStdString();
    EXPECT_TRUE(reason.text.startsWith(QStringLiteral("The memory image %1 cannot be written: No space left on device")
                                           .arg(DataFolder::filePath(QStringLiteral("QUARDO.DAT")))))
        << boxText().toStdString();
}

TEST_P(FullDataFolder, EachFailedKindShowsWhyNamingTheValueFile)
{
    const Case &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram(c.command == Command::AutomaticDownload));
    ASSERT_NO_FATAL_FAILURE(runCommand(c.command));

    // The trends' value files could not be written; the kinds kept in the database alone
    // were stored.
    for (const QString &kind : {QStringLiteral("Interval Trend"), QStringLiteral("Alarm Trend")}) {
        SCOPED_TRACE(kind.toStdString());
        const InfoSink::Line reason = reasonOf(QStringLiteral("QUARDO %1 Download Failed.").arg(kind));
        EXPECT_EQ(reason.color, PageColours::InfoFailure) << boxText().toStdString();
        EXPECT_TRUE(reason.text.startsWith(QStringLiteral("The value file ") + data + QLatin1Char('/')))
            << reason.text.toStdString();
        EXPECT_TRUE(reason.text.contains(QStringLiteral(".Dat cannot be written: No space left on device")))
            << reason.text.toStdString();
    }
    EXPECT_FALSE(boxSays(QStringLiteral("QUARDO Alarm Events Download Failed."))) << boxText().toStdString();
    if (c.command == Command::AutomaticDownload)
        expectMemoryKept();
}

TEST_P(FullDatabaseFolder, AKindKeptInTheDatabaseShowsWhyNamingTheDatabaseFile)
{
    const Case &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startProgram(c.command == Command::AutomaticDownload));
    // The automatic download's re-initialisation saves the display settings, which have no
    // room either.
    if (c.command == Command::AutomaticDownload)
        dialogs->answer(Dialogs::Answer::Ok);
    ASSERT_NO_FATAL_FAILURE(runCommand(c.command));
    if (c.command == Command::AutomaticDownload) {
        ASSERT_FALSE(dialogs->asked().isEmpty());
        EXPECT_EQ(dialogs->asked().first().text, QStringLiteral("The settings could not be saved: No space left on device"))
            << dialogs->asked().first().text.toStdString();
    }

    EXPECT_FALSE(boxSays(QStringLiteral("Data Download Failed."))) << "the copy had room: " << boxText().toStdString();
    const InfoSink::Line reason = reasonOf(QStringLiteral("QUARDO Alarm Events Download Failed."));
    EXPECT_EQ(reason.color, PageColours::InfoFailure) << boxText().toStdString();
    EXPECT_EQ(reason.text, QStringLiteral("The database file \"%1\" cannot be written: database or disk is full\r\n\r\n")
                               .arg(DataFolder::databasePath()))
        << boxText().toStdString();
    for (const InfoSink::Line &line : box()) {
        EXPECT_FALSE(line.text.contains(QStringLiteral("(in: "))) << line.text.toStdString();
        EXPECT_FALSE(line.text.contains(QStringLiteral("Insert Into"), Qt::CaseInsensitive)) << line.text.toStdString();
    }
    if (c.command == Command::AutomaticDownload)
        expectMemoryKept();
}

INSTANTIATE_TEST_SUITE_P(Commands, FullDatabaseFolder,
                         ::testing::Values(Case{"CompleteDownload", Command::CompleteDownload},
                                           Case{"DownloadLoggerData", Command::DownloadLoggerData},
                                           Case{"AutomaticDownload", Command::AutomaticDownload}),
                         [](const auto &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Commands, FullDataFolder,
                         ::testing::Values(Case{"CompleteDownload", Command::CompleteDownload},
                                           Case{"DownloadLoggerData", Command::DownloadLoggerData},
                                           Case{"AutomaticDownload", Command::AutomaticDownload}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
