#include "TextPrinters.h"
#include "CombustibleUnits.h"
#include "ConversionGasEntry.h"
#include "DetailRecords.h"
#include "DetailSettingsLayout.h"
#include "DetailFiles.h"
#include "FileSizeLimit.h"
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
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QFile>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <vector>
#include <ostream>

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

// A program font: the settings' face (empty: the form's own), its size and whether it is bold.
struct ProgramFont
{
    const char *name;
    float size;
    bool bold;
};

std::ostream &operator<<(std::ostream &out, const ProgramFont &font)
{
    return out << "'" << font.name << "' " << font.size << (font.bold ? " bold" : "");
}

// The fonts given and, where it is installed, a face wider than the form's at `wideSize`, bold.
QList<ProgramFont> withWideFace(QList<ProgramFont> fonts, float wideSize)
{
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        fonts.push_back({"DejaVu Sans", wideSize, true});
    return fonts;
}

// The program font as it was when made, back in place when it goes; use() sets another one for
// the dialogs made meanwhile.
class SavedProgramFont
{
public:
    SavedProgramFont() : m_saved(modMain::AppFont) {}
    ~SavedProgramFont() { modMain::AppFont = m_saved; }
    SavedProgramFont(const SavedProgramFont &) = delete;
    SavedProgramFont &operator=(const SavedProgramFont &) = delete;

    void use(const ProgramFont &font)
    {
        modMain::AppFont = FontSettings{QString::fromLatin1(font.name), font.size};
        modMain::AppFont.setBold(font.bold);
    }

private:
    FontSettings m_saved;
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

// A distributed file that holds no line of a setting (random bytes) is refused as a bad line
// is, naming the file, and the grids keep what they hold: a CSV imported just before and not
// yet confirmed with OK stays.
TEST_F(DetailDialogTest, ADistributedFileWithoutASettingIsRefusedAndTheGridsKeepTheirTexts)
{
    import("cmdUserImport", "1,KEPT\r\n");
    ASSERT_EQ(grid("vfgUser").text(0, 1), "KEPT");
    const QString path = file(QStringLiteral("random.qmd"), QByteArray::fromHex("8f1c00d3a94b7e22ff0d0a915c3e6b0071a2"));
    dialogs.answerFile(path, 2);
    dialogs.answer(Dialogs::Answer::Ok);
    click("cmdLoad");
    EXPECT_EQ(lastMessage(), "Improper file\nno line of " + QDir::toNativeSeparators(path) +
                                 " is a setting this program reads");
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
    EXPECT_EQ(grid("vfgUser").text(0, 1), "KEPT");
    click("cmdOK");
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(caller.XZ_(0), "KEPT");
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

// A disk that fills up during an export (a file-size limit here): the message names the file
// and the system's reason, and the earlier file stays as it was.
TEST_F(DetailDialogTest, AFullDiskNamesTheFileAndTheReasonAndKeepsTheEarlierFile)
{
    const QString path = file("User.csv", "earlier");
    dialogs.answerFile(path, 2);
    dialogs.answer(Dialogs::Answer::Ok);
    {
        const FileSizeLimit full(7);
        ASSERT_TRUE(full.ok());
        click("cmdUserExport");
    }
    const QString told = lastMessage();
    EXPECT_TRUE(told.startsWith(path + " could not be written: ")) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << told.toStdString();
    EXPECT_FALSE(told.contains("Unknown error")) << told.toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier"));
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
    // Every place of the layout went to the dialog's control of that name.
    const QHash<QString, TwipsRect> rects = DetailSettingsLayout::rects();
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        const auto *control = dialog->findChild<QWidget *>(it.key());
        ASSERT_NE(control, nullptr) << it.key().toStdString();
        EXPECT_EQ(TwipsApplier::placed(control), it.value()) << it.key().toStdString();
    }
}

// A file the dialog wrote reads back: each table exported and imported again passes the check
// with no red cell and its texts as they were (an alarm point the conversion table showed
// "-----", and a PID level likewise, come back "*****": a value the entry does not have), and
// OK takes the tables.
TEST(DetailDialogFiles, EveryExportedTableImportsBackWithoutARedCell)
{
    clsInstrument caller;
    caller.setXS_(0, QStringLiteral("NORTH PLANT"));
    caller.setXS_(127, QStringLiteral("O'HARE 7"));
    caller.setXZ_(3, QStringLiteral("INSPECTOR A"));
    for (int16_t u = 0; u < 5; ++u) {
        caller.setLO_name(u, QStringLiteral("G%1").arg(u));
        caller.setLO_longname(u, QStringLiteral("Gas, number %1").arg(u)); // a comma in it
        caller.setLO_fc(u, int16_t(100 + u));
        caller.setLA_warn(u + 30, 100.0f);
        caller.setLA_alarm(u + 30, 200.0f);
        caller.setLA_ratio(u + 30, 1000.0f);
        caller.setLA_volt(u + 30, u % 2 == 0 ? 1.0f : 0.0f);
    }
    caller.setLA_warn(31, -101.0f); // no value: "-----"
    caller.setLA_alarm(32, -121.0f); // cleared: "*****"
    caller.setPIDName(16, QStringLiteral("USR"));
    caller.setPIDLongName(16, QStringLiteral("User's gas"));
    for (int16_t range = 0; range <= 1; ++range) {
        const bool high = range == 0;
        caller.setPIDPoint(16, range, high ? 0 : 2);
        caller.setPIDFullScale(16, range, high ? 1000.0f : 10.0f);
        caller.setPIDUnit(16, range, QStringLiteral("ppm"));
        caller.setPIDDigit(16, range, high ? 1.0f : 0.01f);
        caller.setPIDWarn(16, range, high ? 50.0f : 1.0f);
        caller.setPIDAlarm(16, range, high ? 100.0f : 2.0f);
        caller.setPIDStel(16, range, -121.0f);
        caller.setPIDTwa(16, range, -101.0f);
        caller.setPIDAutoCal(16, range, high ? 100.0f : 5.0f);
        caller.setPIDFactor(16, range, high ? 50.0f : 20.0f);
    }
    caller.ClearChangeFlags();
    ScriptedDialogs dialogs;
    frmFsDialog dialog(caller, dialogs);
    dialog.show();
    QTemporaryDir dir;

    const struct
    {
        const char *grid;
        const char *exportButton;
        const char *importButton;
        std::vector<std::pair<int, int>> noValueAgain; // cells "-----" that come back "*****"
    } tables[] = {
        {"vfgStation", "cmdStationExport", "cmdStationImport", {}},
        {"vfgUser", "cmdUserExport", "cmdUserImport", {}},
        {"vfgUserConv", "cmdConvExport", "cmdConvImport", {{2, 4}}},
        {"vfgPID_0", "cmdPIDExport_0", "cmdPIDImport_0", {{17, 10}}},
        {"vfgPID_1", "cmdPIDExport_1", "cmdPIDImport_1", {{17, 10}}},
    };
    for (const auto &t : tables) {
        const GridModel &grid = dialog.findChild<Grid *>(QString::fromLatin1(t.grid))->model();
        std::vector<QStringList> want;
        for (int r = 0; r < grid.rows(); ++r)
            want.push_back(grid.rowTexts(r));
        for (const auto &[r, c] : t.noValueAgain) {
            EXPECT_EQ(want[size_t(r)][c], "-----") << t.grid;
            want[size_t(r)][c] = "*****";
        }
        const QString path = dir.filePath(QString::fromLatin1(t.grid) + ".csv");
        dialogs.answerFile(path, 2);
        dialogs.answer(Dialogs::Answer::Ok);
        dialog.findChild<QPushButton *>(QString::fromLatin1(t.exportButton))->click();
        ASSERT_EQ(dialogs.asked().last().text, "Export Complete") << t.grid;
        dialogs.answerFile(path, 2);
        dialog.findChild<QPushButton *>(QString::fromLatin1(t.importButton))->click();

        std::vector<QStringList> back;
        for (int r = 0; r < grid.rows(); ++r)
            back.push_back(grid.rowTexts(r));
        EXPECT_EQ(back, want) << t.grid;
        std::vector<std::pair<int, int>> red;
        for (int r = 0; r < grid.rows(); ++r)
            for (int c = 0; c < grid.cols(); ++c)
                if (grid.backColor(r, c) == DetailFiles::Red)
                    red.emplace_back(r, c);
        EXPECT_EQ(red, (std::vector<std::pair<int, int>>{})) << t.grid;
    }

    dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << dialogs.asked().last().text.toStdString();
    EXPECT_EQ(caller.LA_warn(31), -121.0f);
    EXPECT_EQ(caller.PIDStel(16, 1), -121.0f);
    EXPECT_EQ(caller.PIDTwa(16, 0), -121.0f);
    EXPECT_EQ(caller.PIDWarn(16, 0), 50.0f);
    EXPECT_EQ(caller.LO_longname(0), "Gas, number 0");
}

// An unused user conversion entry (a name of blanks) is written back by its name alone, so a
// file's other cells in such a row are not what the entry holds: after the import the table
// shows, and Export writes, what the entry holds with the file's name, which OK hands back and
// the dialog opened again shows.
TEST(DetailDialogFiles, AnImportedUnusedConversionRowShowsAndExportsWhatTheEntryHolds)
{
    const QString blanks = QStringLiteral("   ");
    const QString longBlanks(20, QLatin1Char(' '));
    clsInstrument caller;
    caller.setLO_name(0, QStringLiteral("CH4"));
    caller.setLO_longname(0, QStringLiteral("Methane"));
    caller.setLO_fc(0, 100);
    caller.setLA_warn(30, 100.0f);
    caller.setLA_alarm(30, 200.0f);
    caller.setLA_ratio(30, 1000.0f);
    caller.setLA_volt(30, 1.0f);
    // Unused as the instrument reports it, with leftovers.
    caller.setLO_name(1, blanks);
    caller.setLO_longname(1, longBlanks);
    caller.setLA_warn(31, 10.0f);
    caller.setLA_alarm(31, 20.0f);
    caller.setLA_ratio(31, 100.0f);
    // In use; the file leaves it unused.
    caller.setLO_name(2, QStringLiteral("G2"));
    caller.setLO_longname(2, QStringLiteral("Gas 2"));
    caller.setLO_fc(2, 102);
    caller.setLA_warn(32, 200.0f);
    caller.setLA_alarm(32, 400.0f);
    caller.setLA_ratio(32, 2.5f);
    // Unused; the file names it by one blank.
    caller.setLO_name(3, blanks);
    caller.setLA_ratio(33, 50000.0f);
    caller.setLA_volt(33, 1.0f);
    // In use; not in the file.
    caller.setLO_name(4, QStringLiteral("NH3"));
    caller.setLO_longname(4, QStringLiteral("Ammonia"));
    caller.setLO_fc(4, 100);
    caller.setLA_warn(34, 100.0f);
    caller.setLA_alarm(34, 200.0f);
    caller.setLA_ratio(34, 1000.0f);
    caller.ClearChangeFlags();
    const clsInstrument before = caller;

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const auto userConv = [](const frmFsDialog &d) {
        const GridModel &grid = d.findChild<Grid *>(QStringLiteral("vfgUserConv"))->model();
        std::vector<QStringList> rows;
        for (int r = 1; r < grid.rows(); ++r)
            rows.push_back(grid.rowTexts(r));
        return rows;
    };
    std::vector<QStringList> shown;
    {
        frmFsDialog dialog(caller, dialogs);
        dialog.show();
        const QString in = dir.filePath(QStringLiteral("in.csv"));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1,CH4,Methane,1.00,100,200,1000,ME\r\n"
                   "2,   ,                    ,0.00,45000,-7,65000,Normal\r\n"
                   "3,   ,   ,9.99,abc,,70000,Normal\r\n"
                   "4, ,lower {case},x,99999,0,-1,\r\n");
        file.close();
        dialogs.answerFile(in, 2);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdConvImport"))->click();

        shown = userConv(dialog);
        const std::vector<QStringList> want = {
            {"1", "CH4", "Methane", "1.00", "100", "200", "1000", "ME"},
            {"2", blanks, longBlanks, "0.00", "10", "20", "100", "Normal"},
            {"3", blanks, "Gas 2", "1.02", "200", "400", "2.5", "Normal"},
            {"4", blanks, "", "0.00", "0", "0", "50000", "ME"},
            {"5", "NH3", "Ammonia", "1.00", "100", "200", "1000", "Normal"},
        };
        EXPECT_EQ(shown, want);

        const QString out = dir.filePath(QStringLiteral("out.csv"));
        dialogs.answerFile(out, 2);
        dialogs.answer(Dialogs::Answer::Ok);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdConvExport"))->click();
        ASSERT_EQ(dialogs.asked().last().text, "Export Complete");
        QFile written(out);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(written.readAll()), "1,CH4,Methane,1.00,100,200,1000,ME\r\n"
                                                          "2,   ,                    ,0.00,10,20,100,Normal\r\n"
                                                          "3,   ,Gas 2,1.02,200,400,2.5,Normal\r\n"
                                                          "4,   ,,0.00,0,0,50000,ME\r\n"
                                                          "5,NH3,Ammonia,1.00,100,200,1000,Normal\r\n");

        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    // OK handed back the names alone.
    clsInstrument want = before;
    want.setLO_name(2, blanks);
    for (int16_t u = 0; u < 5; ++u) {
        SCOPED_TRACE(testing::Message() << "entry " << u);
        EXPECT_EQ(caller.LO_name(u), want.LO_name(u));
        EXPECT_EQ(caller.LO_longname(u), want.LO_longname(u));
        EXPECT_EQ(caller.LO_fc(u), want.LO_fc(u));
        EXPECT_EQ(caller.LA_warn(u + 30), want.LA_warn(u + 30));
        EXPECT_EQ(caller.LA_alarm(u + 30), want.LA_alarm(u + 30));
        EXPECT_EQ(caller.LA_ratio(u + 30), want.LA_ratio(u + 30));
        EXPECT_EQ(caller.LA_volt(u + 30), want.LA_volt(u + 30));
    }

    // Opened again, the dialog shows what the table showed.
    frmFsDialog again(caller, dialogs);
    again.show();
    EXPECT_EQ(userConv(again), shown);
}

// A user's file that leaves user conversion entries unused by a name of five blanks or of one,
// whether each was unused or in use before: the table shows it, OK hands it back and the
// dialog opened again exports it as the instrument holds the name of an unused entry, three
// blanks, the name that the upload sends. A name of letters stays as the file gives it.
TEST(DetailDialogFiles, AnUnusedConversionNameIsTheNameTheInstrumentHolds)
{
    const QString held(ConversionGasEntry::NameWidth, QLatin1Char(' '));
    const struct
    {
        QString before; // the entry's name in the caller's record
        QString inFile;
        QString after;
    } entries[] = {
        {held, "     ", held}, {held, " ", held}, {"G2", "     ", held}, {"G3", " ", held},
        {"G4", "CH4", "CH4"},
    };
    clsInstrument caller;
    for (int16_t u = 0; u < 5; ++u) {
        caller.setLO_name(u, entries[u].before);
        caller.setLO_longname(u, QStringLiteral("Gas %1").arg(u));
        caller.setLO_fc(u, 100);
        caller.setLA_warn(u + 30, 100.0f);
        caller.setLA_alarm(u + 30, 200.0f);
        caller.setLA_ratio(u + 30, 1000.0f);
    }
    caller.ClearChangeFlags();
    QByteArray lines;
    for (int u = 0; u < 5; ++u)
        lines += QByteArray::number(u + 1) + "," + entries[u].inFile.toLatin1() +
                 ",Methane,1.00,100,200,1000,ME\r\n";

    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const auto names = [](const frmFsDialog &d) {
        const GridModel &grid = d.findChild<Grid *>(QStringLiteral("vfgUserConv"))->model();
        QStringList out;
        for (int r = 1; r < grid.rows(); ++r)
            out << grid.text(r, 1);
        return out;
    };
    QStringList want;
    for (const auto &e : entries)
        want << e.after;
    {
        frmFsDialog dialog(caller, dialogs);
        dialog.show();
        const QString in = dir.filePath(QStringLiteral("in.csv"));
        QFile file(in);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();
        dialogs.answerFile(in, 2);
        dialog.findChild<QPushButton *>(QStringLiteral("cmdConvImport"))->click();
        EXPECT_EQ(names(dialog), want) << "the table after the import";
        dialog.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
    }
    for (int16_t u = 0; u < 5; ++u) {
        SCOPED_TRACE(testing::Message() << "entry " << u);
        EXPECT_EQ(caller.LO_name(u), want[u]) << "the record";
        EXPECT_EQ(DetailTest::sentConversionName(caller, u), want[u]) << "the upload";
    }

    frmFsDialog again(caller, dialogs);
    again.show();
    EXPECT_EQ(names(again), want) << "the table opened again";
    const QString out = dir.filePath(QStringLiteral("out.csv"));
    dialogs.answerFile(out, 2);
    dialogs.answer(Dialogs::Answer::Ok);
    again.findChild<QPushButton *>(QStringLiteral("cmdConvExport"))->click();
    ASSERT_EQ(dialogs.asked().last().text, "Export Complete");
    QFile written(out);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QStringList exported;
    for (const QByteArray &line : written.readAll().split('\n'))
        if (!line.isEmpty())
            exported << QString::fromLatin1(line).section(QLatin1Char(','), 1, 1);
    EXPECT_EQ(exported, want) << "the export";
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
    const SavedProgramFont saved;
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
}

// "Available Count" and "Select Distributed File" show whole at a larger or bolder program
// font: the caption grows to the left of the count, keeping its right edge against it, the
// button to the right, short of OK. At the program's first font both keep the places of the
// layout.
TEST(DetailDialogFont, CaptionsShowWholeAtALargerBoldProgramFont)
{
    SavedProgramFont font;
    ScriptedDialogs dialogs;
    clsInstrument record;
    // With the wider face the user met both cut.
    const QList<ProgramFont> cases =
        withWideFace({{"", 9.0f, false}, {"", 11.0f, true}, {"Liberation Sans", 14.0f, true}}, 11.0f);
    const QHash<QString, TwipsRect> layout = DetailSettingsLayout::rects();
    for (const ProgramFont &c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        font.use(c);
        frmFsDialog dialog(record, dialogs);
        const auto *count = dialog.findChild<QLabel *>(QStringLiteral("Label6"));
        const auto *load = dialog.findChild<QPushButton *>(QStringLiteral("cmdLoad"));
        ASSERT_NE(count, nullptr);
        ASSERT_NE(load, nullptr);
        EXPECT_LE(count->sizeHint().width(), count->width());
        EXPECT_LE(load->sizeHint().width(), load->width());
        const TwipsRect countAt = TwipsApplier::placed(count).value();
        const TwipsRect loadAt = TwipsApplier::placed(load).value();
        EXPECT_DOUBLE_EQ(countAt.right(), layout.value(QStringLiteral("Label6")).right());
        EXPECT_DOUBLE_EQ(loadAt.left, layout.value(QStringLiteral("cmdLoad")).left);
        EXPECT_LT(loadAt.right(), layout.value(QStringLiteral("cmdOK")).left);
        if (c.size == 9.0f) {
            EXPECT_EQ(countAt, layout.value(QStringLiteral("Label6")));
            EXPECT_EQ(loadAt, layout.value(QStringLiteral("cmdLoad")));
        }
    }
}

// The csv buttons keep their size; at a larger or bolder program font their captions are drawn
// condensed so that each of their lines shows whole, where "csv file" wrapped onto a third line
// the buttons have no height for. At the program's first font they are drawn as they were.
TEST(DetailDialogButtons, EveryLineOfACaptionShowsAtALargerBoldProgramFont)
{
    SavedProgramFont font;
    ScriptedDialogs dialogs;
    clsInstrument record;
    // At the wider face's 14 pt bold the buttons showed "Export" over "csv" and "mport" over
    // "csv": the lines needed more height and width than condensing gives.
    const QList<ProgramFont> cases = withWideFace(
        withWideFace({{"", 9.0f, false}, {"Liberation Sans", 12.0f, true}, {"Liberation Sans", 14.0f, true}}, 11.0f),
        14.0f);
    const QHash<QString, TwipsRect> layout = DetailSettingsLayout::rects();
    for (const ProgramFont &c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        font.use(c);
        frmFsDialog dialog(record, dialogs);
        const QList<WrapButton *> buttons = dialog.findChildren<WrapButton *>();
        ASSERT_FALSE(buttons.isEmpty());
        for (const WrapButton *button : buttons) {
            SCOPED_TRACE(button->objectName().toStdString());
            QFont drawn = button->font();
            drawn.setStretch(button->stretch());
            // The lines as the button draws them, wrapped where they do not fit.
            const QRect area = button->captionArea();
            const QRect text = QFontMetrics(drawn).boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap,
                                                                WrapButton::shownCaption(button->text()));
            const int lines = WrapButton::shownCaption(button->text()).count(u'\n') + 1;
            const int spacing = QFontMetrics(drawn).lineSpacing();
            EXPECT_EQ((text.height() + spacing / 2) / spacing, lines);
            EXPECT_LE(lines * spacing, area.height()) << "every line between the top and the bottom";
            EXPECT_LE(QFontMetrics(drawn).horizontalAdvance(QStringLiteral("csv file")), area.width());
            // Grown, a button stays clear of every other control of its page.
            for (const QWidget *other : button->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                if (other != button && other->isVisibleTo(button->parentWidget())
                    && !qobject_cast<const TwipsTabs *>(other)) {
                    EXPECT_FALSE(other->geometry().intersects(button->geometry())) << other->objectName().toStdString();
                }
            }
            if (c.size == 9.0f) {
                EXPECT_EQ(button->stretch(), 100);
                EXPECT_EQ(TwipsApplier::placed(button).value(), layout.value(button->objectName()));
            }
        }
    }
}

// The csv buttons grown for a larger program font's two lines stay clear of every other control
// of their page and inside its tab control, and each pair keeps the edges it lines up with:
// the Station and User pairs their Import button's bottom on the list's and their left edge,
// the Conversion Table's pair its top and left edge, the PID pairs their Import button's right
// edge. Not grown, they are where the form has them; grown past the most, by the most.
TEST(DetailSettingsLayout, CsvButtonsGrowIntoTheRoomBesideThem)
{
    const auto overlap = [](const TwipsRect &a, const TwipsRect &b) {
        return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
    };
    const QHash<QString, TwipsRect> form = DetailSettingsLayout::rects();
    EXPECT_EQ(DetailSettingsLayout::csvButtons(0, 0).size(), 10);
    for (auto [name, rect] : DetailSettingsLayout::csvButtons(0, 0).asKeyValueRange())
        EXPECT_EQ(rect, form.value(name)) << name.toStdString();
    const struct
    {
        QStringList buttons;
        QStringList others;  // the other controls of their page
        const char *bounds;  // the tab control they are placed in
        const char *kept;    // what each pair keeps
    } pages[] = {
        {{"cmdStationExport", "cmdStationImport", "cmdUserExport", "cmdUserImport"},
         {"lblStation", "vfgStation", "lblUser", "vfgUser"},
         "sstUser",
         "bottom"},
        {{"cmdConvExport", "cmdConvImport"}, {"vfgUserConv"}, "SSTab2", "top"},
        {{"cmdPIDExport_0", "cmdPIDImport_0"}, {"vfgPID_0"}, "SSTab3", "right"},
        {{"cmdPIDExport_1", "cmdPIDImport_1"}, {"vfgPID_1"}, "SSTab3", "right"},
    };
    const double most[] = {DetailSettingsLayout::MostTaller, DetailSettingsLayout::MostWider};
    for (const auto &[taller, wider] : {std::pair{most[0], most[1]}, std::pair{2 * most[0], 3 * most[1]},
                                        std::pair{most[0] / 3, 0.0}}) {
        SCOPED_TRACE(testing::Message() << "taller " << taller << ", wider " << wider);
        const QHash<QString, TwipsRect> grown = DetailSettingsLayout::csvButtons(taller, wider);
        const double h = std::min(taller, most[0]);
        const double w = std::min(wider, most[1]);
        for (const auto &page : pages) {
            const TwipsRect bounds = form.value(QString::fromLatin1(page.bounds));
            for (const QString &name : page.buttons) {
                SCOPED_TRACE(name.toStdString());
                const TwipsRect was = form.value(name);
                const TwipsRect now = grown.value(name);
                EXPECT_DOUBLE_EQ(now.height, was.height + h);
                EXPECT_DOUBLE_EQ(now.width, was.width + w);
                EXPECT_GE(now.left, 0);
                EXPECT_GE(now.top, DetailSettingsLayout::TabStrip);
                EXPECT_LE(now.right(), bounds.width);
                EXPECT_LE(now.bottom(), bounds.height);
                for (const QString &other : page.others) {
                    EXPECT_FALSE(overlap(now, form.value(other))) << other.toStdString();
                }
                for (const QString &button : page.buttons) {
                    if (button != name) {
                        EXPECT_FALSE(overlap(now, grown.value(button))) << button.toStdString();
                    }
                }
                const bool import = name.contains(QLatin1String("Import"));
                if (QLatin1String(page.kept) == QLatin1String("bottom")) {
                    EXPECT_EQ(now.left, was.left);
                    if (import) {
                        EXPECT_DOUBLE_EQ(now.bottom(), was.bottom());
                    }
                } else if (QLatin1String(page.kept) == QLatin1String("top")) {
                    EXPECT_EQ(now.left, was.left);
                    if (!import) {
                        EXPECT_EQ(now.top, was.top);
                    }
                } else if (import) {
                    EXPECT_DOUBLE_EQ(now.right(), was.right());
                }
            }
        }
    }
}

// The tabs' captions show whole at a larger program font: the strip grows to their line, where
// the form's strip cut their lower part ("Conversion Table" at DejaVu Sans 14 pt bold); the
// controls under a strip stay clear of it. At the program's first font the strips keep the
// form's height.
TEST(DetailDialogFont, TabCaptionsShowWholeAtALargerBoldProgramFont)
{
    SavedProgramFont font;
    ScriptedDialogs dialogs;
    clsInstrument record;
    const QList<ProgramFont> cases =
        withWideFace(withWideFace({{"", 9.0f, false}, {"Liberation Sans", 14.0f, true}}, 11.0f), 14.0f);
    for (const ProgramFont &c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        font.use(c);
        frmFsDialog dialog(record, dialogs);
        dialog.show();
        const QList<TwipsTabs *> tabs = dialog.findChildren<TwipsTabs *>();
        ASSERT_EQ(tabs.size(), 3);
        auto *top = dialog.findChild<TwipsTabs *>(QStringLiteral("sstUser"));
        ASSERT_NE(top, nullptr);
        // Each tab control as it shows: the one in a tab once that tab is chosen.
        std::vector<const TwipsTabs *> shown;
        for (int t = 0; t < top->count(); ++t) {
            top->setCurrent(t);
            QApplication::processEvents();
            for (const TwipsTabs *control : tabs)
                if (control->isVisible() && (control == top || control->parentWidget() == top->page(t)))
                    shown.push_back(control);
        }
        ASSERT_EQ(shown.size(), 5u); // the top one at each of its tabs, and the two in tabs
        for (const TwipsTabs *control : shown) {
            SCOPED_TRACE(control->objectName().toStdString());
            const QTabBar *bar = control->bar();
            for (int i = 0; i < bar->count(); ++i) {
                SCOPED_TRACE(bar->tabText(i).toStdString());
                QStyleOptionTab option;
                option.initFrom(bar);
                option.shape = bar->shape();
                option.text = bar->tabText(i);
                option.rect = bar->tabRect(i);
                option.state.setFlag(QStyle::State_Selected, i == bar->currentIndex());
                const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
                EXPECT_LE(bar->fontMetrics().horizontalAdvance(bar->tabText(i)), text.width());
                // The caption's line, centred in its place on the tab, ends inside the strip.
                const int lineTop = text.center().y() - bar->fontMetrics().height() / 2;
                EXPECT_LE(lineTop + bar->fontMetrics().height(), bar->height());
            }
            for (int p = 0; p < control->count(); ++p)
                for (const QWidget *child : control->page(p)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                    EXPECT_GE(child->y(), bar->height()) << child->objectName().toStdString();
            if (c.size == 9.0f) {
                EXPECT_EQ(bar->height(), Twips::toPixels(DetailSettingsLayout::TabStrip));
            }
        }
    }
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
