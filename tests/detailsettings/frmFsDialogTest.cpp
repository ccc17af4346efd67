#include "TextPrinters.h"
#include "CombustibleUnits.h"
#include "DetailRecords.h"
#include "DetailFiles.h"
#include "AppSettings.h"
#include "Grid.h"
#include "KitValues.h"
#include "ScriptedDialogs.h"
#include "TextScramble.h"
#include "TwipsApplier.h"
#include "TwipsTabs.h"
#include "WrapButton.h"
#include "frmFsDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// A caller's record with values the grids show, and the dialog on it, shown offscreen.
class DetailDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        caller.setXS_(50, QStringLiteral("AN ID OF 17 CHARS")); // over-long, from the instrument
        caller.setLO_name(0, QStringLiteral("CH4"));
        caller.setLA_volt(30, 2.0f);                             // shows "Normal"
        caller.setPIDPoint(16, 1, 2);
        caller.setPIDFullScale(16, 1, 10.004f);                  // shows 10.00
        caller.setPIDDigit(16, 1, 0.01f);
        caller.ClearChangeFlags();
        original = caller;
        dialog = std::make_unique<frmFsDialog>(caller, dialogs);
        dialog->show();
    }

    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    void click(const char *name)
    {
        QPushButton *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    GridModel &grid(const char *name)
    {
        Grid *g = dialog->findChild<Grid *>(QString::fromLatin1(name));
        EXPECT_NE(g, nullptr) << name;
        return g->model();
    }
    // Imports `bytes` through the import button `button`.
    void import(const char *button, const QByteArray &bytes, bool answersAMessage = false)
    {
        dialogs.answerFile(file(QStringLiteral("in.csv"), bytes), 2);
        if (answersAMessage)
            dialogs.answer(Dialogs::Answer::Ok);
        click(button);
    }
    QString lastMessage() const
    {
        return dialogs.asked().isEmpty() ? QString() : dialogs.asked().last().text;
    }
    // The caller's record as OK with nothing flagged leaves it: the derived channels rebuilt.
    clsInstrument withDerived(clsInstrument r) const
    {
        modGasCommon::SetCatDerivedChannels(r);
        modGasCommon::SetVolDerivedChannel(r);
        return r;
    }

    QTemporaryDir dir;
    clsInstrument caller;
    clsInstrument original;
    ScriptedDialogs dialogs;
    std::unique_ptr<frmFsDialog> dialog;
};

} // namespace

TEST_F(DetailDialogTest, OkRightAfterOpeningHandsBackOnlyTheDerivedChannels)
{
    EXPECT_EQ(grid("vfgStation").rows(), 128);
    EXPECT_EQ(grid("vfgUser").text(31, 0), "32");
    EXPECT_EQ(grid("vfgStation").backColor(50, 1), 0); // never checked: not red
    EXPECT_EQ(grid("vfgUserConv").text(1, 7), "Normal");
    EXPECT_EQ(grid("vfgPID_1").text(17, 3), "10.00");
    click("cmdOK");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const clsInstrument want = withDerived(original);
    EXPECT_TRUE(caller == want) << DetailTest::flagDifference(caller, want);
    EXPECT_EQ(caller.LA_volt(30), 2.0f);
    EXPECT_EQ(caller.PIDFullScale(16, 1), 10.004f);
}

TEST_F(DetailDialogTest, CancelAfterAnImportHandsBackNothing)
{
    import("cmdUserImport", "1,NEW\r\n");
    EXPECT_EQ(grid("vfgUser").text(0, 1), "NEW");
    click("cmdCancel");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(caller == original);
}

TEST_F(DetailDialogTest, AnImportFlagsItsLinesChecksEveryRowAndRedBlocksOk)
{
    import("cmdStationImport", "1,A\r\n2,B\r\n3,C\r\n");
    EXPECT_EQ(dialog->frame().working().Change_XS_(2), -1);
    EXPECT_EQ(dialog->frame().working().Change_XS_(3), 0);
    EXPECT_EQ(grid("vfgStation").backColor(0, 1), DetailFiles::White);
    EXPECT_EQ(grid("vfgStation").backColor(50, 1), DetailFiles::Red);
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdOK");
    EXPECT_EQ(lastMessage(), "Improper data found  ( Station List )");
    EXPECT_EQ(dialogs.asked().last().icon, Dialogs::Icon::Critical);
    EXPECT_EQ(dialogs.asked().last().title, "QUARDO  - Data Logger Management Program");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(caller == original);
}

TEST_F(DetailDialogTest, OkNamesOnlyTheFirstRedGrid)
{
    import("cmdUserImport", "1,{bad}\r\n");
    import("cmdPIDImport_0", "17,LOWERcase\r\n");
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdOK");
    EXPECT_EQ(lastMessage(), "Improper data found  ( User List )");
}

TEST_F(DetailDialogTest, ARedLowRangeCellAloneBlocksOkAndBothExports)
{
    import("cmdPIDImport_1", "17,ABC,Long,10,1/100,ppm,0.01,1,2,3,4,5,0.9\r\n");
    EXPECT_EQ(grid("vfgPID_1").backColor(17, 12), DetailFiles::Red);
    EXPECT_EQ(grid("vfgPID_0").text(17, 1), "ABC"); // the name shows in both ranges
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdPIDExport_0");
    EXPECT_EQ(lastMessage(), "Improper data found  ( PID Sensor Settings )");
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdOK");
    EXPECT_EQ(lastMessage(), "Improper data found  ( PID Sensor Settings )");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(DetailDialogTest, ImportedSettingsReachTheCallerFlagged)
{
    import("cmdPIDImport_1", "17,NEW,New gas,10,1/100,ppm,0.01,1,2,3,4,5,0.29\r\n");
    // The check colours every row, so every row must pass.
    import("cmdConvImport", "1,CO,Carbon,1.00,100,200,1000,1.3\r\n2,A,,1,*****,*****,0,ME\r\n3,B,,1,*****,*****,0,ME\r\n"
                            "4,C,,1,*****,*****,0,ME\r\n5,D,,1,*****,*****,0,ME\r\n");
    click("cmdOK");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(caller.PIDName(16), "NEW");
    EXPECT_EQ(caller.PIDFactor(16, 1), 29.0f);
    EXPECT_NE(caller.Change_PIDSpec(16, 1), 0);
    EXPECT_EQ(caller.Change_PIDSpec(16, 0), 0);
    EXPECT_EQ(caller.LO_name(0), "CO");
    EXPECT_EQ(caller.LA_volt(30), 1.0f);
    EXPECT_NE(caller.Change_LA_(30), 0);
    EXPECT_EQ(caller.LO_name(1), "A");
    EXPECT_EQ(caller.Change_XS_(0), 0);
}

TEST_F(DetailDialogTest, ABadFileChangesNothingAndNamesItsLine)
{
    QByteArray wide = "1,a\r\n2";
    for (int i = 0; i < 299; ++i)
        wide += ",x";
    import("cmdStationImport", wide, true);
    EXPECT_EQ(lastMessage(), "Improper file\nLine 2, field 257: the line holds more than 256 fields");
    EXPECT_EQ(grid("vfgStation").text(0, 1), "");
    EXPECT_EQ(dialog->frame().working().Change_XS_(0), 0);
}

TEST_F(DetailDialogTest, ASecondActivationNeitherCopiesNorRefills)
{
    import("cmdUserImport", "1,KEPT\r\n");
    caller.setXZ_(0, QStringLiteral("CHANGED MEANWHILE"));
    dialog->frame().activate();
    EXPECT_EQ(grid("vfgUser").text(0, 1), "KEPT");
    EXPECT_EQ(dialog->frame().working().XZ_(0), "");
}

TEST_F(DetailDialogTest, SelectDistributedFile)
{
    // A cancelled chooser shows its notice; an empty name ends silently.
    dialogs.cancelFile();
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdLoad");
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[0].file.filter, "QUARDO Maintenance Data(*.qmd)|*.qmd|All files (*.*)|*.*|");
    EXPECT_EQ(dialogs.asked()[0].file.filterIndex, 2);
    dialogs.answerFile(QString(), 2);
    click("cmdLoad");
    EXPECT_EQ(dialogs.asked().size(), 3);

    // A red cell before the load.
    import("cmdUserImport", "1,{bad}\r\n");
    ASSERT_EQ(grid("vfgUser").backColor(0, 1), DetailFiles::Red);

    // A bad file keeps the grids, their red cells and the record.
    const auto lines = [](const QStringList &plain) {
        QByteArray out;
        for (const QString &l : plain)
            out += modMain::ScrambleText(l).toLatin1() + "\r\n";
        return out;
    };
    const clsInstrument before = dialog->frame().working();
    dialogs.answerFile(file("bad.qmd", lines({"XZ,R,2,LOADED", "AP,R,X"})), 2);
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdLoad");
    EXPECT_EQ(lastMessage(), "Improper file\nLine 2, field 3: not a number");
    EXPECT_EQ(grid("vfgUser").backColor(0, 1), DetailFiles::Red);
    EXPECT_EQ(grid("vfgUser").text(1, 1), "");
    EXPECT_TRUE(dialog->frame().working() == before);

    // A good file refills every grid and clears the red cells.
    dialogs.answerFile(file("good.qmd", lines({"XZ,R,2,LOADED", "XP,R,4"})), 2);
    click("cmdLoad");
    EXPECT_EQ(grid("vfgUser").text(1, 1), "LOADED");
    EXPECT_EQ(grid("vfgUser").backColor(0, 1), 0);
    EXPECT_EQ(grid("vfgUser").text(0, 1), ""); // the import's text is gone with the refill
    click("cmdOK");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(caller.XZ_(1), "LOADED");
    EXPECT_EQ(caller.Intervals(), 60);
    EXPECT_NE(caller.Change_Interval(), 0);
    EXPECT_EQ(caller.XZ_(0), ""); // the import's flag still sends the entry's own text
    EXPECT_NE(caller.Change_XZ_(0), 0);
}

TEST_F(DetailDialogTest, ExportsWriteTheFileInPlaceOrKeepTheEarlierOne)
{
    const QString path = dir.filePath("User.csv");
    dialogs.answerFile(path, 2);
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdUserExport");
    EXPECT_EQ(dialogs.asked()[0].file.fileName, "User.csv");
    EXPECT_EQ(dialogs.asked()[0].file.filter, "All files (*.*)|*.*|Comma separated (*.csv)|*.csv|");
    EXPECT_EQ(lastMessage(), "Export Complete");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("1,\r\n2,\r\n"));

    dialogs.answerFile(dir.filePath("no/such/folder/User.csv"), 2);
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdUserExport");
    EXPECT_TRUE(lastMessage().contains("could not be written")) << lastMessage().toStdString();
}

TEST_F(DetailDialogTest, TabsAndTheirPlaces)
{
    EXPECT_EQ(dialog->tabs()->count(), 3);
    EXPECT_EQ(dialog->conversionTabs()->count(), 2);
    EXPECT_EQ(dialog->pidTabs()->count(), 2);
    const std::optional<TwipsRect> grid = TwipsApplier::placed(dialog->findChild<QWidget *>("vfgUserConv"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(*grid, (TwipsRect{180, 1500, 9255, 2115}));
    EXPECT_EQ(dialog->findChild<QLineEdit *>("txtCount")->text(), "0");
}

TEST(DetailDialogOpener, ShowsTheDialogModalAndHandsBackOnOk)
{
    clsInstrument record;
    record.setXZ_(0, QStringLiteral("KEPT"));
    record.ClearChangeFlags();
    ScriptedDialogs dialogs;
    const auto press = [](const char *button) {
        QTimer::singleShot(0, [button] {
            QWidget *modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            modal->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    };
    press("cmdCancel");
    EXPECT_FALSE(frmFsDialog::open(record, dialogs, nullptr));
    EXPECT_EQ(record.Change_GasName(7), 0);
    press("cmdOK");
    frmFsDialog::opener(dialogs, nullptr)(record);
    EXPECT_NE(record.Change_GasName(7), 0); // the derived channels were rebuilt on OK
    EXPECT_EQ(record.XZ_(0), "KEPT");
    EXPECT_EQ(record.Change_XZ_(0), 0);
}

TEST_F(DetailDialogTest, AnImportSizesTheIdColumnToItsLongestText)
{
    import("cmdUserImport", "1,A\r\n");
    const int narrow = grid("vfgUser").colWidth(1);
    import("cmdUserImport", "1,A VERY LONG USER IDENTIFIER THAT IS RED\r\n");
    EXPECT_GT(grid("vfgUser").colWidth(1), narrow + 1500);
    EXPECT_EQ(grid("vfgStation").colWidth(1), 2700); // the other list keeps its width
}

// The dialog is made with the main window's form face, so its twip layout shows the texts it
// was made for: a settings font without a name keeps that face on every control, one with a
// name replaces it.
TEST(DetailDialogFont, TheFormFaceUnlessTheSettingsFontNamesOne)
{
    const FontSettings saved = modMain::AppFont;
    ScriptedDialogs dialogs;
    clsInstrument record;
    for (const QString &named : {QString(), QStringLiteral("Liberation Serif")}) {
        SCOPED_TRACE(named.toStdString());
        modMain::AppFont = FontSettings{named, 9.0f};
        frmFsDialog dialog(record, dialogs);
        const QString expected = named.isEmpty() ? KitValues::formFont().family() : named;
        const QList<QWidget *> controls = dialog.findChildren<QWidget *>();
        ASSERT_FALSE(controls.isEmpty());
        for (const QWidget *control : controls)
            EXPECT_EQ(control->font().family(), expected) << control->objectName().toStdString();
    }
    modMain::AppFont = saved;
}

// The csv buttons' captions wrap where their run of blanks stands, as they were made to,
// whatever the font's widths; single blanks stay blanks.
TEST(DetailDialogButtons, ACaptionStartsANewLineAtARunOfBlanks)
{
    const struct
    {
        const char *caption;
        const char *shown;
    } cases[] = {
        {"Export    csv file", "Export\ncsv file"},
        {"Export     csv file", "Export\ncsv file"},
        {"Import    csv file", "Import\ncsv file"},
        {"Select Distributed File", "Select Distributed File"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WrapButton::shownCaption(QString::fromLatin1(c.caption)), QString::fromLatin1(c.shown)) << c.caption;
}
