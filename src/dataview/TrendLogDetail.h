#pragma once

#include "AlarmMoment.h"
#include "LogKey.h"
#include "TrendLogHead.h"

#include <QString>

#include <optional>

class Dialogs;
class clsAlarm;
class clsInterval;
class GridModel;
class StoredLogQuery;

// The Data page's detail grid of a stored trend: a label column and one column per gas,
// built from the log's head row alone (and, for an alarm trend, its six readings at the alarm
// moment). Each builder empties the grid and fills it whole; without a head row the grid
// keeps its heading "Property" / "Value" over empty rows, with no message.
//
// Rows 1 to 7 hold one value for the whole log, merged over the six gas columns; the gas
// rows below keep every cell apart, their titles grey, their values centred.
namespace TrendLogDetail {

constexpr int32_t TitleBackColor = 224 + 256 * 224 + 65536 * 224; // RGB(224, 224, 224)

// An interval trend or a bar hole trend (any other kind of log): 19 rows. Only an interval
// trend shows the data count in row 6; a bar hole trend shows "-----" in the whole row.
void fillInterval(GridModel &grid, const std::optional<TrendLogHead> &head, const LogKey &log);

// The data view's summary of a loaded interval trend (or bar hole trend, without its data
// count): the same sheet from the record, its data count the value and event rows, the gas
// name passed to the high range, the points judged against the full scale ("OVER" above
// it), the IDs as the record holds them and the label cells of the gas rows unaligned.
void fillIntervalSummary(GridModel &grid, const clsInterval &record, bool barHole);

// The data view's summary of a loaded alarm trend: 14 rows, the alarm trend sheet without
// the alarm-moment row, every point judged against the full scale.
void fillAlarmSummary(GridModel &grid, const clsAlarm &record);

// An alarm trend: 15 rows, the readings at the alarm moment in row 10.
void fillAlarm(GridModel &grid, const std::optional<TrendLogHead> &head, const AlarmMoment::Readings &readings);

// The detail of a data list item's log when it is an interval, bar hole or alarm trend: the
// log's sheet, its head row read through `logs` and, for an alarm trend, its readings at the
// alarm moment. A head row that cannot be read is shown through `dialogs`, and the grid keeps
// its heading only. False, with the grid untouched, for any other kind.
bool show(GridModel &grid, const LogKey &log, const StoredLogQuery &logs, Dialogs &dialogs);

} // namespace TrendLogDetail
