/*
 * Turns one gas's stored fields into the display text of a trend's gas table. GasFields::of reads
 * those fields from a loaded record. readingCell, timeCell and limitCell each return a placeholder
 * or a formatted value, and withUnit appends the unit only to numeric results.
 */
#include "TrendCellRules.h"

#include "CombustibleUnits.h"
#include "GasListSource.h"
#include "ReadingCodes.h"
#include "RunTime.h"

namespace TrendCellRules {

// Reads only the descriptive indexes (0, 1, 3, 4, 10, 15 to 19). The readings at indexes 5 to 9
// and 11 to 14 are left to TrendLogHead::of.
GasFields GasFields::of(const GasListSource &r, int16_t g)
{
    GasFields f;
    f.name = r.GasListInfo(g, 0).toString();
    f.full = r.GasListInfo(g, 1).toFloat();
    f.decimals = int16_t(r.GasListInfo(g, 3).toInt());
    f.unit = r.GasListInfo(g, 4).toString();
    f.enabled = r.GasListInfo(g, 10).toBool();
    f.ratio = r.GasListInfo(g, 15).toFloat();
    f.hiFull = r.GasListInfo(g, 16).toFloat();
    f.hiChange = r.GasListInfo(g, 17).toFloat();
    f.hiDecimals = int16_t(r.GasListInfo(g, 18).toInt());
    f.hiUnit = r.GasListInfo(g, 19).toString();
    return f;
}

QString withUnit(const QString &text, const GasFields &gas, float reading, modGasCommon::CombustibleUnit unit)
{
    // Placeholders, "OVER" and status words are not numeric, so they come back without a unit.
    if (!RunTime::isNumeric(text))
        return text;
    return text + modGasCommon::UnitSuffix(unit, gas.ratio, reading, gas.full, gas.hiUnit, gas.unit, false);
}

QString readingCell(const GasFields &gas, float reading, bool shown, GasName name,
                    modGasCommon::CombustibleUnit unit)
{
    // A hidden cell never reaches the reading conversion.
    if (!shown)
        return QStringLiteral("-----");
    const float limit = modGasCommon::ValueIfPositive(gas.full, gas.ratio);
    const QString text = modGasCommon::ReadingText(reading, gas.decimals, limit, gas.hiChange, gas.hiDecimals,
                                                   gas.hiFull, name == GasName::Passed ? gas.name : QString(), false);
    const QString cell = modGasCommon::ConvertCatValue(unit, text, gas.ratio, true).toString();
    return withUnit(cell, gas, reading, unit);
}

QString timeCell(float extreme, const QDateTime &time, bool shown)
{
    // Both a hidden cell and an extreme of -118 give the same "-----", so the time is not checked
    // at all.
    if (!shown || extreme == -118.0f)
        return QStringLiteral("-----");
    if (RunTime::isMissingDate(time))
        return QStringLiteral("*****");
    return RunTime::formatDate(time, QStringLiteral("mm/dd hh:nn:ss"));
}

QString limitCell(const GasFields &gas, float point, bool shown, float fullScale)
{
    const QString text = modGasCommon::ReadingText(point, gas.decimals, fullScale, 0, 0, 0, QString(), false);
    // The point is formatted even when hidden, but "-----" is not numeric, so withUnit returns it
    // bare.
    return withUnit(shown ? text : QStringLiteral("-----"), gas, point);
}

} // namespace TrendCellRules
