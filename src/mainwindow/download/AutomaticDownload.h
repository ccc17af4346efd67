#pragma once

#include "InstrumentInfoDownload.h"
#include "LinkOutcome.h"
#include "LogDataDownload.h"

#include <QDateTime>

#include <functional>

class InfoSink;
class ProgressWindow;
class StoredLogsNotifier;
class uclPlif;

// The automatic download of an instrument that just connected: its settings, then its
// logger memory copied and imported, then (when chosen) its logger memory erased, then the
// instrument switched off and the window brought back to its start-up state. The
// re-initialisation empties the information box: after it come only the lines the user must
// still read (an error that stopped the steps with its reason, a power off the instrument did
// not acknowledge, the failure lines of a settings read, a memory copy that failed, each kind
// of the memory that was not stored with its reason, what was skipped or dropped over a log's
// limits and where its image was kept, a removal skipped, a removal that failed with why, a
// cancel) and the end line.
//
// The memory is erased only when the copy succeeded and every kind of it was stored, so no
// log is erased that the database does not hold; and, when a kind left content of the memory
// unstored (skipped as damaged, or samples and events dropped over a log's limits), only once
// the image that holds it was kept (LogDataDownload): otherwise the removal is skipped in red,
// after the reason the image could not be kept. A cancel on the progress
// window ends the sequence at the next step (judged by the window: the link clears its own
// cancel at the start of each operation). An error escaping a step ends the steps with a red
// line and its reason in the serial log; the power off and the re-initialisation follow in
// every case.
// Nothing runs, and nothing is sent, while the database is not available.
class AutomaticDownload
{
public:
    // The work the sequence is made of, done elsewhere on the window.
    class Steps
    {
    public:
        virtual ~Steps() = default;
        // The settings read (InstrumentInfoDownload): ok when every setting was read.
        virtual InstrumentInfoDownload::Outcome downloadInstInfo() = 0;
        // The memory copy and its import (LogDataDownload).
        virtual LogDataDownload::Outcome downloadLogData() = 0;
        // The window back to its start-up state after the instrument switched off (it empties
        // the information box and reopens the port).
        virtual void reinitAfterPowerOff() = 0;
        // false: both Automatic Mode boxes disabled; true: usable again.
        virtual void setBoxesUsable(bool usable) = 0;
    };

    // Optional: each has its default.
    struct Host {
        // The pause before the erase and before the power off; Pause when not given.
        std::function<void(int ms)> pause;
        // The computer's clock when not given.
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
    };

    // The pause before the erase and before the power off.
    static constexpr int PauseMs = 2000;

    // The end of the sequence tells `storedLogs`, whatever was stored.
    AutomaticDownload(uclPlif &link, InfoSink &box, ProgressWindow &progress, StoredLogsNotifier &storedLogs,
                      Steps &steps, Host host = {});

    // The whole sequence; true when every step succeeded and nothing was cancelled.
    bool AutoDownload();

    // Switches the instrument off and re-initialises the window; when the instrument did not
    // acknowledge the power off, a red line after the re-initialisation says so. True when
    // it acknowledged. The Download page's Power Off command ends the same way.
    static bool PowerOff(uclPlif &link, InfoSink &box, const std::function<void()> &reinitAfterPowerOff);

    // One bounded pause: window events are processed until `ms` have passed.
    static void Pause(int ms);

private:
    // Runs one part of the sequence; an error escaping it is reported, its reason kept in
    // m_stoppedBy, and gives false.
    bool guarded(const std::function<bool()> &part);
    // The erase; false with why in *failure.
    bool removeData(QString *failure);
    void showRemovalFailed(const QString &reason);
    void showRemovalSkipped(const QString &unstoredContent);
    void pause();
    void log(const QString &line);
    QDateTime now() const;

    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    StoredLogsNotifier &m_storedLogs;
    Steps &m_steps;
    Host m_host;
    // Why an error stopped the sequence's steps; empty when none did.
    QString m_stoppedBy;
};
