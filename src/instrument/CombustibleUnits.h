#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

class clsInstrument;

// The combustible channel (GasChannel 0) shown in %LEL, ppm or vol%: pages, the graph and
// the print engine pass the chosen unit as the reading code -173 (%LEL), -174 (ppm) or
// -175 (vol%). The channel's Ratio is the ppm value of 100 %LEL.
namespace modGasCommon {

// A combustible reading given in ppm (a number or a numeric text) in the chosen unit:
// -173 Int(value x 100 / ratio); -175 value / 10000 cut down to 0.01 vol% steps (0.05 steps
// when the value is at least 1000 and the ratio at least 25000), as "0.00" text when
// asText is set; -174 and any other code Int(value). A value that is no number (a status
// word, "-----", Null, a date) or a ratio that is not above 0 comes back unchanged.
QVariant ConvertCatValue(int16_t unitCode, const QVariant &value, float ratio, bool asText = false);

// second when it is above 0, else first (a stored full scale and the Ratio).
float ValueIfPositive(float first, float second);

// The %LEL full scale in the chosen unit: itself for -173 or a ratio not above 0; -174 the
// ratio; -175 ratio / 10000; any other code 0.
float ConvertFullScale(int16_t unitCode, float lelFullScale, float ratio);

// The unit text to put behind a value or heading, with a leading blank. With a ratio above
// 0 the text of the unit code (" %LEL", " ppm", " vol%", "" for other codes); otherwise
// " " + altUnit when altUnit is set, the reading lies above fullScale and noAltRange is
// false, else " " + unitText.
QString UnitSuffix(int16_t unitCode, float ratio, float reading, float fullScale,
                   const QString &altUnit, const QString &unitText, bool noAltRange);

// The value to draw for a reading of a two-range channel stored in %LEL.
// -173: the reading, limited to fullScale. -175: altFullScale when the reading lies above
// altFullScale / rangeChange x fullScale; otherwise (reading + offset) x rangeChange /
// fullScale, offset 2 for the gases "IBU" and "HC", cut toward zero to altDecimals (1 to 3)
// or rounded to a whole number. Any other code: 0.
// A channel without a second range (rangeChange or fullScale 0) or a value that is no
// number gives -101, the missing reading; the result is never infinite or NaN.
float ConvertCatReading(const QString &gasName, int16_t unitCode, const QVariant &value,
                        float fullScale, float rangeChange, int16_t altDecimals,
                        float altFullScale);

// Fills channels 7 (channel 0 in ppm) and 8 (channel 0 in vol%) from channel 0, its Ratio
// and the ppm and vol% alarm points, through the record's setters.
void SetCatDerivedChannels(clsInstrument &instrument);

// Fills channel 9 (oxygen channel 1 in the inert-gas mode) from channel 1 and the
// inert-gas alarm points, through the record's setters.
void SetVolDerivedChannel(clsInstrument &instrument);

} // namespace modGasCommon
