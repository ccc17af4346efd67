#pragma once

#include "ReadingCodes.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

class clsInstrument;

// The combustible channel (GasChannel 0) shown in %LEL, ppm or vol%: pages, the graph and
// the print engine pass the chosen CombustibleUnit. The channel's Ratio is the ppm value of
// 100 %LEL. Where the unit is optional, none stands for a value without a unit of its own (a
// calibration row whose unit was not stored): a whole number with no unit text.
namespace modGasCommon {

// A combustible reading given in ppm (a number or a numeric text) in the chosen unit:
// %LEL Int(value x 100 / ratio); vol% value / 10000 cut down to 0.01 vol% steps (0.05 steps
// when the value is at least 1000 and the ratio at least 25000), as "0.00" text when
// asText is set; ppm or none Int(value). A value that is no number (a status
// word, "-----", Null, a date) or a ratio that is not above 0 comes back unchanged.
QVariant ConvertCatValue(std::optional<CombustibleUnit> unit, const QVariant &value, float ratio, bool asText = false);

// The unit a calibration row holds its combustible readings in, by the row's LunchBreak:
// 0 %LEL, 1 ppm, 2 vol%; none for any other value.
std::optional<CombustibleUnit> CalibrationRowUnit(int lunchBreak);

// second when it is above 0, else first (a stored full scale and the Ratio).
float ValueIfPositive(float first, float second);

// The %LEL full scale in the chosen unit: itself for %LEL or a ratio not above 0; ppm the
// ratio; vol% ratio / 10000; none 0.
float ConvertFullScale(std::optional<CombustibleUnit> unit, float lelFullScale, float ratio);

// The unit text to put behind a value or heading, with a leading blank. With a ratio above
// 0 the text of the unit (" %LEL", " ppm", " vol%", "" for none); otherwise
// " " + altUnit when altUnit is set, the reading lies above fullScale and noAltRange is
// false, else " " + unitText.
QString UnitSuffix(std::optional<CombustibleUnit> unit, float ratio, float reading, float fullScale,
                   const QString &altUnit, const QString &unitText, bool noAltRange);

// The value to draw for a reading of a two-range channel stored in %LEL.
// %LEL: the reading, limited to fullScale. vol%: altFullScale when the reading lies above
// altFullScale / rangeChange x fullScale; otherwise (reading + offset) x rangeChange /
// fullScale, offset 2 for the gases "IBU" and "HC", cut toward zero to altDecimals (1 to 3)
// or rounded to a whole number. ppm: 0.
// A channel without a second range (rangeChange or fullScale 0) or a value that is no
// number gives -101, the missing reading; the result is never infinite or NaN.
float ConvertCatReading(const QString &gasName, CombustibleUnit unit, const QVariant &value,
                        float fullScale, float rangeChange, int16_t altDecimals,
                        float altFullScale);

// Fills channels 7 (channel 0 in ppm) and 8 (channel 0 in vol%) from channel 0, its Ratio
// and the ppm and vol% alarm points, through the record's setters.
void SetCatDerivedChannels(clsInstrument &instrument);

// Fills channel 9 (oxygen channel 1 in the inert-gas mode) from channel 1 and the
// inert-gas alarm points, through the record's setters.
void SetVolDerivedChannel(clsInstrument &instrument);

} // namespace modGasCommon
