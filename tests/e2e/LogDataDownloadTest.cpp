// The logger memory download and the import of every kind, over the real link (uclPlif) on
// an in-memory port bound to the simulated instrument serving the synthetic memory.

#include "LinkTexts.h"
#include "LogDataDownload.h"

#include "AppSettings.h"
#include "DataFolder.h"
#include "EventAreaWriter.h"
#include "HistoryAreaWriter.h"
#include "FileSizeLimit.h"
#include "Database.h"
#include "ImageImport.h"
#include "InfoLineColours.h"
#include "IntervalLogGenerator.h"
#include "IntervalTrendWriter.h"
#include "KeptMemoryImages.h"
#include "MemoryInstrument.h"
#include "MemoryTransport.h"
#include "PageColours.h"
#include "PowerEventWriter.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "ScriptedProgressWindow.h"
#include "SmallFileSystem.h"
#include "SpinUntil.h"
#include "StoredLogs.h"
#include "StoredLogsNotifier.h"
#include "SyntheticLogger.h"
#include "TempHome.h"
#include "TickPacedClock.h"
#include "BinaryLogReader.h"
#include "clsHistorys.h"
#include "clsInstrument.h"
#include "uclPlif.h"

#include "InfoSink.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

using FaultKind = sim::FaultPlan::Kind;

namespace {

const QDateTime Start = RunTime::makeDate(2026, 6, 15, 9, 30, 0);
const QString Date = RunTime::generalDate(Start);
using InfoLineColours::Green;
using InfoLineColours::Red;
constexpr int32_t Note = PageColours::Rgb(192, 64, 64);

using Lines = QList<std::pair<QString, int32_t>>;

class PieceBox : public InfoSink
{
public:
    void addLine(const QString &text, int32_t colour) override { pieces.append({text, colour}); }
    void clearLines() override { pieces.clear(); }
    bool holds(const QString &text) const
    {
        for (const auto &p : pieces)
            if (p.first.startsWith(text))
                return true;
        return false;
    }
    Lines pieces;
};

class LogDataDownloadTest : public TempHome, public LogDataDownload::Window
{
protected:
    // ---- LogDataDownload::Window ----
    void setBusy(bool on) override { busy.append(on); }
    void repaint() override {}
    // No serial log to move aside unless a test moves it.
    bool backupSerialLog(QString *error) override { return !backup || backup(error); }
    // The image kept as the program keeps it; with `fullAtKeep`, on a disk filled up to a
    // little room first.
    KeptMemoryImages::Keeping keepImage(const QString &image, const QDateTime &when) override
    {
        ++keeps;
        if (fullAtKeep) {
            const QDir folder = QFileInfo(image).dir();
            EXPECT_TRUE(SmallFileSystem::fillLeaving(folder.path(), folder.filePath(QStringLiteral("filler")),
                                                     FullDiskRoom));
        }
        return KeptMemoryImages::keep(image, when);
    }
    enum class CancelAt { Nothing, PointerRead, Copy };

    void SetUp() override
    {
        TempHome::SetUp();
        modMain::CommDelay = 0.0f;
        modMain::DebugMode = 0;
        modMain::CompletelyRead = 0;
        modMain::StorageAvailable = true;
        QString error;
        ASSERT_TRUE(ImageImport::OpenDataFolderDatabase(&error)) << error.toStdString();
        imagePath = file(QStringLiteral("QUARDO.DAT"));

        auto &state = instrument.model().state();
        state.memory() = SyntheticLogger::Shared().image.bytes();
        state.setFields(QStringLiteral("UA,R,"), SyntheticLogger::Shared().loggerDirectory);

        auto t = std::make_unique<MemoryTransport>();
        transport = t.get();
        // Link time counted in the link's ticks: the reply time-outs end by ticks, never by the
        // wall clock of a busy machine.
        link = std::make_unique<uclPlif>(std::move(t), std::make_unique<TickPacedClock>());
        link->setRetry(1);
        link->setTimeout(1);
        link->engine().setConnectDelayTicks(1);
        instrument.connectTo(*transport, sim::MemoryInstrument::Delivery::Queued);

        // The progress window's Cancel stops the link's operation.
        progress.setCancelHandler([this] { link->setCancel(-1); });
        // The user's Cancel at the first request of the chosen operation.
        QObject::connect(link.get(), &uclPlif::StsTransmit, [this] {
            const QStringList &heard = instrument.model().commands();
            if (heard.isEmpty() || progress.canceled())
                return;
            const QString last = heard.last();
            if ((cancelAt == CancelAt::PointerRead && last.startsWith(QLatin1String("UA")))
                || (cancelAt == CancelAt::Copy && (last.startsWith(QLatin1String("DL")) || last.startsWith(QLatin1String("EP")))))
                progress.pressCancel();
        });

        record.setSerialNo(SyntheticLogger::Shared().serialNo);
        host.now = [] { return Start; };
        host.serialLog = [this](const QString &l) { serial.append(l); };
        QObject::connect(&storedLogs, &StoredLogsNotifier::storedLogsChanged, [this] { ++treeMarks; });
    }
    void TearDown() override
    {
        link.reset();
        instrument.disconnect();
        modMain::CommDelay = m_delay;
        modMain::DebugMode = 0;
        modMain::CompletelyRead = 0;
        modMain::StorageAvailable = true;
        TempHome::TearDown();
    }

    void connectLink()
    {
        ASSERT_TRUE(link->setPortOpen(true)) << link->PortErrorText().toStdString();
        ASSERT_TRUE(spinUntil([this] { return link->Connected(); }));
    }

    LogDataDownload step()
    {
        return LogDataDownload(*link, box, progress, storedLogs, DataFolder::databasePath(), *this, host);
    }

    // The memory requests heard ("UA", "DL", "EP"), a run of the same one as one entry.
    QStringList requestsHeard()
    {
        QStringList out;
        for (const QString &c : instrument.model().commands()) {
            const QString code = c.left(2);
            if (code != QLatin1String("UA") && code != QLatin1String("DL") && code != QLatin1String("EP"))
                continue;
            if (out.isEmpty() || out.last() != code)
                out.append(code);
        }
        return out;
    }

    void writeImage(const QByteArray &bytes)
    {
        QFile f(imagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray readImage() const
    {
        QFile f(imagePath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    float m_delay = modMain::CommDelay;
    MemoryTransport *transport = nullptr;
    sim::MemoryInstrument instrument;
    std::unique_ptr<uclPlif> link;
    PieceBox box;
    ScriptedProgressWindow progress;
    LogDataDownload::Host host;
    std::function<bool(QString *error)> backup;
    clsInstrument record;
    QString imagePath;
    QStringList serial;
    QList<bool> busy;
    int treeMarks = 0;
    StoredLogsNotifier storedLogs;
    CancelAt cancelAt = CancelAt::Nothing;
    int keeps = 0; // images the download asked to keep
    bool fullAtKeep = false;
    static constexpr qint64 FullDiskRoom = 64 * 1024;
};

// ---------------------------------------------------------------- the copy

const QString StartLine = QStringLiteral("QUARDO Log Data Download\r\n");
const QString IntervalStart = QStringLiteral("QUARDO Interval Trend Download.\r\n");
const QString FailedCopyLine = QStringLiteral("Data Download Failed.\r\n");
const QString CancelledCopyLine = QStringLiteral("QUARDO Log Data Download Canceled.\r\n\r\n");

struct CopyCase {
    const char *name;
    std::function<void(sim::MemoryInstrument &)> setup;
    bool connect = true;
    bool completelyRead = false;
    bool storage = true;
    int cancelAt = 0; // 0 nothing, 1 the pointer read, 2 the copy
    QStringList heard;
    bool copied = false;
    bool imported = false;
    bool failureLine = false;
    bool cancelLine = false;
    const char *reason = ""; // the line under the failure line
};

class CopyCases : public LogDataDownloadTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyCases, RequestsResultAndLines)
{
    const CopyCase &c = GetParam();
    if (c.setup)
        c.setup(instrument);
    modMain::CompletelyRead = c.completelyRead ? -1 : 0;
    modMain::StorageAvailable = c.storage;
    cancelAt = static_cast<CancelAt>(c.cancelAt);
    const QByteArray previous = QByteArray(MemoryImage::Size, char(0x5A));
    writeImage(previous);
    if (c.connect)
        connectLink();

    const LogDataDownload::Outcome outcome = step().DownloadLogData(record, imagePath);

    EXPECT_EQ(requestsHeard(), c.heard);
    EXPECT_EQ(outcome.copied, c.copied);
    EXPECT_EQ(outcome.allStored, c.imported) << "the synthetic memory stores every kind";
    EXPECT_EQ(box.holds(IntervalStart), c.imported);
    EXPECT_EQ(box.pieces.contains(std::pair{FailedCopyLine, Red}), c.failureLine);
    EXPECT_EQ(outcome.copyFailed, c.failureLine);
    if (c.failureLine) {
        const qsizetype at = box.pieces.indexOf(std::pair{FailedCopyLine, Red});
        EXPECT_EQ(box.pieces.value(at + 1), std::pair(QString::fromLatin1(c.reason) + "\r\n\r\n", Red));
        EXPECT_EQ(outcome.copyFailure, QString::fromLatin1(c.reason));
    }
    EXPECT_EQ(box.pieces.contains(std::pair{CancelledCopyLine, Red}), c.cancelLine);
    EXPECT_EQ(outcome.cancelled, c.cancelLine);
    EXPECT_FALSE(progress.isOpen()) << "closed before the import";
    EXPECT_EQ(progress.mode(), std::nullopt);
    if (c.copied) {
        EXPECT_EQ(readImage(), SyntheticLogger::Shared().image.bytes());
        EXPECT_GT(progress.total(), 0) << "the bar shows the copy";
        EXPECT_EQ(progress.done(), progress.total()) << "the bar reaches its total";
    }
    else
        EXPECT_EQ(readImage(), previous) << "the previous image byte for byte";
    if (!c.storage) {
        EXPECT_TRUE(box.pieces.isEmpty());
        EXPECT_EQ(progress.openCount(), 0);
    } else if (c.connect) {
        EXPECT_EQ(box.pieces.value(0), std::pair(StartLine, Green));
        EXPECT_EQ(progress.captions().value(1), QStringLiteral("FLASH Dump"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Copies, CopyCases,
    ::testing::Values(
        CopyCase{"PointersAndFastCopy", nullptr, true, false, true, 0, {"UA", "DL"}, true, true, false},
        CopyCase{"CompletelyRead", nullptr, true, true, true, 0, {"UA", "EP"}, true, true, false},
        CopyCase{"PointerReadRefused",
                 [](sim::MemoryInstrument &ins) { ins.model().faults().add(FaultKind::Nak, "UA,R,", -1); }, true,
                 false, true, 0, {"UA", "EP"}, true, true, false},
        CopyCase{"PointerReadCancelled", nullptr, true, false, true, 1, {"UA"}, false, false, false, true},
        CopyCase{"StalledTransfer",
                 [](sim::MemoryInstrument &ins) { ins.model().faults().add(FaultKind::RawStall, "DL", 1, 1000); },
                 true, false, true, 0, {"UA", "DL"}, false, false, true, false,
                 "The instrument did not send the whole of the memory asked for. Keep it in front of the adapter "
                 "and try again."},
        CopyCase{"CopyCancelled", nullptr, true, false, true, 2, {"UA", "DL"}, false, false, false, true},
        CopyCase{"StorageUnavailable", nullptr, true, false, false, 0, {}, false, false, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The adapter passes the first area's bytes on only after the copy gave up on them, when the
// next command goes out. The copy fails and says why; the user downloads again, and gets the
// instrument's memory whole, with nothing of the late bytes in it, and every log stored. The
// late bytes are not taken for the answer to the pointer read either, which would cost it a
// resend (or all its tries, and the quick copy).
TEST_F(LogDataDownloadTest, DownloadAgainAfterALateAreaCopiesTheMemory)
{
    instrument.model().faults().add(FaultKind::Held, "DL");
    const QByteArray previous = QByteArray(MemoryImage::Size, char(0x5A));
    writeImage(previous);
    connectLink();
    const LogDataDownload::Outcome failed = step().DownloadLogData(record, imagePath);
    EXPECT_TRUE(failed.copyFailed);
    EXPECT_EQ(failed.copyFailure, LinkTexts::text(Text::CopyNotWhole));
    EXPECT_EQ(readImage(), previous);

    box.clearLines();
    const qsizetype heardBefore = instrument.model().commands().size();
    const LogDataDownload::Outcome again = step().DownloadLogData(record, imagePath);
    EXPECT_EQ(instrument.model().commands().mid(heardBefore).count(QStringLiteral("UA,R,")), 1);
    EXPECT_TRUE(again.copied);
    EXPECT_FALSE(again.copyFailed) << again.copyFailure.toStdString();
    EXPECT_TRUE(again.allStored);
    EXPECT_TRUE(readImage() == SyntheticLogger::Shared().image.bytes()) << "the image is the instrument's memory";
    EXPECT_TRUE(box.holds(IntervalStart));
}

// The memory arrived whole but the image cannot be written (the data folder is full): the
// failure line, and under it the image and the system's reason.
TEST_F(LogDataDownloadTest, AnImageThatCannotBeWrittenSaysWhyUnderTheFailureLine)
{
    connectLink();
    LogDataDownload::Outcome outcome;
    {
        FileSizeLimit full(MemoryImage::Size / 4);
        ASSERT_TRUE(full.ok());
        outcome = step().DownloadLogData(record, imagePath);
    }
    EXPECT_FALSE(outcome.copied);
    EXPECT_TRUE(outcome.copyFailed);
    const QString reason = QStringLiteral("The memory image %1 cannot be written: ").arg(imagePath);
    EXPECT_TRUE(outcome.copyFailure.startsWith(reason)) << outcome.copyFailure.toStdString();
    const qsizetype at = box.pieces.indexOf(std::pair{FailedCopyLine, Red});
    ASSERT_GE(at, 0);
    EXPECT_TRUE(box.pieces.value(at + 1).first.startsWith(reason)) << box.pieces.value(at + 1).first.toStdString();
    EXPECT_EQ(box.pieces.value(at + 1).second, Red);
}

TEST_F(LogDataDownloadTest, NotConnectedWritesNoResponseAndCopiesNothing)
{
    const QByteArray previous(16, char(1));
    writeImage(previous);
    const LogDataDownload::Outcome outcome = step().DownloadLogData(record, imagePath);
    EXPECT_FALSE(outcome.copied);
    EXPECT_EQ(box.pieces, (Lines{{"QUARDO No Response. Check Port,Cable And Power.\r\n\r\n", Red}}));
    EXPECT_EQ(serial, QStringList{"---Interval Trend Download Failed. QUARDO No response---. Date = " + Date + "\r\n"});
    EXPECT_EQ(progress.openCount(), 0);
    EXPECT_EQ(readImage(), previous);
}

// ---------------------------------------------------------------- the import

QString line(const char *text, bool lineBreak)
{
    return QString::fromLatin1(text) + (lineBreak ? "\r\n\r\n" : "\r\n");
}

// The box lines of an import: per kind start, then complete (found) or no-data.
Lines importLines(bool found, bool debugMode)
{
    struct K {
        const char *start;
        const char *complete;
        const char *noData;
        bool debugOnly;
    };
    const K kinds[] = {
        {"QUARDO Interval Trend Download.", "QUARDO Interval Trend Download Complete.", "QUARDO Interval Trend No Data.", false},
        {"QUARDO Alarm Trend Download.", "QUARDO Alarm Trend Download Complete.", "QUARDO Alarm Trend No Data.", false},
        {"QUARDO Alarm Events Download.", "QUARDO Alarm Events Download Complete.", "QUARDO Alarm Events No Data.", false},
        {"QUARDO Trouble Events Download.", "QUARDO Trouble Events Download Complete.", "QUARDO Trouble Events No Data.", false},
        {"QUARDO Power Events Download.", "QUARDO Power Events Download Complete.", "QUARDO Power Events No Data.", true},
    };
    Lines out;
    for (const K &k : kinds) {
        if (k.debugOnly && !debugMode)
            continue;
        out.append({line(k.start, false), Green});
        out.append(found ? std::pair{line(k.complete, true), Green} : std::pair{line(k.noData, true), Note});
    }
    return out;
}

const QStringList SerialLines = {
    "---Interval Trend Download Start Sequence---. Date = " + Date,
    "---Interval Trend Download Finished---. Date = " + Date + "[Time = 00:00:00]\r\n",
    "---Alarm Trend Download Started---. Date = " + Date,
    "---Alarm Trend Download Finished---. Date = " + Date + "[Time = 00:00:00]\r\n",
    "---Alarm Events Download Start Sequence---. Date = " + Date,
    "---Alarm Events Download Finished---. Date = " + Date + "[Time = 00:00:00]\r\n",
    "---Trouble Events Download Start Sequence---. Date = " + Date,
    "---Trouble Events Download Finished---. Date = " + Date + "[Time = 00:00:00]\r\n",
    "---Power Events Download Start Sequence---. Date = " + Date,
    "---Power Events Download Finished---. Date = " + Date + "[Time = 00:00:00]\r\n",
};

struct ImportCase {
    const char *name;
    bool synthetic;
    bool debugMode;
};

class ImportCases : public LogDataDownloadTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportCases, LinesColoursAndSerialLogPerKind)
{
    const ImportCase &c = GetParam();
    modMain::DebugMode = c.debugMode ? -1 : 0;
    writeImage(c.synthetic ? SyntheticLogger::Shared().image.bytes() : MemoryImage().bytes());

    EXPECT_TRUE(step().ImportImage(record, imagePath));

    EXPECT_EQ(box.pieces, importLines(c.synthetic, c.debugMode));
    EXPECT_EQ(serial, SerialLines) << "both serial lines of each kind, in every mode";
    EXPECT_EQ(treeMarks, 4) << "trends, alarm events and trouble events mark the tree";
    EXPECT_EQ(busy, (QList<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Images, ImportCases,
                         ::testing::Values(ImportCase{"Synthetic", true, false}, ImportCase{"SyntheticDebug", true, true},
                                           ImportCase{"Empty", false, false}, ImportCase{"EmptyDebug", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogDataDownloadTest, RefusedPowerEventsAreShownRedAlsoOutsideDebugModeAndTheOtherKindsStored)
{
    writeImage(SyntheticLogger::Shared().image.bytes());
    record.setSerialNo(QStringLiteral("ZZ9999999"));

    LogDataDownload s = step();
    EXPECT_FALSE(s.ImportImage(record, imagePath)) << "not every kind stored";

    // The failure line, then why.
    ASSERT_GE(box.pieces.size(), 2);
    EXPECT_EQ(box.pieces.at(box.pieces.size() - 2),
              std::pair(QStringLiteral("QUARDO Power Events Download Failed.\r\n"), Red));
    EXPECT_EQ(box.pieces.last().second, Red);
    EXPECT_TRUE(box.pieces.last().first.contains(QStringLiteral("ZZ9999999"))) << box.pieces.last().first.toStdString();
    EXPECT_FALSE(box.holds(QStringLiteral("QUARDO Power Events Download.")));
    for (const ImageImport::Result &r : s.LastResults())
        EXPECT_EQ(r.ok, r.kind != ImageImport::Kind::PowerEvents) << ImageImport::KindName(r.kind).toStdString();
    ASSERT_FALSE(serial.isEmpty());
    EXPECT_TRUE(serial.last().startsWith(QStringLiteral("---Import of power events Failed---. ")));
    EXPECT_TRUE(serial.last().contains(QStringLiteral("ZZ9999999"))) << serial.last().toStdString();
    EXPECT_EQ(busy, (QList<bool>{true, false}));
}

// Power records the instrument never finished writing (the date still erased, after a flat
// battery) are passed over: the page says how many under the kind's lines, whatever the debug
// switch, and the kind is stored. Beside a record whose written date makes no date the kind
// fails, and the line follows the failure's reason.
struct UnfinishedCase {
    const char *name;
    bool debugMode;
    bool undated;
    QStringList last; // the last lines of the page before the skipped line
    bool failed;      // those lines are red
};

class UnfinishedPowerRecords : public LogDataDownloadTest, public ::testing::WithParamInterface<UnfinishedCase> {};

TEST_P(UnfinishedPowerRecords, AreSkippedAndSaid)
{
    const UnfinishedCase &c = GetParam();
    modMain::DebugMode = c.debugMode ? -1 : 0;
    SyntheticLogger memory = SyntheticLogger::Shared();
    PowerRecordData unfinished = PowerEventWriter::Record(11, Start, true);
    unfinished.date = QByteArray(6, char(0xFF));
    memory.putPowerRecord(10, unfinished);
    unfinished.onOff = 0xFF;
    memory.putPowerRecord(11, unfinished);
    if (c.undated) {
        PowerRecordData undated = PowerEventWriter::Record(12, Start, true);
        undated.date[4] = char(60); // minute 60
        memory.putPowerRecord(12, undated);
    }
    memory.loadInto(instrument.model().state());
    link->setTickLength(10); // every wait of the link shortened alike, as the automatic download test does
    connectLink();

    const LogDataDownload::Outcome outcome = step().DownloadLogData(record, imagePath);

    EXPECT_TRUE(outcome.copied);
    EXPECT_EQ(outcome.allStored, !c.undated);
    ASSERT_EQ(outcome.unfinished.size(), 1);
    EXPECT_EQ(outcome.unfinished.first().kind, ImageImport::Kind::PowerEvents);
    EXPECT_EQ(outcome.unfinished.first().unfinished, 2);
    Lines last;
    for (const QString &l : c.last)
        last.append({l, c.failed ? Red : Green});
    last.append({QStringLiteral("2 power record(s) the instrument never finished writing (their date still erased) "
                                "were skipped: they are no power events.\r\n\r\n"),
                 Note});
    // A record whose date makes no date is damaged: the image that holds it is kept.
    if (c.undated)
        last.append({QStringLiteral("The memory image of this download, which holds what was skipped as damaged, is "
                                    "kept as %1\r\n\r\n")
                          .arg(file(KeptMemoryImages::keptName(QStringLiteral("QUARDO.DAT"), Start))),
                      Note});
    ASSERT_GE(box.pieces.size(), last.size());
    EXPECT_EQ(box.pieces.mid(box.pieces.size() - last.size()), last);
}

INSTANTIATE_TEST_SUITE_P(
    Memories, UnfinishedPowerRecords,
    ::testing::Values(
        UnfinishedCase{"Skipped", false, false, {line("QUARDO Trouble Events Download Complete.", true)}, false},
        UnfinishedCase{"SkippedInDebugMode",
                       true,
                       false,
                       {line("QUARDO Power Events Download.", false),
                        line("QUARDO Power Events Download Complete.", true)},
                       false},
        UnfinishedCase{"SkippedBesideAnUndatedRecord",
                       false,
                       true,
                       {line("QUARDO Power Events Download Failed.", false),
                        line("1 power record(s) were not stored: their date fields make no date.", true)},
                       true}),
    [](const auto &info) { return std::string(info.param.name); });

// Content of the memory that a kind skips as damaged is said under the kind's lines and in the
// serial log, and the image of the download, which the next download writes again, is kept
// under a name of its own, which the page and the serial log give. A memory with nothing
// damaged keeps nothing more.
struct DamagedImportCase {
    const char *name;
    std::function<void(SyntheticLogger &)> damage;
    ImageImport::Kind kind;
    const char *afterLine; // the kind's line after which the page says what was skipped
    const char *skipped;   // what the page and the serial log say was skipped; none when empty
};

class DamagedContent : public LogDataDownloadTest, public ::testing::WithParamInterface<DamagedImportCase> {};

TEST_P(DamagedContent, IsSaidAndTheImageKept)
{
    const DamagedImportCase &c = GetParam();
    SyntheticLogger memory = SyntheticLogger::Shared();
    if (c.damage)
        c.damage(memory);
    memory.loadInto(instrument.model().state());
    link->setTickLength(10);
    connectLink();

    const LogDataDownload::Outcome outcome = step().DownloadLogData(record, imagePath);

    ASSERT_TRUE(outcome.copied);
    const QString keptPath = file(KeptMemoryImages::keptName(QStringLiteral("QUARDO.DAT"), Start));
    const QStringList kept = QDir(home()).entryList({QStringLiteral("QUARDO_*")}, QDir::Files);
    if (!c.damage) {
        EXPECT_TRUE(outcome.unstoredContent.isEmpty());
        EXPECT_TRUE(outcome.allStored);
        EXPECT_EQ(keeps, 0);
        EXPECT_TRUE(kept.isEmpty()) << "nothing skipped, nothing kept: " << kept.join(' ').toStdString();
        EXPECT_FALSE(box.holds(QStringLiteral("The memory image of this download")));
        EXPECT_TRUE(serial.filter(QStringLiteral("Memory Image")).isEmpty());
        return;
    }
    ASSERT_EQ(outcome.unstoredContent.size(), 1);
    EXPECT_EQ(outcome.unstoredContent.first().kind, c.kind);
    EXPECT_EQ(outcome.unstoredContent.first().skipped, 1);
    EXPECT_FALSE(outcome.unstoredContentNotKept());
    EXPECT_EQ(outcome.keptImage, keptPath);
    EXPECT_EQ(kept, QStringList{QFileInfo(keptPath).fileName()});
    EXPECT_TRUE(readImage() == memory.image.bytes()) << "the fast copy read every byte of the memory";
    QFile keptFile(keptPath);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(keptFile.readAll() == readImage()) << "the kept image is the downloaded one, byte for byte";

    // What was skipped, under the kind's line; the kept image after the last kind.
    const QString keptLine = QStringLiteral("The memory image of this download, which holds what was skipped as "
                                            "damaged, is kept as %1\r\n\r\n")
                                 .arg(keptPath);
    EXPECT_EQ(box.pieces.last(), std::pair(keptLine, Note));
    const qsizetype at = box.pieces.indexOf(std::pair(QString::fromLatin1(c.afterLine), Green));
    ASSERT_GE(at, 0) << c.afterLine;
    if (*c.skipped != 0) {
        EXPECT_EQ(box.pieces.value(at + 1), std::pair(QString::fromLatin1(c.skipped) + "\r\n", Note));
        EXPECT_EQ(serial.filter(QStringLiteral("Skipped Damaged Content---. ") + c.skipped).size(), 1)
            << serial.join('\n').toStdString();
    }
    EXPECT_EQ(serial.last(),
              QStringLiteral("---Memory Image Kept---. %1 holds what was skipped as damaged.").arg(keptPath));
}

INSTANTIATE_TEST_SUITE_P(
    Memories, DamagedContent,
    ::testing::Values(
        DamagedImportCase{"NothingDamaged", nullptr, ImageImport::Kind::IntervalTrends, "", ""},
        DamagedImportCase{"CalibrationHistoryBlock",
                    [](SyntheticLogger &m) { m.putDamagedBlock(HistoryAreaWriter::Area); },
                    ImageImport::Kind::CalibrationHistories, "QUARDO Trouble Events Download Complete.\r\n\r\n",
                    "1 damaged block(s) of the calibration history area were skipped."},
        // A record alone, the calibration's other gases stored.
        DamagedImportCase{"CalibrationRecord", [](SyntheticLogger &m) { m.damageCalibrationRecord(2); },
                    ImageImport::Kind::CalibrationHistories, "QUARDO Trouble Events Download Complete.\r\n\r\n",
                    "1 damaged calibration record(s) were skipped with the rest of their block."},
        DamagedImportCase{"AlarmEventBlock",
                    [](SyntheticLogger &m) { m.putDamagedBlock(EventAreaWriter::AlarmEventArea); },
                    ImageImport::Kind::AlarmEvents, "QUARDO Alarm Events Download Complete.\r\n\r\n",
                    "1 damaged block(s) of the alarm event area were skipped."},
        DamagedImportCase{"TroubleEventBlock",
                    [](SyntheticLogger &m) { m.putDamagedBlock(EventAreaWriter::TroubleEventArea); },
                    ImageImport::Kind::TroubleEvents, "QUARDO Trouble Events Download Complete.\r\n\r\n",
                    "1 damaged block(s) of the trouble event area were skipped."},
        // Not stored, which fails the kind and says so in its lines.
        DamagedImportCase{"PowerRecordWithoutADate",
                    [](SyntheticLogger &m) {
                        PowerRecordData undated = PowerEventWriter::Record(11, Start, true);
                        undated.date[1] = char(13); // month 13
                        m.putPowerRecord(10, undated);
                    },
                    ImageImport::Kind::PowerEvents, "QUARDO Trouble Events Download Complete.\r\n\r\n", ""}),
    [](const auto &info) { return std::string(info.param.name); });

// A memory that is not erased is downloaded again as it was, damaged block and all: its image
// is kept once, and each download after it says which kept image holds it. A memory that
// changed is kept again. On a disk full when the second image is kept, a copy fails with the
// system's reason and leaves no part of it, while an image kept before needs no room. A file by
// the scratch name of a copy broken off is named in the serial log and left as it is. (The
// image's folder on a small file system of its own, which needs root; skipped where none can
// be made.)
struct DownloadedAgainCase {
    const char *name;
    bool changed;  // the memory changed between the downloads
    bool fullDisk; // the disk is full when the second image is kept
};

class DownloadedAgain : public LogDataDownloadTest, public ::testing::WithParamInterface<DownloadedAgainCase> {};

TEST_P(DownloadedAgain, KeepsOneImageOfOneMemory)
{
    const DownloadedAgainCase &c = GetParam();
    // The image in a folder of its own, beside the database.
    const QDir folder(file(QStringLiteral("images")));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    imagePath = folder.filePath(QStringLiteral("QUARDO.DAT"));
    std::unique_ptr<SmallFileSystem> disk;
    if (c.fullDisk) {
        disk = std::make_unique<SmallFileSystem>(folder.path(), "16m");
        if (!disk->ok())
            GTEST_SKIP() << disk->why().toStdString();
    }
    const auto keptPath = [&folder](int n) {
        return folder.filePath(KeptMemoryImages::keptName(QStringLiteral("QUARDO.DAT"), Start, n));
    };
    SyntheticLogger memory = SyntheticLogger::Shared();
    memory.putDamagedBlock(EventAreaWriter::TroubleEventArea);
    memory.loadInto(instrument.model().state());
    link->setTickLength(10);
    connectLink();

    const LogDataDownload::Outcome first = step().DownloadLogData(record, imagePath);
    ASSERT_TRUE(first.copied);
    ASSERT_EQ(first.keptImage, keptPath(1)) << first.keepFailure.toStdString();
    EXPECT_FALSE(first.keptEarlier);
    const QByteArray firstImage = readImage();

    if (c.changed) {
        memory.putDamagedBlock(EventAreaWriter::AlarmEventArea);
        memory.loadInto(instrument.model().state());
    }
    const QString leftover = folder.filePath(QStringLiteral("QUARDO.DAT.keeping-Left01"));
    {
        QFile partial(leftover);
        ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
        ASSERT_EQ(partial.write(firstImage.left(4096)), 4096);
    }
    fullAtKeep = c.fullDisk;
    box.pieces.clear();
    serial.clear();
    const LogDataDownload::Outcome second = step().DownloadLogData(record, imagePath);

    ASSERT_TRUE(second.copied);
    ASSERT_FALSE(second.unstoredContent.isEmpty());
    EXPECT_EQ(readImage() == firstImage, !c.changed);
    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QStringList files{QStringLiteral("QUARDO.DAT"), QFileInfo(keptPath(1)).fileName(),
                      QFileInfo(leftover).fileName()};
    const QString named =
        QStringLiteral("The file %1, by its name a leftover of a copy of a memory image that "
                       "was broken off, is left as it is.")
            .arg(leftover);
    EXPECT_EQ(serial.filter(named).size(), 1) << serial.join('\n').toStdString();
    const QString image =
        QStringLiteral("The memory image of this download, which holds what was skipped as damaged, ");
    if (!c.changed) {
        EXPECT_EQ(second.keptImage, keptPath(1));
        EXPECT_TRUE(second.keptEarlier);
        EXPECT_EQ(box.pieces.last(),
                  std::pair(image + QStringLiteral("is already kept as %1\r\n\r\n").arg(keptPath(1)), Note));
        EXPECT_EQ(serial.last(),
                  QStringLiteral("---Memory Image Already Kept---. %1 holds what was skipped as damaged.")
                      .arg(keptPath(1)));
    } else if (!c.fullDisk) {
        EXPECT_EQ(second.keptImage, keptPath(2));
        EXPECT_FALSE(second.keptEarlier);
        EXPECT_TRUE(bytesOf(keptPath(2)) == readImage())
            << "the kept image is the downloaded one, byte for byte";
        EXPECT_EQ(box.pieces.last(),
                  std::pair(image + QStringLiteral("is kept as %1\r\n\r\n").arg(keptPath(2)), Note));
        files << QFileInfo(keptPath(2)).fileName();
    } else {
        EXPECT_TRUE(second.unstoredContentNotKept());
        const QString reason =
            QStringLiteral("The copy %1 cannot be written: No space left on device").arg(keptPath(2));
        EXPECT_EQ(second.keepFailure, reason);
        EXPECT_EQ(box.pieces.last(),
                  std::pair(image + QStringLiteral("cannot be kept: %1\r\n\r\n").arg(reason), Red));
        EXPECT_EQ(serial.last(), QStringLiteral("---Memory Image Not Kept---. %1").arg(reason));
    }
    if (c.fullDisk)
        files << QStringLiteral("filler");
    files.sort();
    QStringList found =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    found.sort();
    EXPECT_EQ(found, files) << "a copy of an image kept before, or a part of a copy left";
    EXPECT_TRUE(bytesOf(keptPath(1)) == firstImage) << "the image kept first changed";
    EXPECT_TRUE(bytesOf(leftover) == firstImage.left(4096)) << "the file by a scratch name changed";
}

INSTANTIATE_TEST_SUITE_P(Memories, DownloadedAgain,
                         ::testing::Values(DownloadedAgainCase{"TheSameMemory", false, false},
                                           DownloadedAgainCase{"AChangedMemory", true, false},
                                           DownloadedAgainCase{"TheSameMemoryOnAFullDisk", false, true},
                                           DownloadedAgainCase{"AChangedMemoryOnAFullDisk", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogDataDownloadTest, IntervalLogPastItsSampleLimitGivesTheOverflowLineAlone)
{
    MemoryImage image;
    IntervalTrendWriter writer(image);
    IntervalLogRecipe recipe;
    recipe.start = RunTime::makeDate(2020, 1, 2, 3, 4, 5);
    recipe.samples = 54100;
    recipe.gases = 1;
    recipe.events = 0;
    recipe.serialNo = SyntheticLogger::Shared().serialNo;
    writer.write(IntervalLogGenerator::Make(recipe).data);
    writeImage(image.bytes());

    step().ImportImage(record, imagePath);

    ASSERT_GE(box.pieces.size(), 2);
    EXPECT_EQ(box.pieces.mid(0, 3), (Lines{{IntervalStart, Green},
                                           {"Interval Data Count Overflow.\r\n\r\n", Note},
                                           {"QUARDO Alarm Trend Download.\r\n", Green}}));
}

// Samples and events that the interval trend walk dropped over a log's limits (54000 samples
// of a gas, 2048 events) are in no stored log either: the download keeps the image that holds
// them, as it does for what was skipped as damaged, and says so after the overflow line and in
// the serial log with how many were dropped.
struct DroppedCase {
    const char *name;
    int samples; // of the log's one gas
    int events;
    bool damagedBlock; // the memory holds a damaged trouble event block too
    int droppedSamples;
    int droppedEvents;
    const char *held; // what the kept image holds, as the page says
};

class DroppedContent : public LogDataDownloadTest, public ::testing::WithParamInterface<DroppedCase> {};

TEST_P(DroppedContent, IsSaidAndTheImageKept)
{
    const DroppedCase &c = GetParam();
    SyntheticLogger memory = SyntheticLogger::Shared();
    const QDateTime start = RunTime::makeDate(2016, 6, 20, 8, 0, 0);
    memory.putIntervalLog(IntervalLogRecipe::OneGasEveryTenSeconds(start, c.samples, c.events));
    if (c.damagedBlock)
        memory.putDamagedBlock(EventAreaWriter::TroubleEventArea);
    memory.loadInto(instrument.model().state());
    link->setTickLength(10);
    connectLink();

    const LogDataDownload::Outcome outcome = step().DownloadLogData(record, imagePath);

    ASSERT_TRUE(outcome.copied);
    EXPECT_TRUE(outcome.allStored) << "every log stored, cut at its limits";
    ASSERT_EQ(outcome.unstoredContent.size(), c.damagedBlock ? 2 : 1);
    const ImageImport::Result &intervals = outcome.unstoredContent.first();
    EXPECT_EQ(intervals.kind, ImageImport::Kind::IntervalTrends);
    EXPECT_TRUE(intervals.breakOut);
    EXPECT_EQ(intervals.droppedSamples, c.droppedSamples);
    EXPECT_EQ(intervals.droppedEvents, c.droppedEvents);
    EXPECT_EQ(intervals.skipped, 0) << "nothing of it damaged";

    const QString keptPath = file(KeptMemoryImages::keptName(QStringLiteral("QUARDO.DAT"), Start));
    EXPECT_EQ(outcome.keptImage, keptPath);
    QFile keptFile(keptPath);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(keptFile.readAll() == memory.image.bytes()) << "the kept image is the memory, byte for byte";

    // The overflow line in place of the complete line, the kept image after the last kind.
    const qsizetype at = box.pieces.indexOf(std::pair(IntervalStart, Green));
    ASSERT_GE(at, 0);
    EXPECT_EQ(box.pieces.value(at + 1), std::pair(QStringLiteral("Interval Data Count Overflow.\r\n\r\n"), Note));
    const QString held = QString::fromLatin1(c.held);
    EXPECT_EQ(box.pieces.last(),
              std::pair(QStringLiteral("The memory image of this download, which holds %1, is kept as %2\r\n\r\n")
                            .arg(held, keptPath),
                        Note));
    EXPECT_EQ(serial.filter(QStringLiteral("---Import of interval trends Dropped Content---. %1 sample(s) and %2 "
                                           "event(s) over a log's limits (54000 samples per channel, 2048 events) "
                                           "were not stored.")
                                .arg(c.droppedSamples)
                                .arg(c.droppedEvents))
                  .size(),
              1)
        << serial.join('\n').toStdString();
    EXPECT_EQ(serial.last(), QStringLiteral("---Memory Image Kept---. %1 holds %2.").arg(keptPath, held));
}

INSTANTIATE_TEST_SUITE_P(
    Memories, DroppedContent,
    ::testing::Values(
        DroppedCase{"SamplesOverTheLimit", 54100, 2, false, 100, 0,
                    "what was dropped over a log's limits (54000 samples per channel, 2048 events)"},
        DroppedCase{"EventsOverTheLimit", 3000, 2100, false, 0, 2100 - 2049,
                    "what was dropped over a log's limits (54000 samples per channel, 2048 events)"},
        DroppedCase{"SamplesOverTheLimitBesideADamagedBlock", 54100, 2, true, 100, 0,
                    "what was skipped as damaged and what was dropped over a log's limits (54000 samples per channel, "
                    "2048 events)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LogDataDownloadTest, ImportingTwiceWritesTheSameLinesAndStoresNothingNew)
{
    writeImage(SyntheticLogger::Shared().image.bytes());
    EXPECT_TRUE(step().ImportImage(record, imagePath));
    const Lines first = box.pieces;
    const StoredLogs stored = StoredLogs::Read(home());
    ASSERT_FALSE(stored.logs.isEmpty());

    box.pieces.clear();
    EXPECT_TRUE(step().ImportImage(record, imagePath));
    EXPECT_EQ(box.pieces, first);
    const StoredLogs again = StoredLogs::Read(home());
    EXPECT_EQ(again.files, stored.files);
    EXPECT_EQ(again.logs.keys(), stored.logs.keys());
    EXPECT_TRUE(again.logs == stored.logs) << "a stored row or value file changed";
}

TEST_F(LogDataDownloadTest, LocalImportWithAnEmptyRecordAndNoInstrument)
{
    writeImage(SyntheticLogger::Shared().image.bytes());
    const clsInstrument empty;
    LogDataDownload s = step();
    s.ImportImage(empty, imagePath);
    // The logs carry their own identity; the power events, which have none, need the
    // instrument's and are refused for an empty record.
    ASSERT_EQ(s.LastResults().size(), 6);
    for (const ImageImport::Result &r : s.LastResults())
        EXPECT_EQ(r.ok, r.kind != ImageImport::Kind::PowerEvents) << ImageImport::KindName(r.kind).toStdString();
    EXPECT_TRUE(box.holds(QStringLiteral("QUARDO Interval Trend Download Complete.")));
    EXPECT_EQ(requestsHeard(), QStringList()) << "no instrument contacted";
}

// A calibration history item that reports an error after it was stored: the serial log goes
// aside once, after the histories; a log that cannot be moved fails the histories in red with
// the reason, keeps what they stored, and the power events still run.
struct HistoryErrorCase {
    const char *name;
    bool itemError;
    bool backupWorks;
    int backups;
    bool historiesOk;
};

class HistoryErrorCases : public LogDataDownloadTest, public ::testing::WithParamInterface<HistoryErrorCase> {};

TEST_P(HistoryErrorCases, SerialLogBackedUpAfterTheHistories)
{
    const HistoryErrorCase &c = GetParam();
    writeImage(SyntheticLogger::Shared().image.bytes());
    QStringList backups; // the serial lines written before each backup
    backup = [&](QString *error) {
        backups.append(serial.join(QString()));
        if (!c.backupWorks && error)
            *error = QStringLiteral("ErrorLogs is full");
        return c.backupWorks;
    };
    host.handOver = [&](const QString &path, BinaryLogReader &collection) {
        collection.ReadBinaryLog(path);
        auto *histories = dynamic_cast<clsHistorys *>(&collection);
        if (histories && c.itemError && histories->Count() > 1)
            histories->Item(2)->setError(RunTime::BoolTrue);
        return true;
    };

    LogDataDownload s = step();
    EXPECT_EQ(s.ImportImage(record, imagePath), c.historiesOk);

    ASSERT_EQ(s.LastResults().size(), 6);
    const ImageImport::Result histories = s.LastResults().at(4);
    ASSERT_EQ(histories.kind, ImageImport::Kind::CalibrationHistories);
    ASSERT_GT(histories.found, 1) << "the synthetic memory holds calibration histories";
    EXPECT_GT(histories.stored, 0) << "what was stored stays stored";
    EXPECT_EQ(histories.itemError, c.itemError);
    EXPECT_EQ(histories.ok, c.historiesOk);
    EXPECT_TRUE(s.LastResults().at(5).ok) << "the power events ran after the histories";
    ASSERT_EQ(backups.size(), c.backups);
    if (c.backups > 0) {
        EXPECT_TRUE(backups.first().contains(QStringLiteral("---Trouble Events Download Finished---")))
            << "after the kinds before the histories";
        EXPECT_FALSE(backups.first().contains(QStringLiteral("Power Events"))) << "before the power events";
    }
    // The kind is named, and why it failed is under its line.
    const Lines failed{{QStringLiteral("QUARDO Calibration History Download Failed.\r\n"), Red},
                       {QStringLiteral("ErrorLogs is full\r\n\r\n"), Red}};
    EXPECT_EQ(box.pieces.indexOf(failed.first()) >= 0 && box.pieces.mid(box.pieces.indexOf(failed.first()), 2) == failed,
              !c.historiesOk)
        << "box lines after the trouble events: " << box.pieces.size();
    EXPECT_FALSE(box.holds(QStringLiteral("Data Download Failed."))) << "the text of a failed memory copy";
    EXPECT_EQ(serial.filter(QStringLiteral("---Import of calibration histories Failed---. ErrorLogs is full")).size(),
              c.historiesOk ? 0 : 1)
        << serial.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Histories, HistoryErrorCases,
                         ::testing::Values(HistoryErrorCase{"NoItemError", false, true, 0, true},
                                           HistoryErrorCase{"ItemError", true, true, 1, true},
                                           HistoryErrorCase{"ItemErrorLogNotMoved", true, false, 1, false}),
                         [](const auto &info) { return std::string(info.param.name); });

// The database refuses a kind's rows (here a trigger of the file's own, as a full disk would):
// the page's reason names the database file and SQLite's reason and never the SQL text, which
// the serial log and the import's record line keep. Whether the error escapes the hand-over
// (the import's own catch) or the collection's walk (quardo-import's path), the same.
TEST_F(LogDataDownloadTest, ARefusedWriteNamesTheDatabaseFileOnThePageAndTheStatementInTheSerialLog)
{
    writeImage(SyntheticLogger::Shared().image.bytes());
    {
        Database db;
        db.open(DataFolder::databasePath());
        db.execute(QStringLiteral("Create Trigger NoRoom Before Insert On Alarm_Event "
                                  "Begin Select Raise(Abort, 'no room for another row'); End;"));
    }
    const QString reason =
        QStringLiteral("The database file \"%1\" cannot be written: no room for another row").arg(DataFolder::databasePath());
    host.handOver = [](const QString &path, BinaryLogReader &collection) {
        collection.ReadBinaryLog(path);
        return true;
    };
    LogDataDownload s = step();
    EXPECT_FALSE(s.ImportImage(record, imagePath));

    const Lines failed{{QStringLiteral("QUARDO Alarm Events Download Failed.\r\n"), Red}, {reason + "\r\n\r\n", Red}};
    const qsizetype at = box.pieces.indexOf(failed.first());
    ASSERT_GE(at, 0) << "no failure line of the alarm events";
    EXPECT_EQ(box.pieces.mid(at, 2), failed) << box.pieces.value(at + 1).first.toStdString();
    for (const auto &line : box.pieces)
        EXPECT_FALSE(line.first.contains(QStringLiteral("Insert"), Qt::CaseInsensitive)) << line.first.toStdString();
    const QStringList logged = serial.filter(QStringLiteral("---Import of alarm events Failed---. ") + reason + " (in: ");
    ASSERT_EQ(logged.size(), 1) << serial.join('\n').toStdString();
    EXPECT_TRUE(logged.first().contains(QStringLiteral("Insert Into"), Qt::CaseInsensitive)) << logged.first().toStdString();

    // Without a hand-over, as quardo-import runs it: the same reason, the statement apart.
    const QList<ImageImport::Result> results = ImageImport(record, DataFolder::databasePath()).Run(imagePath);
    ASSERT_EQ(results.size(), 6);
    const ImageImport::Result &events = results.at(2);
    ASSERT_EQ(events.kind, ImageImport::Kind::AlarmEvents);
    EXPECT_FALSE(events.ok);
    EXPECT_EQ(events.failure, reason);
    EXPECT_TRUE(events.statement.startsWith(QStringLiteral("Insert Into"), Qt::CaseInsensitive))
        << events.statement.toStdString();
    EXPECT_TRUE(ImageImport::Line(events).contains(reason + " (in: " + events.statement + ')'))
        << ImageImport::Line(events).toStdString();
}

TEST_F(LogDataDownloadTest, NothingIsImportedWhileStorageIsUnavailable)
{
    writeImage(SyntheticLogger::Shared().image.bytes());
    modMain::StorageAvailable = false;
    EXPECT_FALSE(step().ImportImage(record, imagePath));
    EXPECT_TRUE(box.pieces.isEmpty());
    EXPECT_TRUE(serial.isEmpty());
}

} // namespace
