/*
 * Builds gas column titles from a gas's name, unit, full scales and decimals. The log-based
 * overloads read each field through GasListSource::GasListInfo and convert it with RunTime. Text
 * fields use toText. Number fields read as 0 when they do not convert. The values go into a
 * GasTitleFields, which the value overload turns into the no-gas, unit-only, full-scale or
 * second-range form. The pointer overload only turns nullptr into the no-gas title before handing
 * over to the reference overload.
 */
#include "GasTitles.h"

#include "ReadingCodes.h"
#include "RunTime.h"

namespace modGasCommon {

namespace {

// The shared title of a column with no gas. It is also given when the second range is asked for
// but the channel has none.
const QString NoGasTitle = QStringLiteral("---(---)");

bool HasNoGas(const QString &name)
{
    const QString trimmed = RunTime::trim(name);
    return trimmed.isEmpty() || trimmed == QLatin1String("---");
}

QString Number(float value, int16_t decimals)
{
    return RunTime::formatSingle(value, PointFormat(decimals));
}

float SingleOf(const QVariant &v)
{
    // A field that RunTime cannot read as a number becomes 0 instead of failing, so a missing
    // field still yields a title.
    return static_cast<float>(RunTime::toDouble(v).value_or(0.0));
}

int16_t ShortOf(const QVariant &v)
{
    return RunTime::cint(v).value_or(0);
}

} // namespace

QString GasTitle(const GasTitleFields &gas, bool withFullScale, bool secondRange)
{
    if (HasNoGas(gas.name))
        return NoGasTitle;
    if (!withFullScale)
        return gas.name + QLatin1Char('(') + gas.unit + QLatin1Char(')');
    if (!secondRange)
        return gas.name + QLatin1Char('(') + Number(gas.fullScale, gas.decimals) + gas.unit
               + QLatin1Char(')');
    // The comparison is exact, so only the stored -101 marks a missing second range.
    if (gas.hiFullScale == -101.0f)
        return NoGasTitle;
    // Example: change-over 50, second full scale 100 and hiUnit "%" give the change-over number,
    // "%", "(", the full-scale number, "%" and ")". Both numbers use hiDecimals; gas.decimals and
    // gas.unit are not used here.
    return Number(gas.changeOver, gas.hiDecimals) + gas.hiUnit + QLatin1Char('(')
           + Number(gas.hiFullScale, gas.hiDecimals) + gas.hiUnit + QLatin1Char(')');
}

QString GasTitle(const GasListSource *source, int16_t gasNo, bool withFullScale, bool secondRange)
{
    if (!source)
        return NoGasTitle;
    return GasTitle(*source, gasNo, withFullScale, secondRange);
}

QString GasTitle(const GasListSource &source, int16_t gasNo, bool withFullScale, bool secondRange)
{
    const auto info = [&](int32_t index) { return source.GasListInfo(gasNo, index); };
    GasTitleFields gas;
    gas.name = RunTime::toText(info(GasListSource::IndexName));
    // The name is checked before any other field is read. A gas with no name therefore costs one
    // GasListInfo call, and so does a gas number outside the log's list, whose fields come back
    // empty.
    if (HasNoGas(gas.name))
        return NoGasTitle;
    gas.unit = RunTime::toText(info(GasListSource::IndexUnit));
    gas.fullScale = SingleOf(info(GasListSource::IndexFullScale));
    gas.decimals = ShortOf(info(GasListSource::IndexDecimals));
    gas.hiFullScale = SingleOf(info(GasListSource::IndexHiFullScale));
    gas.changeOver = SingleOf(info(GasListSource::IndexChangeOver));
    gas.hiDecimals = ShortOf(info(GasListSource::IndexHiDecimals));
    gas.hiUnit = RunTime::toText(info(GasListSource::IndexHiUnit));
    return GasTitle(gas, withFullScale, secondRange);
}

QString GasTitleFS(const QString &name, const QString &unit, float fullScale, int16_t decimals)
{
    if (HasNoGas(name))
        return NoGasTitle;
    // A full scale of exactly -1 drops the number and keeps only the unit in brackets.
    if (fullScale == -1.0f)
        return name + QLatin1Char('(') + unit + QLatin1Char(')');
    return name + QLatin1Char('(') + Number(fullScale, decimals) + unit + QLatin1Char(')');
}

QString RangeTitle(float firstFullScale, const QString &unit, float secondFullScale, int16_t decimals)
{
    // Only the first full scale is tested for -101; the second one is written whatever it holds.
    if (firstFullScale == -101.0f)
        return NoGasTitle;
    return Number(firstFullScale, decimals) + QLatin1Char('(') + Number(secondFullScale, decimals)
           + unit + QLatin1Char(')');
}

} // namespace modGasCommon
