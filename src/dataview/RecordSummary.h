#pragma once

class GridModel;
class LogHeadSource;

// The data view's summary of a calibration history or an event log (alarm, trouble, power):
// two columns, the instrument's identity as the record holds it and the date of its head row
// ("Last Download") in the "General Date" form. The heading is centred, the identity rows
// left-aligned, the date keeps the grid's own alignment.
void fillRecordSummary(GridModel &grid, const LogHeadSource &record);
