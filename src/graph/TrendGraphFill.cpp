#include "TrendGraphFill.h"

#include "CombustibleUnits.h"
#include "GasListSource.h"
#include "InterfaceTexts.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsInterval.h"
#include "uclVyxGraph.h"

#include <algorithm>

namespace {

constexpr int16_t VolPercent = -175;
constexpr float NoReading = -101.0f;
// The sample of an alarm trend at the alarm moment, and the point that carries its marker.
constexpr int32_t AlarmPoint = 360;

// The stored resolution of a gas (index 2 of GasListInfo), which the cell rules do not read.
constexpr int32_t Desit = 2;

// The medium date form ("14-Mar-26") and the time.
QString dateAndTime(const QDateTime &d)
{
    return RunTime::formatDate(d, QStringLiteral("dd-mmm-yy")) + RunTime::formatDate(d, QStringLiteral(" hh:nn:ss"));
}

float stored(const QVariant &v)
{
    return v.isValid() ? v.toFloat() : 0.0f;
}

} // namespace

TrendGraphFill::Series TrendGraphFill::seriesOf(const GasFields &f, float desit, const Inputs &in)
{
    Series s;
    s.name = f.name;
    if (s.name.trimmed().isEmpty())
        s.name = QStringLiteral("---");
    if (f.ratio > 0 && in.catUnit == VolPercent) {
        s.decimals = 2;
        s.resolution = 0.01f;
    } else {
        s.decimals = f.decimals;
        s.resolution = desit;
    }
    s.unitText = modGasCommon::UnitSuffix(in.catUnit, f.ratio, 0, f.full, f.hiUnit, f.unit, false);
    if (f.hiChange > 0 && in.irUnit == VolPercent) {
        s.decimals = f.hiDecimals;
        s.resolution = 0.1f;
        s.unitText = f.hiUnit;
    }
    return s;
}

TrendGraphFill::Gases TrendGraphFill::gasesOf(const GasListSource &r, const Inputs &in)
{
    Gases gases;
    for (int16_t g = 0; g < GasCount; ++g) {
        Gas &gas = gases[size_t(g)];
        gas.fields = GasFields::of(r, g);
        gas.series = seriesOf(gas.fields, r.GasListInfo(g, Desit).toFloat(), in);
    }
    return gases;
}

float TrendGraphFill::plotted(const Gas &gas, float v, const Inputs &in, bool enableTest)
{
    const GasFields &p = gas.fields;
    if (enableTest && !p.enabled)
        return uclVyxGraph::MissingValue;
    if (p.hiChange > 0) {
        if (!(v > NoReading))
            return uclVyxGraph::MissingValue;
        return modGasCommon::ConvertCatReading(p.name, in.irUnit, v, p.full, p.hiChange, p.hiDecimals, p.hiFull);
    }
    const float limit = p.ratio > 0 ? p.ratio : p.full;
    if (v > limit)
        return modGasCommon::ConvertCatValue(in.catUnit, limit, p.ratio).toFloat();
    if (!(v > NoReading))
        return uclVyxGraph::MissingValue;
    const QVariant shown = modGasCommon::ConvertCatValue(in.catUnit, v, p.ratio);
    bool ok = false;
    const float value = modGasCommon::ReadingText(shown.toFloat(), gas.series.decimals, limit).toFloat(&ok);
    return ok ? value : uclVyxGraph::MissingValue;
}

void TrendGraphFill::setUp(uclVyxGraph &g, const Gases &gases, const Inputs &in, bool interval)
{
    g.Clear();
    g.setDrawLineWidth(in.dataLineWidth);
    g.setScaleLineWidth(in.scaleLineWidth);
    for (int16_t n = 0; n < GasCount; ++n) {
        const Gas &gas = gases[size_t(n)];
        const Series &s = gas.series;
        // The paper takes the combustible channel's scale in ppm, the screen's unit aside.
        const float fullScale = interval ? modGasCommon::ValueIfPositive(gas.fields.full, gas.fields.ratio)
                                         : gas.fields.full;
        g.AddSample(s.name, in.colours[size_t(n)], modGasCommon::PointFormat(s.decimals), fullScale, s.unitText,
                    s.resolution);
        g.setEventVisible(n, false);
    }
    g.setFormatX(QStringLiteral("hh:nn:ss"));
}

void TrendGraphFill::finish(uclVyxGraph &g, const Gases &gases, int32_t points)
{
    g.setSampleCount(points);
    for (int16_t n = 0; n < GasCount; ++n)
        g.setSampleVisible(n, gases[size_t(n)].fields.enabled);
    g.view().Zoom = 1;
    g.setMinX(0);
    g.setMaxX(0);
    g.setMinY(0);
    g.setMaxY(0);
}

void TrendGraphFill::fillPrint(uclVyxGraph &g, const clsInterval &r, const Inputs &in)
{
    const Gases gases = gasesOf(r, in);
    setUp(g, gases, in, true);
    const int32_t count = r.DataCount();
    g.setTitleTop(modMain::LoadText(5602, r.GasBaseInfo(0).toString()) + QStringLiteral(" - ") + modMain::LoadText(5624));
    g.setTitleBottom(modMain::LoadText(5603, dateAndTime(r.DateTimes(0)), dateAndTime(r.DateTimes(count - 1))));

    // A point for every sample whose stored readings differ from the last point's, or whose
    // next sample's do, so each run of equal readings is drawn by its ends.
    std::array<float, GasCount> last;
    last.fill(-99.0f);
    const auto differs = [&](int32_t i) {
        for (int16_t gas = 0; gas < GasCount; ++gas)
            if (stored(r.GasValue(gas, i)) != last[size_t(gas)])
                return true;
        return false;
    };
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i == 0 || i == count - 1 || differs(i) || (i + 1 < count && differs(i + 1))) {
            g.setValueX(n, r.DateTimes(i));
            for (int16_t gas = 0; gas < GasCount; ++gas) {
                const float v = stored(r.GasValue(gas, i));
                g.setValueY(gas, n, plotted(gases[size_t(gas)], v, in, true));
                last[size_t(gas)] = v;
            }
            ++n;
        }
        if (n > g.MaxSamples())
            break;
    }
    finish(g, gases, n);
}

void TrendGraphFill::fillPrint(uclVyxGraph &g, const clsAlarm &r, const Inputs &in)
{
    const Gases gases = gasesOf(r, in);
    setUp(g, gases, in, false);
    const int32_t count = r.DataCount();
    const int textNo = r.GasBaseInfo(8).toInt() == 2 ? 5624 : 5625;
    g.setTitleTop(modMain::LoadText(5602, r.GasBaseInfo(0).toString()) + QStringLiteral(" - ") + modMain::LoadText(textNo));
    g.setTitleBottom(modMain::LoadText(5603, dateAndTime(r.DateTimes(0)), dateAndTime(r.DateTimes(count - 1))));
    for (int32_t i = 0; i < count; ++i) {
        g.setValueX(i, r.DateTimes(i));
        for (int16_t gas = 0; gas < GasCount; ++gas)
            g.setValueY(gas, i, plotted(gases[size_t(gas)], r.Value(gas, i), in, false));
    }
    // The alarm moment is always marked on paper.
    if (count > AlarmPoint + 1) {
        g.setEventFlag(1000, AlarmPoint, QStringLiteral("Alarm"));
        g.setEventVisible(1000, true);
    }
    finish(g, gases, count);
}
