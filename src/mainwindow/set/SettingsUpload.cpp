/*
 * Runs the Update and Date/Time Set commands. Update first runs CheckSettings. A refusal shows its
 * critical box and returns Refused, and a No to the question returns Declined. Otherwise both
 * commands go through send, which opens the progress window, logs the start, runs the link
 * exchange and reports it in the information box. Only an accepted exchange shows the completion
 * box and returns Sent; any other result returns Failed. The Host callbacks, when given, replace
 * the clock and the serial log.
 */
#include "SettingsUpload.h"

#include "AddInfoLog.h"
#include "AlarmLevelChecks.h"
#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "uclPlif.h"

namespace {

// Channels 0 to 6 are checked for auto-calibration values and an enabled gas.
constexpr int16_t SensorChannels = 7;

// The alarm point grid shows the inert-gas row 9 only in inert mode with the interface on.
int16_t lastOrderedChannel(const clsInstrument &record)
{
    // The result is 9 when InertOnOff is non-zero and InvalidIF is not true, otherwise 8. The
    // order check runs from channel 0 up to it inclusive.
    return record.InertOnOff() != 0 && !RunTime::isTrue(record.InvalidIF()) ? 9 : 8;
}

} // namespace

SettingsUpload::SettingsUpload(uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs, Host host)
    : m_link(link), m_box(box), m_progress(progress), m_dialogs(dialogs), m_host(std::move(host))
{
}

SettingsUpload::Refusal SettingsUpload::CheckSettings(const clsInstrument &record)
{
    // The check call stands left of &&, so it runs for every channel even after a failure. If
    // channel 2 fails, channels 3 to 8 are still checked.
    bool ordered = true;
    for (int16_t c = 0; c <= lastOrderedChannel(record); ++c)
        ordered = AlarmLevelChecks::CheckAlarmOrder(record, c) && ordered;
    if (!ordered)
        return {Text::CheckAlarmPoints, Text::AlarmPointRangeTitle};
    bool autoCal = true;
    for (int16_t c = 0; c < SensorChannels; ++c)
        autoCal = AlarmLevelChecks::CheckAutoCalRange(record, c, record.AutoCalib(c)) && autoCal;
    if (!autoCal)
        return {Text::ImproperAutoCalibration, Text::AutoCalibrationTitle};
    bool sensor = false;
    // Stays true once any channel from 0 to 6 has its gas enabled.
    for (int16_t c = 0; c < SensorChannels; ++c)
        sensor = sensor || RunTime::isTrue(record.GasEnabled(c));
    if (!sensor)
        return {Text::NoSensorAvailable, Text::NoSensorTitle};
    return {};
}

SettingsUpload::Outcome SettingsUpload::Update(clsInstrument &record)
{
    const Refusal refusal = CheckSettings(record);
    // The checks run in a fixed order: alarm order, then auto-calibration, then sensor. Only the
    // first failing group is shown.
    if (refusal != Refusal{}) {
        m_dialogs.message(modMain::LoadText(refusal.text), Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                          modMain::LoadText(refusal.title));
        return Outcome::Refused;
    }
    if (!ask(Text::AskUpdate))
        return Outcome::Declined;
    // Every upload sends at least the selected station and user, so False is a refusal.
    return send([&] { return m_link.SetInstrument(&record); });
}

SettingsUpload::Outcome SettingsUpload::DateTimeSet(clsInstrument &record)
{
    if (!ask(Text::AskSetDateTime))
        return Outcome::Declined;
    return send([&] {
        // The instrument gets now(), the Host clock when one is given.
        const bool accepted = m_link.SetDateTime(now());
        // The offset is measured against the clock the instrument now keeps.
        if (accepted)
            record.setSysDateOffset(0.0);
        return accepted;
    });
}

SettingsUpload::Outcome SettingsUpload::send(const std::function<bool()> &exchange)
{
    // The window's mode gives no texts of an upload: they are set here.
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::Download);
    m_progress.setLabel(modMain::LoadText(Text::ProgressUploading));
    m_progress.setCaption(modMain::LoadText(Text::ProgressUpload));
    // The start line carries now()'s date and time.
    log(modMain::LoadText(Text::LogUploadStartSequence, RunTime::generalDate(now())));
    AddInfoLog(m_box, modMain::LoadText(Text::InfoUpload), PageColours::InfoProgress);
    const bool accepted = exchange();
    if (accepted)
        AddInfoLog(m_box, modMain::LoadText(Text::InfoUploadComplete), PageColours::InfoProgress);
    else
        AddInfoLog(m_box, modMain::LoadText(Text::InfoUploadFailed), PageColours::InfoFailure);
    // The progress window closes before the completion box opens, and also on failure.
    m_progress.close();
    if (!accepted)
        return Outcome::Failed;
    m_dialogs.message(modMain::LoadText(Text::UploadComplete), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Information, modMain::LoadText(Text::UploadCompleteTitle));
    return Outcome::Sent;
}

bool SettingsUpload::ask(Text text)
{
    // Only Yes proceeds; No or any other answer counts as declined.
    return m_dialogs.message(modMain::LoadText(text), Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                             modMain::LoadText(Text::UpdateTitle)) == Dialogs::Answer::Yes;
}

void SettingsUpload::log(const QString &line)
{
    // A given Host serial log replaces the link's own log entirely.
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QDateTime SettingsUpload::now() const
{
    // The Host clock when set, otherwise RunTime::now.
    return m_host.now ? m_host.now() : RunTime::now();
}
