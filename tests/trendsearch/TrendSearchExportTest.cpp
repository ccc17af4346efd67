#include "TrendSearchFixture.h"

#include "../dataview/ExportRecords.h"

#include "DataFolder.h"

#include <QDir>

namespace {

// The export's alarm trend (four samples: the Table view only) stored as the window's target.
class TrendSearchExportTest : public TrendSearchFixture
{
protected:
    void SetUp() override
    {
        TrendSearchFixture::SetUp();
        clsAlarm log(dbPath());
        ExportRecords::fillAlarm(log);
        storeAlarm(log, Exported);
    }

    // Export to `path` as file type `entry`, the further questions answered by `answers`.
    void exportTo(const QString &path, int entry, std::initializer_list<Dialogs::Answer> answers = {})
    {
        dialogs.answerFile(path, entry);
        for (const Dialogs::Answer a : answers)
            dialogs.answer(a);
        EXPECT_TRUE(openAnd([](frmIntermittence &w) { w.control<QPushButton>("cmdBrowse_2")->click(); }));
    }

    static constexpr int32_t Exported = 130;
};

// Each file type writes the data view's trend search text of the stored trend in one piece
// and a CR LF, the tab-separated one for entry 2, without a progress window.
TEST_F(TrendSearchExportTest, WritesTheTrendSearchTextOfEveryFileType)
{
    for (int entry = 1; entry <= 4; ++entry) {
        SCOPED_TRACE(entry);
        const QString path = file(QStringLiteral("export-%1.csv").arg(entry));
        exportTo(path, entry);
        QFile golden(QStringLiteral(QUARDO_EXPORT_GOLDENS "/alarm-%1-trendsearch.txt").arg(entry));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        EXPECT_EQ(readFile(path), golden.readAll() + "\r\n");
    }
    EXPECT_EQ(progress.openCount(), 0);
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

// An existing file is replaced only after Yes, and only by a whole export: No writes nothing
// and keeps the name proposed next; an export that fails on the way leaves the old file.
TEST_F(TrendSearchExportTest, AnExistingFileIsReplacedWholeOrNotAtAll)
{
    const QString path = file(QStringLiteral("kept.csv"));
    writeFile(path, "previous");

    exportTo(path, 1, {Dialogs::Answer::No});
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].text, QStringLiteral("File Found. Over Write OK?"));
    EXPECT_EQ(dialogs.asked()[1].buttons, Dialogs::Buttons::YesNo);
    EXPECT_EQ(readFile(path), QByteArray("previous"));
    EXPECT_TRUE(window.page().LastExportFile.isEmpty());

    window.page().openExportFile = [](const QString &name) {
        return std::make_unique<FailingSaveFile>(name, 100);
    };
    exportTo(path, 1, {Dialogs::Answer::Yes, Dialogs::Answer::Ok});
    ASSERT_EQ(dialogs.asked().size(), 5);
    // The next opening still proposed the first file of the run.
    EXPECT_EQ(dialogs.asked()[2].file.fileName, QDir(DataFolder::path()).filePath("Sample.csv"));
    EXPECT_TRUE(dialogs.asked()[4].text.contains(QStringLiteral("injected failure")));
    EXPECT_EQ(readFile(path), QByteArray("previous"));
    EXPECT_TRUE(window.page().LastExportFile.isEmpty());

    window.page().openExportFile = nullptr;
    exportTo(path, 1, {Dialogs::Answer::Yes});
    EXPECT_TRUE(readFile(path).startsWith("QUARDO Data Sample (Alarm Trend)"));
    EXPECT_EQ(window.page().LastExportFile, path);
}

// The first Export of the run proposes Sample.bmp in the Graph view; after a picture was
// saved, the Table view proposes the same path ending in csv, also in a later opening.
TEST_F(TrendSearchExportTest, ProposedNamesFollowTheLastFileOfTheRun)
{
    target(AlarmSampling2);
    mainView(true, false);
    const QString picture = file(QStringLiteral("graph.bmp"));
    exportTo(picture, 1);
    ASSERT_GE(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].file.fileName, QDir(DataFolder::path()).filePath("Sample.bmp"));
    EXPECT_TRUE(readFile(picture).startsWith("BM"));

    mainView(false, false);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        dialogs.cancelFile();
        dialogs.answer(Dialogs::Answer::Ok);
        EXPECT_TRUE(openAnd([](frmIntermittence &w) { w.control<QPushButton>("cmdBrowse_2")->click(); }));
        ASSERT_GE(dialogs.asked().size(), 2);
        // The file question, then the message that it was cancelled.
        const ScriptedDialogs::Question &chooser = dialogs.asked()[dialogs.asked().size() - 2];
        EXPECT_EQ(chooser.file.fileName, file(QStringLiteral("graph.csv")));
    }
}

// A chooser cancelled in either view writes nothing, keeps the name proposed next and says so
// in a plain message box.
TEST_F(TrendSearchExportTest, ACancelledChooserIsToldAndWritesNothing)
{
    for (const bool graph : {false, true}) {
        SCOPED_TRACE(graph ? "Graph view" : "Table view");
        target(graph ? AlarmSampling2 : Exported);
        mainView(graph, false);
        const int before = int(dialogs.asked().size());
        dialogs.cancelFile();
        dialogs.answer(Dialogs::Answer::Ok);
        EXPECT_TRUE(openAnd([](frmIntermittence &w) { w.control<QPushButton>("cmdBrowse_2")->click(); }));
        ASSERT_EQ(dialogs.asked().size(), before + 2);
        const ScriptedDialogs::Question &told = dialogs.asked().last();
        EXPECT_EQ(told.kind, ScriptedDialogs::Kind::Message);
        EXPECT_EQ(told.text, QStringLiteral("No file was chosen: the file dialog was cancelled."));
        EXPECT_EQ(told.buttons, Dialogs::Buttons::Ok);
        EXPECT_EQ(told.icon, Dialogs::Icon::None);
        EXPECT_TRUE(window.page().LastExportFile.isEmpty());
    }
    EXPECT_EQ(QDir(DataFolder::path()).entryList({"*.csv", "*.bmp"}, QDir::Files), QStringList());
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

} // namespace
