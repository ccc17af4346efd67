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

constexpr int16_t SensorChannels = 7;
constexpr int16_t TextUpdateReady = 5309;
constexpr int16_t TitleUpdate = 5310;
constexpr int16_t TextUploadComplete = 5311;
constexpr int16_t TitleUpload = 5312;
constexpr int16_t TextAlarmOrder = 5361;
constexpr int16_t TitleAlarmOrder = 5362;
constexpr int16_t TextNoSensor = 5365;
constexpr int16_t TitleNoSensor = 5366;
constexpr int16_t TextAutoCal = 5380;
constexpr int16_t TitleAutoCal = 5381;
constexpr int16_t TextClockReady = 5382;
constexpr int16_t InfoUploadStart = 5428;
constexpr int16_t InfoUploadComplete = 5429;
constexpr int16_t InfoUploadFailed = 5430;
constexpr int16_t LineUploadStart = 5535;
constexpr int16_t LabelUploading = 6001;
constexpr int16_t CaptionUpload = 6057;

// The alarm point grid shows the inert-gas row 9 only in inert mode with the interface on.
int16_t lastOrderedChannel(const clsInstrument &record)
{
    return record.InertOnOff() != 0 && !RunTime::isTrue(record.InvalidIF()) ? 9 : 8;
}

} // namespace

SettingsUpload::SettingsUpload(uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs, Host host)
    : m_link(link), m_box(box), m_progress(progress), m_dialogs(dialogs), m_host(std::move(host))
{
}

SettingsUpload::Refusal SettingsUpload::CheckSettings(const clsInstrument &record)
{
    bool ordered = true;
    for (int16_t c = 0; c <= lastOrderedChannel(record); ++c)
        ordered = AlarmLevelChecks::CheckAlarmOrder(record, c) && ordered;
    if (!ordered)
        return {TextAlarmOrder, TitleAlarmOrder};
    bool autoCal = true;
    for (int16_t c = 0; c < SensorChannels; ++c)
        autoCal = AlarmLevelChecks::CheckAutoCalRange(record, c, record.AutoCalib(c)) && autoCal;
    if (!autoCal)
        return {TextAutoCal, TitleAutoCal};
    bool sensor = false;
    for (int16_t c = 0; c < SensorChannels; ++c)
        sensor = sensor || RunTime::isTrue(record.GasEnabled(c));
    if (!sensor)
        return {TextNoSensor, TitleNoSensor};
    return {};
}

SettingsUpload::Outcome SettingsUpload::Update(clsInstrument &record)
{
    const Refusal refusal = CheckSettings(record);
    if (refusal != Refusal{}) {
        m_dialogs.message(modMain::LoadText(refusal.text), Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                          modMain::LoadText(refusal.title));
        return Outcome::Refused;
    }
    if (!ask(TextUpdateReady))
        return Outcome::Declined;
    // Every upload sends at least the selected station and user, so False is a refusal.
    return send([&] { return m_link.SetInstrument(&record); });
}

SettingsUpload::Outcome SettingsUpload::DateTimeSet(clsInstrument &record)
{
    if (!ask(TextClockReady))
        return Outcome::Declined;
    return send([&] {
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
    m_progress.setLabel(modMain::LoadText(LabelUploading));
    m_progress.setCaption(modMain::LoadText(CaptionUpload));
    log(modMain::LoadText(LineUploadStart, RunTime::generalDate(now())));
    AddInfoLog(m_box, modMain::LoadText(InfoUploadStart), PageColours::InfoProgress);
    const bool accepted = exchange();
    if (accepted)
        AddInfoLog(m_box, modMain::LoadText(InfoUploadComplete), PageColours::InfoProgress);
    else
        AddInfoLog(m_box, modMain::LoadText(InfoUploadFailed), PageColours::InfoFailure);
    m_progress.close();
    if (!accepted)
        return Outcome::Failed;
    m_dialogs.message(modMain::LoadText(TextUploadComplete), Dialogs::Buttons::Ok, Dialogs::Icon::Information,
                      modMain::LoadText(TitleUpload));
    return Outcome::Sent;
}

bool SettingsUpload::ask(int16_t text)
{
    return m_dialogs.message(modMain::LoadText(text), Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                             modMain::LoadText(TitleUpdate)) == Dialogs::Answer::Yes;
}

void SettingsUpload::log(const QString &line)
{
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QDateTime SettingsUpload::now() const
{
    return m_host.now ? m_host.now() : RunTime::now();
}
