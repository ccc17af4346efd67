#pragma once

#include "SelectedLog.h"

#include <QString>

#include <functional>

class GridModel;
class StoredLogQuery;

// The Data page's detail grid for the current list item or tree node: a folder's two-row
// view, the newest events of an event log (ten, or eight and a total row), the two newest
// calibrations of a calibration history (six gas rows each, the combustible channel in the
// unit of the newest calibration, a total row when there are more), or, through the hook, a
// trend log's own detail. A log's key (LogKey) selects its log; folders and other keys leave
// the selection as it is. The grid is
// filled from the stored logs' queries only; a reading failure stops the view where it is
// and is reported once through `error`.
class LogDetail
{
public:
    struct Hooks {
        // A trend log (an interval, bar hole or alarm trend): the grid and the log.
        std::function<void(GridModel &, const LogKey &log)> trend;
    };
    struct Outcome {
        bool viewDataEnabled = true;
        QString error;
    };

    static Outcome show(GridModel &grid, const QString &key, const StoredLogQuery &store,
                        SelectedLog &selected, const Hooks &hooks = {});
};
