#pragma once

#include "CalibrationTexts.h"
#include "LinkOutcome.h"

#include <QDateTime>

#include <array>
#include <functional>

class Dialogs;
class InfoSink;
class ProgressWindow;
class clsInstrument;
class uclPlif;

// The Set page's calibration mode: entering it (the Calibration command), the zero and span
// calibrations and leaving it. While the mode is open the instrument's pump runs and the
// link polls the live readings once a second, except while a zero or span command waits for
// its result. What the page shows is the host's: the mode's look, the buttons, the table.
class CalibrationCommands
{
public:
    struct Host {
        // Fills the calibration table from the current record.
        std::function<void()> setCalGrid;
        // The page in calibration mode (true) or back in its settings view (false): frames,
        // buttons, navigation bar, display options and the layout.
        std::function<void(bool calibrating)> showCalibrationMode;
        // Marks the window as having entered calibration mode (live readings go into the table).
        std::function<void()> setCalibrationMode;
        // The Zero, Span and Exit Calibration buttons on or off.
        std::function<void(bool enabled)> setCommandsEnabled;
        // The table's Select boxes and Cal. cells, read when Span is chosen.
        std::function<CalibrationTexts::SpanSelection()> spanSelection;
        // The latest live readings of channels 0 to 6 (-101 for none).
        std::function<std::array<float, CalibrationTexts::Channels>()> liveReadings;
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
    };

    enum class Outcome { Refused, Done, Failed };

    CalibrationCommands(uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs, Host host);

    // cmdOption 2.
    void Enter();
    // cmdCal 0, 1 and 2.
    Outcome Zero(const clsInstrument &record);
    Outcome Span(clsInstrument &record);
    void Exit();

private:
    void log(const QString &line);
    QDateTime now() const;
    void setCommandsEnabled(bool enabled);
    void showResult(const QString &text);

    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    Dialogs &m_dialogs;
    Host m_host;
};
