/*
 * Runs the Set page's calibration mode and its Zero and Span commands through the link, page,
 * progress window and dialogs it is given. Enter and Exit switch the mode, setRunDensty and the
 * pump. Zero and Span each turn the page's commands off, open the progress window and turn
 * setRunDensty off while the command goes to the instrument. When the command returns they restore
 * both and then show the result or report the failure. Span first builds its command from the
 * page's selection and checks it, refusing with a dialog before any link traffic or button change.
 */
#include "CalibrationCommands.h"

#include "AddInfoLog.h"
#include "Dialogs.h"
#include "InterfaceTexts.h"
#include "PageColours.h"
#include "ProgramValues.h"
#include "ProgressWindow.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "uclPlif.h"

namespace {

// This is passed to ZeroCal unchanged on every Zero.
const QString AllChannels = QStringLiteral("1111111");
// Span results use this fixed text where Zero uses the translated NoAction text.
const QString SpanNoAction = QStringLiteral("No Action");

} // namespace

CalibrationCommands::CalibrationCommands(uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs,
                                         Page &page, Host host)
    : m_link(link), m_box(box), m_progress(progress), m_dialogs(dialogs), m_page(page), m_host(std::move(host))
{
}

void CalibrationCommands::Enter()
{
    m_page.setCalGrid();
    m_page.showCalibrationMode(true);
    m_page.setCalibrationMode();
    // The pump is asked for only after the page has switched to the mode, so a refusal is reported
    // with the calibration view already shown.
    m_link.setRunDensty(true);
    // No instrument, or one that refuses: calibration without the pump is said, not hidden.
    if (!m_link.SetPump(true))
        AddInfoLog(m_box, modMain::LoadText(Text::InfoPumpNotOn), PageColours::InfoFailure);
}

void CalibrationCommands::Exit()
{
    // Exit is the reverse of Enter: setRunDensty goes off and the pump is stopped before the
    // settings view comes back.
    m_link.setRunDensty(false);
    if (!m_link.SetPump(false))
        AddInfoLog(m_box, modMain::LoadText(Text::InfoPumpNotOff), PageColours::InfoFailure);
    m_page.showCalibrationMode(false);
}

CalibrationCommands::Outcome CalibrationCommands::Zero(const clsInstrument &record)
{
    // The buttons go off before the progress window opens and come back on only after the link
    // call has returned.
    setCommandsEnabled(false);
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::ZeroCalibration);
    m_progress.setCaption(modMain::LoadText(Text::ProgressAdjustingZero));
    // The result quotes the readings from before the command.
    const auto readings = m_page.liveReadings();
    // setRunDensty is off only while the command runs. It is turned back on at the end whether the
    // command succeeded or failed.
    m_link.setRunDensty(false);
    const bool ok = m_link.ZeroCal(AllChannels);
    m_progress.close();
    if (ok) {
        std::array<bool, CalibrationTexts::Channels> enabled{};
        // The result reports the channels whose GasEnabled flag is true. Their statuses are read
        // from the link after ZeroCal has returned.
        for (int16_t c = 0; c < CalibrationTexts::Channels; ++c)
            enabled[static_cast<size_t>(c)] = RunTime::isTrue(record.GasEnabled(c));
        showResult(CalibrationTexts::ResultText(
            record, enabled, [this](int16_t c) { return m_link.ZeroStatus(c); }, readings,
            modMain::LoadText(Text::NoAction)));
    } else {
        AddInfoLog(m_box, modMain::LoadText(Text::InfoCalibrationFailed), PageColours::InfoFailure);
        // Zero logs only a failure, with the current time, through log().
        log(modMain::LoadText(Text::LogCalibrationUploadFailed, RunTime::generalDate(now())));
    }
    setCommandsEnabled(true);
    m_link.setRunDensty(true);
    return ok ? Outcome::Done : Outcome::Failed;
}

CalibrationCommands::Outcome CalibrationCommands::Span(clsInstrument &record)
{
    const CalibrationTexts::SpanSelection selection =
        m_page.spanSelection();
    const CalibrationTexts::SpanCommand command = CalibrationTexts::BuildSpanCommand(record, selection);
    // A refused Span never disables the buttons, opens the progress window or talks to the link.
    if (!command.ok()) {
        m_dialogs.message(refusalText(command, selection), Dialogs::Buttons::Ok, Dialogs::Icon::Critical,
                          modMain::LoadText(Text::SpanNotPerformedTitle));
        return Outcome::Refused;
    }
    setCommandsEnabled(false);
    const ProgressWindow::Opening opening = m_progress.open(ProgressMode::SpanCalibration);
    m_progress.setCaption(modMain::LoadText(Text::ProgressAdjustingSpan));
    const auto readings = m_page.liveReadings();
    m_link.setRunDensty(false);
    // Span logs its start before SpanCal is sent. Zero logs no start line.
    log(modMain::LoadText(Text::LogCalibrationUploadStarted, RunTime::generalDate(now())));
    const bool ok = m_link.SpanCal(command.text);
    QString result;
    if (ok)
        result = CalibrationTexts::ResultText(record, selection.selected,
                                              [this](int16_t c) { return m_link.SpanStatus(c); }, readings,
                                              SpanNoAction);
    else
        AddInfoLog(m_box, modMain::LoadText(Text::InfoCalibrationFailed), PageColours::InfoFailure);
    // The instrument's latest calibration, changed or not, into the record.
    m_link.GetLatestHistory(&record);
    // Span restores the buttons before closing the progress window, and it shows the result only
    // after the window has closed.
    setCommandsEnabled(true);
    m_progress.close();
    if (ok)
        showResult(result);
    m_link.setRunDensty(true);
    return ok ? Outcome::Done : Outcome::Failed;
}

QString CalibrationCommands::refusalText(const CalibrationTexts::SpanCommand &command,
                                         const CalibrationTexts::SpanSelection &selection)
{
    using Refusal = CalibrationTexts::SpanCommand::Refusal;
    // The title is looked up only for the two value refusals, indexed by the channel the command
    // names.
    const auto title = [&] { return selection.title[static_cast<size_t>(command.channel)].trimmed(); };
    switch (command.refusal) {
    case Refusal::ZeroValue:
        return modMain::LoadText(Text::SpanValueZero, title());
    case Refusal::BadValue:
        return modMain::LoadText(Text::SpanValueUnsent, title());
    case Refusal::None:
    // NoSelection, and None if it ever gets here, both fall through to the no-sensor text.
    case Refusal::NoSelection:
        break;
    }
    return modMain::LoadText(Text::NoSensorSelected);
}

void CalibrationCommands::showResult(const QString &text)
{
    m_dialogs.message(text, Dialogs::Buttons::Ok, Dialogs::Icon::Information,
                      modMain::LoadText(Text::AdjustmentTitle));
}

void CalibrationCommands::setCommandsEnabled(bool enabled)
{
    m_page.setCommandsEnabled(enabled);
}

void CalibrationCommands::log(const QString &line)
{
    // The host's serial log takes the line when the host gives one. Otherwise the link's own log
    // does.
    if (m_host.serialLog)
        m_host.serialLog(line);
    else
        m_link.AddLog(line);
}

QDateTime CalibrationCommands::now() const
{
    // The host's clock is used when the host gives one, otherwise the run-time clock.
    return m_host.now ? m_host.now() : RunTime::now();
}
