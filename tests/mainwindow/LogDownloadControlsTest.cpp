// The import button and the download entry on the main window's controls.

#include "LogDownloadControls.h"

#include "DatabaseHome.h"
#include "ImageFile.h"
#include "InterfaceTexts.h"
#include "MemoryTransport.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RecordingInfoLog.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>

namespace {

// Members are built in declaration order, so `controls` receives references to the window, link,
// boxes and dialogs already constructed above it.
class LogDownloadControlsTest : public DatabaseHome
{
protected:
    void SetUp() override
    {
        DatabaseHome::SetUp();
        // DebugMode is set for the test and put back to 0 in TearDown so later tests start from
        // the normal value.
        modMain::DebugMode = -1;
        imagePath = file(QStringLiteral("QUARDO.DAT"));
        // An erased memory: every kind finds nothing.
        QFile f(imagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(0x400000, char(0xFF)));
    }
    void TearDown() override
    {
        modMain::DebugMode = 0;
        DatabaseHome::TearDown();
    }

    frmMain window;
    uclPlif link{std::make_unique<MemoryTransport>()};
    RecordingInfoLog box;
    ScriptedProgressWindow progress;
    ScriptedDialogs dialogs;
    QString imagePath;
    ImageFile files{imagePath};
    LogDownloadControls controls{window, link, box, progress, dialogs, files, dbPath()};
};

TEST_F(LogDownloadControlsTest, ImportButtonImportsTheImageOnDiskWithTheEmptyCurrentRecord)
{
    // The button is found by its object name in the window's controls.
    auto *button = window.control<QAbstractButton>(QStringLiteral("CmdInportDat"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("LOCAL BIN.DAT IMPORT"));
    int changes = 0;
    QObject listening; // the count ends with the test
    // Using `listening` as the connection context ties the lambda's life to it, so it stops
    // counting before `changes` goes out of scope.
    QObject::connect(&window.storedLogs(), &StoredLogsNotifier::storedLogsChanged, &listening, [&] { ++changes; });

    button->click();

    const QStringList lines = box.lines();
    // Each of the five kinds writes three lines: a start line, a no-data line and an empty line.
    ASSERT_EQ(lines.size(), 15) << lines.join('|').toStdString(); // 5 kinds: start, no data, empty line
    EXPECT_EQ(lines.first(), QStringLiteral("QUARDO Interval Trend Download."));
    EXPECT_EQ(lines.at(1), QStringLiteral("QUARDO Interval Trend No Data."));
    EXPECT_EQ(lines.at(13), QStringLiteral("QUARDO Power Events No Data."));
    EXPECT_EQ(box.pieces.at(1).second, PageColours::Rgb(192, 64, 64));
    EXPECT_GT(changes, 0);
    // The busy state is switched on for the import and off again once it ends.
    EXPECT_EQ(dialogs.busyChanges(), (QList<bool>{true, false}));
}

TEST_F(LogDownloadControlsTest, DownloadWithoutInstrumentReportsNoResponseAndKeepsTheImage)
{
    // The MemoryTransport gets no instrument reply, so nothing is copied or stored, the failure
    // message is written and no progress window opens.
    const LogDataDownload::Outcome outcome = controls.DownloadLogData();
    EXPECT_FALSE(outcome.copied);
    EXPECT_FALSE(outcome.allStored);
    EXPECT_EQ(box.pieces.value(0).first,
              modMain::LoadText(Text::InfoLogDataNoResponse) + QStringLiteral("\r\n"));
    EXPECT_EQ(box.pieces.value(0).second, PageColours::InfoFailure);
    EXPECT_EQ(progress.openCount(), 0);
    EXPECT_EQ(QFile(imagePath).size(), 0x400000);
}

} // namespace
