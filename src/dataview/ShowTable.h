#pragma once

#include "DataViewRecord.h"
#include "ReadingCodes.h"

#include <QString>

#include <cstdint>

class EventLogSource;
class GridModel;

// What a table build takes besides the record: the page's choices.
struct TableViewOptions
{
    bool tableChosen = true;      // the Table view is chosen: the data grid is built
    // the combustible unit of the alarm trend table
    modGasCommon::CombustibleUnit tableCatUnit = modGasCommon::CombustibleUnit::Lel;
    bool eventOnly = false;       // "Event Only": the interval trend table leaves samples out
    bool condensed = false;       // "Condensed": only the samples where a shown reading changes
    // Where the event tables read their rows; none: the stored logs of the database at
    // databasePath.
    EventLogSource *events = nullptr;
    QString databasePath;
};

// What the page does after a build.
struct TableViewOutcome
{
    // Kinds 0, 4 and unknown kinds: the summary grid was reduced to one empty cell and is to
    // be hidden. Otherwise its visibility stays as the page has it.
    bool hideSummary = false;
};

// Rebuilds the data view's tables for the loaded log: the summary grid by kind, then, when
// the Table view is chosen, the data grid by kind (interval and alarm trends, calibration
// histories, event logs and sensor change histories). A bar hole trend empties the data grid;
// a kind without a data grid leaves it as it was. The data grid's redraw is off during the
// build and on again at its end, also when the build fails.
//
// A failure (the database of an event table, a grid error) ends the build where it stands,
// the grids as far as they were filled, and goes to the caller: DatabaseError and the
// standard exceptions.
TableViewOutcome ShowTable(GridModel &summary, GridModel &browse, const DataViewRecord &record,
                           const TableViewOptions &options);
