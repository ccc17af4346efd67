/*
 * Converts combustible readings, full scales and unit texts between %LEL, ppm and vol%, with the
 * channel's Ratio (ppm per 100 %LEL) as the only factor, and fills the derived display channels of
 * an instrument record. numberOf is the common gate: what it rejects passes through
 * ConvertCatValue unchanged or becomes the missing code in ConvertCatReading. The coarse vol% step
 * in ConvertCatValue and the coarse GasDesit of channel 8 in SetCatDerivedChannels both start at a
 * ratio of 25000.
 */
#include "CombustibleUnits.h"

#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsInstrument.h"

#include <cmath>
#include <optional>

namespace modGasCommon {

namespace {

// The number behind a value, or nothing for a value that is no number. Dates count as
// no number here, as they do for the numeric test of a display value.
std::optional<double> numberOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return std::nullopt;
    default:
        break;
    }
    const std::optional<double> n = RunTime::toDouble(value);
    // NaN and infinities also count as no number, so ConvertCatValue hands them back unchanged and
    // ConvertCatReading reports them missing.
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    return n;
}

// Used for the STEL and TWA of the derived channels 7, 8 and 9.
constexpr float kNotApplicable = ReadingCode::NotUsed; // shown "*****"

} // namespace

QVariant ConvertCatValue(std::optional<CombustibleUnit> unit, const QVariant &value, float ratio, bool asText)
{
    const std::optional<double> n = numberOf(value);
    // The negated test also turns away a NaN ratio, which fails every ordered comparison.
    if (!n || !(ratio > 0.0f))
        return value;
    const double v = *n;
    // No unit falls through to the ppm case, where the value is only floored.
    switch (unit.value_or(CombustibleUnit::Ppm)) {
    case CombustibleUnit::Lel:
        // E.g. 2500 ppm at ratio 50000: 2500 x 100 / 50000 = 5 %LEL; floor drops any fraction
        // rather than rounding.
        return std::floor(v * 100.0 / static_cast<double>(ratio));
    case CombustibleUnit::Vol: {
        // Whole hundredths of a vol% (100 ppm each), counted without the detour through
        // value / 10000 x 100: 2900 ppm x 0.0001 x 100 is 28.999... in binary and would
        // show one step low.
        const double hundredths = std::floor(v / 100.0);
        // E.g. 2900 ppm at ratio 50000 gives 29 hundredths, step 5, 25 hundredths, 0.25 vol%; at
        // ratio 10000 it stays 0.29. Below 1000 ppm the fine step holds at any ratio: 950 ppm
        // gives 0.09.
        const double step = (v >= 1000.0 && ratio >= 25000.0f) ? 5.0 : 1.0;
        const double cut = std::floor(hundredths / step) * step / 100.0;
        // With asText the result is a QString with exactly two decimals; otherwise it is a double.
        if (asText)
            return RunTime::formatNumber(cut, QStringLiteral("0.00"));
        return cut;
    }
    case CombustibleUnit::Ppm:
        break;
    }
    // floor, not truncation toward zero: -3.5 becomes -4.
    return std::floor(v);
}

std::optional<CombustibleUnit> CalibrationRowUnit(int lunchBreak)
{
    switch (lunchBreak) {
    case 0:
        return CombustibleUnit::Lel;
    case 1:
        return CombustibleUnit::Ppm;
    case 2:
        return CombustibleUnit::Vol;
    default:
        return std::nullopt;
    }
}

float ValueIfPositive(float first, float second)
{
    return second > 0.0f ? second : first;
}

float ConvertFullScale(std::optional<CombustibleUnit> unit, float lelFullScale, float ratio)
{
    // A ratio of 0, below 0 or NaN leaves the %LEL full scale unchanged whatever the unit.
    if (!(ratio > 0.0f) || unit == CombustibleUnit::Lel)
        return lelFullScale;
    if (unit == CombustibleUnit::Ppm)
        return ratio;
    // E.g. ratio 50000 gives 5 vol%, the same value SetCatDerivedChannels stores as channel 8's
    // full scale.
    if (unit == CombustibleUnit::Vol)
        return ratio / 10000.0f;
    // Reached only with no unit and a ratio above 0.
    return 0.0f;
}

QString UnitSuffix(std::optional<CombustibleUnit> unit, float ratio, float reading, float fullScale,
                   const QString &altUnit, const QString &unitText, bool noAltRange)
{
    // With a ratio, the unit alone decides the text; the reading, full scale and alternate unit
    // are not looked at.
    if (ratio > 0.0f) {
        if (!unit)
            return QString();
        switch (*unit) {
        case CombustibleUnit::Lel:
            return QStringLiteral(" %LEL");
        case CombustibleUnit::Ppm:
            return QStringLiteral(" ppm");
        case CombustibleUnit::Vol:
            return QStringLiteral(" vol%");
        }
    }
    // The alternate unit needs a reading strictly above full scale, so a reading equal to
    // fullScale keeps unitText.
    if (!altUnit.isEmpty() && reading > fullScale && !noAltRange)
        return QLatin1Char(' ') + altUnit;
    return QLatin1Char(' ') + unitText;
}

float ConvertCatReading(const QString &gasName, CombustibleUnit unit, const QVariant &value,
                        float fullScale, float rangeChange, int16_t altDecimals,
                        float altFullScale)
{
    constexpr float kMissing = ReadingCode::NoValue;
    const std::optional<double> n = numberOf(value);
    if (!n)
        return kMissing;
    const double reading = *n;

    // A reading above fullScale returns fullScale itself: 120 at full scale 100 draws 100.
    if (unit == CombustibleUnit::Lel)
        return reading > fullScale ? fullScale : static_cast<float>(reading);
    // ppm has no two-range form here and always draws 0.
    if (unit != CombustibleUnit::Vol)
        return 0.0f;

    // A channel without a second range has no change-over point to scale by.
    if (rangeChange == 0.0f || fullScale == 0.0f || !std::isfinite(rangeChange)
        || !std::isfinite(fullScale) || !std::isfinite(altFullScale))
        return kMissing;
    // Computed in float. E.g. fullScale 100, rangeChange 5, altFullScale 100: the change-over lies
    // at 2000, and any reading above it draws altFullScale.
    const float changeOver = altFullScale / rangeChange * fullScale;
    if (reading > changeOver)
        return altFullScale;

    // IBU must match exactly, while HC is compared after trimming, so " HC " gets the offset and "
    // IBU" does not.
    const double offset =
        (gasName == QLatin1String("IBU") || RunTime::trim(gasName) == QLatin1String("HC")) ? 2.0
                                                                                          : 0.0;
    // With the numbers above, a reading of 40 gives 40 x 5 / 100 = 2; as IBU it gives 42 x 5 / 100
    // = 2.1 before formatting.
    double x = (reading + offset) * static_cast<double>(rangeChange) / static_cast<double>(fullScale);
    QString pattern = QStringLiteral("#0");
    // An altDecimals of 0, below 0 or above 3 keeps the whole-number pattern and skips the cut.
    if (altDecimals >= 1 && altDecimals <= 3) {
        x = CutToDecimals(x, altDecimals);
        pattern = PointFormat(altDecimals);
    }
    // Formatting and then parsing leaves the result with only the digits the pattern shows.
    const std::optional<double> shown = RunTime::parseDecimal(RunTime::formatNumber(x, pattern));
    // Checked after narrowing to float, because a finite double too large for float turns infinite
    // there.
    if (!shown || !std::isfinite(static_cast<float>(*shown)))
        return kMissing;
    return static_cast<float>(*shown);
}

// Channel 0's name and enabled state are copied at call time, so this must run after channel 0 and
// the CAT alarm points are filled, and again after they change. Each setter raises its own change
// flag on channels 7 and 8; neither is in 4..6, so Change_SubBoard is left as it was.
void SetCatDerivedChannels(clsInstrument &instrument)
{
    // Only channel 0's Ratio is read; every ppm and vol% value below follows from it.
    const float ratio = instrument.Ratio(0);
    const bool coarse = ratio >= 25000.0f;

    // Channel 7: channel 0 in ppm.
    instrument.setGasName(7, instrument.GasName(0));
    // The ppm full scale is the ratio itself, as in ConvertFullScale.
    instrument.setGasFullScale(7, ratio);
    instrument.setGasDesit(7, coarse ? 250.0f : 100.0f);
    instrument.setGasPoint(7, 0);
    instrument.setGasUnit(7, QStringLiteral("ppm"));
    instrument.setGasEnabled(7, instrument.GasEnabled(0));
    instrument.setWarning(7, static_cast<float>(instrument.CATppm1st()));
    instrument.setAlarm(7, static_cast<float>(instrument.CATppm2nd()));
    instrument.setStel(7, kNotApplicable);
    instrument.setTwa(7, kNotApplicable);

    // Channel 8: channel 0 in vol%.
    instrument.setGasName(8, instrument.GasName(0));
    // ratio / 1000000 x 100 in double, which is ratio / 10000: 50000 gives 5 vol%.
    instrument.setGasFullScale(8, static_cast<float>(static_cast<double>(ratio) / 1000000.0 * 100.0));
    instrument.setGasDesit(8, coarse ? 0.05f : 0.01f);
    instrument.setGasPoint(8, 2);
    instrument.setGasUnit(8, QStringLiteral("vol%"));
    instrument.setGasEnabled(8, instrument.GasEnabled(0));
    instrument.setWarning(8, instrument.CATvol1st());
    instrument.setAlarm(8, instrument.CATvol2nd());
    instrument.setStel(8, kNotApplicable);
    instrument.setTwa(8, kNotApplicable);
}

// The same order rule holds for channel 1 and the inert alarm points; everything else stored here
// is fixed.
void SetVolDerivedChannel(clsInstrument &instrument)
{
    // Channel 9: oxygen (channel 1) in the inert-gas mode.
    instrument.setGasName(9, instrument.GasName(1));
    // A fixed 40 vol% full scale with 0.1 steps and one decimal, independent of any ratio.
    instrument.setGasFullScale(9, 40.0f);
    instrument.setGasDesit(9, 0.1f);
    instrument.setGasPoint(9, 1);
    instrument.setGasUnit(9, QStringLiteral("vol%"));
    instrument.setGasEnabled(9, instrument.GasEnabled(1));
    instrument.setWarning(9, instrument.Inert1st());
    instrument.setAlarm(9, instrument.Inert2nd());
    instrument.setStel(9, kNotApplicable);
    instrument.setTwa(9, kNotApplicable);
}

} // namespace modGasCommon
