// The instrument information download over the real link (uclPlif) on an in-memory port,
// bound to the simulated instrument.

#include "InstrumentInfoDownload.h"

#include "InfoBox.h"
#include "InfoLineColours.h"
#include "InstrumentPages.h"
#include "InterfaceTexts.h"
#include "frmMain.h"

#include "AppSettings.h"
#include "DatabaseHome.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "RecordingInfoLog.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "SpinUntil.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

#include <functional>

using Kind = sim::FaultPlan::Kind;

namespace {

// A fixed clock start: the host clock below returns this on its first call and 42 seconds later on
// its second, which gives the start line's date, the end lines' date and their "[Time =
// 00:00:42]".
const QDateTime Start = RunTime::makeDate(2026, 6, 15, 9, 30, 0);
const QString StartDate = RunTime::generalDate(Start);
const QString EndDate = RunTime::generalDate(Start.addSecs(42));
using InfoLineColours::Green;
using InfoLineColours::Red;

// The fixture is itself the Views the download step refreshes, so it can count refreshes.
// DatabaseHome supplies the database path and the row counts.
class InstrumentInfoDownloadTest : public DatabaseHome, public InstrumentInfoDownload::Views
{
protected:
    // Each refresh is counted: a successful case expects one, a failed one none.
    void refreshViews() override { ++refreshes; }

    void SetUp() override
    {
        DatabaseHome::SetUp();
        // No pause between commands, so the test does not wait; TearDown restores the value that
        // m_delay captured when the fixture was built.
        modMain::CommDelay = 0.0f;
        // The raw pointer is kept before ownership moves into the link, so the simulated
        // instrument can be attached to the same in-memory port.
        auto t = std::make_unique<MemoryTransport>();
        transport = t.get();
        link = std::make_unique<uclPlif>(std::move(t));
        // One retry and a short timeout keep the refused and cancelled cases brief.
        link->setRetry(1);
        link->setTimeout(3);
        link->engine().setConnectDelayTicks(1);
        instrument.connectTo(*transport, sim::MemoryInstrument::Delivery::Queued);
        // The user's Cancel while the settings are read: at the link's first send after the
        // read began (the progress window's button sets the link's Cancel).
        QObject::connect(link.get(), &uclPlif::StsTransmit, [this] {
            // Connecting also sends, but reading is false then, so only a send made during
            // DownloadInstInfo raises Cancel, and only in the case that asks for it.
            if (cancelWhileReading && reading)
                link->setCancel(-1);
        });
        // The read takes 42 seconds on this clock.
        host.now = [this] { return Start.addSecs(42 * clockCalls++); };
        host.serialLog = [this](const QString &l) { serial.append(l); };
    }
    void TearDown() override
    {
        link.reset();
        instrument.disconnect();
        modMain::CommDelay = m_delay;
        DatabaseHome::TearDown();
    }

    // A failed ASSERT here ends only this helper, not the test that calls it.
    void connectLink()
    {
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        ASSERT_TRUE(spinUntil([this] { return link->Connected(); }));
    }

    bool download()
    {
        // A new step is built for each call, so nothing carries over between the two downloads of
        // the debug-switch test.
        InstrumentInfoDownload step(*link, box, dbPath(), *this, host);
        // The flag brackets only the read, which limits the cancel hook in SetUp to it.
        reading = true;
        const InstrumentInfoDownload::Outcome outcome = step.DownloadInstInfo(record);
        const bool ok = outcome.ok;
        reading = false;
        return ok;
    }

    // This initialiser runs when the fixture is built, before SetUp zeroes CommDelay, so it holds
    // the value to restore.
    float m_delay = modMain::CommDelay;
    MemoryTransport *transport = nullptr;
    sim::MemoryInstrument instrument;
    std::unique_ptr<uclPlif> link;
    RecordingInfoLog box;
    QStringList serial;
    InstrumentInfoDownload::Host host;
    clsInstrument record;
    int refreshes = 0;
    int clockCalls = 0;
    bool reading = false;
    bool cancelWhileReading = false;
};

// One row per outcome: fault changes the simulated instrument before any connection, connect false
// leaves the port closed, and lines pairs each text with its colour.
struct DownloadCase {
    const char *name;
    bool connect;
    std::function<void(sim::MemoryInstrument &)> fault;
    bool cancelWhileReading;
    bool result;
    // Pairs of text and colour.
    QList<std::pair<QString, int32_t>> lines; // what this step writes into the information box
    QStringList serial;
    int refreshes;
    int latestRows; // cLatestHist rows afterwards
};

class DownloadCases : public InstrumentInfoDownloadTest, public ::testing::WithParamInterface<DownloadCase> {};

// Lines as the box receives them: each ends in CR LF, the completion and failure texts
// end in a line break of their own.
const QString Started = "QUARDO Instrument Information Download.\r\n";
const QString Complete = "QUARDO Instrument Information Download Complete.\r\n\r\n";
const QString Failed = "QUARDO Instrument Information Download Failed.\r\n\r\n";
const QString LineStart = "---Instrument Download Start Sequence---. Date = " + StartDate;
const QString LineFailLine = "---Instrument Download Fail Line---";
const QString LineFailed = "---Instrument Download Failed---. Date = " + EndDate + "[Time = 00:00:42]\r\n";

TEST_P(DownloadCases, LinesResultRecordAndLatestCalibration)
{
    const DownloadCase &c = GetParam();
    if (c.fault)
        c.fault(instrument);
    cancelWhileReading = c.cancelWhileReading;
    if (c.connect)
        connectLink();
    // An edit on the Set page that was not sent yet.
    record.setWarning(2, 33.0f);
    // A copy to compare against when the read fails.
    const clsInstrument before = record;
    modMain::DebugMode = 0;

    EXPECT_EQ(download(), c.result);

    // Only this step's own lines: the instrument's progress lines come through the link
    // events, which the window writes.
    EXPECT_EQ(box.pieces, c.lines);
    // Lines written to the serial log through host.serialLog.
    EXPECT_EQ(serial, c.serial);
    EXPECT_EQ(refreshes, c.refreshes);
    EXPECT_EQ(rowCount(QStringLiteral("cLatestHist")), c.latestRows);
    // A successful read marks the record with CommFlags -1 and fills its serial number from the
    // simulated instrument.
    if (c.result) {
        EXPECT_EQ(record.CommFlags(), -1);
        EXPECT_EQ(record.SerialNo().trimmed(), QStringLiteral("QD1234567"));
        EXPECT_EQ(link->Instrument(), &record) << "the record stays the link's target";
    } else {
        // A failed read also leaves CommFlags at 0.
        EXPECT_EQ(record, before) << "a failed read leaves the record and its unsent edit";
        EXPECT_EQ(record.CommFlags(), 0);
    }
}

// LatestCalibrationRefused still succeeds, with one refresh, but adds no cLatestHist row: a
// refused "SO,R," read does not fail the download. NotConnected writes no start line, and its
// serial line carries an empty date.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, DownloadCases,
    ::testing::Values(
        DownloadCase{"Success", true, nullptr, false, true,
                     {{Started, Green}, {Complete, Green}},
                     {LineStart, "---Instrument Download Finished---. Date = " + EndDate + "[Time = 00:00:42]\r\n"},
                     1, 1},
        DownloadCase{"NotConnected", false, nullptr, false, false,
                     {{"QUARDO No Response. Check Port,Cable And Power.\r\n\r\n", Red}},
                     {"---Instrument Download Failed--- QUARDO  No response. Date = \r\n"}, 0, 0},
        DownloadCase{"RefusedMidway", true,
                     [](sim::MemoryInstrument &ins) { ins.model().faults().add(Kind::Nak, "XA,R,", -1); }, false,
                     false, {{Started, Green}, {Failed, Red}}, {LineStart, LineFailLine, LineFailed}, 0, 0},
        DownloadCase{"CancelledWhileReading", true, nullptr, true, false,
                     {{Started, Green}, {"Cominucation Canceled.\r\n", Red}},
                     {LineStart, "---Process to Canceled---. Date = " + EndDate}, 0, 0},
        DownloadCase{"ClockReplyIsNoDate", true,
                     [](sim::MemoryInstrument &ins) { ins.model().state().setFields("HC,R,", {"991399999999"}); },
                     false, false,
                     {{Started, Green},
                      {Failed, Red},
                      {"A date is injustice. Make it accurate time, and try again  download.\r\n", Red}},
                     {LineStart, LineFailLine, LineFailed}, 0, 0},
        DownloadCase{"LatestCalibrationRefused", true,
                     [](sim::MemoryInstrument &ins) { ins.model().faults().add(Kind::Nak, "SO,R,", -1); }, false,
                     true, {{Started, Green}, {Complete, Green}},
                     {LineStart, "---Instrument Download Finished---. Date = " + EndDate + "[Time = 00:00:42]\r\n"},
                     1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(InstrumentInfoDownloadTest, AnsweredFailureIsShownAsFailureWhateverTheDebugSwitch)
{
    connectLink();
    // "XA,R," is refused, so every download in the loop fails.
    instrument.model().faults().add(Kind::Nak, "XA,R,", -1);
    for (int16_t debug : {0, -1}) {
        modMain::DebugMode = debug;
        // The box is cleared on each pass, so each DebugMode is checked on its own lines.
        box.pieces.clear();
        EXPECT_FALSE(download());
        EXPECT_TRUE(box.text().contains(Failed)) << "DebugMode " << debug;
        EXPECT_FALSE(box.text().contains(Complete)) << "DebugMode " << debug;
    }
    // DebugMode is a global, so it is set back to 0 for later tests.
    modMain::DebugMode = 0;
}

// The window's own download: the read record on every page, the lines in its information box.
TEST_F(InstrumentInfoDownloadTest, TheWindowShowsTheReadInstrument)
{
    frmMain window;
    // The window's own download path uses the window's current instrument and a fixed clock
    // instead of the fixture's host.
    InstrumentPages pages(window, *link, dbPath());
    pages.now = [] { return Start; };
    connectLink();
    // The edit is made on the window's record, which the read then overwrites.
    window.currentInstrument().setWarning(2, 33.0f); // an unsent edit, replaced by the read

    ASSERT_TRUE(pages.DownloadInstInfo().ok);

    // After the download the link targets the window's record, not the fixture's.
    EXPECT_EQ(link->Instrument(), &window.currentInstrument());
    EXPECT_EQ(window.currentInstrument().CommFlags(), -1);
    EXPECT_EQ(window.control<QLabel>(QStringLiteral("lblStatus_5"))->text().trimmed(), QStringLiteral("QD1234567"));
    EXPECT_EQ(window.control<QLabel>(QStringLiteral("lblInst_3"))->text().trimmed(), QStringLiteral("QD1234567"));
    // Page frame 1 takes the connected title from the text table.
    EXPECT_EQ(window.pageFrame(1)->title(), modMain::LoadText(Text::InstrumentConnected));
    const QString box = window.control<InfoBox>(QStringLiteral("rtbLog"))->toPlainText();
    // The box's plain text shows each line break as a single "\n", not the CR LF the step writes.
    EXPECT_TRUE(box.startsWith(QStringLiteral("QUARDO Instrument Information Download.\n"))) << box.toStdString();
    EXPECT_TRUE(box.endsWith(QStringLiteral("QUARDO Instrument Information Download Complete.\n"))) << box.toStdString();
}

} // namespace
