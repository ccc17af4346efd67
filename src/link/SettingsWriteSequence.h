#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

class LinkEngine;
class ResponseDecoder;
class clsInstrument;

// Writes settings to the connected instrument: the upload of every changed setting, the
// instrument clock, and the preparation of an instrument for first use.
//
// The upload walks the 63 steps of SettingsWriteSteps in their fixed order. A step goes out
// only while one of its change flags is raised and its command form flag allows it (the
// station and user selection "XV,W" goes out on every upload); a list step sends one frame
// per raised entry. Each frame waits for the instrument's answer before anything else is
// sent. A step's flags are lowered only after the instrument accepted its frame. The first
// frame that is not accepted (rejected, unanswered through all retries, cancelled) ends
// the upload: nothing more is sent and nothing more lowered, so every setting that did not
// reach the instrument keeps its flag for the next upload. A frame whose values cannot be
// encoded is not sent at all and ends the upload the same way; the serial log says which
// value and why.
class SettingsWriteSequence
{
public:
    SettingsWriteSequence(LinkEngine &engine, ResponseDecoder &decoder);

    // Uploads the changed settings of inst, which becomes the link's settings object (the
    // reply decoder confirms echoes with it). True when at least one frame was sent and
    // every frame sent was accepted. False at once, sending nothing, for a null object
    // (serial log: the failed line only) or while another operation of the link runs.
    bool SetInstrument(clsInstrument *inst);

    // Sets the instrument clock with one "HC,W" frame; true when the instrument accepted
    // it. False without sending for an invalid date or while another operation runs.
    bool SetDateTime(const QDateTime &when);
    // The command text of the clock frame: "HC,W," and YYMMDDhhnnss (two-digit year).
    static QByteArray clockCommand(const QDateTime &when);

    // Prepares an instrument for first use: lowers every change flag, raises the flags of
    // the core settings (alarm mode, interval, display and calibration settings, the alarm
    // points, zero and span of channels 0 to 6 and a few flags nothing uploads), uploads
    // them, sets the clock to the computer's time and, only when the upload and the clock
    // were both accepted, erases the instrument's logged data. True when all three
    // succeeded. False at once, changing nothing, for a null object.
    bool SetInitValue(clsInstrument *inst);

    // The erasure of the logged data that SetInitValue runs last (the link's
    // BodyDataClear). Without one, SetInitValue erases nothing and answers False.
    void setDataClear(std::function<bool()> bodyDataClear) { m_dataClear = std::move(bodyDataClear); }

private:
    bool upload(clsInstrument &inst);
    void log(const QString &text);

    LinkEngine &m_engine;
    ResponseDecoder &m_decoder;
    std::function<bool()> m_dataClear;
};
