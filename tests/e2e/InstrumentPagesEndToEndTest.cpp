// The Download page as the user drives it: the real main window (offscreen) in a temporary
// data folder, the real link on the pseudo-terminal of the simulated instrument serving a
// synthetic memory, the window's own handlers of the link's events, its download commands and
// its progress window, and scripted answers to its questions. Every case starts the window,
// attaches the instrument and waits for the connection.

#include "AdapterDiscovery.h"
#include "AppDefaultInstrument.h"
#include "AppSettings.h"
#include "DataFolder.h"
#include "Database.h"
#include "DownloadCommandControls.h"
#include "ImageImport.h"
#include "InfoBox.h"
#include "InfoLineColours.h"
#include "InstrumentPages.h"
#include "ImagePresets.h"
#include "InterfaceTexts.h"
#include "Lamp.h"
#include "LogDataType.h"
#include "LampColours.h"
#include "LinkEventControls.h"
#include "LogDownloadControls.h"
#include "MainWindowShell.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "PtyInstrument.h"
#include "PtyLink.h"
#include "PtyPort.h"
#include "PtyTicks.h"
#include "Recordset.h"
#include "modBinaryDump.h"
#include "ScriptedDialogs.h"
#include "SettingsFile.h"
#include "SpinUntil.h"
#include "StoredLogs.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "clsInstrument.h"
#include "frmMain.h"
#include "frmUpload.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using sim::InstrumentModel;

namespace {

using InfoLineColours::Green;
using InfoLineColours::Red;
constexpr int32_t Blue = PageColours::InfoConnection;
constexpr int32_t DarkBlue = PageColours::InfoInstrument;
using Line = std::pair<QString, int32_t>;
using LineList = QList<Line>;

// A run of the instrument's own (dark blue) messages, however many came.
const Line InstrumentMessages{QStringLiteral("<instrument messages>"), DarkBlue};

Line infoLine(Text text, int32_t colour)
{
    return {modMain::LoadText(text) + QStringLiteral("\r\n"), colour};
}

class InstrumentPagesEndToEnd : public TempHome, public LinkEventControls::Commands
{
protected:
    bool commandRunning() const override { return commands && commands->commands().running(); }

    void SetUp() override
    {
        TempHome::SetUp();
        resetProgram();
        instrument.withModel([](InstrumentModel &m) {
            SyntheticLogger::Shared().loadInto(m.state());
            m.state().setBusyReplies(0);
            return 0;
        });
    }
    void TearDown() override
    {
        commands.reset();
        linkEvents.reset();
        logDownload.reset();
        pages.reset();
        shell.reset();
        window.reset();
        link.reset();
        instrument.stop();
        resetProgram();
        TempHome::TearDown();
    }
    static void resetProgram()
    {
        modMain::ResetSettings();
        modMain::ResetProgramValues();
        modMain::AppDefaultInstrument.ClearDatas();
        modMain::SetSettingsHost(nullptr);
    }

    // The window as the program makes it, its port the instrument's pty found as the
    // adapter's; the instrument not attached yet.
    void start()
    {
        QString error;
        ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
        link = MakePtyLink(instrument, port);
        AdapterPortFinder::Port adapter;
        adapter.path = instrument.slavePath();
        adapter.hasIds = true;
        adapter.vendorId = 0x10C4;
        adapter.productId = 0xEA60;

        window = std::make_unique<frmMain>();
        shell = std::make_unique<MainWindowShell>(*window, *link, QList<AdapterPortFinder::Port>{adapter}, dialogs,
                                                  QSizeF(19200, 14400));
        pages = std::make_unique<InstrumentPages>(*window, *link, DataFolder::databasePath());
        logDownload = std::make_unique<LogDownloadControls>(*window, *link, pages->infoBox(), shell->progressWindow(),
                                                            dialogs, *shell, DataFolder::databasePath());
        linkEvents = std::make_unique<LinkEventControls>(*window, *link, *shell, *pages, *logDownload, dialogs, *this);
        // The automatic sequence's pauses on the link clock's pace.
        linkEvents->pause = [](int ms) { spinFor(ms * ptyticks::TickMs / 100); };
        commands = std::make_unique<DownloadCommandControls>(*window, *link, *pages, *logDownload,
                                                             shell->progressWindow(), dialogs, *linkEvents);
        shell->Form_Load(DataFolder::filePath(QStringLiteral("QUARDO.mdb")));
        shell->Show();
        // A short guard delay keeps the settings read of some 200 frames quick; a generous
        // reply time-out, since a busy machine may keep a reply back for a while.
        modMain::CommDelay = 0.002f;
        link->setRetry(3);
        link->setTimeout(ptyticks::PatientTimeout);
        ASSERT_TRUE(link->PortOpen());
    }

    // The instrument attached; the window's connection line is in.
    void attach()
    {
        const int connectLines = countLines(infoLine(Text::InfoConnectionSuccessful, Blue));
        port->lines().setBoth(true);
        ASSERT_TRUE(spinUntil(
            [&] {
                return countLines(infoLine(Text::InfoConnectionSuccessful, Blue)) > connectLines &&
                       instrument.quiet();
            },
            60000));
        ASSERT_TRUE(link->Connected());
        ASSERT_TRUE(spinUntil([this] { return !link->Busy(); }, 60000));
    }
    void startAndConnect()
    {
        start();
        ASSERT_NO_FATAL_FAILURE(attach());
    }

    // ---- What the window shows ----
    const QList<InfoSink::Line> &boxLines() const { return window->control<InfoBox>(QStringLiteral("rtbLog"))->lines(); }
    int countLines(const Line &line) const
    {
        return static_cast<int>(std::count(boxLines().begin(), boxLines().end(), InfoSink::Line{line.first, line.second}));
    }
    // The box's lines from `from` on, each run of instrument messages as one entry.
    LineList shape(qsizetype from = 0) const
    {
        LineList out;
        for (qsizetype i = from; i < boxLines().size(); ++i) {
            const InfoSink::Line &l = boxLines().at(i);
            if (l.color == DarkBlue) {
                if (out.isEmpty() || out.last() != InstrumentMessages)
                    out.append(InstrumentMessages);
            } else {
                out.append({l.text, l.color});
            }
        }
        return out;
    }
    bool enabled(const QString &name) const { return !window->control(name)->testAttribute(Qt::WA_ForceDisabled); }
    // Enabled states of the controls the commands lock, as "Set 01234 Boxes": "1 11011 10".
    std::string lockable() const
    {
        std::string s;
        s += enabled(QStringLiteral("cmdInst_4")) ? '1' : '0';
        s += ' ';
        for (int k = 0; k < 5; ++k)
            s += enabled(QStringLiteral("cmdDown_%1").arg(k)) ? '1' : '0';
        s += ' ';
        s += enabled(QStringLiteral("chkAutoLoad_0")) ? '1' : '0';
        s += enabled(QStringLiteral("chkAutoLoad_1")) ? '1' : '0';
        return s;
    }
    LampColourPair lamp(int index) const
    {
        const Lamp *l = window->control<Lamp>(QStringLiteral("shpStatus_%1").arg(index));
        return {l->backColor(), l->borderColor()};
    }
    void click(const QString &name) { window->control<QAbstractButton>(name)->click(); }

    // ---- What the instrument and the data folder hold ----
    QStringList heard()
    {
        return instrument.withModel([](InstrumentModel &m) { return m.commands(); });
    }
    bool heardStart(const QString &start)
    {
        for (const QString &c : heard())
            if (c.startsWith(start))
                return true;
        return false;
    }
    QString serialLog() const
    {
        QFile f(file(QStringLiteral("SerialLog.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    static int rows(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(DataFolder::databasePath());
        return db.openRecordset(sql, values).field(0).toInt();
    }
    // What the import of the same image stores for the same instrument in a data folder of
    // its own.
    static StoredLogs importedElsewhere(const QString &imagePath, const clsInstrument &record)
    {
        QTemporaryDir other;
        const QByteArray home = qgetenv("QUARDO_HOME");
        qputenv("QUARDO_HOME", other.path().toLocal8Bit());
        const QString copy = QDir(other.path()).filePath(QStringLiteral("QUARDO.DAT"));
        QFile::copy(imagePath, copy);
        QString error;
        EXPECT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        ImageImport import(record, DataFolder::databasePath());
        EXPECT_TRUE(ImageImport::AllOk(import.Run(copy)));
        StoredLogs stored = StoredLogs::Read(other.path());
        qputenv("QUARDO_HOME", home);
        return stored;
    }

    static void spinFor(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }

    sim::PtyInstrument instrument;
    sim::PtyPort *port = nullptr; // owned by the link
    ScriptedDialogs dialogs;
    std::unique_ptr<uclPlif> link;
    std::unique_ptr<frmMain> window;
    std::unique_ptr<MainWindowShell> shell;
    std::unique_ptr<InstrumentPages> pages;
    std::unique_ptr<LogDownloadControls> logDownload;
    std::unique_ptr<LinkEventControls> linkEvents;
    std::unique_ptr<DownloadCommandControls> commands;
};

// The lines of each kind of a download of the synthetic memory, in import order.
const LineList &KindLines()
{
    static const LineList lines = {
        infoLine(Text::InfoIntervalTrendDownload, Green),
        infoLine(Text::InfoIntervalTrendDownloadComplete, Green), // interval trends
        infoLine(Text::InfoAlarmTrendDownload, Green),
        infoLine(Text::InfoAlarmTrendDownloadComplete, Green), // alarm trends
        infoLine(Text::InfoAlarmEventsDownload, Green),
        infoLine(Text::InfoAlarmEventsDownloadComplete, Green), // alarm events
        infoLine(Text::InfoTroubleEventsDownload, Green),
        infoLine(Text::InfoTroubleEventsDownloadComplete, Green), // trouble events
        // calibration histories write nothing; power events only in debug mode
    };
    return lines;
}

TEST_F(InstrumentPagesEndToEnd, ConnectEnablesTheCommandsButDownloadLoggerData)
{
    startAndConnect();
    EXPECT_EQ(shape().value(shape().size() - 1), infoLine(Text::InfoConnectionSuccessful, Blue));
    EXPECT_EQ(lamp(0), LampColours::Green);
    EXPECT_EQ(lamp(1), LampColours::Green);
    EXPECT_EQ(lockable().substr(2, 5), "11011");
}

TEST_F(InstrumentPagesEndToEnd, CompleteDownloadStoresEveryKindAndASecondRunNothingNew)
{
    startAndConnect();
    int storedLogsChanges = 0;
    QObject listening; // the count ends with the test
    QObject::connect(&window->storedLogs(), &StoredLogsNotifier::storedLogsChanged, &listening, [&] { ++storedLogsChanges; });
    // While the command runs: its locks, and the progress window.
    std::string lockedStates;
    bool progressShown = false;
    QObject::connect(link.get(), &uclPlif::StsTransmit, window.get(), [&] {
        if (lockedStates.empty()) {
            lockedStates = lockable();
            progressShown = shell->progressWindow().isVisible();
        }
    });
    const qsizetype from = boxLines().size();

    click(QStringLiteral("cmdDown_0"));

    EXPECT_EQ(lockedStates, "0 00000 00");
    EXPECT_TRUE(progressShown);
    // The instrument's own messages would come between the first two lines; this one sends
    // none.
    LineList expected = {infoLine(Text::InfoInstrumentDownload, Green),
                         infoLine(Text::InfoInstrumentDownloadComplete, Green),
                         infoLine(Text::InfoLogDataDownload, Green)};
    expected.append(KindLines());
    EXPECT_EQ(shape(from), expected);

    const QString log = serialLog();
    const qsizetype started = log.indexOf(QStringLiteral("--- All download sequence start. Date ="));
    EXPECT_GE(started, 0);
    EXPECT_GT(log.indexOf(QStringLiteral("--- All download sequence Finished. Date ="), started), started);

    const clsInstrument &record = window->currentInstrument();
    const StoredLogs stored = StoredLogs::Read(home());
    const StoredLogs reference = importedElsewhere(shell->ImagePath, record);
    EXPECT_FALSE(stored.logs.isEmpty());
    EXPECT_EQ(stored.logs.keys(), reference.logs.keys());
    EXPECT_TRUE(stored.logs == reference.logs) << "a log stored otherwise than the import stores it";
    EXPECT_EQ(rows(QStringLiteral("Select Count(*) From cLatestHist Where SerialNo=?;"),
                   {SyntheticLogger::Shared().serialNo.leftJustified(20, QLatin1Char(' '))}),
              1);

    // The success enabling: every command, Set, the Automatic Download box (Automatic Data
    // Removal stays off while it is unticked), Update and Calibration.
    EXPECT_EQ(lockable(), "1 11111 10");
    EXPECT_TRUE(enabled(QStringLiteral("cmdOption_0")));
    EXPECT_TRUE(enabled(QStringLiteral("cmdOption_2")));
    EXPECT_EQ(shell->progressWindow().mode(), std::nullopt);
    EXPECT_FALSE(shell->progressWindow().isOpen());
    EXPECT_FALSE(shell->progressWindow().isVisible());
    EXPECT_GT(storedLogsChanges, 0);

    // A second run: the same lines of every kind, nothing new stored.
    const qsizetype again = boxLines().size();
    click(QStringLiteral("cmdDown_0"));
    const LineList second = shape(again);
    ASSERT_GE(second.size(), KindLines().size());
    EXPECT_EQ(second.mid(second.size() - KindLines().size()), KindLines());
    const StoredLogs afterSecond = StoredLogs::Read(home());
    EXPECT_EQ(afterSecond.files, stored.files);
    EXPECT_TRUE(afterSecond.logs == stored.logs) << "a second run changed what was stored";
}

// The simulator as its command runs it: a full synthetic image loaded from its file, the
// logger directory the one it works out for that memory. Complete Download stores every
// kind. The kinds whose areas the directory names whole (the interval and alarm trend rings,
// gone round, and the power events) are stored as the import of the image itself stores
// them; of the record areas filled in both sectors, what the sector in use holds.
TEST_F(InstrumentPagesEndToEnd, CompleteDownloadFromALoadedFullImageStoresEveryKind)
{
    PresetOptions options;
    options.size = PresetOptions::Size::Full;
    const SyntheticLogger &logger = SyntheticLogger::Shared();
    options.serialNo = logger.serialNo;
    options.stationId = logger.stationId;
    options.userId = logger.userId;
    const QString image = file(QStringLiteral("full.DAT"));
    QString error;
    ASSERT_TRUE(ImagePresets::Build(options).save(image, &error)) << error.toStdString();
    instrument.withModel([&](InstrumentModel &m) { return m.state().loadImage(image, &error) ? 0 : 1; });
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    startAndConnect();
    const qsizetype from = boxLines().size();

    click(QStringLiteral("cmdDown_0"));

    const LineList shown = shape(from);
    ASSERT_GE(shown.size(), KindLines().size());
    EXPECT_EQ(shown.mid(shown.size() - KindLines().size()), KindLines()) << "a kind said No Data";
    const StoredLogs stored = StoredLogs::Read(home());
    const StoredLogs reference = importedElsewhere(image, window->currentInstrument());
    // The whole areas are stored as the import stores them; of the event and calibration
    // areas, what the sector in use holds: rows of the import's logs.
    const QList<int> whole = {LogDataType::IntervalTrend, LogDataType::BarHoleTrend, LogDataType::AlarmTrend,
                              LogDataType::PowerEvents};
    QMap<int, int> referenceKinds;
    QMap<int, QSet<QString>> referenceRows;
    for (const StoredLog &log : reference.logs) {
        ++referenceKinds[log.types];
        for (const QString &row : log.details)
            referenceRows[log.types].insert(row);
    }
    QMap<int, int> storedKinds;
    for (auto it = stored.logs.cbegin(); it != stored.logs.cend(); ++it) {
        ++storedKinds[it.value().types];
        if (whole.contains(it.value().types)) {
            EXPECT_TRUE(reference.logs.value(it.key()) == it.value()) << "stored otherwise: " << it.key().toStdString();
            continue;
        }
        // A calibration whose blocks began in the older sector is stored from the blocks in use.
        if (it.value().types == LogDataType::CalibrationHistory)
            continue;
        EXPECT_TRUE(reference.logs.contains(it.key())) << "a log the image does not hold: " << it.key().toStdString();
        for (const QString &row : it.value().details)
            EXPECT_TRUE(referenceRows[it.value().types].contains(row)) << it.key().toStdString() << ": "
                                                                      << row.toStdString();
    }
    ASSERT_EQ(referenceKinds.keys(), (QList<int>{LogDataType::IntervalTrend, LogDataType::AlarmTrend,
                                                 LogDataType::CalibrationHistory, LogDataType::AlarmEvents,
                                                 LogDataType::TroubleEvents, LogDataType::PowerEvents,
                                                 LogDataType::BarHoleTrend}));
    EXPECT_EQ(storedKinds.keys(), referenceKinds.keys());
    for (int kind : whole)
        EXPECT_EQ(storedKinds.value(kind), referenceKinds.value(kind)) << "logs of kind " << kind;
}

TEST_F(InstrumentPagesEndToEnd, CancelDuringTheSettingsReadEndsWithoutCopy)
{
    startAndConnect();
    const std::string before = lockable();
    auto *cancel = shell->progressWindow().findChild<QPushButton *>();
    ASSERT_NE(cancel, nullptr);
    bool pressed = false;
    // The user presses Cancel once the settings read is under way: at its first frame.
    QObject::connect(link.get(), &uclPlif::StsTransmit, window.get(), [&] {
        if (!pressed) {
            pressed = true;
            cancel->click();
        }
    });
    int storedLogsChanges = 0;
    QObject listening; // the count ends with the test
    QObject::connect(&window->storedLogs(), &StoredLogsNotifier::storedLogsChanged, &listening, [&] { ++storedLogsChanges; });

    click(QStringLiteral("cmdDown_0"));

    EXPECT_TRUE(pressed);
    EXPECT_EQ(countLines(infoLine(Text::InfoCommunicationCanceled, Red)), 1);
    EXPECT_TRUE(serialLog().contains(QStringLiteral("--- All download sequence Finished. Date =")));
    EXPECT_FALSE(heardStart(QStringLiteral("DL,R"))) << heard().join(u' ').toStdString();
    EXPECT_EQ(lockable(), before);
    EXPECT_GT(storedLogsChanges, 0);
    EXPECT_FALSE(shell->progressWindow().isVisible());
}

TEST_F(InstrumentPagesEndToEnd, InstrumentClockOffByMoreThanADayIsShown)
{
    instrument.withModel([](InstrumentModel &m) {
        m.state().setClock(QDateTime::currentDateTime().addSecs(-36 * 3600));
        return 0;
    });
    startAndConnect();

    click(QStringLiteral("cmdDown_1"));

    ASSERT_FALSE(boxLines().isEmpty());
    EXPECT_EQ(boxLines().last(), (InfoSink::Line{infoLine(Text::InfoInstrumentDateNotHost, Red).first, Red}));
    EXPECT_EQ(lockable(), "1 11111 10");
}

TEST_F(InstrumentPagesEndToEnd, PowerOffLeavesTheWindowAsAfterItsStart)
{
    startAndConnect();
    click(QStringLiteral("cmdDown_1"));
    ASSERT_EQ(lockable(), "1 11111 10");
    bool exitDuringPowerOff = true;
    QObject::connect(link.get(), &uclPlif::StsTransmit, window.get(), [&] {
        if (heardStart(QStringLiteral("RO,W,")))
            exitDuringPowerOff = enabled(QStringLiteral("cmdInst_5"));
    });
    dialogs.answer(Dialogs::Answer::Yes);

    click(QStringLiteral("cmdDown_4"));

    EXPECT_TRUE(heardStart(QStringLiteral("RO,W,")));
    EXPECT_FALSE(exitDuringPowerOff);
    EXPECT_TRUE(enabled(QStringLiteral("cmdInst_5")));
    // The commands wait for the next connection; Set keeps its state from before.
    EXPECT_EQ(lockable(), "1 00000 10");
    EXPECT_EQ(lamp(0), LampColours::Green);
    EXPECT_EQ(lamp(1), LampColours::Grey);
    EXPECT_EQ(window->currentInstrument().CommFlags(), 0);
    EXPECT_TRUE(link->PortOpen());
    EXPECT_TRUE(shape().isEmpty()) << "the re-initialisation empties the box";
}

// ---------------------------------------------------------------- Automatic Mode

struct AutomaticCase {
    const char *name;
    // What goes wrong (nothing for the whole sequence).
    std::function<void(InstrumentModel &)> fault;
    bool erased;
    Line endLine;
    // The start of each line the re-initialisation leaves before the end line: why the
    // memory was kept.
    LineList kept = {};
};

class Automatic : public InstrumentPagesEndToEnd, public ::testing::WithParamInterface<AutomaticCase> {};

TEST_P(Automatic, InstrumentTakenAwayAndBroughtBack)
{
    const AutomaticCase &c = GetParam();
    startAndConnect();
    dialogs.answer(Dialogs::Answer::Yes);
    click(QStringLiteral("chkAutoLoad_0"));
    dialogs.answer(Dialogs::Answer::Yes);
    click(QStringLiteral("chkAutoLoad_1"));
    ASSERT_TRUE(window->control<QCheckBox>(QStringLiteral("chkAutoLoad_1"))->isChecked());
    if (c.fault)
        instrument.withModel([&](InstrumentModel &m) {
            c.fault(m);
            return 0;
        });
    const QByteArray memoryBefore = instrument.withModel([](InstrumentModel &m) { return m.state().memory(); });
    // A stalled transfer is given up after a short wait, not the patient one.
    QObject::connect(link.get(), &uclPlif::StsTransmit, window.get(), [this] {
        if (heardStart(QStringLiteral("UA,R,")))
            link->setTimeout(5);
    });
    // What is stored when the erase is about to go out (the pause before it).
    std::optional<StoredLogs> storedBeforeErase;
    bool erasedBeforeItsPause = false;
    linkEvents->pause = [&](int ms) {
        if (!storedBeforeErase) {
            erasedBeforeItsPause = heardStart(QStringLiteral("XC,E,"));
            storedBeforeErase = StoredLogs::Read(home());
        }
        spinFor(ms * ptyticks::TickMs / 100);
    };

    port->lines().setBoth(false);
    ASSERT_TRUE(spinUntil([this] { return lamp(1) == LampColours::Grey; }, 60000));
    port->lines().setBoth(true);
    ASSERT_TRUE(spinUntil([&] { return countLines(c.endLine) > 0 && !link->Busy(); }, 60000));

    const QStringList commands = heard();
    const qsizetype powerOff = commands.indexOf(QStringLiteral("RO,W,"));
    EXPECT_GE(powerOff, 0) << "not switched off";
    const LineList after = shape();
    ASSERT_EQ(after.size(), c.kept.size() + 1) << "only why the memory was kept, and the end line";
    for (qsizetype i = 0; i < c.kept.size(); ++i) {
        EXPECT_TRUE(after[i].first.startsWith(c.kept[i].first)) << after[i].first.toStdString();
        EXPECT_EQ(after[i].second, c.kept[i].second) << after[i].first.toStdString();
    }
    EXPECT_EQ(after.last(), c.endLine);
    EXPECT_EQ(lockable().substr(2, 5), "00000");
    EXPECT_EQ(lockable().substr(8), "11");
    const QByteArray memoryAfter = instrument.withModel([](InstrumentModel &m) { return m.state().memory(); });
    if (c.erased) {
        const qsizetype erase = commands.indexOf(QStringLiteral("XC,E,"));
        EXPECT_GE(erase, 0);
        EXPECT_LT(erase, powerOff);
        EXPECT_FALSE(erasedBeforeItsPause);
        ASSERT_TRUE(storedBeforeErase.has_value());
        const StoredLogs reference = importedElsewhere(shell->ImagePath, window->currentInstrument());
        EXPECT_FALSE(reference.logs.isEmpty());
        EXPECT_EQ(storedBeforeErase->logs.keys(), reference.logs.keys());
        EXPECT_TRUE(storedBeforeErase->logs == reference.logs) << "the erase came before every kind was stored";
        using namespace modBinaryDump;
        const QByteArray erased(1, char(0xFF));
        for (const auto &[first, last] : {std::pair{IntervalAreaFirst, IntervalAreaLast},
                                          std::pair{AlarmAreaFirst, AlarmAreaLast},
                                          std::pair{AlarmEventAreaFirst, AlarmEventAreaLast},
                                          std::pair{TroubleEventAreaFirst, TroubleEventAreaLast}})
            EXPECT_EQ(memoryAfter.mid(first, last - first + 1), erased.repeated(last - first + 1)) << first;
    } else {
        EXPECT_FALSE(commands.contains(QStringLiteral("XC,E,")));
        EXPECT_TRUE(memoryAfter == memoryBefore) << "the instrument's memory changed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    InstrumentPagesEndToEnd, Automatic,
    ::testing::Values(
        AutomaticCase{"EveryKindStored",
                      {},
                      true,
                      infoLine(Text::InfoAutomaticDownloadComplete, PageColours::Rgb(32, 128, 0))},
        // The copy of the alarm event area stalls: the copy fails, and says why.
        AutomaticCase{
            "AlarmEventCopyStalls",
            [](InstrumentModel &m) {
                m.faults().add(sim::FaultPlan::Kind::RawStall, QStringLiteral("DL,R,3B"), -1, 100);
            },
            false,
            infoLine(Text::InfoAutomaticDownloadFailed, Red),
            {{modMain::LoadText(Text::InfoDataDownloadFailed), Red},
             {QStringLiteral("The instrument did not send the whole of the memory asked for."), Red}}},
        // The instrument refuses a setting: the settings read fails, nothing is copied.
        AutomaticCase{"SettingsReadRefused",
                      [](InstrumentModel &m) {
                          m.faults().add(sim::FaultPlan::Kind::Nak, QStringLiteral("XA,R,"), -1);
                      },
                      false,
                      infoLine(Text::InfoAutomaticDownloadFailed, Red),
                      {infoLine(Text::InfoInstrumentDownloadFailed, Red)}},
        // An instrument whose serial number no header of its memory carries: its power events
        // are refused.
        AutomaticCase{"PowerEventsRefused",
                      [](InstrumentModel &m) {
                          m.state().setFields(QStringLiteral("IN,R,"),
                                              {QStringLiteral("QD7654321").leftJustified(20, QLatin1Char(' '))});
                      },
                      false,
                      infoLine(Text::InfoAutomaticDownloadFailed, Red),
                      {{modMain::LoadText(Text::InfoPowerEventsDownloadFailed), Red},
                       {QStringLiteral(
                            "Power events are not stored: the memory image holds the logs of serial number "),
                        Red}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
