/*
 * Runs the settings-read step of a download against the link. It checks the connection, reads the
 * settings into a copy, and adopts that copy only on success. It then reads the latest calibration
 * into a second copy and stores it. Each path writes lines to the information box and the serial
 * log. The red failure lines of a failed read are also gathered in the Outcome.
 */
#include "InstrumentInfoDownload.h"

#include "AddInfoLog.h"
#include "InstrumentPageGrids.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "uclPlif.h"

namespace {

using InstrumentPageGrids::SensorChannels;

// After a failed read, a fail line equal to this text adds the extra wrong-date message.
const QString BadClockFailLine = QStringLiteral("HC,R");

// The calibration state that a latest-calibration read brings.
void takeLatestCalibration(clsInstrument &record, const clsInstrument &read)
{
    // Only the date, before and after readings of each sensor channel are taken; every other field
    // of read is ignored.
    for (int16_t c = 0; c < SensorChannels; ++c) {
        record.setCalibDate(c, read.CalibDate(c));
        record.setCalibBefore(c, read.CalibBefore(c));
        record.setCalibAfter(c, read.CalibAfter(c));
    }
}

} // namespace

InstrumentInfoDownload::InstrumentInfoDownload(uclPlif &link, InfoSink &box, QString databasePath, Views &views,
                                               Host host)
    : m_link(link), m_box(box), m_databasePath(std::move(databasePath)), m_views(views), m_host(std::move(host))
{
}

void InstrumentInfoDownload::log(const QString &line)
{
    // The host's writer is used when given, otherwise the link's own log.
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QDateTime InstrumentInfoDownload::now() const
{
    return m_host.now ? m_host.now() : RunTime::now();
}

void InstrumentInfoDownload::fail(Outcome &outcome, const QString &text)
{
    // The red line is kept in the outcome as well as the box, so a caller can write it again
    // later.
    AddInfoLog(m_box, text, PageColours::InfoFailure);
    outcome.failureLines.append({text, PageColours::InfoFailure});
}

InstrumentInfoDownload::Outcome InstrumentInfoDownload::DownloadInstInfo(clsInstrument &record)
{
    Outcome outcome;
    // Not connected: the record and the link's target stay untouched and ok stays false.
    if (!m_link.Connected()) {
        fail(outcome, modMain::LoadText(Text::InfoInstrumentDownloadNoResponse));
        log(modMain::LoadText(Text::LogInstrumentDownloadNoResponse));
        return outcome;
    }
    AddInfoLog(m_box, modMain::LoadText(Text::InfoInstrumentDownload), PageColours::InfoProgress);
    const QDateTime start = now();
    log(modMain::LoadText(Text::LogInstrumentDownloadStartSequence, RunTime::generalDate(start)));

    // Reading into a copy leaves the record, with any unsent user edits, unchanged if the read
    // fails.
    clsInstrument read = record;
    const bool ok = m_link.GetInstrument(&read);
    // This runs whatever the result, so the link points at the record and not at the local copy
    // that goes out of scope.
    m_link.setInstrument(&record);

    if (ok) {
        record = read;
        // The record is marked as holding instrument data before the views refresh, so
        // ShowsInstrumentData is true for them.
        record.setCommFlags(RunTime::BoolTrue);
        m_views.refreshViews();
        clsInstrument latest = record;
        const bool latestOk = m_link.GetLatestHistory(&latest);
        m_link.setInstrument(&record);
        // Only a sound latest-calibration read changes calibration fields and writes the history
        // row. A failed one still leaves ok true.
        if (latestOk) {
            takeLatestCalibration(record, latest);
            record.HistoryUpdate(m_databasePath);
        }
        AddInfoLog(m_box, modMain::LoadText(Text::InfoInstrumentDownloadComplete), PageColours::InfoProgress);
        const QDateTime end = now();
        log(modMain::LoadText(Text::LogInstrumentDownloadFinished, RunTime::generalDate(end),
                              RunTime::elapsedText(start, end)));
        outcome.ok = true;
        return outcome;
    }

    // A non-zero Cancel writes one red line that is not stored in failureLines, and ok stays
    // false.
    if (m_link.Cancel() != 0) {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoCommunicationCanceled), PageColours::InfoFailure);
        log(modMain::LoadText(Text::LogCanceled, RunTime::generalDate(now())));
        return outcome;
    }

    const QString failed = modMain::LoadText(Text::InfoInstrumentDownloadFailed);
    LinkOutcome::ReportFailedOperation(
        m_box, [this](const QString &l) { log(l); }, failed,
        modMain::LoadText(Text::LogInstrumentDownloadFailLine));
    // ReportFailedOperation writes to the box itself, so the same line is recorded here for the
    // outcome.
    outcome.failureLines.append({failed, PageColours::InfoFailure});
    // The copy's FailLine tells where the read stopped.
    if (read.FailLine() == BadClockFailLine)
        fail(outcome, modMain::LoadText(Text::InfoInstrumentDateWrong));
    const QDateTime end = now();
    log(modMain::LoadText(Text::LogInstrumentDownloadFailed, RunTime::generalDate(end),
                          RunTime::elapsedText(start, end)));
    return outcome;
}
