/*
 * Carries out the writes the header describes, each through LinkEngine::request, which returns
 * only once the instrument has answered the frame. SetInstrument and SetDateTime each hold a
 * LinkEngine::Operation while they run, so a second operation of the link is refused. upload walks
 * SettingsWriteSteps::all in order and logs a start line and a result line with times.
 * SetInitValue chains the two public calls and then the stored erase function.
 */
#include "SettingsWriteSequence.h"

#include "InterfaceTexts.h"
#include "LinkEngine.h"
#include "ResponseDecoder.h"
#include "RunTime.h"
#include "SettingsWords.h"
#include "SettingsWriteSteps.h"
#include "TransferStatus.h"
#include "clsInstrument.h"

#include <cstdlib>

namespace
{

using SettingsWords::True;

// Keeps the last two decimal digits of the absolute value, zero-padded: 2031 gives "31", 7 gives
// "07", -5 gives "05", so no field ever carries a minus sign or a third digit.
QString twoDigits(int n)
{
    return QString::number(std::abs(n) % 100).rightJustified(2, QLatin1Char('0'));
}

} // namespace

SettingsWriteSequence::SettingsWriteSequence(LinkEngine &engine, ResponseDecoder &decoder)
    : m_engine(engine), m_decoder(decoder)
{
}

void SettingsWriteSequence::log(const QString &text)
{
    m_engine.AddLog(text);
}

bool SettingsWriteSequence::SetInstrument(clsInstrument *inst)
{
    // A null object logs only the failed line, with the current time; no start line is written, as
    // no upload began.
    if (!inst) {
        log(modMain::LoadText(Text::LogUploadFailed, RunTime::generalDate(RunTime::now())));
        return false;
    }
    // The guard stays alive until upload returns, so the whole walk runs as one operation; when it
    // is refused, nothing is logged or sent.
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    return upload(*inst);
}

bool SettingsWriteSequence::upload(clsInstrument &inst)
{
    // The decoder must hold this object before the first frame goes out, because it checks the
    // echoes against it.
    m_decoder.setInstrument(&inst);
    const QDateTime start = RunTime::now();
    log(modMain::LoadText(Text::LogUploadStarted, RunTime::generalDate(start)));

    // Both start so that an upload with nothing to send ends with the finished line but answers
    // false, because anyAccepted stays false.
    bool allAccepted = true;
    bool anyAccepted = false;
    for (const SettingsWriteStep &step : SettingsWriteSteps::all()) {
        // A passed-over step is skipped before its flags are read, so they stay raised for a later
        // upload.
        if (step.passedOver(inst))
            continue;
        // The last entry is looked at afresh for every entry, as the object may change it
        // (it does not while the host keeps the user out, but the walk stays in bounds).
        for (int16_t i = step.first; allAccepted && i <= step.last(inst); ++i) {
            // For a single step, first is 0 and last returns 0, so this loop runs once with entry
            // 0.
            if (!step.watched(inst, i))
                continue;
            const WriteFrame frame = step.frame(inst, i);
            // An unencodable frame counts as a rejection: allAccepted turns false, the inner loop
            // stops at its next test and the outer loop at the break.
            if (!frame.ok()) {
                log(QStringLiteral("<<< Not sent: %1,W. %2 >>>").arg(QLatin1String(step.code), frame.fault));
                allAccepted = false;
            } else if (m_engine.request(TransferStatus::AwaitWrite, frame.text)) {
                anyAccepted = true;
                // Flags are lowered only after acceptance, so any frame that failed is built and
                // sent again on the next upload.
                step.lower(inst, i);
            } else {
                allAccepted = false;
            }
        }
        if (!allAccepted)
            break;
    }

    const QDateTime end = RunTime::now();
    if (allAccepted)
        log(modMain::LoadText(Text::LogUploadFinished, RunTime::generalDate(end),
                              RunTime::elapsedText(start, end)));
    else
        log(modMain::LoadText(Text::LogUploadFailed, RunTime::generalDate(end)));
    // Example: three watched steps all accepted gives true; a single rejection gives false even
    // when earlier frames were taken and their flags lowered.
    return allAccepted && anyAccepted;
}

QByteArray SettingsWriteSequence::clockCommand(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    // Each part takes two digits, so only the last two digits of the year are sent, and a
    // one-digit month, day, hour, minute or second is padded with a zero.
    const QString digits = twoDigits(d.year()) + twoDigits(d.month()) + twoDigits(d.day()) +
                           twoDigits(t.hour()) + twoDigits(t.minute()) + twoDigits(t.second());
    return QByteArrayLiteral("HC,W,") + digits.toLatin1();
}

bool SettingsWriteSequence::SetDateTime(const QDateTime &when)
{
    // Checked before the guard is taken, so an invalid time neither sends anything nor blocks
    // another operation.
    if (!when.isValid())
        return false;
    LinkEngine::Operation op(m_engine);
    if (!op)
        return false;
    return m_engine.request(TransferStatus::AwaitWrite, clockCommand(when));
}

bool SettingsWriteSequence::SetInitValue(clsInstrument *inst)
{
    if (!inst)
        return false;
    // Clearing first means only the flags raised below are uploaded; any other edits waiting in
    // the object lose their flags here.
    inst->ClearChangeFlags();
    inst->setChange_UserID(True);
    inst->setChange_StationID(True);
    inst->setChange_AlarmMode(True);
    inst->setChange_Interval(True);
    inst->setChange_DispID(True);
    inst->setChange_DispCalLimit(True);
    inst->setChange_CalCheck(True);
    inst->setChange_CalLimit(True);
    inst->setChange_LunchBreak(True);
    inst->setChange_AlarmSilence(True);
    inst->setChange_Confermation(True);
    inst->setChange_LogOverWrite(True);
    inst->setChange_LcdBackLight(True);
    inst->setChange_LcdContrast(True);
    inst->setChange_AlarmO2(True);
    // The seven gas channels 0 to 6, the same range the per-channel upload steps cover.
    for (int16_t c = 0; c < 7; ++c) {
        inst->setChange_GasEnable(c, True);
        inst->setChange_Alarm(c, True);
        inst->setChange_Warn(c, True);
        inst->setChange_Stel(c, True);
        inst->setChange_Twa(c, True);
        inst->setChange_Zero(c, True);
        inst->setChange_AutoCal(c, True);
        inst->setChange_OverScale(c, True);
    }

    // Both calls run before the check, each under its own operation, so the clock is set even when
    // the upload failed.
    const bool uploaded = SetInstrument(inst);
    const bool clockSet = SetDateTime(RunTime::now());
    // The logged data goes only when the instrument took its new settings and clock:
    // after a failed upload the old logs are all the user has.
    if (!uploaded || !clockSet) {
        log(QStringLiteral("--- Data Remove skipped: the settings or the clock were not accepted ---"));
        return false;
    }
    // Empty when setDataClear was never called or was given an empty function.
    if (!m_dataClear) {
        log(QStringLiteral("--- Data Remove skipped: no erase command available ---"));
        return false;
    }
    // The result is the erase function's own answer, so the settings and clock can be set while
    // the answer is still false.
    return m_dataClear();
}
