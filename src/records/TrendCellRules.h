#pragma once

#include "ReadingCodes.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

class GasListSource;

// The cells of a stored trend's gas table, as the printed information block, the Data page's
// detail grids and the data view's summaries show them: a reading with its unit, the time of
// an extreme, and an alarm point. Each is a plain function of the gas's stored fields; the
// values shown in %LEL on the combustible channel are whole numbers, rounded down.
namespace TrendCellRules {

// The stored fields of one gas that the cells read (GasListInfo indexes 0 to 19).
struct GasFields
{
    QString name;
    float full = 0;
    int16_t decimals = 0;
    QString unit;
    float ratio = 0;
    float hiFull = -101;
    float hiChange = 0;
    int16_t hiDecimals = 0;
    QString hiUnit;
    bool enabled = false;

    static GasFields of(const GasListSource &record, int16_t gas);
};

// A unit behind a numeric text only: the combustible channel's unit by `unit` (" %LEL",
// " ppm" or " vol%"), else a blank and the unit (the high range's unit for a reading above
// the full scale, when there is one).
QString withUnit(const QString &text, const GasFields &gas, float reading,
                 modGasCommon::CombustibleUnit unit = modGasCommon::CombustibleUnit::Lel);

// Whether a reading's high range knows the gas by its name (the print passes it, so the gases
// whose high range starts 2 below zero convert with that offset; the detail grids do not).
enum class GasName { Passed, Empty };

// A reading (average, maximum, minimum, the alarm moment, a sample of a data table): "-----"
// unless `shown`; the reading against the channel's limit (its Ratio on the combustible
// channel, else its full scale), "OVER" or the high range above it, status words for codes;
// on the combustible channel in `unit` (%LEL unless told; vol% with two decimals).
QString readingCell(const GasFields &gas, float reading, bool shown, GasName name = GasName::Passed,
                    modGasCommon::CombustibleUnit unit = modGasCommon::CombustibleUnit::Lel);

// The time of an extreme: "-----" unless `shown` or when the extreme is -118; "*****" for the
// unset date; else "mm/dd hh:nn:ss".
QString timeCell(float extreme, const QDateTime &time, bool shown);

// An alarm point, as stored (not converted), with its unit; "-----" unless `shown`.
// `fullScale` -101 (no full scale): never "OVER", and "-----" for a gas whose decimals are
// -101. Any other full scale (the alarm trend's warning point): "OVER" above it, and a gas
// whose decimals are -101 shows the point without decimals.
QString limitCell(const GasFields &gas, float point, bool shown, float fullScale = -101.0f);

} // namespace TrendCellRules
