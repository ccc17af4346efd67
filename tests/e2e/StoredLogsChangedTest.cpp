// The one notice that stored logs changed, heard by the Data page: logs stored by the import of
// the image on disk appear on the Data page when it is next shown (its tree built afresh then,
// not before).

#include "DataPage.h"
#include "ImageFile.h"
#include "ImageImport.h"
#include "KeyedTree.h"
#include "LogDownloadControls.h"
#include "MemoryTransport.h"
#include "ProgramValues.h"
#include "InfoSink.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "StoredLogQuery.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>

namespace {

class StoredLogsChangedTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::StorageAvailable = true;
        modMain::DebugMode = 0;
        QString error;
        ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        QFile image(imagePath);
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        const QByteArray bytes = SyntheticLogger::Shared().image.bytes();
        ASSERT_EQ(image.write(bytes), bytes.size());
    }
    QStringList treeKeys() const { return window.data().tvwLog->keysInTreeOrder(); }

    QString imagePath = file(QStringLiteral("QUARDO.DAT"));
    frmMain window;
    uclPlif link{std::make_unique<MemoryTransport>()};
    RecordingInfoSink box;
    ScriptedProgressWindow progress;
    ScriptedDialogs dialogs;
    // The data folder's database, which SetUp creates (the folder is the test's only from SetUp on).
    QString dbPath = file(QStringLiteral("QUARDO.mdb"));
    DataPage dataPage{window, dialogs, StoredLogQuery(dbPath)};
    ImageFile files{imagePath};
    LogDownloadControls logDownload{window, link, box, progress, dialogs, files, dbPath};
};

TEST_F(StoredLogsChangedTest, ImportedLogsShowOnTheDataPageWhenItIsNextShown)
{
    window.storedLogs().notifyChanged();
    window.cmdInst_Click(2);
    const QStringList empty = treeKeys();
    EXPECT_FALSE(dataPage.treeStale());

    window.download().CmdInportDat->click();

    EXPECT_TRUE(dataPage.treeStale());
    EXPECT_EQ(treeKeys(), empty) << "not built before the page is shown";
    window.cmdInst_Click(2);
    EXPECT_FALSE(dataPage.treeStale());
    EXPECT_GT(treeKeys().size(), empty.size());
    EXPECT_TRUE(dialogs.asked().isEmpty());
}

} // namespace
