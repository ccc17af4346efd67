/*
 * Tests that drive the main window shell through first start, window sizing, defaults, port
 * choice, closing, unusable settings or database, graph colours and data-view defaults, each run
 * in a temporary home folder. The fixture builds a window, then a shell over it, then calls
 * Form_Load and Show, as start does. Every dialog the shell opens takes the next answer queued on
 * ScriptedDialogs, so a test queues its answers before the step that asks. The program's modMain
 * values are shared across the whole process, so resetProgram clears them before each test, after
 * each test and after writing a settings file.
 */
#include "AdapterDiscovery.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "Database.h"
#include "InfoBox.h"
#include "Lamp.h"
#include "LampColours.h"
#include "MainWindowShell.h"
#include "DataViewControls.h"
#include "ScriptedProgressWindow.h"
#include "ProgramValues.h"
#include "PtyInstrument.h"
#include "ScriptedDialogs.h"
#include "SettingsFile.h"
#include "StoredLogQuery.h"
#include "TempHome.h"
#include "VyxGraphWidget.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class MainWindowShellTest : public TempHome
{
protected:
    // TempHome comes first so that the reset and any later settings file use the temporary home
    // rather than one left over from an earlier test.
    void SetUp() override
    {
        TempHome::SetUp();
        resetProgram();
    }
    void TearDown() override
    {
        // The shell was constructed over the window, so it is released first, the reverse of the
        // order in which start builds them.
        shell.reset();
        window.reset();
        resetProgram();
        TempHome::TearDown();
    }
    // Clears the settings, program values, default instrument and settings host, so that no global
    // set by one test is seen by the next.
    static void resetProgram()
    {
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        modMain::AppDefaultInstrument.ClearDatas();
        modMain::SetSettingsHost(nullptr);
    }

    // Starts the window as the program does, on a screen of 19200 x 14400 twips.
    void start(QList<AdapterPortFinder::Port> ports = {}, QSizeF screen = QSizeF(19200, 14400))
    {
        // A fresh window for each start; tests that start twice reset shell and window beforehand.
        window = std::make_unique<frmMain>();
        // Connected before the shell exists, so changes made while Form_Load runs are counted too.
        QObject::connect(&window->storedLogs(), &StoredLogsNotifier::storedLogsChanged, [this] { ++storedLogsChanges; });
        shell = std::make_unique<MainWindowShell>(*window, link, std::move(ports), dialogs, screen);
        // Form_Load gets the database path in the temporary home; on an empty home the file is
        // created there.
        shell->Form_Load(file(QStringLiteral("QUARDO.mdb")));
        shell->Show();
    }
    // A settings file as an earlier run left it.
    void writeSettings(int32_t executeCount, const std::function<void()> &more = {})
    {
        // ExecuteCount is stored one lower because writing raises it by one. For example,
        // writeSettings(5) sets 4 and the file holds 5; a later close that saves writes 6.
        modMain::SetSettingsDefaults();
        modMain::ExecuteCount = executeCount - 1; // written one higher
        if (more)
            more();
        ASSERT_TRUE(modMain::WriteSettings());
        // The values now live only in the file, so start must read them back from it.
        resetProgram();
    }
    QByteArray settingsBytes() const
    {
        QFile f(modMain::SettingsFilePath());
        // A missing or unreadable file gives an empty array, so before-and-after comparisons still
        // work when nothing was ever written.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    LampColourPair lamp(int index) const
    {
        // Lamps are looked up by their indexed control name, and the fill and border are compared
        // as one pair against the LampColours constants.
        const Lamp *l = window->control<Lamp>(QStringLiteral("shpStatus_%1").arg(index));
        return {l->backColor(), l->borderColor()};
    }
    QString infoText() const
    {
        QString text;
        // Each info line ends with a newline, so a search for a phrase cannot match across two
        // lines joined together.
        for (const auto &line : window->control<InfoBox>(QStringLiteral("rtbLog"))->lines())
            text += line.text + u'\n';
        return text;
    }

    ScriptedDialogs dialogs;
    uclPlif link;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<MainWindowShell> shell;
    // Counted by the lambda connected in start; it is not cleared when a test starts the window a
    // second time.
    int storedLogsChanges = 0; // since the window was made
};

} // namespace

// On an empty home, start creates the database with its tables, the data folder, the default
// password and storage, and leaves every download control disabled for want of a port.
TEST_F(MainWindowShellTest, FirstStartOnAnEmptyFolder)
{
    start();
    Database db;
    db.open(file(QStringLiteral("QUARDO.mdb")));
    EXPECT_EQ(db.openRecordset(QStringLiteral("Select Count(*) From sqlite_master Where type = 'table';")).field(0),
              QVariant(9));
    EXPECT_TRUE(QDir(file(QStringLiteral("Data"))).exists());
    EXPECT_TRUE(modMain::AccessPassword.matches(QStringLiteral("qoz")));
    EXPECT_TRUE(modMain::StorageAvailable);

    EXPECT_EQ(window->visiblePage(), 0);
    // No adapter and no "COMM Device": no port, so the Serial Port lamp is red and says why.
    EXPECT_EQ(lamp(0), LampColours::Red);
    EXPECT_EQ(lamp(1), LampColours::Grey);
    EXPECT_TRUE(infoText().contains(QStringLiteral("No serial port"))) << infoText().toStdString();
    for (int k = 0; k <= 6; ++k)
        EXPECT_FALSE(window->control(QStringLiteral("cmdDown_%1").arg(k))->isEnabled()) << k;
    EXPECT_FALSE(window->control(QStringLiteral("cmdOption_0"))->isEnabled());
    EXPECT_FALSE(window->control(QStringLiteral("shpStatus_2"))->isVisible());
    EXPECT_FALSE(window->control(QStringLiteral("CmdInportDat"))->isVisible());
    EXPECT_GT(storedLogsChanges, 0);
    const char *gases[] = {"CH4", "OXY", "H2S", "CO "};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(window->control<QCheckBox>(QStringLiteral("chkBrowse_%1").arg(k))->text(), QLatin1String(gases[k]));
    EXPECT_TRUE(window->control<QPushButton>(QStringLiteral("cmdOptionDisp_0"))->text().endsWith(QStringLiteral("(9)")));
    // The shell's interval timer runs at 100 ms as soon as the window is shown.
    EXPECT_EQ(shell->tmrInter().interval(), 100);
    EXPECT_TRUE(shell->tmrInter().isActive());
    EXPECT_EQ(link.SerialFileNo() >= 1, true);
    EXPECT_FALSE(shell->ActivationPending);
    // The progress window is parented to the main window, so it belongs to that window.
    EXPECT_EQ(shell->progressWindow().parentWidget(), window.get());
    // The first activation is the new serial log's first line.
    QFile log(file(QStringLiteral("SerialLog.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readLine().contains("Serial Port Standby. Date = "));
}

// Only an execute count of 1 sizes the window as a share of the screen. At 15 twips per pixel, the
// 19200 x 14400 twip screen is 1280 x 960 pixels.
TEST_F(MainWindowShellTest, FirstRunTakesAShareOfTheScreen)
{
    struct Case {
        int32_t count;
        bool share;
    };
    // Each case writes its own settings file before starting, after the previous case's shell and
    // window are released.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.count);
        shell.reset();
        window.reset();
        writeSettings(c.count);
        start();
        EXPECT_EQ(window->size() == QSize(1024, 576), c.share) << window->width() << "x" << window->height();
        // Centred on the screen of 1280 x 960 pixels.
        EXPECT_NEAR(window->x(), (1280 - window->width()) / 2.0, 1);
    }
    // A smaller screen gives 12288 x 8250 twips, which the window's minimum widens to 12555.
    shell.reset();
    // Here 12555 / 15 = 837 and 8250 / 15 = 550 pixels.
    window.reset();
    writeSettings(1);
    start({}, QSizeF(15360, 11520));
    EXPECT_EQ(window->size(), QSize(837, 550));
}

// SetDefaults keeps the access password and any gas name already filled in, but resets the graph
// colours and disables the download buttons.
TEST_F(MainWindowShellTest, DefaultsAgainKeepPasswordAndFilledChannels)
{
    start();
    modMain::AccessPassword = PasswordHash::fromPassword(QStringLiteral("mine"));
    modMain::AppDefaultInstrument.setGasName(0, QStringLiteral("CH4-B"));
    modMain::GraphGasColors[0] = 12345;
    window->control(QStringLiteral("cmdDown_0"))->setEnabled(true);

    shell->SetDefaults();
    // The password set as "mine" still matches "MINE", so the match ignores case.
    EXPECT_TRUE(modMain::AccessPassword.matches(QStringLiteral("MINE")));
    EXPECT_EQ(modMain::AppDefaultInstrument.GasName(0), QStringLiteral("CH4-B"));
    EXPECT_EQ(modMain::GraphGasColors[0], 65280);
    EXPECT_EQ(shell->SetPageGraphColor(0), 65280);
    EXPECT_FALSE(window->control(QStringLiteral("cmdDown_0"))->isEnabled());
}

// A pseudo-terminal stands in for the instrument, and its slave path is the settings' COMM device.
TEST_F(MainWindowShellTest, PortFromTheSettingsOrTheAdapters)
{
    sim::PtyInstrument instrument;
    QString error;
    ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
    writeSettings(3, [&] { modMain::CommDevice = instrument.slavePath(); });
    // Two adapters count as none: their message, then the device of the settings.
    const AdapterPortFinder::Port adapter{QStringLiteral("/dev/ttyUSB7"), true, AdapterPortFinder::AdapterVendorId,
                                          AdapterPortFinder::AdapterProductId};
    // The second adapter differs only in its path; two matching adapters make the shell show one
    // message and use the device from the settings.
    AdapterPortFinder::Port second = adapter;
    second.path = QStringLiteral("/dev/ttyUSB8");
    // Queued before start, because the adapter message appears while the window is loading.
    dialogs.answer(Dialogs::Answer::Ok);
    start({adapter, second});

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().front().text, modAddLib::TooManyAdaptersText);
    EXPECT_TRUE(link.PortOpen());
    EXPECT_EQ(link.CommPort(), instrument.slavePath());
    EXPECT_EQ(modMain::IrCommNum, 0);
    EXPECT_EQ(lamp(0), LampColours::Green);
    EXPECT_FALSE(infoText().contains(QStringLiteral("serial port")));
    // The shell is released, the port closed and the pseudo-terminal stopped before teardown, so
    // no open link outlives its device.
    shell.reset();
    link.setPortOpen(false);
    instrument.stop();
}

// Each close asks "End ?". No keeps the window and the file unchanged; a disabled navigation
// button blocks closing even on Yes. Yes with navigation free saves the settings and stops the
// link's timer.
TEST_F(MainWindowShellTest, ClosingAsksAndSavesOnYesOnly)
{
    writeSettings(5);
    start();
    const QByteArray before = settingsBytes();

    dialogs.answer(Dialogs::Answer::No);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(dialogs.asked().back().text, QStringLiteral("End ?"));
    EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("QUARDO"));
    EXPECT_EQ(dialogs.asked().back().buttons, Dialogs::Buttons::YesNo);

    // A long operation locked the navigation: the window stays, whatever the answer.
    window->navButton(5)->setEnabled(false);
    dialogs.answer(Dialogs::Answer::Yes);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(settingsBytes(), before);
    window->navButton(5)->setEnabled(true);

    link.setTimerEnabled(true);
    dialogs.answer(Dialogs::Answer::Yes);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(link.TimerEnabled());
    modMain::ReadSettings();
    // The file held 5 after writeSettings(5); the saving close raised it to 6.
    EXPECT_EQ(modMain::ExecuteCount, 6);
}

TEST_F(MainWindowShellTest, SettingsThatCannotBeWrittenAreShownAndTheWindowCloses)
{
    start();
    // A directory with the settings file's name makes the write fail.
    ASSERT_TRUE(QDir(home()).mkdir(QStringLiteral("QUARDO.ini")));
    // Two answers: Yes to "End ?", then Ok to the message that saving failed. The window still
    // closes.
    dialogs.answer(Dialogs::Answer::Yes);
    dialogs.answer(Dialogs::Answer::Ok);
    window->close();
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_TRUE(dialogs.asked().at(1).text.startsWith(QStringLiteral("The settings could not be saved")));
}

TEST_F(MainWindowShellTest, UnusableDatabaseIsShownAndKeepsStorageOff)
{
    // The automatic download and data-removal values are written as -1, yet once the database
    // proves unusable both check boxes show unchecked.
    writeSettings(2, [] {
        modMain::AutoDownload = -1;
        modMain::AutoDataRemoval = -1;
    });
    {
        // Bytes that are not a database make opening it fail at start.
        QFile junk(file(QStringLiteral("QUARDO.mdb")));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a database at all");
    }
    dialogs.answer(Dialogs::Answer::Ok);
    start();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked().front().text.startsWith(QStringLiteral("The database cannot be used")));
    EXPECT_FALSE(modMain::StorageAvailable);
    auto *automatic = window->control<QCheckBox>(QStringLiteral("chkAutoLoad_0"));
    EXPECT_FALSE(automatic->isChecked());
    EXPECT_FALSE(automatic->isEnabled());
    EXPECT_FALSE(window->control<QCheckBox>(QStringLiteral("chkAutoLoad_1"))->isChecked());
    EXPECT_FALSE(window->control(QStringLiteral("CmdInportDat"))->isEnabled());
    EXPECT_TRUE(window->isVisible()) << "the program starts all the same";
}

// Graph colours set through the shell are saved, then a new shell and window read them back from
// the settings at the next start.
TEST_F(MainWindowShellTest, TheDataViewGraphKeepsTheSettingsColours)
{
    start();
    VyxGraphWidget *graph = window->graph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->BackColor(), 15790320u);
    EXPECT_EQ(graph->CursorColor(), 16728128u);
    shell->setGraphScaleColor(0x808080);
    shell->setGraphBackColor(0x00FF00);
    shell->setGraphCursorColor(0x0000FF);
    ASSERT_TRUE(modMain::WriteSettings());

    // The next start reads them back into the new window's graph.
    shell.reset();
    window.reset();
    // Clears the in-memory colours, so the values checked below can only come from the file.
    resetProgram();
    start();
    graph = window->graph();
    EXPECT_EQ(graph->graph().ScaleColor(), 0x808080u);
    EXPECT_EQ(graph->BackColor(), 0x00FF00u);
    EXPECT_EQ(graph->CursorColor(), 0x0000FFu);
    EXPECT_EQ(graph->pictureSurface().FontName(), window->font().family());
}

// The window's defaults, at a re-initialisation too, make the data view forget its last
// exported file: the next export proposes "Sample.csv" again.
TEST_F(MainWindowShellTest, DefaultsForgetTheDataViewsLastExportedFile)
{
    start();
    ScriptedProgressWindow progress;
    auto dataView = std::make_unique<DataViewControls>(*window, dialogs, StoredLogQuery(file(QStringLiteral("QUARDO.mdb"))), progress);
    dataView->page().LastExportFile = file(QStringLiteral("last.csv"));
    shell->SetDefaults();
    EXPECT_TRUE(dataView->page().LastExportFile.isEmpty());
    // Released here, while the window it was built over still exists.
    dataView.reset();
}
