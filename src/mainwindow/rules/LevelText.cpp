/*
 * Formats channel values for the instrument pages by passing the number and the record's
 * per-channel data to modGasCommon; WithoutUnit strips what WithUnit appends by cutting at the
 * first blank.
 */
#include "LevelText.h"

#include "CombustibleUnits.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

namespace LevelText {

QString Plain(const clsInstrument &record, int16_t channel, float value)
{
    return modGasCommon::ReadingText(value, record.GasPoint(channel));
}

QString WithUnit(const clsInstrument &record, int16_t channel, const QString &text)
{
    const std::optional<double> value = RunTime::parseNumber(text);
    // A text that does not parse as a number, such as a placeholder or a word, gets no unit.
    if (!value)
        return text;
    return text
        + modGasCommon::UnitSuffix(modGasCommon::CombustibleUnit::Lel, record.Ratio(channel),
                                   static_cast<float>(*value), record.GasFullScale(channel),
                                   record.IR_Hi_Unit(channel), record.GasUnit(channel), false);
}

QString WithoutUnit(const QString &text)
{
    // "12.5 ppm" gives "12.5"; a text with no blank comes back whole.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace LevelText
