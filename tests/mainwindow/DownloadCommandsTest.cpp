// The Download page's commands over the real link (uclPlif) on an in-memory port bound to the
// simulated instrument, with the buttons as plain states. The settings read and the memory
// copy are stand-ins here (they have tests of their own); the erase and the link's loss are
// the real ones.

#include "DownloadCommands.h"
#include "InfoLineColours.h"
#include "ScriptedDownloadSteps.h"

#include "AutomaticDownload.h"
#include "InterfaceTexts.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RecordingInfoLog.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "StoredLogsNotifier.h"
#include "SpinUntil.h"
#include "TempHome.h"
#include "TickPacedClock.h"
#include "AppSettings.h"
#include "clsInstrument.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <map>
#include <optional>

using Control = DownloadCommands::Panel::Control;
using Command = DownloadCommands::Command;
using Answer = Dialogs::Answer;
using FaultKind = sim::FaultPlan::Kind;

namespace {

using InfoLineColours::Green;
using InfoLineColours::Red;
using Lines = QList<std::pair<QString, int32_t>>;

const QDateTime DownloadNow = RunTime::makeDate(2026, 6, 15, 9, 30, 0);

// One line of the information box as it arrives.
std::pair<QString, int32_t> line(Text text, int32_t colour)
{
    return {modMain::LoadText(text) + QStringLiteral("\r\n"), colour};
}

// The panel's enabled states as a text, one digit per control in this order (blanks are
// for reading only): Set, Exit, commands 0 to 4, Import, Automatic Download, Automatic Data
// Removal, Update, Calibration.
//   "1 1 11011 1 10 00"
constexpr Control Order[] = {Control::SetButton, Control::ExitButton, Control::Command0,     Control::Command1,
                             Control::Command2,  Control::Command3,   Control::Command4,     Control::Import,
                             Control::AutoDownload, Control::AutoRemoval, Control::Update, Control::Calibration};

class PanelState : public DownloadCommands::Panel
{
public:
    bool enabled(Control control) const override { return states.at(control); }
    void setEnabled(Control control, bool enabled) override { states[control] = enabled; }
    bool autoDownloadTicked() const override { return ticked; }
    void repaint() override {}

    void set(const char *text)
    {
        size_t k = 0;
        for (const char *c = text; *c != '\0'; ++c)
            if (*c == '0' || *c == '1')
                states[Order[k++]] = *c == '1';
        ASSERT_EQ(k, std::size(Order)) << text;
    }
    std::string text() const
    {
        std::string out;
        for (size_t k = 0; k < std::size(Order); ++k) {
            if (k == 1 || k == 2 || k == 7 || k == 8 || k == 10)
                out += ' ';
            out += states.at(Order[k]) ? '1' : '0';
        }
        return out;
    }

    std::map<Control, bool> states;
    bool ticked = false;
};

class DownloadCommandsTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        modMain::CommDelay = 0.0f;
        modMain::DebugMode = 0;
        modMain::StorageAvailable = true;
        panel.set("1 1 11011 1 10 00");

        // Link time counted in the link's ticks: the reply time-outs end by ticks, never by the
        // wall clock of a busy machine.
        link = std::make_unique<uclPlif>(std::make_unique<MemoryTransport>(), std::make_unique<TickPacedClock>());
        link->setTickLength(10);
        link->setRetry(1);
        link->setTimeout(1);
        link->engine().setConnectDelayTicks(1);
        instrument.connectTo(static_cast<MemoryTransport &>(link->transport()), sim::MemoryInstrument::Delivery::Queued);
        // The window's own handler of a lost link (the link events): every command disabled.
        QObject::connect(link.get(), &uclPlif::OnDisconnect, [this] {
            ++disconnects;
            for (int i = 0; i < DownloadCommands::CommandCount; ++i)
                panel.setEnabled(DownloadCommands::Panel::command(i), false);
            panel.setEnabled(Control::Update, false);
        });
        progress.setCancelHandler([this] { link->setCancel(-1); });

        steps.readInfo = [this] {
            modesSeen.append(progress.mode());
            statesDuring = panel.text();
            if (loseLinkDuringRead)
                loseLink();
            if (cancelDuringRead)
                progress.pressCancel();
            return readOk;
        };
        steps.copy = [this] {
            modesSeen.append(progress.mode());
            ++copies;
            if (cancelDuringCopy)
                progress.pressCancel();
            LogDataDownload::Outcome o;
            o.copied = copyOk;
            o.allStored = copyOk;
            // A copy the cancel stopped says so itself.
            o.cancelled = cancelDuringCopy && !copyOk;
            return o;
        };
        steps.powerOff = [this] {
            exitDuringPowerOff = panel.enabled(Control::ExitButton);
            AutomaticDownload::PowerOff(*link, box, [this] { reinit(); });
        };
        QObject::connect(&storedLogs, &StoredLogsNotifier::storedLogsChanged, [this] { ++treeMarks; });
        host.now = [] { return DownloadNow; };
        host.serialLog = [this](const QString &line) { serial.append(line); };
        commands = std::make_unique<DownloadCommands>(*link, box, progress, storedLogs, dialogs, panel, steps, record, host);
    }
    // The window's re-initialisation after the power off, as far as these buttons go.
    void reinit()
    {
        {
            // The start-up defaults: every command and Update disabled, the box emptied, the
            // Automatic Mode boxes usable.
            for (int i = 0; i < DownloadCommands::CommandCount; ++i)
                panel.setEnabled(DownloadCommands::Panel::command(i), false);
            panel.setEnabled(Control::Update, false);
            panel.setEnabled(Control::AutoDownload, true);
            panel.setEnabled(Control::AutoRemoval, panel.ticked);
            box.clearLines();
            box.pieces.clear();
        }
    }
    void TearDown() override
    {
        commands.reset();
        link.reset();
        instrument.disconnect();
        modMain::CommDelay = m_delay;
        modMain::StorageAvailable = true;
        TempHome::TearDown();
    }

    void connectLink()
    {
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        ASSERT_TRUE(spinUntil([this] { return link->Connected(); }));
        ASSERT_TRUE(spinUntil([this] { return !link->Busy(); }));
        instrument.model().clearLog();
    }
    // The instrument goes away; the link notices.
    void loseLink()
    {
        instrument.detach();
        EXPECT_TRUE(spinUntil([this] { return disconnects > 0; }));
    }
    void click(Command command) { commands->cmdDown_Click(static_cast<int>(command)); }
    static QString dated(Text text) { return modMain::LoadText(text, RunTime::generalDate(DownloadNow)); }

    float m_delay = modMain::CommDelay;
    sim::MemoryInstrument instrument;
    std::unique_ptr<uclPlif> link;
    PanelState panel;
    RecordingInfoLog box;
    ScriptedProgressWindow progress;
    ScriptedDialogs dialogs;
    clsInstrument record;
    ScriptedDownloadSteps steps;
    DownloadCommands::Host host;
    StoredLogsNotifier storedLogs;
    std::unique_ptr<DownloadCommands> commands;
    QStringList serial;
    QList<std::optional<ProgressMode>> modesSeen;
    std::string statesDuring;
    bool readOk = true;
    bool copyOk = true;
    bool loseLinkDuringRead = false;
    bool cancelDuringRead = false;
    bool cancelDuringCopy = false;
    bool exitDuringPowerOff = true;
    int disconnects = 0;
    int copies = 0;
    int treeMarks = 0;
};

// ---------------------------------------------------------------- lock, restore, success

struct StatesCase {
    const char *name;
    Command command;
    const char *before;
    bool ticked;
    bool storage;
    bool readOk;
    bool copyOk;
    bool loseLink;
    const char *after;
};

class States : public DownloadCommandsTest, public ::testing::WithParamInterface<StatesCase> {};

TEST_P(States, BeforeToAfter)
{
    const StatesCase &c = GetParam();
    connectLink();
    panel.set(c.before);
    panel.ticked = c.ticked;
    modMain::StorageAvailable = c.storage;
    readOk = c.readOk;
    copyOk = c.copyOk;
    loseLinkDuringRead = c.loseLink;

    click(c.command);

    // While the settings were read: the Set button, the commands, the import and both boxes
    // locked; the rest as before.
    PanelState locked;
    locked.set(c.before);
    for (Control k : {Control::SetButton, Control::Command0, Control::Command1, Control::Command2, Control::Command3,
                      Control::Command4, Control::Import, Control::AutoDownload, Control::AutoRemoval})
        locked.setEnabled(k, false);
    if (c.command != Command::DownloadLoggerData) {
        EXPECT_EQ(statesDuring, locked.text());
    }
    PanelState expected;
    expected.set(c.after);
    EXPECT_EQ(panel.text(), expected.text());
    EXPECT_FALSE(commands->running());
}

// Columns: Set, Exit, commands 0-4, Import, Automatic Download, Automatic Data Removal,
// Update, Calibration.
INSTANTIATE_TEST_SUITE_P(
    DownloadCommands, States,
    ::testing::Values(
        // A successful settings read enables Download Logger Data, Set, Update and Calibration.
        StatesCase{"InformationRead", Command::InstrumentInformation, "0 1 11011 1 10 00", false, true, true, true,
                   false, "1 1 11111 1 10 11"},
        StatesCase{"CompleteDownload", Command::CompleteDownload, "0 1 11011 1 11 00", true, true, true, true, false,
                   "1 1 11111 1 11 11"},
        // A failed read or copy gives every button its state back.
        StatesCase{"InformationFailed", Command::InstrumentInformation, "0 1 11011 0 10 00", false, true, false, true,
                   false, "0 1 11011 0 10 00"},
        StatesCase{"CopyFailed", Command::CompleteDownload, "1 1 11111 1 11 10", true, true, true, false, false,
                   "1 1 11111 1 11 10"},
        // Download Logger Data never counts as a success for the buttons.
        StatesCase{"LoggerDataCopied", Command::DownloadLoggerData, "1 1 11111 1 10 00", false, true, true, true,
                   false, "1 1 11111 1 10 00"},
        // The Automatic Data Removal box follows the Automatic Download box, not its past.
        StatesCase{"RemovalBoxFollowsTick", Command::InstrumentInformation, "0 1 11011 1 10 00", true, true, false,
                   true, false, "0 1 11011 1 11 00"},
        StatesCase{"RemovalBoxOffUnticked", Command::CompleteDownload, "0 1 11011 1 11 00", false, true, true, true,
                   false, "1 1 11111 1 10 11"},
        // The link lost during the command: the commands stay disabled, whether it ended in
        // a success or not; Update too.
        StatesCase{"LostThenRead", Command::InstrumentInformation, "0 1 11111 1 10 00", false, true, true, true, true,
                   "1 1 00000 1 10 01"},
        StatesCase{"LostThenFailed", Command::CompleteDownload, "1 1 11111 1 10 10", false, true, false, true, true,
                   "1 1 00000 1 10 00"},
        // No database: neither the downloads that store nor the import, nor automatic mode.
        StatesCase{"NoStorageRead", Command::InstrumentInformation, "0 1 01011 0 00 00", true, false, true, true,
                   false, "1 1 01011 0 00 11"},
        StatesCase{"NoStorageRestore", Command::InstrumentInformation, "1 1 11111 1 11 00", true, false, false, true,
                   false, "1 1 01011 0 00 00"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Complete Download

TEST_F(DownloadCommandsTest, CompleteDownloadRunsBothStepsUnderItsProgressWindow)
{
    connectLink();
    click(Command::CompleteDownload);

    EXPECT_EQ(modesSeen,
              (QList<std::optional<ProgressMode>>{ProgressMode::CompleteDownload, ProgressMode::CompleteDownload}));
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(progress.captions(), (QStringList{QStringLiteral("Now Downloading"), QStringLiteral("Download")}));
    EXPECT_EQ(progress.openCount(), 1);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(progress.mode(), std::nullopt);
    EXPECT_EQ(serial, (QStringList{dated(Text::LogAllDownloadStarted), dated(Text::LogAllDownloadFinished)}));
    EXPECT_EQ(treeMarks, 1);
    EXPECT_TRUE(box.pieces.isEmpty());
}

struct EndCase {
    const char *name;
    bool readOk, copyOk, cancelRead, cancelCopy;
    int copies;
    QList<Text> serial; // the serial log lines
    int treeMarks;
    const char *after;
    Lines box = {}; // the command's own lines (the steps here write none)
};

class Ends : public DownloadCommandsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(Ends, CompleteDownloadEndsThisWay)
{
    const EndCase &c = GetParam();
    connectLink();
    panel.set("0 1 11011 1 10 00");
    readOk = c.readOk;
    copyOk = c.copyOk;
    cancelDuringRead = c.cancelRead;
    cancelDuringCopy = c.cancelCopy;

    click(Command::CompleteDownload);

    EXPECT_EQ(copies, c.copies);
    QStringList expected;
    for (const Text line : c.serial)
        expected.append(dated(line));
    EXPECT_EQ(serial, expected);
    EXPECT_EQ(treeMarks, c.treeMarks);
    PanelState after;
    after.set(c.after);
    EXPECT_EQ(panel.text(), after.text());
    EXPECT_EQ(box.pieces, c.box);
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(progress.mode(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    DownloadCommands, Ends,
    ::testing::Values(
        // A read that fails has no copy after it and no finished line.
        EndCase{"ReadFailed", false, true, false, false, 0, {Text::LogAllDownloadStarted}, 0, "0 1 11011 1 10 00"},
        EndCase{"CopyFailed", true, false, false, false, 1, {Text::LogAllDownloadStarted}, 0, "0 1 11011 1 10 00"},
        // A cancel (the link clears its own flag: the window's is asked) ends the sequence:
        // the finished line, the tree marked, the buttons back; no copy after a cancelled read.
        // A step the cancel stopped says so itself; a cancel that came once the step had gone
        // through (the latest calibration's read, the copy's last answer) is said in red here.
        EndCase{"CancelledRead", true, true, true, false, 0,
                {Text::LogAllDownloadStarted, Text::LogAllDownloadFinished}, 1, "0 1 11011 1 10 00",
                {line(Text::InfoCommunicationCanceled, Red)}},
        EndCase{"ReadStoppedByCancel", false, true, true, false, 0,
                {Text::LogAllDownloadStarted, Text::LogAllDownloadFinished}, 1, "0 1 11011 1 10 00"},
        EndCase{"CancelledCopy", true, true, false, true, 1,
                {Text::LogAllDownloadStarted, Text::LogAllDownloadFinished}, 1, "0 1 11011 1 10 00",
                {line(Text::InfoCommunicationCanceled, Red)}},
        EndCase{"CopyStoppedByCancel", true, false, false, true, 1,
                {Text::LogAllDownloadStarted, Text::LogAllDownloadFinished}, 1, "0 1 11011 1 10 00"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the clock check

struct ClockCase {
    const char *name;
    std::optional<double> offsetDays; // none: no clock read yet
    bool line;
};

class Clock : public DownloadCommandsTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(Clock, EveryCommandEndsWithIt)
{
    const ClockCase &c = GetParam();
    if (c.offsetDays)
        record.setSysDateOffset(*c.offsetDays);
    dialogs.answer(Answer::Yes); // Clear Logger Data, not connected

    const Lines clockLine = c.line ? Lines{line(Text::InfoInstrumentDateNotHost, Red)} : Lines{};
    for (Command command : {Command::InstrumentInformation, Command::CompleteDownload, Command::DownloadLoggerData}) {
        box.pieces.clear();
        click(command);
        EXPECT_EQ(box.pieces, clockLine) << int(command);
    }
    box.pieces.clear();
    click(Command::ClearLoggerData);
    EXPECT_EQ(box.pieces.mid(1), clockLine);
}

INSTANTIATE_TEST_SUITE_P(DownloadCommands, Clock,
                         ::testing::Values(ClockCase{"NoClockRead", std::nullopt, false},
                                           ClockCase{"OneAndHalfDaysBehind", -1.5, true},
                                           ClockCase{"OneDayBehind", -1.0, false}, ClockCase{"OneDayAhead", 1.0, false},
                                           ClockCase{"OneAndHalfDaysAhead", 1.5, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the questions

TEST_F(DownloadCommandsTest, DeclinedQuestionEndsTheCommandAtOnce)
{
    connectLink();
    record.setSysDateOffset(1.5);
    panel.ticked = true;
    panel.set("1 1 11111 1 11 10");
    for (Command command : {Command::ClearLoggerData, Command::PowerOff}) {
        SCOPED_TRACE(int(command));
        dialogs.answer(Answer::No);
        click(command);
        EXPECT_EQ(panel.text(), "1 1 11111 1 11 10");
    }
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked().at(0).text, QStringLiteral("QUARDO Data clear\r\nReady?"));
    EXPECT_EQ(dialogs.asked().at(0).title, QStringLiteral("Logger Data Clear"));
    EXPECT_EQ(dialogs.asked().at(1).title, QStringLiteral("Power off"));
    for (const auto &q : dialogs.asked()) {
        EXPECT_EQ(q.buttons, Dialogs::Buttons::YesNo);
        EXPECT_EQ(q.icon, Dialogs::Icon::Question);
    }
    EXPECT_TRUE(box.pieces.isEmpty()); // no clock line either
    EXPECT_TRUE(serial.isEmpty());
    EXPECT_TRUE(instrument.model().commands().isEmpty());
}

// ---------------------------------------------------------------- another command under way

// Another of the window's commands lets window events run: an upload of the Set page while
// the link exchanges its frames, the automatic sequence between its steps with its progress
// window open. A click on a Download page command then starts nothing.
TEST_F(DownloadCommandsTest, ClickInsideAnotherCommandStartsNothing)
{
    connectLink();
    const char *states = "1 1 11111 1 10 11";
    panel.set(states);
    const auto clickEvery = [this] {
        for (int i = 0; i < DownloadCommands::CommandCount; ++i)
            commands->cmdDown_Click(i);
    };

    {
        const ProgressWindow::Opening opening = progress.open(ProgressMode::Download);
        clickEvery();
    }

    std::optional<bool> busyAtClicks;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        busyAtClicks = link->Busy();
        clickEvery();
    });
    EXPECT_TRUE(link->SetDateTime(DownloadNow));
    EXPECT_EQ(busyAtClicks, std::optional<bool>(true)) << "the clicks came while the link exchanged its frames";

    EXPECT_EQ(panel.text(), states);
    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_TRUE(modesSeen.isEmpty()) << "neither the settings read nor the copy ran";
    EXPECT_EQ(copies, 0);
    EXPECT_TRUE(box.pieces.isEmpty());
    EXPECT_TRUE(serial.isEmpty());
    EXPECT_EQ(progress.openCount(), 1);
    const QStringList heard = instrument.model().commands();
    EXPECT_TRUE(heard.filter(QStringLiteral("XC,")).isEmpty()) << heard.join(u' ').toStdString();
    EXPECT_TRUE(heard.filter(QStringLiteral("RO,")).isEmpty()) << heard.join(u' ').toStdString();
    EXPECT_TRUE(link->Connected());
}

// ---------------------------------------------------------------- Clear Logger Data

struct ClearCase {
    const char *name;
    bool connect;
    std::function<void(sim::FaultPlan &)> fault;
    Lines lines;
    bool failureLine;
    int erases; // "XC,E," heard
};

class Clear : public DownloadCommandsTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(Clear, LoggerData)
{
    const ClearCase &c = GetParam();
    if (c.connect)
        connectLink();
    if (c.fault)
        c.fault(instrument.model().faults());
    dialogs.answer(Answer::Yes);
    panel.set("1 1 11011 1 10 00");

    click(Command::ClearLoggerData);

    EXPECT_EQ(box.pieces, c.lines);
    EXPECT_EQ(serial,
              c.failureLine ? QStringList{modMain::LoadText(Text::LogDataRemoveNoResponse)} : QStringList{});
    EXPECT_EQ(instrument.model().commands().count(QStringLiteral("XC,E,")), c.erases);
    EXPECT_EQ(dialogs.busyChanges(), (c.connect ? QList<bool>{true, false} : QList<bool>{}));
    EXPECT_EQ(panel.text(), c.connect ? "1 1 11011 1 10 00" : "1 1 00000 1 10 00");
}

INSTANTIATE_TEST_SUITE_P(
    DownloadCommands, Clear,
    ::testing::Values(
        ClearCase{"NotConnected", false, {}, {line(Text::InfoDataRemovalNoResponse, Red)}, true, 0},
        // Refused although the instrument answered: the failure in red with why, never the
        // success.
        ClearCase{"Refused",
                  true,
                  [](sim::FaultPlan &f) { f.add(FaultKind::Nak, QStringLiteral("XC,E"), -1); },
                  {line(Text::InfoDataRemovalStarted, Green),
                   {QStringLiteral("QUARDO Data Removal Failed.\r\n"), Red},
                   {QStringLiteral("The instrument answered the erase command but did not accept it.\r\n\r\n"), Red}},
                  true,
                  2},
        ClearCase{"Done", true, {}, {line(Text::InfoDataRemovalStarted, Green), line(Text::InfoDataRemovalComplete, Green)},
                  false, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Power Off

TEST_F(DownloadCommandsTest, PowerOffNotConnectedRestores)
{
    dialogs.answer(Answer::Yes);
    panel.set("1 1 11011 1 10 00");
    click(Command::PowerOff);
    EXPECT_EQ(box.pieces, (Lines{line(Text::InfoAutoPowerOffNoResponse, Red)}));
    EXPECT_TRUE(serial.isEmpty());
    // Not connected: nothing to give the commands back to.
    EXPECT_EQ(panel.text(), "1 1 00000 1 10 00");
    EXPECT_EQ(instrument.powerOffCount(), 0);
}

TEST_F(DownloadCommandsTest, PowerOffConnectedEndsInTheReinitialisation)
{
    connectLink();
    dialogs.answer(Answer::Yes);
    panel.set("1 1 11111 1 10 11");
    box.pieces.clear();
    Lines beforeReinit;
    const auto reinit = steps.powerOff;
    steps.powerOff = [&] {
        beforeReinit = box.pieces;
        reinit();
    };
    commands = std::make_unique<DownloadCommands>(*link, box, progress, storedLogs, dialogs, panel, steps, record, host);

    click(Command::PowerOff);

    EXPECT_EQ(beforeReinit, (Lines{line(Text::InfoAutoPowerOff, Green)}));
    EXPECT_FALSE(exitDuringPowerOff);
    EXPECT_TRUE(instrument.model().commands().contains(QStringLiteral("RO,W,")));
    // Set and Exit back; the commands as the re-initialisation left them.
    EXPECT_EQ(panel.text(), "1 1 00000 1 10 01");
}

TEST_F(DownloadCommandsTest, PowerOffNotAcknowledgedIsShownAfterTheReinitialisation)
{
    connectLink();
    instrument.model().faults().silence(-1, QStringLiteral("RO,W"));
    dialogs.answer(Answer::Yes);
    panel.set("1 1 11011 1 10 00");

    click(Command::PowerOff);

    // The re-initialisation emptied the box: the line after it is the only one.
    EXPECT_EQ(box.pieces, (Lines{line(Text::InfoAutoPowerOffFailed, Red)}));
    EXPECT_EQ(panel.text(), "1 1 00000 1 10 00");
}

TEST_F(DownloadCommandsTest, SecondClickWhileACommandRunsIsIgnored)
{
    connectLink();
    int reads = 0;
    steps.readInfo = [&] {
        ++reads;
        // A connection made again meanwhile enabled the command: its click must wait.
        commands->cmdDown_Click(static_cast<int>(Command::InstrumentInformation));
        return true;
    };
    commands = std::make_unique<DownloadCommands>(*link, box, progress, storedLogs, dialogs, panel, steps, record, host);
    click(Command::InstrumentInformation);
    EXPECT_EQ(reads, 1);
}

} // namespace
