#include "LogDataDownload.h"

#include "AddInfoLog.h"
#include "AppSettings.h"
#include "DatabaseError.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "StoredLogsNotifier.h"
#include "clsInstrument.h"
#include "uclPlif.h"

#include <exception>
#include <optional>

namespace {

constexpr int16_t FirstBlock = 0;
constexpr int16_t LastBlock = 4095;

// No-data, overflow and skipped-content lines.
constexpr int32_t NoteColour = PageColours::Rgb(192, 64, 64);

// What one kind writes. A text it has none of is not written.
struct KindTexts {
    ImageImport::Kind kind;
    std::optional<Text> start;
    std::optional<Text> noData;
    std::optional<Text> complete;
    Text failed;
    std::optional<Text> lineStart;
    std::optional<Text> lineFinished;
    bool boxOnlyInDebugMode; // start, no-data and complete lines
    bool marksTree;
};

using K = ImageImport::Kind;
constexpr KindTexts Kinds[] = {
    {K::IntervalTrends, Text::InfoIntervalTrendDownload, Text::InfoIntervalTrendNoData,
     Text::InfoIntervalTrendDownloadComplete, Text::InfoIntervalTrendDownloadFailed,
     Text::LogIntervalTrendDownloadStartSequence, Text::LogIntervalTrendDownloadFinished, false, true},
    {K::AlarmTrends, Text::InfoAlarmTrendDownload, Text::InfoAlarmTrendNoData,
     Text::InfoAlarmTrendDownloadComplete, Text::InfoAlarmTrendDownloadFailed,
     Text::LogAlarmTrendDownloadStarted, Text::LogAlarmTrendDownloadFinished, false, true},
    {K::AlarmEvents, Text::InfoAlarmEventsDownload, Text::InfoAlarmEventsNoData,
     Text::InfoAlarmEventsDownloadComplete, Text::InfoAlarmEventsDownloadFailed,
     Text::LogAlarmEventsDownloadStartSequence, Text::LogAlarmEventsDownloadFinished, false, true},
    {K::TroubleEvents, Text::InfoTroubleEventsDownload, Text::InfoTroubleEventsNoData,
     Text::InfoTroubleEventsDownloadComplete, Text::InfoTroubleEventsDownloadFailed,
     Text::LogTroubleEventsDownloadStartSequence, Text::LogTroubleEventsDownloadFinished, false, true},
    // Calibration histories write nothing of their own but a failure.
    {K::CalibrationHistories, {}, {}, {}, Text::InfoCalibrationHistoryDownloadFailed, {}, {}, false, false},
    {K::PowerEvents, Text::InfoPowerEventsDownload, Text::InfoPowerEventsNoData,
     Text::InfoPowerEventsDownloadComplete, Text::InfoPowerEventsDownloadFailed,
     Text::LogPowerEventsDownloadStartSequence, Text::LogPowerEventsDownloadFinished, true, false},
};

const KindTexts &textsOf(ImageImport::Kind kind)
{
    for (const KindTexts &t : Kinds) {
        if (t.kind == kind)
            return t;
    }
    return Kinds[0];
}

// The busy cursor for as long as it lives.
class BusyCursor
{
public:
    explicit BusyCursor(LogDataDownload::Window &window) : m_window(window) { m_window.setBusy(true); }
    ~BusyCursor() { m_window.setBusy(false); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    LogDataDownload::Window &m_window;
};

// A multi-line message as lines of the box.
QString boxText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return out;
}

} // namespace

LogDataDownload::LogDataDownload(uclPlif &link, InfoSink &box, ProgressWindow &progress, StoredLogsNotifier &storedLogs,
                                 QString databasePath, Window &window, Host host)
    : m_link(link), m_box(box), m_progress(progress), m_storedLogs(storedLogs),
      m_databasePath(std::move(databasePath)), m_window(window), m_host(std::move(host))
{
}

void LogDataDownload::log(const QString &line)
{
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QDateTime LogDataDownload::now() const
{
    return m_host.now ? m_host.now() : RunTime::now();
}

void LogDataDownload::feedProgress(qint64 done, qint64 total)
{
    if (m_copying && m_progress.isOpen())
        m_progress.setProgress(done, total);
}

LogDataDownload::Outcome LogDataDownload::DownloadLogData(clsInstrument &record, const QString &imagePath)
{
    Outcome outcome;
    if (!modMain::StorageAvailable)
        return outcome;
    if (!m_link.Connected()) {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoLogDataNoResponse), PageColours::InfoFailure);
        log(modMain::LoadText(Text::LogIntervalTrendDownloadNoResponse, RunTime::generalDate(now())));
        return outcome;
    }
    AddInfoLog(m_box, modMain::LoadText(Text::InfoLogDataDownload), PageColours::InfoProgress);
    log(modMain::LoadText(Text::LogIntervalTrendDownloadStartSequence, RunTime::generalDate(now())));

    // A window the caller opened keeps its texts and button; only its caption changes.
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::LogCopy);
    m_progress.setCaption(modMain::LoadText(Text::ProgressFlashDump));
    // A cancel pressed earlier in the caller's sequence is not one of this step.
    const bool canceledBefore = m_progress.canceled();
    const auto canceledNow = [&] { return m_link.Cancel() != 0 || (m_progress.canceled() && !canceledBefore); };

    // The bar follows the link's bytes while this step copies.
    const QMetaObject::Connection bar =
        QObject::connect(&m_link, &uclPlif::Progress, [this](qint64 done, qint64 total) { feedProgress(done, total); });
    m_copying = true;
    bool copied = false;
    bool cancelled = false;
    const bool pointers = m_link.GetLoggerPointer(&record);
    if (canceledNow()) {
        // The user ended the step while the pointers were read (the read may have come
        // through meanwhile): no copy after it.
        cancelled = true;
    } else if (pointers && modMain::CompletelyRead == 0) {
        copied = m_link.GetFastBinDump(imagePath);
    } else {
        copied = m_link.GetBinDump(imagePath, FirstBlock, LastBlock);
    }
    if (!copied && !cancelled)
        cancelled = canceledNow();
    m_copying = false;
    QObject::disconnect(bar);

    m_progress.close();
    m_window.repaint();

    outcome.copied = copied;
    outcome.cancelled = cancelled;
    if (copied) {
        outcome.allStored = ImportImage(record, imagePath);
        for (const ImageImport::Result &r : m_results) {
            if (!r.ok)
                outcome.failed.append(r);
            if (r.unfinished > 0)
                outcome.unfinished.append(r);
            if (r.leftContentUnstored())
                outcome.unstoredContent.append(r);
        }
        keepImageOfUnstoredContent(imagePath, outcome);
    } else if (cancelled) {
        ShowCancelled(m_box);
    } else {
        outcome.copyFailed = true;
        outcome.copyFailure = m_link.CopyFailure();
        ShowCopyFailed(m_box, outcome.copyFailure);
    }
    return outcome;
}

void LogDataDownload::ShowCopyFailed(InfoSink &box, const QString &reason)
{
    LinkOutcome::AddFailure(box, modMain::LoadText(Text::InfoDataDownloadFailed), reason);
}

void LogDataDownload::ShowFailedKind(InfoSink &box, const ImageImport::Result &result)
{
    // The reason as the import gives it: the collection's own (a file that cannot be written
    // names the file) or the error that ended the kind, then each log not stored with why.
    LinkOutcome::AddFailure(box, modMain::LoadText(textsOf(result.kind).failed), boxText(result.failure));
}

void LogDataDownload::ShowUnfinished(InfoSink &box, const ImageImport::Result &result)
{
    if (result.unfinished > 0)
        AddInfoLog(box, modMain::LoadText(Text::InfoUnfinishedPowerRecordsSkipped, result.unfinished), NoteColour);
}

QString LogDataDownload::Outcome::unstoredContentText() const
{
    bool skipped = false;
    bool dropped = false;
    for (const ImageImport::Result &r : unstoredContent) {
        skipped = skipped || r.skipped > 0;
        dropped = dropped || r.droppedOverLimits();
    }
    if (skipped && dropped)
        return modMain::LoadText(Text::ContentSkippedAndOverLogLimits);
    return modMain::LoadText(dropped ? Text::ContentOverLogLimits : Text::ContentSkippedAsDamaged);
}

void LogDataDownload::keepImageOfUnstoredContent(const QString &imagePath, Outcome &outcome)
{
    if (outcome.unstoredContent.isEmpty())
        return;
    const KeptMemoryImages::Keeping keeping = m_window.keepImage(imagePath, now());
    for (const QString &leftover : keeping.leftovers)
        log(leftover);
    if (keeping.kept()) {
        outcome.keptImage = keeping.path;
        outcome.keptEarlier = keeping.earlier;
        log(modMain::LoadText(keeping.earlier ? Text::LogUnstoredImageKeptEarlier : Text::LogUnstoredImageKept,
                              keeping.path, outcome.unstoredContentText()));
    } else {
        outcome.keepFailure = keeping.error.isEmpty() ? QStringLiteral("(no reason given)") : keeping.error;
        log(modMain::LoadText(Text::LogUnstoredImageNotKept, outcome.keepFailure));
    }
    ShowKeptImage(m_box, outcome);
}

void LogDataDownload::ShowSkipped(InfoSink &box, const ImageImport::Result &result)
{
    // A kind that failed for what it skipped (power records whose date makes no date) says
    // so in its failure lines and has no message.
    if (result.skipped > 0 && !result.message.isEmpty())
        AddInfoLog(box, boxText(result.message), NoteColour);
}

void LogDataDownload::ShowDropped(InfoSink &box, const ImageImport::Result &result)
{
    if (result.breakOut)
        AddInfoLog(box, modMain::LoadText(Text::InfoIntervalDataOverflow), NoteColour);
}

void LogDataDownload::ShowKeptImage(InfoSink &box, const Outcome &outcome)
{
    if (outcome.unstoredContent.isEmpty())
        return;
    const QString what = outcome.unstoredContentText();
    if (!outcome.keptImage.isEmpty())
        AddInfoLog(box,
                   modMain::LoadText(outcome.keptEarlier ? Text::InfoUnstoredImageKeptEarlier
                                                         : Text::InfoUnstoredImageKept,
                                     what, outcome.keptImage),
                   NoteColour);
    else
        AddInfoLog(box, modMain::LoadText(Text::InfoUnstoredImageNotKept, what, outcome.keepFailure),
                   PageColours::InfoFailure);
}

void LogDataDownload::ShowCancelled(InfoSink &box)
{
    AddInfoLog(box, modMain::LoadText(Text::InfoLogDataDownloadCanceled), PageColours::InfoFailure);
}

bool LogDataDownload::ImportImage(const clsInstrument &record, const QString &imagePath)
{
    m_results.clear();
    if (!modMain::StorageAvailable)
        return false;
    const BusyCursor busy(m_window);
    ImageImport import(record, m_databasePath);
    if (m_host.handOver) {
        import.setHandOver(m_host.handOver);
    } else {
        import.setHandOver([this](const QString &path, BinaryLogReader &collection) {
            return m_link.ReadBinDump(path, &collection);
        });
    }
    for (const ImageImport::Kind kind : ImageImport::Kinds())
        importKind(import, kind, imagePath);
    return !m_results.isEmpty() && ImageImport::AllOk(m_results);
}

void LogDataDownload::importKind(ImageImport &import, ImageImport::Kind kind, const QString &imagePath)
{
    const KindTexts &t = textsOf(kind);
    const bool showInBox = !t.boxOnlyInDebugMode || modMain::DebugMode != 0;
    const auto line = [&](std::optional<Text> text, int32_t colour) {
        if (text && showInBox)
            AddInfoLog(m_box, modMain::LoadText(*text), colour);
    };

    line(t.start, PageColours::InfoProgress);
    const QDateTime start = now();
    if (t.lineStart)
        log(modMain::LoadText(*t.lineStart, RunTime::generalDate(start)));

    ImageImport::Result result;
    result.kind = kind;
    try {
        result = import.RunKind(kind, imagePath);
    } catch (const std::exception &e) {
        result.ok = false;
        result.failure = QString::fromLocal8Bit(e.what());
        result.statement = DatabaseError::statementOf(e);
    } catch (...) {
        result.ok = false;
    }
    // The serial log holds what went wrong with the item: it goes aside before later lines
    // bury it. A log that cannot be kept is a failure of the kind like any other.
    if (result.ok && result.itemError) {
        QString error;
        if (!m_window.backupSerialLog(&error)) {
            result.ok = false;
            result.failure = error;
        }
    }
    m_results.append(result);

    if (!result.ok) {
        // Shown whatever the debug switch: a kind not stored must never pass unnoticed, nor
        // why, nor which of its logs were left out. The serial log keeps the statement of a
        // database error too; the page names the file and the reason only.
        ShowFailedKind(m_box, result);
        log(modMain::LoadText(Text::LogImportFailed, ImageImport::KindName(kind),
                              result.failure.isEmpty()
                                  ? QStringLiteral("(no reason given)")
                                  : DatabaseError::recordText(result.failure, result.statement)));
    } else {
        // What was dropped over a log's limits is said below in place of the complete line,
        // as what was skipped is, also for a kind that failed.
        if (result.found < 1)
            line(t.noData, NoteColour);
        else if (!result.breakOut)
            line(t.complete, PageColours::InfoProgress);
        if (!result.message.isEmpty() && result.skipped == 0)
            AddInfoLog(m_box, boxText(result.message), NoteColour);
        if (t.lineFinished) {
            const QDateTime end = now();
            log(modMain::LoadText(*t.lineFinished, RunTime::generalDate(end),
                                  RunTime::elapsedText(start, end)));
        }
    }
    // Shown whatever the debug switch: records of the memory that were not stored are never
    // passed over unsaid, and the serial log keeps what was dropped or skipped.
    ShowDropped(m_box, result);
    if (result.breakOut)
        log(modMain::LoadText(Text::LogIntervalContentDropped, result.droppedSamples, result.droppedEvents));
    ShowSkipped(m_box, result);
    if (result.skipped > 0 && !result.message.isEmpty())
        log(modMain::LoadText(Text::LogDamagedContentSkipped, ImageImport::KindName(kind), result.message));
    ShowUnfinished(m_box, result);
    // What a failing walk stored before its failure stays stored, so it is told then too.
    if (t.marksTree)
        m_storedLogs.notifyChanged();
}
