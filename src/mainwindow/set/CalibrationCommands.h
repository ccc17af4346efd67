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
// its result. What the page shows is the Page's: the mode's look, the buttons, the table.
class CalibrationCommands
{
public:
    // The Set page as the commands see it.
    class Page
    {
    public:
        virtual ~Page() = default;
        // Fills the calibration table from the current record.
        virtual void setCalGrid() = 0;
        // The page in calibration mode (true) or back in its settings view (false): frames,
        // buttons, navigation bar, display options and the layout.
        virtual void showCalibrationMode(bool calibrating) = 0;
        // Marks the window as having entered calibration mode (live readings go into the table).
        virtual void setCalibrationMode() = 0;
        // The Zero, Span and Exit Calibration buttons on or off.
        virtual void setCommandsEnabled(bool enabled) = 0;
        // The table's Select boxes, Cal. cells and titles, read when Span is chosen.
        virtual CalibrationTexts::SpanSelection spanSelection() const = 0;
        // The latest live readings of channels 0 to 6 (-101 for none).
        virtual std::array<float, CalibrationTexts::Channels> liveReadings() const = 0;
    };

    // Optional: each has its default.
    struct Host {
        // The computer's clock when not given.
        std::function<QDateTime()> now;
        // The serial log; the link's own when not given.
        LinkOutcome::SerialLogWriter serialLog;
    };

    enum class Outcome { Refused, Done, Failed };

    CalibrationCommands(uclPlif &link, InfoSink &box, ProgressWindow &progress, Dialogs &dialogs, Page &page,
                        Host host = {});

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
    // What a span refused before anything was sent says: the channel whose value is 0 or
    // cannot be sent, by its title in the table, or that no channel is selected.
    static QString refusalText(const CalibrationTexts::SpanCommand &command,
                               const CalibrationTexts::SpanSelection &selection);

    uclPlif &m_link;
    InfoSink &m_box;
    ProgressWindow &m_progress;
    Dialogs &m_dialogs;
    Page &m_page;
    Host m_host;
};
