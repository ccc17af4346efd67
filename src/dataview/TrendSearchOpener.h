#pragma once

#include "SelectedLog.h"

struct TrendSearchTarget;

// What the Data View page's trend search wiring asks of the window around the panel: the log
// on display, the trend search window and the combustible alarm-point popup.
class TrendSearchOpener
{
public:
    virtual ~TrendSearchOpener() = default;
    // The stored log the panel shows.
    virtual SelectedLog shownLog() const = 0;
    // Shows the trend search window for the trend given and returns when it has closed.
    virtual void openSearch(const TrendSearchTarget &target) = 0;
    // The combustible alarm-point popup for that log.
    virtual void popUpCatAlarm(const SelectedLog &log) = 0;
};
