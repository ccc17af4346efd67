/*
 * Formats one calibration reading of a history row as text: decimals and high range against the
 * channel's scale, then conversion to the chosen unit, then the over-scale text, then the unit
 * suffix.
 */
#include "CalibrationValueText.h"

#include "CombustibleUnits.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsHistory.h"

namespace CalibrationValueText {

QString text(const clsHistory &h, int16_t g, int32_t i, float v, std::optional<modGasCommon::CombustibleUnit> unit)
{
    // A channel without a gas is named "---(---)" and shows dashes only.
    if (h.GasName(g, i) == QLatin1String("---(---)"))
        return QStringLiteral("-----");
    const float ratio = h.Ratio(g, i);
    const float scale = modGasCommon::ValueIfPositive(h.FullScale(g, i), ratio);
    QString t = modGasCommon::ReadingText(v, h.point(g, i), scale, h.IR_Hi_Chg(g, i), h.IR_Hi_Point(g, i),
                                          h.IR_Hi_FullScale(g, i), QString(), false);
    t = modGasCommon::ConvertCatValue(unit, t, ratio, true).toString();
    t = modGasCommon::OverText(t, scale);
    // The suffix follows only a number, so a non-numeric text such as the over-scale one stands
    // alone.
    if (RunTime::isNumeric(t))
        t += modGasCommon::UnitSuffix(unit, ratio, v, h.FullScale(g, i), h.IR_Hi_Unit(g, i), h.unit(g, i), false);
    return t;
}

} // namespace CalibrationValueText
