// The automatic download over the real link (uclPlif) on an in-memory port bound to the
// simulated instrument serving the synthetic memory: the settings read and the memory
// download are the real steps; the window's re-initialisation is a stand-in that empties the
// box as the real one does.

#include "AutomaticDownload.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "Database.h"
#include "EventAreaWriter.h"
#include "FileSizeLimit.h"
#include "ImageImport.h"
#include "InfoLineColours.h"
#include "IntervalLogGenerator.h"
#include "InstrumentInfoDownload.h"
#include "KeptMemoryImages.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "PageColours.h"
#include "PowerEventWriter.h"
#include "ProgramValues.h"
#include "InfoSink.h"
#include "RunTime.h"
#include "ScriptedProgressWindow.h"
#include "SpinUntil.h"
#include "StoredLogQuery.h"
#include "StoredLogsNotifier.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "TextPrinters.h"
#include "TickPacedClock.h"
#include "clsInstrument.h"
#include "uclPlif.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>

using FaultKind = sim::FaultPlan::Kind;

namespace {

using InfoLineColours::Green;
using InfoLineColours::Red;
constexpr int32_t EndGreen = PageColours::Rgb(32, 128, 0);

using Lines = QList<std::pair<QString, int32_t>>;

const std::pair<QString, int32_t> Complete{QStringLiteral("QUARDO Automatic Download Complete.\r\n\r\n"), EndGreen};
const std::pair<QString, int32_t> Failed{QStringLiteral("QUARDO Automatic Download Failed.\r\n\r\n"), Red};
const std::pair<QString, int32_t> PowerOffFailed{QStringLiteral("QUARDO Auto Power OFF Failed.\r\n\r\n"), Red};
const std::pair<QString, int32_t> Cancelled{QStringLiteral("Cominucation Canceled.\r\n"), Red};
const std::pair<QString, int32_t> CopyCancelled{QStringLiteral("QUARDO Log Data Download Canceled.\r\n\r\n"), Red};
const std::pair<QString, int32_t> SettingsFailed{QStringLiteral("QUARDO Instrument Information Download Failed.\r\n\r\n"),
                                                 Red};
const std::pair<QString, int32_t> BadClock{
    QStringLiteral("A date is injustice. Make it accurate time, and try again  download.\r\n"), Red};
const std::pair<QString, int32_t> CopyFailed{QStringLiteral("Data Download Failed.\r\n"), Red};
const std::pair<QString, int32_t> CopyNotWhole{
    QStringLiteral("The instrument did not send the whole of the memory asked for. "), Red};
constexpr int32_t SkippedNote = PageColours::Rgb(192, 64, 64);
const QString ImageLine =
    QStringLiteral("The memory image of this download, which holds what was skipped as damaged, ");
const std::pair<QString, int32_t> KeptLine{ImageLine + QStringLiteral("is kept as "), SkippedNote};
const std::pair<QString, int32_t> NotKeptLine{ImageLine + QStringLiteral("cannot be kept: "), Red};
const std::pair<QString, int32_t> RemovalSkipped{
    QStringLiteral("QUARDO Data Removal Skipped: the instrument holds what was skipped as damaged, and no copy of it "
                   "could be kept.\r\n\r\n"),
    Red};
// The same lines for what was dropped over a log's limits, and for both.
const QString OverLimits =
    QStringLiteral("what was dropped over a log's limits (54000 samples per channel, 2048 events)");
const QString OverLimitsImageLine =
    QStringLiteral("The memory image of this download, which holds ") + OverLimits + ", ";
const std::pair<QString, int32_t> OverLimitsKeptLine{OverLimitsImageLine + QStringLiteral("is kept as "),
                                                     SkippedNote};
const std::pair<QString, int32_t> OverLimitsNotKeptLine{OverLimitsImageLine + QStringLiteral("cannot be kept: "),
                                                        Red};
const std::pair<QString, int32_t> OverLimitsRemovalSkipped{
    QStringLiteral("QUARDO Data Removal Skipped: the instrument holds ") + OverLimits +
        QStringLiteral(", and no copy of it could be kept.\r\n\r\n"),
    Red};
const std::pair<QString, int32_t> Overflow{QStringLiteral("Interval Data Count Overflow.\r\n\r\n"),
                                           SkippedNote};
const std::pair<QString, int32_t> RemovalFailed{QStringLiteral("QUARDO Data Removal Failed.\r\n"), Red};
const std::pair<QString, int32_t> DamagedTroubleBlock{
    QStringLiteral("1 damaged block(s) of the trouble event area were skipped.\r\n"), SkippedNote};
const std::pair<QString, int32_t> UnfinishedSkipped{
    QStringLiteral("1 power record(s) the instrument never finished writing (their date still erased) were skipped: "
                   "they are no power events.\r\n\r\n"),
    PageColours::Rgb(192, 64, 64)};

// Each line starts with its text and has its colour.
bool linesStartWith(const Lines &lines, const Lines &starts)
{
    if (lines.size() != starts.size())
        return false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].first.startsWith(starts[i].first) || lines[i].second != starts[i].second)
            return false;
    }
    return true;
}

QString shown(const Lines &lines)
{
    QStringList out;
    for (const auto &l : lines)
        out.append(QStringLiteral("%1 (%2)").arg(l.first.trimmed()).arg(l.second));
    return out.join(QLatin1String(" | "));
}

class Box : public InfoSink
{
public:
    void addLine(const QString &text, int32_t colour) override { pieces.append({text, colour}); }
    void clearLines() override { pieces.clear(); }
    Lines pieces;
};

class AutomaticDownloadTest : public TempHome,
                              public AutomaticDownload::Steps,
                              public InstrumentInfoDownload::Views,
                              public LogDataDownload::Window
{
public:
    // The views of the read record, the window around the memory copy.
    void refreshViews() override
    {
        if (onRefreshViews)
            onRefreshViews();
    }
    void setBusy(bool) override {}
    void repaint() override {}
    bool backupSerialLog(QString *) override { return true; }
    // The image kept as the program keeps it; with `keepRoom`, no file may grow past it
    // meanwhile, as on a disk without room for the copy.
    KeptMemoryImages::Keeping keepImage(const QString &image, const QDateTime &when) override
    {
        ++keeps;
        if (keepRoom == 0)
            return KeptMemoryImages::keep(image, when);
        FileSizeLimit full(keepRoom);
        EXPECT_TRUE(full.ok());
        return KeptMemoryImages::keep(image, when);
    }

    void SetUp() override
    {
        TempHome::SetUp();
        modMain::CommDelay = 0.0f;
        modMain::DebugMode = 0;
        modMain::CompletelyRead = 0;
        modMain::StorageAvailable = true;
        modMain::AutoDataRemoval = RunTime::BoolFalse;
        QString error;
        ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        imagePath = file(QStringLiteral("QUARDO.DAT"));

        SyntheticLogger::Shared().loadInto(instrument.model().state());

        // Link time counted in the link's ticks: the erase's pause and the reply time-outs end
        // by ticks, never by the wall clock of a busy machine.
        link = std::make_unique<uclPlif>(std::make_unique<MemoryTransport>(),
                                         std::make_unique<TickPacedClock>());
        link->setTickLength(10);
        link->setRetry(1);
        link->setTimeout(1);
        link->engine().setConnectDelayTicks(1);
        instrument.connectTo(static_cast<MemoryTransport &>(link->transport()), sim::MemoryInstrument::Delivery::Queued);

        progress.setCancelHandler([this] { link->setCancel(-1); });
        // The user's Cancel when the chosen command is first heard.
        QObject::connect(link.get(), &uclPlif::StsTransmit, [this] {
            const QStringList &heard = instrument.model().commands();
            if (!cancelAt.isEmpty() && !heard.isEmpty() && heard.last().startsWith(cancelAt) && !progress.canceled())
                progress.pressCancel();
        });

        QObject::connect(&storedLogs, &StoredLogsNotifier::storedLogsChanged, [this] { ++treeMarks; });
        host.pause = [this](int ms) {
            EXPECT_EQ(ms, 2000);
            pausesAt.append(instrument.model().commands().size());
        };
        host.serialLog = [this](const QString &l) { serial.append(l); };
    }
    // The sequence's steps: the real settings read and memory copy on the simulated link.
    InstrumentInfoDownload::Outcome downloadInstInfo() override
    {
        InstrumentInfoDownload::Host h;
        h.serialLog = [this](const QString &l) { serial.append(l); };
        return InstrumentInfoDownload(*link, box, DataFolder::databasePath(), *this, h).DownloadInstInfo(record);
    }
    LogDataDownload::Outcome downloadLogData() override
    {
        LogDataDownload::Host h;
        h.serialLog = [this](const QString &l) { serial.append(l); };
        return LogDataDownload(*link, box, progress, stepNotices, DataFolder::databasePath(), *this, h)
            .DownloadLogData(record, imagePath);
    }
    void reinitAfterPowerOff() override
    {
        beforeReinit = box.pieces;
        box.pieces.clear();
    }
    void setBoxesUsable(bool usable) override { boxesUsable.append(usable); }

    void TearDown() override
    {
        link.reset();
        instrument.disconnect();
        modMain::CommDelay = m_delay;
        modMain::StorageAvailable = true;
        modMain::AutoDataRemoval = RunTime::BoolFalse;
        TempHome::TearDown();
    }

    void connectLink()
    {
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        ASSERT_TRUE(spinUntil([this] { return link->Connected(); }));
        heardBefore = instrument.model().commands().size();
    }

    // The commands heard since the connection that tell the sequence's steps apart, a run of
    // the same one as one entry, with the pauses where they came.
    QStringList heard()
    {
        static const QStringList steps = {"IN", "UA", "DL", "EP", "XC,E", "RO"};
        const QStringList &all = instrument.model().commands();
        QStringList out;
        for (qsizetype i = heardBefore; i <= all.size(); ++i) {
            for (qsizetype at : pausesAt)
                if (at == i)
                    out.append(QStringLiteral("pause"));
            if (i == all.size())
                break;
            const QString code = all.at(i).startsWith(QLatin1String("XC,E")) ? all.at(i).left(4) : all.at(i).left(2);
            if (steps.contains(code) && (out.isEmpty() || out.last() != code))
                out.append(code);
        }
        return out;
    }

    // Stores the memory of another instrument of the same identity, `seed` apart: its first
    // interval trend starts in the same second as the instrument's, with other samples, as
    // after the instrument's clock was set back. Answers the number of interval trends stored.
    int storeAnotherMemoryOfTheSameInstrument(uint64_t seed)
    {
        QString error;
        EXPECT_TRUE(SyntheticLogger::Build(seed).image.save(imagePath, &error)) << error.toStdString();
        ImageImport(record, DataFolder::databasePath()).Run(imagePath);
        QFile::remove(imagePath);
        return intervalTrendsStored();
    }

    // Stores a memory of the instrument with the changes made to the shared one.
    void storeMemory(const std::function<void(SyntheticLogger &)> &change)
    {
        SyntheticLogger memory = SyntheticLogger::Shared();
        change(memory);
        // The instrument as its settings read will make it, so that the power records go under
        // its log.
        record.setSerialNo(memory.serialNo);
        record.setStationID(memory.stationId);
        record.setUserID(memory.userId);
        QString error;
        ASSERT_TRUE(memory.image.save(imagePath, &error)) << error.toStdString();
        ASSERT_TRUE(ImageImport::AllOk(ImageImport(record, DataFolder::databasePath()).Run(imagePath)));
        QFile::remove(imagePath);
    }

    // The instrument serves the shared memory with the changes made.
    void serveMemory(const std::function<void(SyntheticLogger &)> &change)
    {
        SyntheticLogger memory = SyntheticLogger::Shared();
        change(memory);
        memory.loadInto(instrument.model().state());
    }

    static int rowsOf(const QString &sql, const QVariantList &values = {})
    {
        Database db;
        db.open(DataFolder::databasePath());
        return db.openRecordset(sql, values).field(0).toInt();
    }

    static int intervalTrendsStored(const QDateTime &start = QDateTime())
    {
        Database db;
        db.open(DataFolder::databasePath());
        Recordset rs = start.isValid()
                           ? db.openRecordset(QStringLiteral("Select Count(*) From Log_head Where Types = 1 And Dates = ?;"),
                                              {start})
                           : db.openRecordset(QStringLiteral("Select Count(*) From Log_head Where Types = 1;"));
        return rs.field(0).toInt();
    }

    // A log of the memory that cannot be stored: the memory is stored but its first interval
    // trend, and a folder has the name of that trend's value file.
    void blockTheFirstTrendsValueFile()
    {
        QString error;
        ASSERT_TRUE(SyntheticLogger::Shared().image.save(imagePath, &error)) << error.toStdString();
        ImageImport(record, DataFolder::databasePath()).Run(imagePath);
        Database db;
        db.open(DataFolder::databasePath());
        Recordset rs = db.openRecordset(
            QStringLiteral("Select SeqNo, FolderID, Names From Log_head Where Types = 1 Order By SeqNo;"));
        ASSERT_FALSE(rs.isEmpty());
        db.execute(QStringLiteral("Delete From Interval_Event Where RelNo = ?;"), {rs.field(0)});
        db.execute(QStringLiteral("Delete From Log_head Where SeqNo = ?;"), {rs.field(0)});
        const QString path = StoredLogQuery::valueFileOf(1, rs.field(1).toString(), rs.field(2).toString());
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkpath(path));
    }

    // The memory images kept beside the image of the downloads.
    QStringList keptImages() const
    {
        return QDir(home()).entryList({QStringLiteral("QUARDO_*.DAT")}, QDir::Files);
    }
    QByteArray bytesOf(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    bool serialHolds(const QString &start) const
    {
        for (const QString &l : serial)
            if (l.startsWith(start))
                return true;
        return false;
    }

    float m_delay = modMain::CommDelay;
    sim::MemoryInstrument instrument;
    std::unique_ptr<uclPlif> link;
    Box box;
    ScriptedProgressWindow progress;
    AutomaticDownload::Host host;
    std::function<void()> onRefreshViews;
    clsInstrument record;
    QString imagePath;
    QStringList serial;
    Lines beforeReinit;
    QList<bool> boxesUsable;
    QList<qsizetype> pausesAt;
    qsizetype heardBefore = 0;
    int treeMarks = 0; // the sequence's own notices
    StoredLogsNotifier storedLogs;
    StoredLogsNotifier stepNotices; // the memory copy's
    QString cancelAt;
    int keeps = 0;        // images the download asked to keep
    rlim_t keepRoom = 0;  // no room for the kept copy past this; 0: room enough
};

struct SequenceCase {
    const char *name;
    std::function<void(AutomaticDownloadTest &, sim::MemoryInstrument &)> setup;
    bool removal;
    QStringList heard;
    bool ok;
    Lines endLines; // each line's start
    // A line the steps wrote before the re-initialisation emptied the box.
    std::pair<QString, int32_t> stepLine = {};
    const char *serialLine = "";
    int keptImages = 0;
};

class SequenceCases : public AutomaticDownloadTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceCases, CommandsPausesAndEndLine)
{
    const SequenceCase &c = GetParam();
    modMain::AutoDataRemoval = c.removal ? RunTime::BoolTrue : RunTime::BoolFalse;
    if (c.setup)
        c.setup(*this, instrument);
    connectLink();

    const bool ok = AutomaticDownload(*link, box, progress, storedLogs, *this, host).AutoDownload();

    EXPECT_EQ(heard(), c.heard);
    EXPECT_EQ(ok, c.ok);
    EXPECT_TRUE(linesStartWith(box.pieces, c.endLines))
        << "after the re-initialisation only what the user must read and the end line: " << shown(box.pieces).toStdString();
    if (!c.stepLine.first.isEmpty()) {
        EXPECT_TRUE(beforeReinit.contains(c.stepLine)) << c.stepLine.first.toStdString();
    }
    if (*c.serialLine != 0) {
        EXPECT_TRUE(serialHolds(QString::fromLatin1(c.serialLine))) << serial.join('|').toStdString();
    }
    EXPECT_EQ(serial.value(0).left(31), QStringLiteral("---Start Automatic Download---."));
    EXPECT_TRUE(serial.last().startsWith(c.ok ? QStringLiteral("---Automatic Mode Camplate Finished---")
                                              : QStringLiteral("---Automatic Mode Failed Finished---")));
    EXPECT_EQ(boxesUsable, (QList<bool>{false, true}));
    EXPECT_EQ(progress.openCount(), progress.closeCount()) << "no progress window left open";
    EXPECT_FALSE(progress.isOpen());
    EXPECT_EQ(progress.mode(), std::nullopt);
    EXPECT_GT(treeMarks, 0);
    // Only a memory with content skipped as damaged has its image kept.
    EXPECT_EQ(keptImages().size(), c.keptImages) << keptImages().join(' ').toStdString();
}

const QStringList Downloaded = {"IN", "UA", "DL"};

QStringList then(QStringList first, const QStringList &more)
{
    first.append(more);
    return first;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceCases,
    ::testing::Values(
        SequenceCase{"RemovalOn", nullptr, true, then(Downloaded, {"pause", "XC,E", "pause", "RO"}), true, {Complete},
                     {QStringLiteral("QUARDO Data Removal Complete.\r\n\r\n"), Green}, "--- Data Remove Finished---."},
        SequenceCase{"RemovalOff", nullptr, false, then(Downloaded, {"pause", "RO"}), true, {Complete}},
        SequenceCase{"SettingsReadUnanswered",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().faults().add(FaultKind::Silence, "IN,R,", -1);
                     },
                     true, {"IN", "pause", "RO"}, false, {SettingsFailed, Failed}, SettingsFailed},
        // The instrument's clock answers no date: the settings read fails, and says why.
        SequenceCase{"SettingsReadWithoutADate",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().state().setFields("HC,R,", {"991399999999"});
                     },
                     true, {"IN", "pause", "RO"}, false, {SettingsFailed, BadClock, Failed}, BadClock},
        SequenceCase{"CancelDuringSettingsRead",
                     [](AutomaticDownloadTest &t, sim::MemoryInstrument &) { t.cancelAt = QStringLiteral("IN"); },
                     true, {"IN", "pause", "RO"}, false, {Cancelled, Failed}, Cancelled},
        SequenceCase{"CancelDuringCopy",
                     [](AutomaticDownloadTest &t, sim::MemoryInstrument &) { t.cancelAt = QStringLiteral("DL"); },
                     true, then(Downloaded, {"pause", "RO"}), false, {CopyCancelled, Failed}, CopyCancelled},
        SequenceCase{"CopyStalled",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().faults().add(FaultKind::RawStall, "DL", 1, 1000);
                     },
                     true, then(Downloaded, {"pause", "RO"}), false, {CopyFailed, CopyNotWhole, Failed}, CopyFailed},
        // The power events carry no identity of their own: an instrument whose serial number
        // is not in the image's logs has them refused, and the memory must not be erased.
        SequenceCase{"KindFailed",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().state().setFields(QStringLiteral("IN,R,"),
                                                       {QStringLiteral("ZZ9999999").leftJustified(20, QLatin1Char(' '))});
                     },
                     true, then(Downloaded, {"pause", "RO"}), false,
                     {{QStringLiteral("QUARDO Power Events Download Failed.\r\n"), Red},
                      {QStringLiteral("Power events are not stored: the memory image holds the logs of serial number "), Red},
                      Failed},
                     {QStringLiteral("QUARDO Power Events Download Failed.\r\n"), Red}},
        // A log found but not stored: the memory must not be erased.
        SequenceCase{"ALogNotStored",
                     [](AutomaticDownloadTest &t, sim::MemoryInstrument &) { t.blockTheFirstTrendsValueFile(); },
                     true, then(Downloaded, {"pause", "RO"}), false,
                     {{QStringLiteral("QUARDO Interval Trend Download Failed.\r\n"), Red},
                      {QStringLiteral("The value file "), Red},
                      Failed},
                     {QStringLiteral("QUARDO Interval Trend Download Failed.\r\n"), Red},
                     "---Import of interval trends Failed---. The value file "},
        // A power record the instrument never finished writing (its date still erased, after a
        // flat battery) is no event: passed over and said, and the memory is erased, so that it
        // does not block the removal at every download.
        SequenceCase{"UnfinishedPowerRecord",
                     [](AutomaticDownloadTest &t, sim::MemoryInstrument &) {
                         t.serveMemory([](SyntheticLogger &m) {
                             PowerRecordData unfinished =
                                 PowerEventWriter::Record(11, RunTime::makeDate(2016, 6, 15, 7, 30, 0), false);
                             unfinished.date = QByteArray(6, char(0xFF));
                             unfinished.onOff = 0xFF;
                             m.putPowerRecord(10, unfinished);
                         });
                     },
                     true, then(Downloaded, {"pause", "XC,E", "pause", "RO"}), true, {UnfinishedSkipped, Complete},
                     UnfinishedSkipped},
        // A record whose date bytes were written but make no date is damaged: the kind fails and
        // the memory is kept.
        SequenceCase{"PowerRecordWithoutADate",
                     [](AutomaticDownloadTest &t, sim::MemoryInstrument &) {
                         t.serveMemory([](SyntheticLogger &m) {
                             PowerRecordData undated =
                                 PowerEventWriter::Record(11, RunTime::makeDate(2016, 6, 15, 7, 30, 0), true);
                             undated.date[1] = char(13); // month 13
                             m.putPowerRecord(10, undated);
                         });
                     },
                     true, then(Downloaded, {"pause", "RO"}), false,
                     {{QStringLiteral("QUARDO Power Events Download Failed.\r\n"), Red},
                      {QStringLiteral("1 power record(s) were not stored: their date fields make no date."), Red},
                      KeptLine,
                      Failed},
                     {QStringLiteral("QUARDO Power Events Download Failed.\r\n"), Red}, "---Memory Image Kept---. ", 1},
        SequenceCase{"StepThrows",
                     [](AutomaticDownloadTest &t, sim::MemoryInstrument &) {
                         t.onRefreshViews = [] { throw std::runtime_error("page refresh broke"); };
                     },
                     true, {"IN", "pause", "RO"}, false,
                     {{QStringLiteral("QUARDO Automatic Download stopped by an error.\r\n"), Red},
                      {QStringLiteral("page refresh broke\r\n\r\n"), Red},
                      Failed},
                     {QStringLiteral("QUARDO Automatic Download stopped by an error.\r\n\r\n"), Red},
                     "---Automatic Mode Error---. page refresh broke"},
        // A removal that failed is said again after the re-initialisation, with why.
        SequenceCase{"RemovalRefused",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().faults().add(FaultKind::Nak, "XC,E,", -1);
                     },
                     true, then(Downloaded, {"pause", "XC,E", "pause", "RO"}), false,
                     {RemovalFailed,
                      {QStringLiteral("The instrument answered the erase command but did not accept it.\r\n\r\n"),
                       Red},
                      Failed},
                     RemovalFailed, "--- Data Remove Failed---."},
        SequenceCase{"RemovalUnanswered",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().faults().add(FaultKind::Silence, "XC,E,", -1);
                     },
                     true, then(Downloaded, {"pause", "XC,E", "pause", "RO"}), false,
                     {RemovalFailed,
                      {QStringLiteral("The instrument did not answer the erase command.\r\n\r\n"), Red},
                      Failed},
                     RemovalFailed, "--- Data Remove Failed---."},
        SequenceCase{"PowerOffUnanswered",
                     [](AutomaticDownloadTest &, sim::MemoryInstrument &ins) {
                         ins.model().faults().add(FaultKind::Silence, "RO,W,", -1);
                     },
                     false, then(Downloaded, {"pause", "RO"}), true, {PowerOffFailed, Complete}}),
    [](const auto &info) { return std::string(info.param.name); });

// An instrument whose clock was set back: its first interval trend starts in the second of a
// stored log of its own, with other samples. It is another log: stored beside the stored one
// before the memory is erased, never counted as stored and erased unstored.
TEST_F(AutomaticDownloadTest, ALogSharingAStoredLogsStartIsStoredBeforeTheMemoryIsErased)
{
    const QDateTime start = SyntheticLogger::Shared().intervalLogs.first().log.start;
    ASSERT_EQ(SyntheticLogger::Build(12).intervalLogs.first().log.start, start);
    const int before = storeAnotherMemoryOfTheSameInstrument(12);
    ASSERT_EQ(intervalTrendsStored(start), 1);
    modMain::AutoDataRemoval = RunTime::BoolTrue;
    connectLink();

    const bool ok = AutomaticDownload(*link, box, progress, storedLogs, *this, host).AutoDownload();

    EXPECT_EQ(intervalTrendsStored(start), 2) << "the instrument's log taken for the stored one";
    EXPECT_GT(intervalTrendsStored(), before + 1) << "the instrument's other logs";
    EXPECT_TRUE(ok) << serial.join('|').toStdString();
    EXPECT_TRUE(heard().contains(QStringLiteral("XC,E"))) << heard().join(' ').toStdString();
    EXPECT_EQ(box.pieces, (Lines{Complete}));
}

// A calibration or a power record that shares a stored one's second but not its content (the
// memory stored before held another, or the instrument's memory holds both, as after its clock
// was set back) is another record: stored beside the stored one before the memory is erased,
// never counted as stored and erased unstored.
struct SameSecondCase {
    const char *name;
    std::function<void(SyntheticLogger &)> stored; // the memory stored before; none when null
    std::function<void(SyntheticLogger &)> served; // the instrument's memory
    const char *count;                             // the rows of that second
    QVariantList values;
    int rows;
};

const QDateTime FirstCalibration = RunTime::makeDate(2016, 4, 10, 14, 0, 0);
const QDateTime FirstPowerOn = RunTime::makeDate(2016, 6, 10, 7, 30, 0);
const char *CalibrationsOfTheSecond = "Select Count(*) From cHistory Where Dates = ?;";
const char *PowerRecordsOfTheSecond = "Select Count(*) From Power_Event Where LogCnt = 1 And Dates = ?;";

void unchanged(SyntheticLogger &) {}

// The first power record (count 1, on) made an off.
void firstPowerRecordOff(SyntheticLogger &m)
{
    m.putPowerRecord(0, PowerEventWriter::Record(1, FirstPowerOn, false));
}

class SameSecondCases : public AutomaticDownloadTest, public ::testing::WithParamInterface<SameSecondCase> {};

TEST_P(SameSecondCases, TheOtherRecordIsStoredBeforeTheMemoryIsErased)
{
    const SameSecondCase &c = GetParam();
    if (c.stored)
        storeMemory(c.stored);
    serveMemory(c.served);
    modMain::AutoDataRemoval = RunTime::BoolTrue;
    connectLink();

    const bool ok = AutomaticDownload(*link, box, progress, storedLogs, *this, host).AutoDownload();

    EXPECT_EQ(rowsOf(QString::fromLatin1(c.count), c.values), c.rows)
        << "the instrument's record taken for the stored one";
    EXPECT_EQ(rowsOf(QStringLiteral("Select Count(*) From Log_head Where Types = 3;")), 1) << "one history";
    EXPECT_EQ(rowsOf(QStringLiteral("Select Count(*) From Log_head Where Types = 7;")), 1) << "one power event log";
    EXPECT_TRUE(ok) << serial.join('|').toStdString();
    EXPECT_TRUE(heard().contains(QStringLiteral("XC,E"))) << heard().join(' ').toStdString();
    EXPECT_EQ(box.pieces, (Lines{Complete}));
}

INSTANTIATE_TEST_SUITE_P(
    Records, SameSecondCases,
    ::testing::Values(
        SameSecondCase{"CalibrationOfAStoredOnesSecond", [](SyntheticLogger &m) { m.recalibrate(0, 2, false); },
                       unchanged, CalibrationsOfTheSecond, {FirstCalibration}, 2},
        // Blocks dated D, E, F, D: the last is no continuation of the first.
        SameSecondCase{"CalibrationTwiceInOneMemory", nullptr, [](SyntheticLogger &m) { m.recalibrate(0, 2, true); },
                       CalibrationsOfTheSecond, {FirstCalibration}, 2},
        SameSecondCase{"TheSameCalibrationTwiceInOneMemoryIsOne", nullptr,
                       [](SyntheticLogger &m) { m.recalibrate(0, 0, true); }, CalibrationsOfTheSecond,
                       {FirstCalibration}, 1},
        SameSecondCase{"PowerRecordOfAStoredOnesCountAndSecond", firstPowerRecordOff, unchanged,
                       PowerRecordsOfTheSecond, {FirstPowerOn}, 2},
        SameSecondCase{"PowerRecordTwiceInOneMemory", nullptr,
                       [](SyntheticLogger &m) {
                           m.putPowerRecord(10, PowerEventWriter::Record(1, FirstPowerOn, false));
                       },
                       PowerRecordsOfTheSecond, {FirstPowerOn}, 2},
        SameSecondCase{"TheSamePowerRecordTwiceInOneMemoryIsOne", nullptr,
                       [](SyntheticLogger &m) {
                           m.putPowerRecord(10, PowerEventWriter::Record(1, FirstPowerOn, true));
                       },
                       PowerRecordsOfTheSecond, {FirstPowerOn}, 1}),
    [](const auto &info) { return std::string(info.param.name); });

// A memory with a damaged block, which the import skips, or with a log over a log's limits
// (more than 54000 samples of a gas, a week at a 10 s interval), whose samples over it the
// import drops: what the memory holds beyond the stored logs is in no stored log, and the next
// download writes the image again. The image is kept under a name of its own before the memory
// is erased, and the page says so after the re-initialisation, beside what was skipped or
// dropped, as the serial log does. An image that cannot be kept (no room for the copy) leaves
// the memory as it is, and the page says why.
struct UnstoredContentDownload {
    const char *name;
    std::function<void(SyntheticLogger &)> change;
    bool removal;
    bool room; // for the kept copy
    QStringList heard;
    bool ok;
    Lines endLines; // each line's start
    QStringList serialLines; // each line's start, in this order among the serial log's
};

// A damaged trouble event block.
void damagedBlock(SyntheticLogger &m)
{
    m.putDamagedBlock(EventAreaWriter::TroubleEventArea);
}

// A week and more of one gas at a 10 s interval: 100 samples past the limit.
void logOverTheSampleLimit(SyntheticLogger &m)
{
    m.putIntervalLog(
        IntervalLogRecipe::OneGasEveryTenSeconds(RunTime::makeDate(2016, 6, 20, 8, 0, 0), 54100, 2));
}

class UnstoredContent : public AutomaticDownloadTest,
                        public ::testing::WithParamInterface<UnstoredContentDownload>
{
};

TEST_P(UnstoredContent, TheImageIsKeptBeforeTheMemoryIsErased)
{
    const UnstoredContentDownload &c = GetParam();
    modMain::AutoDataRemoval = c.removal ? RunTime::BoolTrue : RunTime::BoolFalse;
    if (!c.room)
        keepRoom = MemoryImage::Size / 2;
    serveMemory(c.change);
    connectLink();

    const bool ok = AutomaticDownload(*link, box, progress, storedLogs, *this, host).AutoDownload();

    EXPECT_EQ(heard(), c.heard);
    EXPECT_EQ(ok, c.ok);
    EXPECT_TRUE(linesStartWith(box.pieces, c.endLines)) << shown(box.pieces).toStdString();
    EXPECT_EQ(keeps, 1);
    const QStringList kept = keptImages();
    ASSERT_EQ(kept.size(), c.room ? 1 : 0) << kept.join(' ').toStdString();
    const auto imageLine = std::find_if(box.pieces.cbegin(), box.pieces.cend(), [](const auto &l) {
        return l.first.startsWith(QStringLiteral("The memory image of this download"));
    });
    ASSERT_NE(imageLine, box.pieces.cend());
    if (c.room) {
        const QString keptPath = file(kept.first());
        const QByteArray image = bytesOf(imagePath);
        ASSERT_EQ(image.size(), MemoryImage::Size);
        EXPECT_TRUE(bytesOf(keptPath) == image) << "the kept image is the downloaded one, byte for byte";
        SyntheticLogger served = SyntheticLogger::Shared();
        c.change(served);
        EXPECT_TRUE(image == served.image.bytes()) << "it holds every byte of the memory";
        const QString keptAs = QStringLiteral(" is kept as ");
        EXPECT_EQ(imageLine->first,
                  imageLine->first.left(imageLine->first.indexOf(keptAs) + keptAs.size()) + keptPath + "\r\n\r\n")
            << "the page names it";
        EXPECT_TRUE(serialHolds(QStringLiteral("---Memory Image Kept---. %1 holds").arg(keptPath)));
    } else {
        const QString reason = QString::fromLocal8Bit(std::strerror(EFBIG));
        EXPECT_TRUE(imageLine->first.endsWith(QStringLiteral(": %1\r\n\r\n").arg(reason)))
            << "the system's reason: " << imageLine->first.toStdString();
    }
    // The serial log holds what was skipped or dropped and what became of the image, in order.
    qsizetype at = 0;
    for (const QString &start : c.serialLines) {
        while (at < serial.size() && !serial.at(at).startsWith(start))
            ++at;
        EXPECT_LT(at, serial.size()) << start.toStdString() << " in " << serial.join('|').toStdString();
    }
}

const QString SkippedSerialLine = QStringLiteral("---Import of trouble events Skipped Damaged Content---. "
                                                 "1 damaged block(s) of the trouble event area were skipped.");
const QString DroppedSerialLine = QStringLiteral(
    "---Import of interval trends Dropped Content---. 100 sample(s) and 0 event(s) over a log's limits (54000 "
    "samples per channel, 2048 events) were not stored.");

INSTANTIATE_TEST_SUITE_P(
    Memories, UnstoredContent,
    ::testing::Values(
        UnstoredContentDownload{"DamagedKeptThenErased", damagedBlock, true, true,
                                then(Downloaded, {"pause", "XC,E", "pause", "RO"}), true,
                                {DamagedTroubleBlock, KeptLine, Complete},
                                {SkippedSerialLine, "---Memory Image Kept---. ", "--- Data Remove Finished---."}},
        UnstoredContentDownload{"DamagedNotKeptSoNotErased", damagedBlock, true, false, then(Downloaded, {"pause", "RO"}),
                                false, {DamagedTroubleBlock, NotKeptLine, RemovalSkipped, Failed},
                                {SkippedSerialLine, "---Memory Image Not Kept---. The copy ", "--- Data Remove Skipped---."}},
        UnstoredContentDownload{"DamagedKeptWithoutRemoval", damagedBlock, false, true, then(Downloaded, {"pause", "RO"}),
                                true, {DamagedTroubleBlock, KeptLine, Complete},
                                {SkippedSerialLine, "---Memory Image Kept---. "}},
        UnstoredContentDownload{"DamagedNotKeptWithoutRemoval", damagedBlock, false, false,
                                then(Downloaded, {"pause", "RO"}), true, {DamagedTroubleBlock, NotKeptLine, Complete},
                                {SkippedSerialLine, "---Memory Image Not Kept---. The copy "}},
        UnstoredContentDownload{"OverTheSampleLimitKeptThenErased", logOverTheSampleLimit, true, true,
                                then(Downloaded, {"pause", "XC,E", "pause", "RO"}), true,
                                {Overflow, OverLimitsKeptLine, Complete},
                                {DroppedSerialLine, "---Memory Image Kept---. ", "--- Data Remove Finished---."}},
        UnstoredContentDownload{"OverTheSampleLimitNotKeptSoNotErased", logOverTheSampleLimit, true, false,
                                then(Downloaded, {"pause", "RO"}), false,
                                {Overflow, OverLimitsNotKeptLine, OverLimitsRemovalSkipped, Failed},
                                {DroppedSerialLine, "---Memory Image Not Kept---. The copy ",
                                 "--- Data Remove Skipped---. The memory image that holds " + OverLimits}},
        UnstoredContentDownload{"OverTheSampleLimitKeptWithoutRemoval", logOverTheSampleLimit, false, true,
                                then(Downloaded, {"pause", "RO"}), true, {Overflow, OverLimitsKeptLine, Complete},
                                {DroppedSerialLine, "---Memory Image Kept---. "}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AutomaticDownloadTest, NothingRunsWhileStorageIsUnavailable)
{
    modMain::StorageAvailable = false;
    modMain::AutoDataRemoval = RunTime::BoolTrue;
    connectLink();

    EXPECT_FALSE(AutomaticDownload(*link, box, progress, storedLogs, *this, host).AutoDownload());

    EXPECT_EQ(instrument.model().commands().size(), heardBefore) << "nothing sent";
    EXPECT_TRUE(box.pieces.isEmpty());
    EXPECT_TRUE(serial.isEmpty());
    EXPECT_EQ(progress.openCount(), 0);
    EXPECT_TRUE(boxesUsable.isEmpty()) << "the boxes stay as they are";
}

TEST_F(AutomaticDownloadTest, ThePauseIsBoundedAndKeepsTheWindowAlive)
{
    // The real pause: a timer set before it fires within it, and it ends by itself.
    bool fired = false;
    QTimer::singleShot(5, [&] { fired = true; });
    QDeadlineTimer limit(10000); // a safety limit, not a measurement
    AutomaticDownload::Pause(20);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(limit.hasExpired());
}

} // namespace
