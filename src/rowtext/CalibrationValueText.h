#pragma once

#include "ReadingCodes.h"

#include <QString>

#include <cstdint>
#include <optional>

class clsHistory;

// The text of one calibration reading, as the calibration history's table, the log detail and
// the printed history show it.
namespace CalibrationValueText {

// Reading v of channel g in calibration row i, in the unit given (none: a whole number
// without a unit text): "-----" for a channel without a gas; the reading against the channel's scale
// (its Ratio on the combustible channel, else its full scale) with its decimals and high
// range, converted to the unit, "OVER" above the scale, and the unit behind a number.
QString text(const clsHistory &history, int16_t g, int32_t i, float reading,
             std::optional<modGasCommon::CombustibleUnit> unit);

} // namespace CalibrationValueText
