// The link's events on the main window: lines, lamps and buttons per event, the Automatic Mode
// boxes, and the automatic sequence on the real window over the link and the simulated
// instrument on an in-memory port.

#include "LinkEventControls.h"

#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "CalibrationTable.h"
#include "GridModel.h"
#include "InfoBox.h"
#include "InfoLineColours.h"
#include "InstrumentPages.h"
#include "Lamp.h"
#include "LampColours.h"
#include "LogDownloadControls.h"
#include "MainWindowShell.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "PageRecords.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "SettingsFile.h"
#include "DatabaseHome.h"
#include "DownloadCommands.h"
#include "ScriptedDownloadSteps.h"
#include "SpinUntil.h"
#include "TextPrinters.h"
#include "TickPacedClock.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QCoreApplication>

#include <functional>
#include <map>
#include <ostream>

// Lets gtest show an InfoSink::Line in failure messages as its quoted text and hex colour.
// Switching back to decimal keeps later numbers in the same stream readable.
inline void PrintTo(const InfoSink::Line &line, std::ostream *os)
{
    *os << '"' << line.text.toStdString() << "\" in " << std::hex << line.color << std::dec;
}

namespace {

using BoxLines = QList<InfoSink::Line>;

// The colour of connection lines. DarkBlue, below, is the colour of the instrument's message
// lines.
constexpr int32_t Blue = PageColours::InfoConnection;
using InfoLineColours::Green;
using InfoLineColours::Red;
constexpr int32_t DarkBlue = PageColours::InfoInstrument;

// Dialogs that can look at the window when a box is asked.
class ProbingDialogs : public ScriptedDialogs
{
public:
    // Runs onMessage before taking the scripted answer, so a test can record the window's lines
    // and lamps as they are when the box appears.
    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override
    {
        if (onMessage)
            onMessage();
        return ScriptedDialogs::message(text, buttons, icon, title);
    }
    std::function<void()> onMessage;
};

// The fixture itself is the Commands interface handed to the controls. commandRunning reports on
// whichever DownloadCommands a test installs.
class LinkEventControlsTest : public DatabaseHome, public LinkEventControls::Commands
{
public:
    // The Download page's commands a test runs, when it runs some.
    const DownloadCommands *downloadCommands = nullptr;
    // Stays false unless a test points downloadCommands at a command set that is running.
    bool commandRunning() const override { return downloadCommands != nullptr && downloadCommands->running(); }

    void SetUp() override
    {
        DatabaseHome::SetUp();
        // Program-wide globals are reset before any are set, so no earlier test's settings leak
        // in.
        resetProgram();
        modMain::SetSettingsHost(&shell);
        modMain::StorageAvailable = true;
        // With no delay configured, the link's timings come only from the tick settings below.
        modMain::CommDelay = 0.0f;
        // The port the re-initialisation reopens: the in-memory one takes any name.
        modMain::CommDevice = QStringLiteral("memory");
        shell.ImagePath = file(QStringLiteral("QUARDO.DAT"));
        // Ticks of 10 ms, one retry, a one-tick timeout and a one-tick connect delay keep every
        // link wait short.
        link.setTickLength(10);
        link.setRetry(1);
        link.setTimeout(1);
        link.engine().setConnectDelayTicks(1);
        // The window defaults and the Automatic Mode boxes are applied before the box is emptied,
        // so tests start with no lines.
        shell.setWindowDefaults();
        shell.applyAutoBoxes();
        box().clearLines();
        // Date/Time Set is left enabled by the start-up defaults; only a connection enables it.
        window.control(QStringLiteral("cmdOption_1"))->setEnabled(false);
        // Replaces the real pause with a counter, so the automatic sequence's waits are counted
        // instead of waited.
        controls.pause = [this](int) { ++pauses; };
    }
    void TearDown() override
    {
        // The simulated instrument is detached before the globals are reset and the database goes.
        instrument.disconnect();
        resetProgram();
        DatabaseHome::TearDown();
    }
    static void resetProgram()
    {
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        modMain::AppDefaultInstrument.ClearDatas();
        // Cleared so no later code reaches the shell through the globals once this fixture is
        // gone.
        modMain::SetSettingsHost(nullptr);
    }

    // The instrument attached and answering; the link's own OnConnect has been handled.
    void attachInstrument()
    {
        // Queued delivery hands the instrument's replies to the transport as queued deliveries.
        instrument.connectTo(transport(), sim::MemoryInstrument::Delivery::Queued);
        ASSERT_TRUE(link.setPortOpen(true));
    }
    void connectInstrument()
    {
        attachInstrument();
        // Waits for the link's connection, then lets the queued OnConnect handlers run before the
        // test checks the window.
        ASSERT_TRUE(spinUntil([this] { return link.Connected(); }));
        QCoreApplication::processEvents();
    }
    void waitFor(const std::function<bool()> &done) { ASSERT_TRUE(spinUntil(done)); }

    // The sequence's end line is in the box (the link may add its retries after it, as it
    // polls the reopened port).
    bool sequenceEnded() const
    {
        // Looks at every line, because the link may add retry lines after the end line.
        for (const InfoSink::Line &line : box().lines())
            if (line.text.startsWith(QLatin1String("QUARDO Automatic Download")))
                return true;
        return false;
    }

    // Safe only because link is built with a MemoryTransport in its member initialiser.
    MemoryTransport &transport() { return static_cast<MemoryTransport &>(link.transport()); }
    InfoBox &box() const { return *window.control<InfoBox>(QStringLiteral("rtbLog")); }
    // A lamp is compared by its back and border colours together.
    LampColourPair lamp(int index) const
    {
        const Lamp *l = window.control<Lamp>(QStringLiteral("shpStatus_%1").arg(index));
        return {l->backColor(), l->borderColor()};
    }
    bool enabled(const QString &name) const { return window.control(name)->isEnabled(); }
    // The Download page's commands that are enabled, by index.
    QList<int> commands() const
    {
        // Indices 0 to 6 cover every cmdDown button on the Download page.
        QList<int> out;
        for (int k = 0; k <= 6; ++k)
            if (enabled(QStringLiteral("cmdDown_%1").arg(k)))
                out.append(k);
        return out;
    }
    QCheckBox &autoBox(int index) const { return *window.control<QCheckBox>(QStringLiteral("chkAutoLoad_%1").arg(index)); }
    QStringList asked() const
    {
        QStringList out;
        for (const ScriptedDialogs::Question &q : dialogs.asked())
            out.append(q.text);
        return out;
    }

    // Declaration order is construction order: window, dialogs and link exist before shell, and
    // shell and pages exist before logDownload and controls, which take them by reference.
    // Reordering these members would construct objects from members not yet built.
    ProbingDialogs dialogs;
    frmMain window;
    // Link time counted in the link's ticks (10 ms each): the reply time-outs end by ticks,
    // never by the wall clock of a busy machine.
    uclPlif link{std::make_unique<MemoryTransport>(), std::make_unique<TickPacedClock>()};
    sim::MemoryInstrument instrument;
    MainWindowShell shell{window, link, {}, dialogs, QSizeF(19200, 14400)};
    InstrumentPages pages{window, link, dbPath()};
    LogDownloadControls logDownload{window, link, pages.infoBox(), shell.progressWindow(), dialogs, shell, dbPath()};
    LinkEventControls controls{window, link, shell, pages, logDownload, dialogs, *this};
    // Counts the automatic sequence's pauses, through the pause hook set in SetUp or the one a
    // test installs.
    int pauses = 0;
};

// ---------------------------------------------------------------- one event each

struct LinkEventCase {
    // One link event, with the box lines, both lamps, enabled commands, Date/Time Set state and
    // questions expected after it.
    const char *name;
    std::function<void(LinkEventControlsTest &)> event;
    BoxLines lines;
    LampColourPair serialPort;
    LampColourPair connect;
    QList<int> commands;
    bool dateTimeSet = false;
    QStringList asked = {};
};

class EventCases : public LinkEventControlsTest, public ::testing::WithParamInterface<LinkEventCase> {};

// Every case starts from SetUp's state, runs its event and checks all six outputs, so an event
// that touches nothing is held to the defaults.
TEST_P(EventCases, LinesLampsAndButtons)
{
    const LinkEventCase &c = GetParam();
    c.event(*this);
    EXPECT_EQ(box().lines(), c.lines);
    EXPECT_EQ(lamp(0), c.serialPort);
    EXPECT_EQ(lamp(1), c.connect);
    EXPECT_EQ(commands(), c.commands);
    EXPECT_EQ(enabled(QStringLiteral("cmdOption_1")), c.dateTimeSet);
    EXPECT_EQ(asked(), c.asked);
}

const LampColourPair G = LampColours::Green;
const LampColourPair Grey = LampColours::Grey;
const LampColourPair R = LampColours::Red;
const InfoSink::Line Connected{QStringLiteral("QUARDO ...Connection Successful.\r\n"), Blue};
const QString PortError = QStringLiteral("Cominucation Ports Error. Restart this program.");

// A red port lamp and every command enabled, as before a disconnect.
void redLampAndCommands(frmMain &window)
{
    // The port lamp red and the connect lamp green.
    window.setStatusLamps({R, G});
    for (int k = 0; k <= 6; ++k)
        window.control(QStringLiteral("cmdDown_%1").arg(k))->setEnabled(true);
    window.control(QStringLiteral("cmdOption_0"))->setEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventCases,
    ::testing::Values(
        LinkEventCase{"ConnectWhileNotConnected", [](LinkEventControlsTest &t) { Q_EMIT t.link.OnConnect(); }, {}, R, Grey, {}},
        LinkEventCase{"Connect", [](LinkEventControlsTest &t) { t.connectInstrument(); }, {Connected}, G, G, {0, 1, 3, 4},
                  true},
        LinkEventCase{"ConnectWithoutStorage",
                  [](LinkEventControlsTest &t) {
                      // Without storage, command 0 stays disabled and no automatic sequence
                      // starts, though AutoDownload is true.
                      modMain::StorageAvailable = false;
                      modMain::AutoDownload = RunTime::BoolTrue; // kept, but nothing could be stored
                      t.connectInstrument();
                  },
                  {Connected}, G, G, {1, 3, 4}, true},
        LinkEventCase{"ConnectRetry", [](LinkEventControlsTest &t) { Q_EMIT t.link.ConnectRetry(2); },
                  {{QStringLiteral("Connect Sequence QUARDO...(2)\r\n"), Green}}, R, Grey, {}},
        LinkEventCase{"InstrumentMessages",
                  [](LinkEventControlsTest &t) {
                      // Each of the three kinds of message becomes a dark blue line with CRLF
                      // appended.
                      Q_EMIT t.link.InstMessage(QStringLiteral("GN,R"));
                      Q_EMIT t.link.InterMessage(QStringLiteral("HS,R"));
                      Q_EMIT t.link.AlarmMessage(QStringLiteral("No Response"));
                  },
                  {{"GN,R\r\n", DarkBlue}, {"HS,R\r\n", DarkBlue}, {"No Response\r\n", DarkBlue}}, R, Grey, {}},
        LinkEventCase{"PortTimedOut",
                  [](LinkEventControlsTest &t) {
                      // The port error opens a box, so its Ok is queued before the event.
                      t.dialogs.answer(Dialogs::Answer::Ok);
                      Q_EMIT t.link.IrDAError(10060);
                  },
                  {{PortError + "\r\n", Red}}, R, Grey, {}, false, {PortError}},
        LinkEventCase{"PortInUse",
                  [](LinkEventControlsTest &t) {
                      // Starting from green lamps shows that the port error itself turns the port
                      // lamp red.
                      t.window.setStatusLamps({G, G});
                      t.dialogs.answer(Dialogs::Answer::Ok);
                      Q_EMIT t.link.IrDAError(10048);
                  },
                  {{PortError + "\r\n", Red}}, R, Grey, {}, false, {PortError}},
        LinkEventCase{"Searching", [](LinkEventControlsTest &t) { Q_EMIT t.link.IrDAError(1022); },
                  {{"Search...\r\n", Red}}, R, Grey, {}},
        LinkEventCase{"OtherSocketError", [](LinkEventControlsTest &t) { Q_EMIT t.link.IrDAError(10054); }, {}, R, Grey, {}},
        LinkEventCase{"InstrumentLeftAfterRedLamp",
                  [](LinkEventControlsTest &t) {
                      // OnDisconnect(false) turns the port lamp green and the connect lamp grey,
                      // and disables every command.
                      redLampAndCommands(t.window);
                      Q_EMIT t.link.OnDisconnect(false);
                  },
                  {}, G, Grey, {}},
        LinkEventCase{"PortGone",
                  [](LinkEventControlsTest &t) {
                      // OnDisconnect(true) turns the port lamp red even when it was green before.
                      redLampAndCommands(t.window);
                      t.window.setStatusLamps({G, G});
                      Q_EMIT t.link.OnDisconnect(true);
                  },
                  {}, R, Grey, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The line and the red lamp must already be in place when the port error box appears.
TEST_F(LinkEventControlsTest, PortErrorShowsLineAndLampsBeforeTheBox)
{
    BoxLines linesAtBox;
    LampColourPair lampAtBox;
    // Runs inside message, before the scripted answer, so the lines and lamp are captured at that
    // moment.
    dialogs.onMessage = [&] {
        linesAtBox = box().lines();
        lampAtBox = lamp(0);
    };
    dialogs.answer(Dialogs::Answer::Ok);
    Q_EMIT link.IrDAError(10060);
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().front().title, QStringLiteral("Port Error."));
    EXPECT_EQ(dialogs.asked().front().buttons, Dialogs::Buttons::Ok);
    EXPECT_EQ(dialogs.asked().front().icon, Dialogs::Icon::None);
    EXPECT_EQ(linesAtBox.size(), 1);
    EXPECT_EQ(lampAtBox, LampColours::Red);
}

// The link beeps through the window when a memory copy fails, at once and once per copy;
// a copy that comes through is silent.
TEST_F(LinkEventControlsTest, FailedMemoryCopyBeepsAndAGoodOneDoesNot)
{
    int beeps = 0;
    controls.beep = [&] { ++beeps; };
    // Fills the simulated instrument's memory with one repeated byte, so the copy has data to
    // read.
    instrument.model().state().memory() = QByteArray(4 * 1024 * 1024, char(0x5A));
    connectInstrument();

    // Copying two blocks from address 0 succeeds without a beep.
    EXPECT_TRUE(link.GetBinDump2(shell.ImagePath, 0, 2));
    EXPECT_EQ(beeps, 0);

    // Adds a RawStall fault for "DL", so the next copy fails.
    instrument.model().faults().add(sim::FaultPlan::Kind::RawStall, "DL", 1, 1000);
    EXPECT_FALSE(link.GetBinDump2(shell.ImagePath, 0x800, 2));
    EXPECT_EQ(beeps, 1) << "the beep comes with the failure, not queued after it";
    // A copy of zero blocks is refused and counts as a failure.
    EXPECT_FALSE(link.GetBinDump2(shell.ImagePath, 0, 0)) << "no block asked: refused";
    EXPECT_EQ(beeps, 2);
}

TEST_F(LinkEventControlsTest, DisconnectDisablesUpdate)
{
    // Update is enabled by hand, so the disconnect is what disables it.
    window.control(QStringLiteral("cmdOption_0"))->setEnabled(true);
    Q_EMIT link.OnDisconnect(false);
    EXPECT_FALSE(enabled(QStringLiteral("cmdOption_0")));
}

TEST_F(LinkEventControlsTest, LiveReadingsKeptAndShownOnlyInCalibrationMode)
{
    // Channel index 2 is disabled and the other six are enabled.
    window.currentInstrument() = PageRecords::ReadRecord();
    for (int16_t ch = 0; ch < 7; ++ch)
        window.currentInstrument().setGasEnabled(ch, ch == 2 ? 0 : RunTime::BoolTrue);
    // Lays out the calibration grid for this record, so its reading column can be read before and
    // after.
    pages.setPage().SetCalGrid();
    const auto shown = [this] {
        QStringList out;
        for (int row = 1; row <= 7; ++row)
            out.append(pages.setPage().vfgCal().text(row, CalibrationTable::ReadingCol));
        return out;
    };
    const QStringList before = shown();

    // Seven readings arrive, one per channel. The 150 for the disabled channel is replaced.
    Q_EMIT link.Densty(12.0f, 2.0f, 150.0f, 3.0f, 0.0f, 1.25f, 7.0f);
    const std::array<float, 7> kept{12.0f, 2.0f, -101.0f, 3.0f, 0.0f, 1.25f, 7.0f};
    EXPECT_EQ(pages.setPage().LiveReadings, kept) << "a disabled channel reads -101 whatever was sent";
    EXPECT_EQ(shown(), before) << "not shown outside calibration mode";

    // From here on the readings also reach the grid. Row 1 shows 12, and row 3, for the disabled
    // channel, shows dashes.
    pages.setPage().CalibrationMode = true;
    Q_EMIT link.Densty(12.0f, 2.0f, 150.0f, 3.0f, 0.0f, 1.25f, 7.0f);
    const QStringList after = shown();
    EXPECT_EQ(after.value(0), QStringLiteral("12"));
    EXPECT_EQ(after.value(2), QStringLiteral("-----"));
}

TEST_F(LinkEventControlsTest, DumpMessageIsTheOpenProgressWindowsLabel)
{
    // With no window open, the message is neither kept as a label nor written to the box.
    Q_EMIT link.DumpMessage(QStringLiteral("Block 1"));
    EXPECT_FALSE(shell.progressWindow().isOpen()) << "a message opens no window";
    // Keeping the returned Opening holds the window open while the next message arrives.
    const ProgressWindow::Opening opening = shell.progressWindow().open(ProgressMode::LogCopy);
    Q_EMIT link.DumpMessage(QStringLiteral("Block 2"));
    EXPECT_EQ(shell.progressWindow().label(), QStringLiteral("Block 2"));
    EXPECT_TRUE(box().lines().isEmpty());
}

// ---------------------------------------------------------------- the Automatic Mode boxes

struct BoxCase {
    // The starting settings, which box is clicked, the answer queued if any, and the settings,
    // ticks, removal-box state and questions expected after the click.
    const char *name;
    bool download; // settings and boxes before
    bool removal;
    int box;
    std::optional<Dialogs::Answer> answer;
    bool downloadAfter;
    bool removalAfter;
    bool removalEnabled;
    QStringList asked;
};

class BoxCases : public LinkEventControlsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxCases, SettingsBoxesAndQuestions)
{
    const BoxCase &c = GetParam();
    // Settings are set first, and applyAutoBoxes copies them onto the boxes before the click.
    modMain::AutoDownload = RunTime::fromBool(c.download);
    modMain::AutoDataRemoval = RunTime::fromBool(c.removal);
    shell.applyAutoBoxes();
    // A case that asks nothing queues no answer. An unexpected question would then show in
    // asked().
    if (c.answer)
        dialogs.answer(*c.answer);

    // A real click, so the box's own handler runs as it would for the user.
    autoBox(c.box).click();

    EXPECT_EQ(RunTime::isTrue(modMain::AutoDownload), c.downloadAfter);
    EXPECT_EQ(RunTime::isTrue(modMain::AutoDataRemoval), c.removalAfter);
    EXPECT_EQ(autoBox(0).isChecked(), c.downloadAfter);
    EXPECT_EQ(autoBox(1).isChecked(), c.removalAfter);
    EXPECT_EQ(autoBox(1).isEnabled(), c.removalEnabled);
    // Setting the other box from inside the handler must not raise a second question.
    EXPECT_EQ(asked(), c.asked) << "one question at most: the handler's own changes ask nothing";
    // The boxes stay armed after the handler's own changes to them.
    EXPECT_TRUE(shell.AutoBoxesArmed);
}

const QString AskDownload = QStringLiteral("Select automatic load mode.\r\nCaution! Download commands are not active.");
const QString AskNoDownload = QStringLiteral("Deselect automatic load mode.\r\nCaution! Buttons must be used to download.");
const QString AskRemoval = QStringLiteral("Remove Data after download.\r\nReady?");
using Answer = Dialogs::Answer;

// Removal follows download. Unticking download with Yes clears and disables removal, while
// answering No leaves everything as it was. Unticking removal asks nothing.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxCases,
    ::testing::Values(BoxCase{"TickDownloadYes", false, false, 0, Answer::Yes, true, false, true, {AskDownload}},
                      BoxCase{"TickDownloadNo", false, false, 0, Answer::No, false, false, false, {AskDownload}},
                      BoxCase{"UntickDownloadYes", true, true, 0, Answer::Yes, false, false, false, {AskNoDownload}},
                      BoxCase{"UntickDownloadNo", true, true, 0, Answer::No, true, true, true, {AskNoDownload}},
                      BoxCase{"TickRemovalYes", true, false, 1, Answer::Yes, true, true, true, {AskRemoval}},
                      BoxCase{"TickRemovalNo", true, false, 1, Answer::No, true, false, true, {AskRemoval}},
                      BoxCase{"UntickRemoval", true, true, 1, std::nullopt, true, false, true, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Without storage, both boxes are disabled even when asked to be usable, while AutoDownload keeps
// its value.
TEST_F(LinkEventControlsTest, BoxesDisabledWithoutStorageKeepTheSetting)
{
    modMain::AutoDownload = RunTime::BoolTrue;
    modMain::StorageAvailable = false;
    shell.applyAutoBoxes();
    controls.setAutoBoxesUsable(true);
    EXPECT_FALSE(autoBox(0).isEnabled());
    EXPECT_FALSE(autoBox(1).isEnabled());
    EXPECT_TRUE(RunTime::isTrue(modMain::AutoDownload));
}

// ---------------------------------------------------------------- the sequence on the window

TEST_F(LinkEventControlsTest, AutomaticDownloadLeavesTheWindowAtItsStart)
{
    // With both automatic options on, attaching the instrument runs the whole sequence. The test
    // then checks the window as a fresh start would leave it: reopened port, no commands, boxes
    // usable, progress window closed.
    modMain::AutoDownload = RunTime::BoolTrue;
    modMain::AutoDataRemoval = RunTime::BoolTrue;
    shell.applyAutoBoxes();
    int storedLogsChanges = 0;
    // The connection's context object. Because it is declared after storedLogsChanges, it is
    // destroyed first, which drops the connection before the counter goes.
    QObject listening; // the count ends with the test
    QObject::connect(&window.storedLogs(), &StoredLogsNotifier::storedLogsChanged, &listening, [&] { ++storedLogsChanges; });
    attachInstrument();
    waitFor([this] { return sequenceEnded(); });

    const BoxLines lines = box().lines();
    ASSERT_FALSE(lines.isEmpty());
    // The re-initialisation emptied the box, so the end line, in its own colour, comes first.
    EXPECT_EQ(lines.first(), (InfoSink::Line{QStringLiteral("QUARDO Automatic Download Complete.\r\n\r\n"),
                                             PageColours::Rgb(32, 128, 0)}))
        << "the re-initialisation emptied the box before the end line";
    for (const InfoSink::Line &later : lines.mid(1))
        EXPECT_TRUE(later.color == Green || later.color == DarkBlue) << "only the link's own lines after it";
    EXPECT_EQ(lamp(0), G) << "the port reopened";
    // Data removal is on, so the sequence pauses twice.
    EXPECT_EQ(pauses, 2) << "before the erase and before the power off";
    const QStringList &heard = instrument.model().commands();
    EXPECT_TRUE(heard.contains(QStringLiteral("XC,E,")));
    // RO,W, is the command whose absence of reply the power-off test simulates.
    EXPECT_TRUE(heard.last().startsWith(QLatin1String("RO,W,")) || heard.contains(QStringLiteral("RO,W,")));
    EXPECT_EQ(commands(), QList<int>()) << "every command disabled until the next connection";
    EXPECT_FALSE(enabled(QStringLiteral("cmdOption_1"))) << "no instrument clock to set once it is off";
    EXPECT_TRUE(autoBox(0).isEnabled());
    EXPECT_TRUE(autoBox(1).isEnabled());
    EXPECT_TRUE(autoBox(0).isChecked());
    EXPECT_EQ(shell.progressWindow().mode(), std::nullopt);
    EXPECT_FALSE(shell.progressWindow().isOpen());
    EXPECT_GT(storedLogsChanges, 0);
    EXPECT_EQ(lamp(1), Grey);
    // No communication flags survive the re-initialisation.
    EXPECT_EQ(window.currentInstrument().CommFlags(), 0);
    EXPECT_TRUE(RunTime::isTrue(modMain::AutoDataRemoval)) << "the settings survive the re-read";
}

// A second OnConnect emitted inside the first sequence's pause must not run a sequence there. The
// depth counter would reach 2 if it did.
TEST_F(LinkEventControlsTest, ConnectionDuringASequenceStartsNoSecondOneInsideIt)
{
    modMain::AutoDownload = RunTime::BoolTrue;
    shell.applyAutoBoxes();
    int depth = 0;
    int deepest = 0;
    controls.pause = [&](int) {
        ++depth;
        deepest = std::max(deepest, depth);
        // Only the first pause emits, so at most one extra report is made.
        if (pauses++ == 0)
            Q_EMIT link.OnConnect(); // the link still connected: a second connection report
        --depth;
    };
    attachInstrument();
    waitFor([this] { return sequenceEnded(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(deepest, 1) << "no sequence ran inside the first one";
    // Automatic Data Removal is off here, so one pause is the whole first sequence. No second
    // sequence followed the report.
    EXPECT_EQ(pauses, 1) << "the instrument is off afterwards: the report is not taken up";
}

// The connection is reported while GetRomNo holds the link busy. The sequence must wait until the
// operation returns, then run once.
TEST_F(LinkEventControlsTest, ConnectionWhileTheLinkIsBusyStartsTheSequenceAfterwards)
{
    connectInstrument(); // Automatic Download still off
    modMain::AutoDownload = RunTime::BoolTrue;
    shell.applyAutoBoxes();
    box().clearLines();
    bool reported = false;
    // StsTransmit fires during the link's own exchange. Busy() picks a moment inside it, and
    // reported makes the report happen once.
    QObject::connect(&link, &uclPlif::StsTransmit, [&] {
        if (!reported && link.Busy()) {
            reported = true;
            Q_EMIT link.OnConnect();
        }
    });
    clsInstrument read;
    EXPECT_TRUE(link.GetRomNo(&read));
    EXPECT_TRUE(reported);
    EXPECT_EQ(pauses, 0) << "nothing ran inside the link's operation";
    waitFor([this] { return sequenceEnded(); });
    EXPECT_EQ(pauses, 1);
}

// The Download page's command buttons as plain states.
class CommandPanel : public DownloadCommands::Panel
{
public:
    // A control never set reads as enabled. Automatic download always reads as ticked.
    bool enabled(Control control) const override { return states.count(control) == 0 || states.at(control); }
    void setEnabled(Control control, bool enabled) override { states[control] = enabled; }
    bool autoDownloadTicked() const override { return true; }
    void repaint() override {}
    std::map<Control, bool> states;
};

// A connection reported during a Download page command, while the link is busy (held back
// until the link goes idle) or while it is idle (the command's import lets window events
// run then): its automatic sequence starts after the command, never inside it.
struct CommandCase {
    const char *name;
    bool reportWhileBusy;
};

// Lets gtest name the parameter by its case name.
inline void PrintTo(const CommandCase &c, std::ostream *os)
{
    *os << c.name;
}

class ConnectionDuringACommand : public LinkEventControlsTest, public ::testing::WithParamInterface<CommandCase> {};

// A Complete Download command runs with scripted steps. A connection is reported either during the
// link's GetRomNo or while the copy step processes events, and no pause may happen until the
// command has ended.
TEST_P(ConnectionDuringACommand, StartsTheSequenceAfterTheCommand)
{
    connectInstrument(); // Automatic Download still off: the commands serve
    modMain::AutoDownload = RunTime::BoolTrue;
    shell.applyAutoBoxes();
    box().clearLines();

    CommandPanel panel;
    ScriptedDownloadSteps steps;
    DownloadCommands::Host host;
    bool reported = false;
    // In the busy variant the report is made inside a real GetRomNo. The connection is removed
    // afterwards so later transmissions report nothing.
    steps.readInfo = [&] {
        if (!GetParam().reportWhileBusy)
            return true;
        const QMetaObject::Connection during = QObject::connect(&link, &uclPlif::StsTransmit, [&] {
            if (!reported && link.Busy()) {
                reported = true;
                Q_EMIT link.OnConnect();
            }
        });
        clsInstrument read;
        const bool ok = link.GetRomNo(&read);
        QObject::disconnect(during);
        return ok;
    };
    // In the idle variant the report is made here. Processing events then gives a sequence a
    // chance to start inside the command, which the test rules out.
    steps.copy = [&] {
        if (!GetParam().reportWhileBusy) {
            reported = true;
            Q_EMIT link.OnConnect();
        }
        // The import lets window events run while the link is idle.
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        // Reports the copy as done and every log as stored, so the command goes on to its end.
        LogDataDownload::Outcome stored;
        stored.copied = true;
        stored.allStored = true;
        return stored;
    };
    host.now = [] { return QDateTime::currentDateTime(); };
    host.serialLog = [](const QString &) {};
    // The command's end is passed to the controls through CommandEnded.
    steps.ended = [&] { controls.CommandEnded(); };
    DownloadCommands commandsRun(link, box(), shell.progressWindow(), window.storedLogs(), dialogs, panel, steps,
                                 window.currentInstrument(), std::move(host));
    // While this command runs, commandRunning reports true to the controls.
    downloadCommands = &commandsRun;
    int insideCommand = 0;
    // A pause seen while the command is still running would mean a sequence started inside it.
    controls.pause = [&](int) {
        ++pauses;
        if (commandsRun.running())
            ++insideCommand;
    };

    // The index of CompleteDownload, as a click on that button would pass it.
    commandsRun.cmdDown_Click(static_cast<int>(DownloadCommands::Command::CompleteDownload));
    EXPECT_TRUE(reported);
    EXPECT_EQ(insideCommand, 0) << "no automatic sequence ran inside the command";
    EXPECT_EQ(pauses, 0);
    waitFor([this] { return sequenceEnded(); });
    EXPECT_EQ(pauses, 1) << "the held-back sequence ran once, after the command";
}

INSTANTIATE_TEST_SUITE_P(Commands, ConnectionDuringACommand,
                         ::testing::Values(CommandCase{"HeldBackWhileTheLinkIsBusy", true},
                                           CommandCase{"ReportedWhileTheImportRuns", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- power off (also the Power Off command's end)

struct PowerOffCase {
    // Whether the instrument answers the power-off command, and the box lines left afterwards.
    const char *name;
    bool answered;
    BoxLines lines;
};

class PowerOffCases : public LinkEventControlsTest, public ::testing::WithParamInterface<PowerOffCase> {};

TEST_P(PowerOffCases, ReinitialisedInEveryCaseAndTheFailureSaidAfterIt)
{
    const PowerOffCase &c = GetParam();
    // In the unanswered case a Silence fault is added for RO,W,, so the instrument never replies
    // to the power-off command.
    if (!c.answered)
        instrument.model().faults().add(sim::FaultPlan::Kind::Silence, QStringLiteral("RO,W,"), -1);
    connectInstrument();
    // A read record, shown on the identity labels.
    link.setStatus(6);
    // A read record is shown on the identity labels, and calibration mode is on. The
    // re-initialisation must clear both.
    window.currentInstrument() = PageRecords::ReadRecord();
    pages.RefreshInstViews();
    pages.setPage().CalibrationMode = true;
    // This earlier line must be gone afterwards, which shows the box was emptied.
    box().addLine(QStringLiteral("an earlier line\r\n"), Green);

    // Returns whether the instrument acknowledged. Every expectation below holds for both
    // outcomes.
    EXPECT_EQ(controls.PowerOffAndReinit(), c.answered);

    EXPECT_EQ(box().lines(), c.lines) << "the box emptied, then the failure";
    EXPECT_EQ(instrument.model().commands().last(), QStringLiteral("RO,W,"));
    EXPECT_EQ(window.currentInstrument().CommFlags(), 0);
    EXPECT_EQ(window.control<QLabel>(QStringLiteral("lblStatus_5"))->text(), QString());
    EXPECT_EQ(commands(), QList<int>());
    EXPECT_FALSE(pages.setPage().CalibrationMode);
    // ActivationPending false after the call means the first-activation steps have run again.
    EXPECT_FALSE(shell.ActivationPending) << "the first-activation steps ran again";
    EXPECT_EQ(window.visiblePage(), 0);
    EXPECT_EQ(lamp(0), G);
    EXPECT_EQ(lamp(1), Grey);
    EXPECT_TRUE(link.PortOpen()) << "the port reopened";
}

// Acknowledged leaves the box empty. Unanswered leaves only the red failure line, written after
// the box was emptied.
INSTANTIATE_TEST_SUITE_P(
    PowerOff, PowerOffCases,
    ::testing::Values(PowerOffCase{"Acknowledged", true, {}},
                      PowerOffCase{"Unanswered", false, {{QStringLiteral("QUARDO Auto Power OFF Failed.\r\n\r\n"), Red}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
