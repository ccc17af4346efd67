#pragma once

#include <QString>

#include <cstdint>

class clsHistory;

// The text of one calibration reading, as the calibration history's table, the log detail and
// the printed history show it.
namespace CalibrationValueText {

// Reading v of channel g in calibration row i, in the unit given (-173 %LEL, -174 ppm,
// -175 vol%): "-----" for a channel without a gas; the reading against the channel's scale
// (its Ratio on the combustible channel, else its full scale) with its decimals and high
// range, converted to the unit, "OVER" above the scale, and the unit behind a number.
QString text(const clsHistory &history, int16_t g, int32_t i, float reading, int16_t unitCode);

} // namespace CalibrationValueText
