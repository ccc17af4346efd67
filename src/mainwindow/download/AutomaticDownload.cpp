#include "AutomaticDownload.h"

#include "AddInfoLog.h"
#include "AppSettings.h"
#include "DatabaseError.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "StoredLogsNotifier.h"
#include "uclPlif.h"

#include <QEventLoop>
#include <QTimer>

#include <exception>

namespace {

constexpr int32_t StartColour = PageColours::Rgb(128, 32, 0);
constexpr int32_t EndColour = PageColours::Rgb(32, 128, 0);

} // namespace

AutomaticDownload::AutomaticDownload(uclPlif &link, InfoSink &box, ProgressWindow &progress,
                                     StoredLogsNotifier &storedLogs, Steps &steps, Host host)
    : m_link(link), m_box(box), m_progress(progress), m_storedLogs(storedLogs), m_steps(steps), m_host(std::move(host))
{
}

void AutomaticDownload::Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool AutomaticDownload::PowerOff(uclPlif &link, InfoSink &box, const std::function<void()> &reinitAfterPowerOff)
{
    const bool acknowledged = link.BodyPowerOff();
    if (reinitAfterPowerOff)
        reinitAfterPowerOff();
    // After the re-initialisation, which empties the box.
    if (!acknowledged)
        AddInfoLog(box, modMain::LoadText(Text::InfoAutoPowerOffFailed), PageColours::InfoFailure);
    return acknowledged;
}

void AutomaticDownload::log(const QString &line)
{
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QDateTime AutomaticDownload::now() const
{
    return m_host.now ? m_host.now() : RunTime::now();
}

void AutomaticDownload::pause()
{
    if (m_host.pause)
        m_host.pause(PauseMs);
    else
        Pause(PauseMs);
}

bool AutomaticDownload::guarded(const std::function<bool()> &part)
{
    QString reason;
    try {
        return part();
    } catch (const std::exception &e) {
        reason = DatabaseError::recordText(e);
    } catch (...) {
        reason = QStringLiteral("(no reason given)");
    }
    AddInfoLog(m_box, modMain::LoadText(Text::InfoAutomaticDownloadStopped), PageColours::InfoFailure);
    log(modMain::LoadText(Text::LogAutomaticModeError, reason));
    m_stoppedBy = reason;
    return false;
}

bool AutomaticDownload::removeData(QString *failure)
{
    pause();
    if (m_link.BodyDataClear()) {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoDataRemovalComplete), PageColours::InfoProgress);
        log(modMain::LoadText(Text::LogDataRemoveFinished));
        return true;
    }
    *failure = m_link.DataClearFailure();
    if (failure->isEmpty())
        *failure = QStringLiteral("(no reason given)");
    LinkOutcome::ReportFailedOperation(
        m_box, [this](const QString &l) { log(l); }, modMain::LoadText(Text::InfoDataRemovalFailed),
        modMain::LoadText(Text::LogDataRemoveFailed), *failure);
    return false;
}

void AutomaticDownload::showRemovalFailed(const QString &reason)
{
    LinkOutcome::AddFailure(m_box, modMain::LoadText(Text::InfoDataRemovalFailed), reason);
}

void AutomaticDownload::showRemovalSkipped(const QString &unstoredContent)
{
    AddInfoLog(m_box, modMain::LoadText(Text::InfoDataRemovalSkipped, unstoredContent),
               PageColours::InfoFailure);
}

bool AutomaticDownload::AutoDownload()
{
    // Nothing downloaded could be kept.
    if (!modMain::StorageAvailable)
        return false;
    m_steps.setBoxesUsable(false);
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::AutomaticDownload);
    AddInfoLog(m_box, modMain::LoadText(Text::InfoAutomaticDownloadStarted), StartColour);
    log(modMain::LoadText(Text::LogAutomaticDownloadStarted, RunTime::generalDate(now())));

    InstrumentInfoDownload::Outcome settings;
    LogDataDownload::Outcome copy;
    bool removalSkipped = false;
    QString removalFailure;
    m_stoppedBy.clear();
    bool ok = guarded([this, &settings, &copy, &removalSkipped, &removalFailure] {
        settings = m_steps.downloadInstInfo();
        bool read = settings.ok;
        if (m_progress.canceled())
            read = false;
        if (!read)
            return false;
        copy = m_steps.downloadLogData();
        // A log not stored must not be erased from the instrument.
        if (!copy.copied || !copy.allStored || m_progress.canceled())
            return false;
        if (!RunTime::isTrue(modMain::AutoDataRemoval))
            return true;
        // Nor content that no stored log holds (skipped, or dropped over a log's limits) and
        // no kept image holds either.
        if (copy.unstoredContentNotKept()) {
            removalSkipped = true;
            showRemovalSkipped(copy.unstoredContentText());
            log(modMain::LoadText(Text::LogDataRemoveSkipped, copy.unstoredContentText()));
            return false;
        }
        return removeData(&removalFailure);
    });
    const bool cancelled = m_progress.canceled();
    if (cancelled)
        ok = false;

    // The instrument is switched off and the window re-initialised in every case.
    const bool off = guarded([this] {
        pause();
        PowerOff(m_link, m_box, [this] { m_steps.reinitAfterPowerOff(); });
        return true;
    });
    ok = ok && off;

    // The re-initialisation emptied the box: why the settings or the memory could not be read,
    // why logs of the memory were not stored, the records it passed over as never finished,
    // what it skipped or dropped over a log's limits and where the image that holds it was
    // kept (or why not, and that the memory was not erased then), why the memory was not
    // erased, an error that stopped the steps, and the user's cancel, are written again for
    // the user to read.
    if (!m_stoppedBy.isEmpty())
        LinkOutcome::AddFailure(m_box, modMain::LoadText(Text::InfoAutomaticDownloadStopped), m_stoppedBy);
    for (const InfoSink::Line &line : settings.failureLines)
        AddInfoLog(m_box, line.text, line.color);
    if (copy.copyFailed)
        LogDataDownload::ShowCopyFailed(m_box, copy.copyFailure);
    for (const ImageImport::Result &failed : copy.failed)
        LogDataDownload::ShowFailedKind(m_box, failed);
    for (const ImageImport::Result &passedOver : copy.unfinished)
        LogDataDownload::ShowUnfinished(m_box, passedOver);
    for (const ImageImport::Result &unstored : copy.unstoredContent) {
        LogDataDownload::ShowDropped(m_box, unstored);
        LogDataDownload::ShowSkipped(m_box, unstored);
    }
    LogDataDownload::ShowKeptImage(m_box, copy);
    if (removalSkipped)
        showRemovalSkipped(copy.unstoredContentText());
    if (!removalFailure.isEmpty())
        showRemovalFailed(removalFailure);
    if (copy.cancelled)
        LogDataDownload::ShowCancelled(m_box);
    else if (cancelled)
        AddInfoLog(m_box, modMain::LoadText(Text::InfoCommunicationCanceled), PageColours::InfoFailure);

    const QString date = RunTime::generalDate(now());
    if (ok) {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoAutomaticDownloadComplete), EndColour);
        log(modMain::LoadText(Text::LogAutomaticModeFinished, date));
    } else {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoAutomaticDownloadFailed), PageColours::InfoFailure);
        log(modMain::LoadText(Text::LogAutomaticModeFailed, date));
    }
    m_storedLogs.notifyChanged();
    m_steps.setBoxesUsable(true);
    m_progress.close();
    return ok;
}
