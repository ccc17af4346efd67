// The Set page's commands over the real link (uclPlif) on an in-memory port, bound to the
// simulated instrument: Update, Date/Time Set, and calibration mode with Zero, Span and Exit.

#include "CalibrationCommands.h"
#include "CalibrationTable.h"
#include "DisplayOptions.h"
#include "InfoLineColours.h"
#include "SetPageControls.h"
#include "SettingsUpload.h"

#include "GridModel.h"
#include "InfoBox.h"
#include "InstrumentPages.h"
#include "InterfaceTexts.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RecordingInfoLog.h"
#include "RunTime.h"
#include "ScriptedDialogs.h"
#include "ScriptedProgressWindow.h"
#include "AppSettings.h"
#include "SpinTicks.h"
#include "SpinUntil.h"
#include "TempHome.h"
#include "TextPrinters.h"
#include "TickPacedClock.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

using Kind = sim::FaultPlan::Kind;
using Answer = Dialogs::Answer;
using Icon = Dialogs::Icon;

namespace {

// A fixed clock for every upload and calibration host, so the serial lines and the date frame are
// exact. It yields HC,W,260615093000 (yymmddhhmmss) in the Date/Time case.
const QDateTime UploadNow = RunTime::makeDate(2026, 6, 15, 9, 30, 0);
using InfoLineColours::Green;
using InfoLineColours::Red;
// Each upload that goes out writes this serial line once, whether it then succeeds or fails.
const QString StartLine = "---Instrument Upload Start Sequence---. Date = " + RunTime::generalDate(UploadNow);
// Info box pieces are text with a colour. A run's pieces are compared as a whole list, in order.
const std::pair<QString, int32_t> UploadStarted{"QUARDO Instrument Information Upload.\r\n", Green};
const std::pair<QString, int32_t> UploadComplete{"QUARDO Upload Complete.\r\n\r\n", Green};
const std::pair<QString, int32_t> UploadFailed{"QUARDO Upload Failed.\r\n\r\n", Red};

// Seven enabled gases whose levels and span values pass every check; no flag raised.
void sevenGases(clsInstrument &r)
{
    // Channel order is 0 to 6, so index 2 is OXY. It is the only channel with gas point 1, which
    // shows its values with one decimal (25.0 goes out as 00FA = 250).
    const char *names[] = {"HC", "CH4", "OXY", "H2S", "CO", "NH3", "CL2"};
    for (int16_t c = 0; c < 7; ++c) {
        r.setGasName(c, QString::fromLatin1(names[c]));
        // A channel is enabled with -1, like the other on/off setters in this test. The NoSensor
        // case turns a channel off with 0.
        r.setGasEnabled(c, -1);
        r.setGasPoint(c, c == 2 ? 1 : 0);
        // Warning 10 is below alarm 20, and auto cal 50 is not below the warning, so every check
        // passes. The AutoCalBelowWarning case breaks this by setting auto cal to 5.
        r.setGasFullScale(c, 100.0f);
        r.setWarning(c, 10.0f);
        r.setAlarm(c, 20.0f);
        r.setAutoCalib(c, 50.0f);
    }
    r.setAutoCalib(2, 0.0f); // oxygen: fresh air
    // Clearing the change flags after the setters means only a case's own edits count as changes.
    // A later setter raises its flag to -1 again (see Change_Warn(1) in the Update tests).
    r.ClearChangeFlags();
    for (int16_t i = 0; i < 3; ++i) // entries the clear leaves alone
        r.setChange_XV_(i, 0);
}

// Wires a real uclPlif link, through an in-memory transport, to the simulated instrument. The
// fixture records everything the commands show: info box pieces, progress window calls, dialogs
// asked and serial log lines.
class SetPageCommandsTest : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        // A zero comm delay keeps exchanges fast. TearDown restores the value m_delay held at
        // construction.
        modMain::CommDelay = 0.0f;
        auto t = std::make_unique<MemoryTransport>();
        // The transport is kept as a raw pointer before it moves into the link, because the
        // instrument connects to it later in SetUp.
        transport = t.get();
        // Link time counted in the link's ticks: the result polls and reply time-outs end by
        // ticks, never by the wall clock of a busy machine.
        link = std::make_unique<uclPlif>(std::move(t), std::make_unique<TickPacedClock>());
        // The 2 s result polls of the calibrations in a few milliseconds.
        link->setTickLength(5);
        // With one retry, a refused frame goes out twice, as the span refusal case expects. The
        // 20-tick time-out keeps unanswered cases short.
        link->setRetry(1);
        link->setTimeout(20);
        link->engine().setConnectDelayTicks(1);
        // Replies are delivered queued, so tests spin the event loop (spinUntil) until the
        // exchange ends.
        instrument.connectTo(*transport, sim::MemoryInstrument::Delivery::Queued);
        // On every transmit the progress window's current mode is noted. Tests use this to prove
        // which mode was open while a command's frames went out.
        QObject::connect(link.get(), &uclPlif::StsTransmit,
                         [this] { modesWhileSending.append(progress.mode()); });
        sevenGases(record);
        link->setInstrument(&record);
    }
    void TearDown() override
    {
        // The link goes before the instrument disconnects, so nothing is sent to a detached model.
        link.reset();
        instrument.disconnect();
        modMain::CommDelay = m_delay;
        TempHome::TearDown();
    }

    // Opens the port and waits until the link is connected and idle. It then drains pending
    // replies and clears the command log and mode list, so the connect handshake is not counted in
    // heard().
    void connectLink()
    {
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        ASSERT_TRUE(spinUntil([this] { return link->Connected() && !link->Busy(); }));
        spinUntil([this] { return !instrument.hasPending(); });
        instrument.model().clearLog();
        modesWhileSending.clear();
    }

    QStringList heard() { return instrument.model().commands(); }
    // Joins each dialog as "text | title", the form the case tables write their expected boxes in.
    QStringList dialogTexts() const
    {
        QStringList out;
        for (const auto &q : dialogs.asked())
            out << q.text + " | " + q.title;
        return out;
    }

    // Builds a fresh SettingsUpload per call. The host reports UploadNow as the time and adds each
    // serial log line to serial.
    SettingsUpload upload()
    {
        return SettingsUpload(*link, box, progress, dialogs,
                              SettingsUpload::Host{[] { return UploadNow; }, [this](const QString &l) { serial << l; }});
    }

    float m_delay = modMain::CommDelay;
    MemoryTransport *transport = nullptr;
    sim::MemoryInstrument instrument;
    std::unique_ptr<uclPlif> link;
    RecordingInfoLog box;
    ScriptedProgressWindow progress;
    ScriptedDialogs dialogs;
    QStringList serial;
    clsInstrument record;
    QList<std::optional<ProgressMode>> modesWhileSending;
};

// ---------------------------------------------------------------- Update

struct RefusalCase {
    const char *name;
    std::function<void(clsInstrument &)> edit;
    QString box; // "text | title"
};

// Every case must stop the Update at a single box, before any frame, progress window or info line.
class UpdateRefusals : public SetPageCommandsTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UpdateRefusals, OneBoxAndNothingSent)
{
    const RefusalCase &c = GetParam();
    connectLink();
    // Makes a pending change, so the test can show that a refusal leaves its flag raised (-1) for
    // the next Update.
    record.setWarning(1, 12.0f); // a change the Update would send
    c.edit(record);
    // Only the "Update Ready?" question is answered No, which gives Declined. Every other box is a
    // stop and takes Ok, which gives Refused.
    const bool question = c.box.startsWith(QStringLiteral("Update Ready?"));
    dialogs.answer(question ? Answer::No : Answer::Ok);

    const SettingsUpload::Outcome outcome = upload().Update(record);

    // Exactly one box, even when the order check fails on two channels.
    EXPECT_EQ(dialogTexts(), QStringList{c.box});
    EXPECT_TRUE(heard().isEmpty()) << heard().join(u' ').toStdString();
    EXPECT_EQ(progress.openCount(), 0);
    EXPECT_TRUE(box.pieces.isEmpty());
    EXPECT_TRUE(serial.isEmpty());
    EXPECT_EQ(record.Change_Warn(1), -1) << "the change waits for the next Update";
    EXPECT_EQ(outcome, question ? SettingsUpload::Outcome::Declined : SettingsUpload::Outcome::Refused);
    EXPECT_EQ(dialogs.asked()[0].icon, question ? Icon::Question : Icon::Critical);
}

const QString OrderBox = "Check warning and alarm value. (red color cells) | Warning and alarm range.";

INSTANTIATE_TEST_SUITE_P(
    Checks, UpdateRefusals,
    ::testing::Values(
        RefusalCase{"OrderFailsOnTwoChannels",
                    [](clsInstrument &r) {
                        // Channel 0's warning goes above its alarm of 20. Row 8 has its warning
                        // above its alarm too. Both fail, yet only one box is shown.
                        r.setWarning(0, 30.0f);
                        r.setWarning(8, 50.0f);
                        r.setAlarm(8, 40.0f);
                    },
                    OrderBox},
        RefusalCase{"InertRowShown",
                    [](clsInstrument &r) {
                        // With the interface shown (InvalidIF 0), the inert row 9's reversed
                        // warning and alarm are checked and refused.
                        r.setInertOnOff(1);
                        r.setInvalidIF(0);
                        r.setWarning(9, 50.0f);
                        r.setAlarm(9, 40.0f);
                    },
                    OrderBox},
        RefusalCase{"AutoCalBelowWarning", [](clsInstrument &r) { r.setAutoCalib(4, 5.0f); },
                    "Improper Auto Cal. | Auto Cal."},
        RefusalCase{"NoSensor",
                    [](clsInstrument &r) {
                        // All seven channels are turned off, so there is nothing to update.
                        for (int16_t c = 0; c < 7; ++c)
                            r.setGasEnabled(c, 0);
                    },
                    "No available sensor. | No sensor"},
        // The inert row is not on the page while the interface is off: its order is not checked.
        RefusalCase{"InertRowHiddenThenNo",
                    [](clsInstrument &r) {
                        r.setInertOnOff(1);
                        // With InvalidIF at -1 the same reversed inert row passes, so the Update
                        // gets as far as its question.
                        r.setInvalidIF(-1);
                        r.setWarning(9, 50.0f);
                        r.setAlarm(9, 40.0f);
                    },
                    "Update Ready? | Update"}),
    [](const auto &info) { return std::string(info.param.name); });

struct UploadCase {
    const char *name;
    bool nak;
    bool changed;
    SettingsUpload::Outcome outcome;
    QList<std::pair<QString, int32_t>> lines;
    bool successBox;
    // The expected Change_Warn(1) after the run: 0 once sent, -1 while the change is still
    // pending.
    int16_t flagAfter; // Change_Warn(1)
};

class UpdateUploads : public SetPageCommandsTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(UpdateUploads, LinesBoxAndFlags)
{
    const UploadCase &c = GetParam();
    connectLink();
    // The simulated instrument refuses A1,W frames, so the upload fails at that frame.
    if (c.nak)
        instrument.model().faults().add(Kind::Nak, "A1,W", -1);
    if (c.changed)
        record.setWarning(1, 12.0f);
    dialogs.answer(Answer::Yes);
    // The completion box comes only after a successful upload, so its Ok is queued only then.
    if (c.successBox)
        dialogs.answer(Answer::Ok);

    EXPECT_EQ(upload().Update(record), c.outcome);

    EXPECT_EQ(box.pieces, c.lines);
    QStringList expectedBoxes{"Update Ready? | Update"};
    if (c.successBox)
        expectedBoxes << "Upload Complete. | Upload";
    EXPECT_EQ(dialogTexts(), expectedBoxes);
    // The start line goes to serial even when the upload then fails.
    EXPECT_EQ(serial, QStringList{StartLine});
    EXPECT_EQ(record.Change_Warn(1), c.flagAfter);
    // The A1,W alarm point frame goes out only when a warning changed. The NothingChanged case
    // still sends the other frames.
    EXPECT_EQ(c.changed, !heard().filter(QStringLiteral("A1,W,")).isEmpty()) << heard().join(u' ').toStdString();
    // XV,W,01,01 comes after the alarm frame, so hearing it proves that the refusal stopped the
    // upload.
    EXPECT_EQ(!c.nak, heard().contains(QStringLiteral("XV,W,01,01"))) << "a refusal ends the upload";
    EXPECT_EQ(progress.labels().last(), QStringLiteral("Now Uploading"));
    EXPECT_EQ(progress.captions().last(), QStringLiteral("Upload"));
    // The progress window is closed and its mode cleared whatever the outcome.
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(progress.mode(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UpdateUploads,
    ::testing::Values(UploadCase{"Accepted", false, true, SettingsUpload::Outcome::Sent,
                                 {UploadStarted, UploadComplete}, true, 0},
                      UploadCase{"FrameRefused", true, true, SettingsUpload::Outcome::Failed,
                                 {UploadStarted, UploadFailed}, false, -1},
                      // The selected station and user go out on every upload.
                      UploadCase{"NothingChanged", false, false, SettingsUpload::Outcome::Sent,
                                 {UploadStarted, UploadComplete}, true, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Date/Time Set

struct UploadClockCase {
    const char *name;
    Answer answer;
    bool nak;
    double offsetAfter;
    QList<std::pair<QString, int32_t>> lines;
    bool successBox;
};

class ClockSets : public SetPageCommandsTest, public ::testing::WithParamInterface<UploadClockCase> {};

TEST_P(ClockSets, FrameOffsetAndLines)
{
    const UploadClockCase &c = GetParam();
    connectLink();
    if (c.nak)
        instrument.model().faults().add(Kind::Nak, "HC,W", -1);
    // Both a refused set and a declined set must leave this offset alone. Only an accepted one
    // resets it to 0.
    record.setSysDateOffset(1.5);
    dialogs.answer(c.answer);
    if (c.successBox)
        dialogs.answer(Answer::Ok);

    upload().DateTimeSet(record);

    const bool sent = c.answer == Answer::Yes;
    // The clock frame carries UploadNow as 26 06 15 09 30 00 and goes out only on Yes.
    EXPECT_EQ(heard().contains(QStringLiteral("HC,W,260615093000")), sent) << heard().join(u' ').toStdString();
    EXPECT_DOUBLE_EQ(record.SysDateOffset(), c.offsetAfter);
    EXPECT_EQ(box.pieces, c.lines);
    EXPECT_EQ(serial, sent ? QStringList{StartLine} : QStringList{});
    QStringList expectedBoxes{"Set Date/Time \r\nReady? | Update"};
    if (c.successBox)
        expectedBoxes << "Upload Complete. | Upload";
    EXPECT_EQ(dialogTexts(), expectedBoxes);
    // A declined question opens no progress window. A sent frame opens exactly one.
    EXPECT_EQ(progress.openCount(), sent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ClockSets,
    ::testing::Values(UploadClockCase{"Accepted", Answer::Yes, false, 0.0, {UploadStarted, UploadComplete}, true},
                      UploadClockCase{"Refused", Answer::Yes, true, 1.5, {UploadStarted, UploadFailed}, false},
                      UploadClockCase{"Declined", Answer::No, false, 1.5, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- Zero and Span

class CalibrationCommandsTest : public SetPageCommandsTest, public CalibrationCommands::Page
{
protected:
    // Each call builds its commands on the same link and recorders. The test fixture itself serves
    // as the Page the commands read their selection and readings from.
    CalibrationCommands commands()
    {
        CalibrationCommands::Host host;
        host.now = [] { return UploadNow; };
        host.serialLog = [this](const QString &l) { serial << l; };
        return CalibrationCommands(*link, box, progress, dialogs, *this, std::move(host));
    }

    // The page: the buttons recorded, the selection and readings as the case sets them.
    void setCalGrid() override {}
    void showCalibrationMode(bool) override {}
    void setCalibrationMode() override {}
    // Records each enable/disable. A command is expected to disable at its start and enable at its
    // end: {false, true}.
    void setCommandsEnabled(bool on) override { buttons.append(on); }
    CalibrationTexts::SpanSelection spanSelection() const override { return selection; }
    std::array<float, CalibrationTexts::Channels> liveReadings() const override { return readings; }

    // After the command the live readings run again.
    void expectPollRunning()
    {
        EXPECT_TRUE(link->RunDensty());
        instrument.model().clearLog();
        EXPECT_TRUE(spinUntil([this] { return heard().contains(QStringLiteral("DN,R,")); }));
        link->setRunDensty(false);
    }

    QList<bool> buttons;
    CalibrationTexts::SpanSelection selection;
    // The live readings the result box quotes for a failed channel: OXY(20.9) in Zero, CH4(2) in
    // Span.
    std::array<float, 7> readings{1, 2, 20.9f, 4, 5, 6, 7};
};

TEST_F(CalibrationCommandsTest, ZeroReportsEveryEnabledChannel)
{
    connectLink();
    link->setRunDensty(true);
    // Per-channel results in channel order: "1" means complete, "0" means failed and "2" means no
    // action. So OXY ("0") reads "OXY(20.9) Failed" and H2S ("2") reads "H2S No Action".
    instrument.model().state().setZeroResult({"1", "1", "0", "2", "1", "1", "1"});
    dialogs.answer(Answer::Ok);

    EXPECT_EQ(commands().Zero(record), CalibrationCommands::Outcome::Done);

    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked()[0].text, QStringLiteral("HC  Adjustment Complete.\r\nCH4  Adjustment Complete.\r\n"
                                                      "OXY(20.9) Failed\r\nH2S No Action\r\n"
                                                      "CO  Adjustment Complete.\r\nNH3  Adjustment Complete.\r\n"
                                                      "CL2  Adjustment Complete.\r\n"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Adjustment"));
    EXPECT_EQ(dialogs.asked()[0].icon, Icon::Information);
    EXPECT_TRUE(heard().contains(QStringLiteral("SZ,W,")));
    EXPECT_EQ(progress.captions().value(0), QStringLiteral("Adjusting Zero"));
    // Zero shows no cancel button, matching code 3 in ProgressWindowState.
    EXPECT_FALSE(progress.cancelShown());
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(buttons, (QList<bool>{false, true}));
    EXPECT_TRUE(box.pieces.isEmpty());
    EXPECT_EQ(progress.mode(), std::nullopt);
    expectPollRunning();
}

TEST_F(CalibrationCommandsTest, RefusedZeroIsReportedAndThePollStartsAgain)
{
    connectLink();
    // The instrument refuses the zero frame. There is then no result box, only a red info line and
    // a failure serial line.
    instrument.model().faults().add(Kind::Nak, "SZ,W", -1);

    EXPECT_EQ(commands().Zero(record), CalibrationCommands::Outcome::Failed);

    EXPECT_TRUE(dialogs.asked().isEmpty());
    EXPECT_EQ(box.pieces, (QList<std::pair<QString, int32_t>>{{"QUARDO Calibration Fail.\r\n", Red}}));
    // Unlike the start line, this failure serial line ends in CR LF.
    EXPECT_EQ(serial, QStringList{"---Calibration Upload Failed---. Date = " + RunTime::generalDate(UploadNow) + "\r\n"});
    ASSERT_FALSE(modesWhileSending.isEmpty());
    // Every frame sent while the zero ran was sent with the ZeroCalibration mode open.
    EXPECT_EQ(modesWhileSending.count(ProgressMode::ZeroCalibration), modesWhileSending.size())
        << "the zero's mode while it runs";
    EXPECT_EQ(progress.mode(), std::nullopt);
    EXPECT_EQ(buttons, (QList<bool>{false, true}));
    expectPollRunning();
}

// Entering and leaving calibration mode switch the pump; a switch that goes unanswered (the
// instrument gone) is said in red instead of leaving a calibration without gas flow unnoticed.
TEST_F(CalibrationCommandsTest, PumpSwitchNobodyAnswersIsSaid)
{
    connectLink();
    // The instrument stops answering BP,W frames. A one-tick time-out with one retry ends each
    // switch quickly.
    instrument.model().faults().silence(100, "BP,W");
    link->setTimeout(1);
    link->setRetry(1);

    commands().Enter();
    commands().Exit();

    // Entering and leaving each report their own unanswered switch, in that order.
    EXPECT_EQ(box.pieces, (QList<std::pair<QString, int32_t>>{{"QUARDO did not switch its pump on.\r\n", Red},
                                                               {"QUARDO did not switch its pump off.\r\n", Red}}));
}

TEST_F(CalibrationCommandsTest, PumpSwitchedAsAskedSaysNothing)
{
    connectLink();

    commands().Enter();
    commands().Exit();

    EXPECT_TRUE(box.pieces.isEmpty());
    // With a live instrument, Enter switches the pump on and Exit switches it off, each exactly
    // once.
    EXPECT_EQ(heard().filter(QStringLiteral("BP,W")), (QStringList{"BP,W,1", "BP,W,0"}));
}

struct SpanCase {
    const char *name;
    std::function<void(sim::MemoryInstrument &)> fault;
    std::array<bool, 7> selected;
    // The Cal. cells, "50", "60", "25.0", "", "", "", "-----" unless given.
    std::optional<std::array<const char *, 7>> cal;
    QStringList sent; // the span command heard, then the latest calibration read
    QStringList boxes;
    QList<std::pair<QString, int32_t>> lines;
};

class SpanRuns : public CalibrationCommandsTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(SpanRuns, CommandResultAndLatestCalibration)
{
    const SpanCase &c = GetParam();
    connectLink();
    if (c.fault)
        c.fault(instrument);
    instrument.model().state().setSpanResult({"1", "0", "2", "1", "1", "1", "1"});
    selection.selected = c.selected;
    // Cells a case does not give default to 50 and 60 for HC and CH4, 25.0 for OXY, empty cells,
    // and dashes for CL2.
    const std::array<const char *, 7> cal =
        c.cal.value_or(std::array<const char *, 7>{"50", "60", "25.0", "", "", "", "-----"});
    for (size_t k = 0; k < 7; ++k) {
        selection.calText[k] = QString::fromLatin1(cal[k]);
        // These titles give the channel names that the zero-value boxes quote, such as
        // "CL2(100ppm)".
        selection.title[k] = record.GasName(static_cast<int16_t>(k)) + QStringLiteral("(100ppm)");
    }
    if (!c.boxes.isEmpty())
        dialogs.answer(Answer::Ok);
    // A sentinel value. After a sent span, the calibration read back must overwrite it.
    record.setCalibAfter(0, -101.0f);

    commands().Span(record);

    // Keeps only span writes and calibration reads (S2 or SO, then W or R), and drops the live
    // polls.
    EXPECT_EQ(heard().filter(QRegularExpression(QStringLiteral("^(S2|SO)"))).filter(QRegularExpression(QStringLiteral(",[WR],"))), c.sent);
    EXPECT_EQ(dialogTexts(), c.boxes);
    // A stop before sending shows a Critical box and opens no progress window.
    if (c.sent.isEmpty() && !c.boxes.isEmpty()) {
        EXPECT_EQ(dialogs.asked().value(0).icon, Icon::Critical) << "a stop, as for no selection";
        EXPECT_EQ(progress.openCount(), 0);
    }
    EXPECT_EQ(box.pieces, c.lines);
    EXPECT_EQ(progress.mode(), std::nullopt);
    EXPECT_FALSE(progress.isOpen());
    if (!c.sent.isEmpty()) {
        EXPECT_EQ(progress.captions().value(0), QStringLiteral("Adjusting Span Settings."));
        EXPECT_EQ(serial.value(0), "---Calibration Upload Started---. Date = " + RunTime::generalDate(UploadNow));
        // Frames sent with no progress mode are left out; every other frame must be sent under
        // SpanCalibration.
        EXPECT_EQ(modesWhileSending.count(ProgressMode::SpanCalibration),
                  modesWhileSending.size() - modesWhileSending.count(std::nullopt));
        EXPECT_NE(record.CalibAfter(0), -101.0f) << "the latest calibration read into the record";
        expectPollRunning();
    }
}

constexpr bool Y = true;
constexpr bool N = false;
// The mask 1110000 ticks the first three channels. The values are hex: 0032 = 50, 003C = 60, 00FA
// = 250 (OXY's 25.0 with one decimal), and 0000 for the unticked channels.
const QString SpanText = QStringLiteral("1110000,0032,003C,00FA,0000,0000,0000,0000");
// The box for a selected channel whose span value comes to 0. The channel is named by its table
// title.
QString ZeroBox(const QString &channel)
{
    return "The span gas value of " + channel +
           " is 0.\r\nEnter the concentration of the span gas in its Cal. cell, or clear its Select box. "
           "| Span not performed.";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SpanRuns,
    ::testing::Values(
        SpanCase{"Accepted", nullptr, {Y, Y, Y, N, N, N, N}, {}, {"S2,W," + SpanText, "SO,R,0"},
                 {"HC  Adjustment Complete.\r\nCH4(2) Failed\r\nOXY No Action\r\n | Adjustment"}, {}},
        SpanCase{"RefusedByTheInstrument",
                 [](sim::MemoryInstrument &i) { i.model().faults().add(Kind::Nak, "S2,W", -1); },
                 // The link sends a refused frame once more.
                 {Y, Y, Y, N, N, N, N}, {}, {"S2,W," + SpanText, "S2,W," + SpanText, "SO,R,0"}, {},
                 {{"QUARDO Calibration Fail.\r\n", Red}}},
        SpanCase{"NothingSelected", nullptr, {N, N, N, N, N, N, N}, {}, {},
                 {"No sensors selected.\r\nMake selection in calibration table. | Span not performed."}, {}},
        // A span to a gas of no concentration is no calibration: nothing is sent for a
        // selected channel at 0, however its cell says so.
        SpanCase{"SelectedCellOfDashes", nullptr, {Y, N, N, N, N, N, Y}, {}, {}, {ZeroBox("CL2(100ppm)")},
                 {}},
        SpanCase{"SelectedCellAtZero", nullptr, {Y, N, Y, N, N, N, N},
                 {{"50", "", "0.0", "", "", "", ""}}, {}, {ZeroBox("OXY(100ppm)")}, {}},
        SpanCase{"SelectedCellBelowTheStep", nullptr, {N, N, Y, N, N, N, N},
                 {{"", "", "0.04", "", "", "", ""}}, {}, {ZeroBox("OXY(100ppm)")}, {}},
        SpanCase{"SelectedEmptyCell", nullptr, {N, N, N, Y, N, N, N}, {}, {}, {ZeroBox("H2S(100ppm)")}, {}},
        SpanCase{"SelectedCellHoldsNoNumber", nullptr, {N, Y, N, N, N, N, N},
                 {{"", "abc", "", "", "", "", ""}}, {},
                 {"The span gas value of CH4(100ppm) cannot be sent to the instrument.\r\nEnter the "
                  "concentration of the span gas in its Cal. cell, or clear its Select box. | Span not "
                  "performed."},
                 {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the page

class SetPageWindowTest : public SetPageCommandsTest
{
protected:
    // Checks a window control by name. shown tests that it is not hidden, enabled that it is
    // enabled.
    bool shown(const char *name) const { return !window.control(QString::fromLatin1(name))->isHidden(); }
    bool enabled(const char *name) const { return window.control(QString::fromLatin1(name))->isEnabled(); }

    frmMain window;
    // Handed to SetPageControls to run the clock tick that the last test calls directly.
    QTimer tmrInter;
    QDateTime clockShown;
};

TEST_F(SetPageWindowTest, CalibrationModeAndItsExit)
{
    // Page 5 is the Set page here. cmdOption_Click(2) enters calibration mode and cmdCal_Click(2)
    // leaves it.
    InstrumentPages pages(window, *link, QString());
    SetPageControls controls(window, *link, pages, progress, dialogs, tmrInter, clockShown);
    connectLink();
    window.showPageFrame(5);

    // Entering swaps the option frames, hides the three option buttons, disables all six
    // navigation buttons and switches the pump on.
    controls.cmdOption_Click(2);

    EXPECT_FALSE(shown("fraOption_1"));
    EXPECT_TRUE(shown("fraOption_2"));
    for (const char *b : {"cmdOption_0", "cmdOption_1", "cmdOption_2"})
        EXPECT_FALSE(shown(b)) << b;
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(window.navButton(k)->isEnabled()) << "navigation button " << k;
    EXPECT_FALSE(enabled("fraOption_0"));
    EXPECT_TRUE(pages.setPage().CalibrationMode);
    // The calibration table is filled with a heading row plus one row per channel.
    EXPECT_EQ(pages.setPage().vfgCal().rows(), 8) << "the table is filled";
    EXPECT_TRUE(heard().contains(QStringLiteral("BP,W,1")));
    EXPECT_TRUE(instrument.model().state().pumpOn());
    // Calibration mode runs the live-reading poll: at least two DN,R frames are heard.
    EXPECT_TRUE(spinUntil([this] { return heard().count(QStringLiteral("DN,R,")) >= 2; }));

    controls.cmdCal_Click(2);

    // Exit switches the pump off and restores the frames, buttons and navigation.
    EXPECT_TRUE(heard().contains(QStringLiteral("BP,W,0")));
    EXPECT_FALSE(instrument.model().state().pumpOn());
    EXPECT_TRUE(shown("fraOption_1"));
    EXPECT_FALSE(shown("fraOption_2"));
    for (const char *b : {"cmdOption_0", "cmdOption_1", "cmdOption_2"})
        EXPECT_TRUE(shown(b)) << b;
    EXPECT_FALSE(shown("cmdOption_3")) << "the hidden fourth button stays hidden";
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(window.navButton(k)->isEnabled()) << "navigation button " << k;
    EXPECT_TRUE(enabled("fraOption_0"));
    const qsizetype polls = heard().count(QStringLiteral("DN,R,"));
    spinTicks(link->engine(), 60); // six spans of the live-reading poll
    EXPECT_EQ(heard().count(QStringLiteral("DN,R,")), polls) << "no poll after Exit";
}

// An upload lets window events run while the link exchanges its frames, and the automatic
// sequence does between its steps with its progress window open: a click on a Set page
// command then starts nothing (the link would refuse its frames, the box would say a
// failure, and its end would close the first command's progress window).
TEST_F(SetPageWindowTest, ClickInsideAnotherCommandStartsNothing)
{
    InstrumentPages pages(window, *link, QString());
    SetPageControls controls(window, *link, pages, progress, dialogs, tmrInter, clockShown);
    controls.now = [] { return UploadNow; };
    sevenGases(window.currentInstrument());
    connectLink();
    window.showPageFrame(5);
    const auto clickEvery = [&] {
        for (int k = 0; k < 3; ++k) {
            controls.cmdOption_Click(k);
            controls.cmdCal_Click(k);
        }
    };

    {
        // While another command's progress window is open, no Set page click may start anything:
        // no box and no frame. The window closes as the Opening leaves scope.
        const ProgressWindow::Opening opening = progress.open(ProgressMode::Download);
        clickEvery();
    }
    EXPECT_TRUE(dialogs.asked().isEmpty());

    // The first window events to run are those of the upload's exchange.
    std::optional<bool> busyAtClicks;
    // A zero-delay timer runs at the first event processing. That happens inside the Update's
    // exchange, so the clicks arrive while the link is busy.
    QTimer::singleShot(0, &controls, [&] {
        busyAtClicks = link->Busy();
        clickEvery();
    });
    // The answers for the one Update the later click starts: its question, then its completion
    // box.
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::Ok);
    controls.cmdOption_Click(0);

    EXPECT_EQ(busyAtClicks, std::optional<bool>(true)) << "the clicks came while the upload exchanged its frames";
    EXPECT_EQ(dialogTexts(), (QStringList{"Update Ready? | Update", "Upload Complete. | Upload"}));
    const auto &lines = static_cast<InfoBox &>(pages.infoBox()).lines();
    int starts = 0;
    for (const InfoSink::Line &l : lines) {
        EXPECT_NE(l.color, Red) << l.text.toStdString();
        starts += l.text.startsWith(QStringLiteral("QUARDO Instrument Information Upload.")) ? 1 : 0;
    }
    // Exactly one upload start line, and no red line, so none of the clicks started a second
    // upload.
    EXPECT_EQ(starts, 1);
    // One window is the test's own, the other the Update's. The clicks inside opened none.
    EXPECT_EQ(progress.openCount(), 2) << "the test's own, then the upload's";
    EXPECT_FALSE(pages.setPage().CalibrationMode);
    EXPECT_TRUE(shown("fraOption_1"));
    const QStringList heard = this->heard();
    // No pump, zero, span or clock frame came from the clicks inside either window.
    EXPECT_TRUE(heard.filter(QRegularExpression(QStringLiteral("^(BP|SZ|S2|HC),"))).isEmpty())
        << heard.join(u' ').toStdString();
}

// Span, Zero and Update go by what the grids show: a span gas value or an alarm point still
// in its editor is checked first. One the check refuses stops the command, names its cell
// and sends nothing (the cell still holds its old value); an accepted one is what goes out.
struct OpenEditCase {
    const char *name;
    bool alarmGrid;        // the alarm point grid and Update; else the calibration table
    int command;           // cmdCal index (0 Zero, 1 Span) for the table
    QString typed;         // what the open editor holds when the command is chosen
    bool returnPressed;    // the user pressed Return on it first (and the check refused it)
    QStringList writes;    // the write frames the instrument hears
    // In the expected boxes, {row} and {col} are replaced with the grid's headings before
    // comparing.
    QStringList boxes;     // "text | title"; a cell's name reads {row} and {col}
};

class OpenEdits : public SetPageWindowTest, public ::testing::WithParamInterface<OpenEditCase> {};

TEST_P(OpenEdits, CommandGoesByTheShownValueOrStops)
{
    const OpenEditCase &c = GetParam();
    InstrumentPages pages(window, *link, QString());
    SetPageControls controls(window, *link, pages, progress, dialogs, tmrInter, clockShown);
    controls.now = [] { return UploadNow; };
    clsInstrument &shown = window.currentInstrument();
    sevenGases(shown);
    // Raises the comm flags and then clears the change flags, so the shown record starts with
    // nothing pending.
    shown.setCommFlags(-1);
    shown.ClearChangeFlags();
    connectLink();
    instrument.model().state().setSpanResult({"1", "1", "1", "1", "1", "1", "1"});
    instrument.model().state().setZeroResult({"1", "1", "1", "1", "1", "1", "1"});
    window.showPageFrame(5);
    pages.setPage().SetOptionPage();
    constexpr int H2S = 3;

    GridModel &grid = c.alarmGrid ? pages.setPage().vfgOption() : pages.setPage().vfgCal();
    // H2S is row 5 in the alarm point grid and row 4 in the calibration table.
    const int row = c.alarmGrid ? H2S + 2 : H2S + 1;
    const int col = c.alarmGrid ? 1 : CalibrationTable::CalCol;
    if (!c.alarmGrid) {
        controls.cmdOption_Click(2); // calibration mode
        // Every row's Select except H2S's is toggled. The 0001000 mask in the first span proves
        // only H2S stays ticked.
        for (int r = 1; r < CalibrationTable::Rows; ++r) {
            if (r != row) {
                ASSERT_TRUE(grid.toggleCheck(r, CalibrationTable::SelectCol));
            }
        }
        ASSERT_TRUE(grid.beginEdit(row, col));
        ASSERT_TRUE(grid.commitEdit(QStringLiteral("20")));
        // As the user found it: Span sends the table's 20.
        dialogs.answer(Answer::Ok);
        controls.cmdCal_Click(1);
        // The committed 20 goes out as 0014 in H2S's place.
        ASSERT_TRUE(heard().contains(QStringLiteral("S2,W,0001000,0000,0000,0000,0014,0000,0000,0000")))
            << heard().join(u' ').toStdString();
    }
    const qsizetype askedBefore = dialogs.asked().size();
    ASSERT_TRUE(grid.beginEdit(row, col));
    const QString before = grid.text(row, col);
    // With Return pressed, the refused entry is not committed and its editor stays open. Otherwise
    // the text only sits in the editor.
    if (c.returnPressed)
        ASSERT_FALSE(grid.commitEdit(c.typed));
    else
        grid.setEditText(c.typed);
    instrument.model().clearLog();
    // One queued answer per expected box: Yes for the Update question, Ok for anything else.
    for (int k = 0; k < c.boxes.size(); ++k)
        dialogs.answer(c.boxes[k].startsWith(QStringLiteral("Update Ready?")) ? Answer::Yes : Answer::Ok);

    if (c.alarmGrid)
        controls.cmdOption_Click(0);
    else
        controls.cmdCal_Click(c.command);

    // Stops the poll that Span and Zero turn back on, so only the command's own writes are
    // counted.
    link->setRunDensty(false);
    const QRegularExpression write(QStringLiteral("^(S2|SZ|A1),W,"));
    EXPECT_EQ(heard().filter(write), c.writes) << heard().join(u' ').toStdString();
    QStringList boxes = c.boxes;
    for (QString &b : boxes)
        b.replace(QStringLiteral("{row}"), grid.rowHeading(row).trimmed()).replace(QStringLiteral("{col}"),
                                                                                   grid.colHeading(col));
    EXPECT_EQ(dialogTexts().mid(askedBefore), boxes);
    // A refused entry sends nothing, keeps its editor open and leaves the cell's earlier text. An
    // accepted one closes the editor.
    if (c.writes.isEmpty()) {
        EXPECT_TRUE(grid.editing()) << "the refused entry's editor stays open";
        EXPECT_EQ(grid.text(row, col), before);
    } else {
        EXPECT_FALSE(grid.editing());
    }
}

// %1 is filled with what the user typed, and {row} and {col} name the cell.
const QString Refused = QStringLiteral("The entry \"%1\" in {row}, {col} is not accepted.\r\nCorrect it, or press Esc "
                                       "to keep what the cell held, then choose the command again. | "
                                       "QUARDO  - Data Logger Management Program");

INSTANTIATE_TEST_SUITE_P(
    SetPage, OpenEdits,
    ::testing::Values(
        // "abc" is refused and its editor shows 0; the message quotes what the user typed.
        OpenEditCase{"SpanAfterARefusedEntry", false, 1, "abc", true, {}, {Refused.arg("abc")}},
        OpenEditCase{"ZeroAfterARefusedEntry", false, 0, "abc", true, {}, {Refused.arg("abc")}},
        OpenEditCase{"SpanAfterARefusedNumber", false, 1, "999", true, {}, {Refused.arg("999")}},
        OpenEditCase{"UpdateAfterARefusedEntry", true, 0, "abc", true, {}, {Refused.arg("abc")}},
        OpenEditCase{"SpanWithAnAcceptedOpenEntry", false, 1, "30", false,
                     {"S2,W,0001000,0000,0000,0000,001E,0000,0000,0000"},
                     {"H2S  Adjustment Complete.\r\n | Adjustment"}},
        OpenEditCase{"UpdateWithAnAcceptedOpenEntry", true, 0, "15", false, {"A1,W,000A,000A,0064,000F,000A,000A,000A"},
                     {"Update Ready? | Update", "Upload Complete. | Upload"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A span gas entry the table refused is never sent, whatever its editor shows in its place:
// on every channel, Span with only that channel ticked and Zero stop, name the cell and quote
// what the user typed. The oxygen channel as the instrument reports it is the one whose
// shown 0.0 the span value check passes (fresh air), so there Span sent 0.0 and said
// "OXY  Adjustment Complete.". Once the user types into the editor, that is the entry.
TEST_F(SetPageWindowTest, ARefusedSpanGasEntryIsNeverSentOnAnyChannel)
{
    InstrumentPages pages(window, *link, QString());
    SetPageControls controls(window, *link, pages, progress, dialogs, tmrInter, clockShown);
    controls.now = [] { return UploadNow; };
    clsInstrument &shown = window.currentInstrument();
    sevenGases(shown);
    constexpr int16_t Oxygen = 2;
    // Oxygen alarms on a falling level here, so its warning of 19.5 sits above its alarm of 19.
    shown.setWarning(Oxygen, 19.5f); // a falling level reaches the warning first
    shown.setAlarm(Oxygen, 19.0f);
    shown.setAlarmO2(1);
    shown.setCommFlags(-1);
    shown.ClearChangeFlags();
    connectLink();
    instrument.model().state().setSpanResult({"1", "1", "1", "1", "1", "1", "1"});
    instrument.model().state().setZeroResult({"1", "1", "1", "1", "1", "1", "1"});
    window.showPageFrame(5);
    pages.setPage().SetOptionPage();
    controls.cmdOption_Click(2); // calibration mode
    GridModel &grid = pages.setPage().vfgCal();
    const int col = CalibrationTable::CalCol;
    const QRegularExpression write(QStringLiteral("^(S2|SZ),W,"));

    // Each channel row in turn: only that row is ticked, a refused "abc" is left in its editor,
    // and then both Span and Zero are chosen.
    for (int row = 1; row < CalibrationTable::Rows; ++row) {
        const QString gas = grid.rowHeading(row).trimmed();
        SCOPED_TRACE(gas.toStdString());
        // Toggles only rows whose Select state is wrong, so exactly the current row ends up ticked
        // whatever the last pass left.
        for (int r = 1; r < CalibrationTable::Rows; ++r) {
            const bool ticked = grid.check(r, CalibrationTable::SelectCol) == GridModel::Check::Checked;
            if (ticked != (r == row)) {
                ASSERT_TRUE(grid.toggleCheck(r, CalibrationTable::SelectCol));
            }
        }
        ASSERT_TRUE(grid.beginEdit(row, col));
        // On the oxygen row, an accepted 15 is committed first and the editor reopened. The
        // refused entry must then leave that 15 in the cell.
        if (row == Oxygen + 1) {
            ASSERT_TRUE(grid.commitEdit(QStringLiteral("15")));
            ASSERT_TRUE(grid.beginEdit(row, col));
        }
        const QString held = grid.text(row, col);
        EXPECT_FALSE(grid.commitEdit(QStringLiteral("abc")));
        // After refusing "abc", the editor shows a text starting with 0.
        EXPECT_TRUE(grid.editText().startsWith(QLatin1Char('0'))) << grid.editText().toStdString();
        instrument.model().clearLog();
        const qsizetype askedBefore = dialogs.asked().size();
        // One Ok for the Span stop and one for the Zero stop.
        dialogs.answer(Answer::Ok);
        dialogs.answer(Answer::Ok);

        controls.cmdCal_Click(1);
        controls.cmdCal_Click(0);

        link->setRunDensty(false);
        EXPECT_EQ(heard().filter(write), QStringList{}) << heard().join(u' ').toStdString();
        const QString refused = Refused.arg(QStringLiteral("abc"))
                                    .replace(QStringLiteral("{row}"), gas)
                                    .replace(QStringLiteral("{col}"), QStringLiteral("Cal."));
        // Both commands stop with the same box quoting "abc", in that cell.
        EXPECT_EQ(dialogTexts().mid(askedBefore), (QStringList{refused, refused}));
        EXPECT_TRUE(grid.editing());
        EXPECT_EQ(grid.text(row, col), held);
        // Esc closes the editor with the cell as it was. The poll is turned back on for the next
        // row.
        grid.abandonEdit(); // Esc
        link->setRunDensty(true);
    }

    // Typed by the user, the oxygen channel's 0 is the entry: the cell takes it, and Span stops
    // at it before anything is sent, as at any span value of 0. The 15 typed then is sent.
    for (int r = 1; r < CalibrationTable::Rows; ++r) {
        if ((grid.check(r, CalibrationTable::SelectCol) == GridModel::Check::Checked) != (r == Oxygen + 1)) {
            ASSERT_TRUE(grid.toggleCheck(r, CalibrationTable::SelectCol));
        }
    }
    // Replaces a refused "abc" with the given text and chooses Span. Either way the editor is
    // settled and closed.
    const auto spanWith = [&](const QString &typed) {
        ASSERT_TRUE(grid.beginEdit(Oxygen + 1, col));
        EXPECT_FALSE(grid.commitEdit(QStringLiteral("abc")));
        grid.setEditText(typed);
        instrument.model().clearLog();
        dialogs.answer(Answer::Ok);
        controls.cmdCal_Click(1);
        EXPECT_FALSE(grid.editing());
        link->setRunDensty(false);
    };
    ASSERT_NO_FATAL_FAILURE(spanWith(QStringLiteral("0")));
    // The typed 0 is taken by the cell, shown with OXY's one decimal. The span then stops at it as
    // a zero value.
    EXPECT_EQ(grid.text(Oxygen + 1, col), "0.0");
    EXPECT_EQ(heard().filter(write), QStringList{});
    EXPECT_EQ(dialogTexts().last(), "The span gas value of " + grid.rowHeading(Oxygen + 1).trimmed() +
                                        " is 0.\r\nEnter the concentration of the span gas in its Cal. cell, "
                                        "or clear its Select box. | Span not performed.");
    link->setRunDensty(true);
    ASSERT_NO_FATAL_FAILURE(spanWith(QStringLiteral("15")));
    // 15.0 at one decimal goes out as 0096 = 150, with only the oxygen bit set in the mask.
    EXPECT_EQ(heard().filter(write), (QStringList{"S2,W,0010000,0000,0000,0096,0000,0000,0000,0000"}));
    EXPECT_EQ(dialogTexts().last(), "OXY  Adjustment Complete.\r\n | Adjustment");
}

// The Detail Settings button goes by the alarm points the user sees, as Update does: an entry
// still in its editor goes into the record before the dialog copies it, and a refused one
// stops the button, names its cell and opens nothing.
TEST_F(SetPageWindowTest, DetailSettingsSettlesAnOpenAlarmPointFirst)
{
    InstrumentPages pages(window, *link, QString());
    constexpr int16_t H2S = 3;
    // Records the H2S warning of each record the dialog opens on, and counts the refills of the
    // Set page.
    struct Detail : DisplayOptions::DetailSettings
    {
        void open(clsInstrument &record) override { warnings << record.Warning(H2S); }
        void refillSetPage() override { ++refills; }
        QList<float> warnings; // the H2S warning of each record the dialog opened on
        int refills = 0;
    } detail;
    DisplayOptions options(window, dialogs, detail);
    clsInstrument &shown = window.currentInstrument();
    sevenGases(shown);
    shown.setCommFlags(-1);
    shown.ClearChangeFlags();
    connectLink();
    window.showPageFrame(5);
    pages.setPage().SetOptionPage();
    GridModel &grid = pages.setPage().vfgOption();
    const int row = H2S + 2;

    ASSERT_TRUE(grid.beginEdit(row, 1));
    EXPECT_FALSE(grid.commitEdit(QStringLiteral("abc")));
    dialogs.answer(Answer::Ok);
    // The refused entry stops the button: the dialog does not open and the page is not refilled.
    options.cmdOptionDisp_Click(7);
    EXPECT_EQ(detail.warnings, QList<float>{});
    EXPECT_EQ(detail.refills, 0);
    EXPECT_EQ(dialogTexts(), (QStringList{Refused.arg(QStringLiteral("abc"))
                                              .replace(QStringLiteral("{row}"), grid.rowHeading(row).trimmed())
                                              .replace(QStringLiteral("{col}"), grid.colHeading(1))}));
    EXPECT_TRUE(grid.editing());

    grid.setEditText(QStringLiteral("15"));
    // The 15 left in the open editor is committed into the record before the dialog opens, so the
    // dialog sees 15.
    options.cmdOptionDisp_Click(7);
    EXPECT_EQ(detail.warnings, QList<float>{15.0f});
    EXPECT_EQ(detail.refills, 1);
    EXPECT_FALSE(grid.editing());
    // Every queued answer was used, so no box was expected that did not come.
    EXPECT_EQ(dialogs.unusedAnswers(), 0);
}

TEST_F(SetPageWindowTest, TickWritesTheClocksOnlyWhileTheSetPageIsShown)
{
    InstrumentPages pages(window, *link, QString());
    SetPageControls controls(window, *link, pages, progress, dialogs, tmrInter, clockShown);
    controls.now = [] { return UploadNow; };
    auto *pc = window.control<QLabel>(QStringLiteral("lblOption_5"));
    auto *ins = window.control<QLabel>(QStringLiteral("lblOption_6"));
    ins->setText(QStringLiteral("old"));

    // On another page the tick leaves the clock labels alone.
    window.showPageFrame(0);
    controls.tmrInter_Timer();
    EXPECT_TRUE(pc->text().isEmpty());
    window.showPageFrame(5);
    // On the Set page the PC clock shows UploadNow. The instrument's label, seeded with "old", is
    // emptied because no instrument is shown.
    controls.tmrInter_Timer();
    EXPECT_EQ(pc->text(), RunTime::generalDate(UploadNow));
    EXPECT_TRUE(ins->text().isEmpty()) << "no instrument: Status 0";
    // Both ticks are counted, including the one made while another page was shown.
    EXPECT_EQ(controls.clocks().TickCount, 2);
}

} // namespace
