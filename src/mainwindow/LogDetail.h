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
// trend log's own detail. The seven log item letters
// select their log; folders and other letters leave the selection as it is. The grid is
// filled from the stored logs' queries only; a reading failure stops the view where it is
// and is reported once through `error`.
class LogDetail
{
public:
    struct Hooks {
        // A trend log (item letter G, a or K): the grid, the key and the log's key number.
        std::function<void(GridModel &, const QString &key, int32_t seqNo)> trend;
    };
    struct Outcome {
        bool viewDataEnabled = true;
        QString error;
    };

    static Outcome show(GridModel &grid, const QString &key, const StoredLogQuery &store,
                        SelectedLog &selected, const Hooks &hooks = {});
};
