#pragma once

#include "ReadingCodes.h"

#include <cstdint>

class GridModel;
class clsAlarm;

// The table of an alarm trend: one row per sample, 8 columns ("No", "Date/Time", gases 0 to
// 5), row 0 the heading; the combustible channel in the unit given (the data view passes its
// table unit, the trend search window its own). Row 361, the sample at the alarm moment, is
// red from column 1 on when the table reaches it, and is the grid's centre row, so the view
// opens with it in the middle. Every row keeps its sample's date as its row value.
namespace AlarmTrendTable {

constexpr int AlarmRow = 361;
constexpr int32_t AlarmRowColour = 255; // RGB(255, 0, 0)

void fill(GridModel &browse, const clsAlarm &record, modGasCommon::CombustibleUnit catUnit);

} // namespace AlarmTrendTable
