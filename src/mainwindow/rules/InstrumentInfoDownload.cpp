#include "InstrumentInfoDownload.h"

#include "AddInfoLog.h"
#include "InstrumentPageTexts.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "uclPlif.h"

namespace {

constexpr int16_t TextInfoStart = 5414;
constexpr int16_t TextInfoComplete = 5415;
constexpr int16_t TextFailed = 5416;
constexpr int16_t TextNoResponse = 5417;
constexpr int16_t TextCancelled = 5462;
constexpr int16_t TextBadClock = 5590;
constexpr int16_t LineInfoStart = 5517;
constexpr int16_t LineFinished = 5519;
constexpr int16_t LineFailLine = 5520;
constexpr int16_t LineFailed = 5521;
constexpr int16_t LineNoResponse = 5522;
constexpr int16_t LineCancelled = 5589;
using InstrumentPageTexts::SensorChannels;

const QString BadClockFailLine = QStringLiteral("HC,R");

// The calibration state that a latest-calibration read brings.
void takeLatestCalibration(clsInstrument &record, const clsInstrument &read)
{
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
    AddInfoLog(m_box, text, PageColours::InfoFailure);
    outcome.failureLines.append({text, PageColours::InfoFailure});
}

InstrumentInfoDownload::Outcome InstrumentInfoDownload::DownloadInstInfo(clsInstrument &record)
{
    Outcome outcome;
    if (!m_link.Connected()) {
        fail(outcome, modMain::LoadText(TextNoResponse));
        log(modMain::LoadText(LineNoResponse));
        return outcome;
    }
    AddInfoLog(m_box, modMain::LoadText(TextInfoStart), PageColours::InfoProgress);
    const QDateTime start = now();
    log(modMain::LoadText(LineInfoStart, RunTime::generalDate(start)));

    clsInstrument read = record;
    const bool ok = m_link.GetInstrument(&read);
    m_link.setInstrument(&record);

    if (ok) {
        record = read;
        record.setCommFlags(RunTime::BoolTrue);
        m_views.refreshViews();
        clsInstrument latest = record;
        const bool latestOk = m_link.GetLatestHistory(&latest);
        m_link.setInstrument(&record);
        if (latestOk) {
            takeLatestCalibration(record, latest);
            record.HistoryUpdate(m_databasePath);
        }
        AddInfoLog(m_box, modMain::LoadText(TextInfoComplete), PageColours::InfoProgress);
        const QDateTime end = now();
        log(modMain::LoadText(LineFinished, RunTime::generalDate(end), RunTime::elapsedText(start, end)));
        outcome.ok = true;
        return outcome;
    }

    if (m_link.Cancel() != 0) {
        AddInfoLog(m_box, modMain::LoadText(TextCancelled), PageColours::InfoFailure);
        log(modMain::LoadText(LineCancelled, RunTime::generalDate(now())));
        return outcome;
    }

    const QString failed = modMain::LoadText(TextFailed);
    LinkOutcome::ReportFailedOperation(m_box, [this](const QString &l) { log(l); }, failed,
                                       modMain::LoadText(LineFailLine));
    outcome.failureLines.append({failed, PageColours::InfoFailure});
    if (read.FailLine() == BadClockFailLine)
        fail(outcome, modMain::LoadText(TextBadClock));
    const QDateTime end = now();
    log(modMain::LoadText(LineFailed, RunTime::generalDate(end), RunTime::elapsedText(start, end)));
    return outcome;
}
