#pragma once

#include "LinkOutcome.h"
#include "Text.h"

#include <QDateTime>

#include <functional>

class Dialogs;
class InfoSink;
class ProgressWindow;
class clsInstrument;
class uclPlif;

// The Set page's Update and Date/Time Set commands. Update checks the edited settings of the
// current record (alarm order, auto-calibration values, an enabled sensor), asks, and sends
// every changed setting; Date/Time Set asks and sets the instrument clock to the computer's.
// Both show the progress window while the link works and report in the information box;
// only what the instrument accepted is reported as done.
class SettingsUpload
{
public:
    struct Host {
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
    };

    enum class Outcome { Refused, Declined, Sent, Failed };

    SettingsUpload(uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs, Host host = {});

    // cmdOption 0. A refused check shows its stop box and sends nothing. A refused upload
    // keeps the flags of every setting not accepted, for the next Update.
    Outcome Update(clsInstrument &record);
    // cmdOption 1. SysDateOffset becomes 0 only when the instrument accepted the clock.
    Outcome DateTimeSet(clsInstrument &record);

    // The first check that refuses the record's settings: its message box text and title, or
    // none (Refusal{}) when every check passes. Every channel is checked.
    struct Refusal {
        Text text{};
        Text title{};
        bool operator==(const Refusal &) const = default;
    };
    static Refusal CheckSettings(const clsInstrument &record);

private:
    bool ask(Text text);
    // Both commands' exchange under the progress window, with their lines and the closing
    // box; `exchange` says whether the instrument accepted.
    Outcome send(const std::function<bool()> &exchange);
    void log(const QString &line);
    QDateTime now() const;

    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    Dialogs &m_dialogs;
    Host m_host;
};
