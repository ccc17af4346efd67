#pragma once

#include "ReadingCodes.h"

#include <cstdint>
#include <optional>

class GridModel;
class clsHistory;

// The table of a calibration history: 9 columns ("No", "Date/Time", the row's label, "Ch1"
// to "Ch6"), row 0 the heading, then three rows per calibration record, newest first: the
// date with the six channel titles on a grey band ("Gas"), the readings before and after the
// calibration. Each record's combustible readings are shown in the unit the record holds them
// in (its LunchBreak: 0 %LEL, 1 ppm, 2 vol%); another LunchBreak keeps the unit of the record
// before it (the first record: no unit, whole ppm without a unit text).
namespace CalibrationHistoryTable {

constexpr int32_t GasBandColour = 240 + 256 * 240 + 65536 * 240; // RGB(240, 240, 240)

void fill(GridModel &browse, const clsHistory &history);

// The unit of a record by its LunchBreak; `previous` for a value other than 0, 1 and 2.
std::optional<modGasCommon::CombustibleUnit> unitOf(int16_t lunchBreak,
                                                    std::optional<modGasCommon::CombustibleUnit> previous);

} // namespace CalibrationHistoryTable
