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

constexpr int16_t Gases = 6;
constexpr int16_t VolPercent = -175;
constexpr float NoReading = -101.0f;
// The sample of an alarm trend at the alarm moment, and the point that carries its marker.
constexpr int32_t AlarmPoint = 360;

// The gas fields the graph reads (index of GasListInfo).
enum Field : int32_t {
    Name = 0, Full = 1, Desit = 2, Point = 3, Unit = 4, Enable = 10, Ratio = 15,
    IRHiFs = 16, IRHiChg = 17, IRHiPnt = 18, IRHiUnit = 19,
};

float number(const GasListSource &r, int16_t g, Field f)
{
    return r.GasListInfo(g, f).toFloat();
}

QString text(const GasListSource &r, int16_t g, Field f)
{
    return r.GasListInfo(g, f).toString();
}

bool enabled(const GasListSource &r, int16_t g)
{
    return r.GasListInfo(g, Enable).toBool();
}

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

TrendGraphFill::Series TrendGraphFill::seriesOf(const GasListSource &r, int16_t g, const Inputs &in)
{
    Series s;
    s.name = text(r, g, Name);
    if (s.name.trimmed().isEmpty())
        s.name = QStringLiteral("---");
    const float ratio = number(r, g, Ratio);
    if (ratio > 0 && in.catUnit == VolPercent) {
        s.decimals = 2;
        s.resolution = 0.01f;
    } else {
        s.decimals = int16_t(r.GasListInfo(g, Point).toInt());
        s.resolution = number(r, g, Desit);
    }
    s.unitText = modGasCommon::UnitSuffix(in.catUnit, ratio, 0, number(r, g, Full), text(r, g, IRHiUnit),
                                          text(r, g, Unit), false);
    if (number(r, g, IRHiChg) > 0 && in.irUnit == VolPercent) {
        s.decimals = int16_t(r.GasListInfo(g, IRHiPnt).toInt());
        s.resolution = 0.1f;
        s.unitText = text(r, g, IRHiUnit);
    }
    return s;
}

TrendGraphFill::Plot TrendGraphFill::plotOf(const GasListSource &r, int16_t g, const Inputs &in)
{
    Plot p;
    p.enabled = enabled(r, g);
    p.name = text(r, g, Name);
    p.full = number(r, g, Full);
    p.ratio = number(r, g, Ratio);
    p.change = number(r, g, IRHiChg);
    p.hiDecimals = int16_t(r.GasListInfo(g, IRHiPnt).toInt());
    p.hiFull = number(r, g, IRHiFs);
    p.decimals = seriesOf(r, g, in).decimals;
    return p;
}

float TrendGraphFill::plottedValue(const GasListSource &r, int16_t g, float v, const Inputs &in, bool enableTest)
{
    return plotted(plotOf(r, g, in), v, in, enableTest);
}

float TrendGraphFill::plotted(const Plot &p, float v, const Inputs &in, bool enableTest)
{
    if (enableTest && !p.enabled)
        return uclVyxGraph::MissingValue;
    if (p.change > 0) {
        if (!(v > NoReading))
            return uclVyxGraph::MissingValue;
        return modGasCommon::ConvertCatReading(p.name, in.irUnit, v, p.full, p.change, p.hiDecimals, p.hiFull);
    }
    const float limit = p.ratio > 0 ? p.ratio : p.full;
    if (v > limit)
        return modGasCommon::ConvertCatValue(in.catUnit, limit, p.ratio).toFloat();
    if (!(v > NoReading))
        return uclVyxGraph::MissingValue;
    const QVariant shown = modGasCommon::ConvertCatValue(in.catUnit, v, p.ratio);
    bool ok = false;
    const float value = modGasCommon::ReadingText(shown.toFloat(), p.decimals, limit).toFloat(&ok);
    return ok ? value : uclVyxGraph::MissingValue;
}

void TrendGraphFill::setUp(uclVyxGraph &g, const GasListSource &r, const Inputs &in, bool interval)
{
    g.Clear();
    g.setDrawLineWidth(in.dataLineWidth);
    g.setScaleLineWidth(in.scaleLineWidth);
    for (int16_t gas = 0; gas < Gases; ++gas) {
        const Series s = seriesOf(r, gas, in);
        // The paper takes the combustible channel's scale in ppm, the screen's unit aside.
        const float fullScale = interval ? modGasCommon::ValueIfPositive(number(r, gas, Full), number(r, gas, Ratio))
                                         : number(r, gas, Full);
        g.AddSample(s.name, in.colours[size_t(gas)], modGasCommon::PointFormat(s.decimals), fullScale, s.unitText,
                    s.resolution);
        g.setEventVisible(gas, false);
    }
    g.setFormatX(QStringLiteral("hh:nn:ss"));
}

void TrendGraphFill::finish(uclVyxGraph &g, const GasListSource &r, int32_t points)
{
    g.setSampleCount(points);
    for (int16_t gas = 0; gas < Gases; ++gas)
        g.setSampleVisible(gas, enabled(r, gas));
    g.view().Zoom = 1;
    g.setMinX(0);
    g.setMaxX(0);
    g.setMinY(0);
    g.setMaxY(0);
}

void TrendGraphFill::fillPrint(uclVyxGraph &g, const clsInterval &r, const Inputs &in)
{
    setUp(g, r, in, true);
    const int32_t count = r.DataCount();
    g.setTitleTop(modMain::LoadText(5602, r.GasBaseInfo(0).toString()) + QStringLiteral(" - ") + modMain::LoadText(5624));
    g.setTitleBottom(modMain::LoadText(5603, dateAndTime(r.DateTimes(0)), dateAndTime(r.DateTimes(count - 1))));

    // A point for every sample whose stored readings differ from the last point's, or whose
    // next sample's do, so each run of equal readings is drawn by its ends.
    std::array<float, Gases> last;
    last.fill(-99.0f);
    const auto differs = [&](int32_t i) {
        for (int16_t gas = 0; gas < Gases; ++gas)
            if (stored(r.GasValue(gas, i)) != last[size_t(gas)])
                return true;
        return false;
    };
    std::array<Plot, Gases> plots;
    for (int16_t gas = 0; gas < Gases; ++gas)
        plots[size_t(gas)] = plotOf(r, gas, in);
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (i == 0 || i == count - 1 || differs(i) || (i + 1 < count && differs(i + 1))) {
            g.setValueX(n, r.DateTimes(i));
            for (int16_t gas = 0; gas < Gases; ++gas) {
                const float v = stored(r.GasValue(gas, i));
                g.setValueY(gas, n, plotted(plots[size_t(gas)], v, in, true));
                last[size_t(gas)] = v;
            }
            ++n;
        }
        if (n > g.MaxSamples())
            break;
    }
    finish(g, r, n);
}

void TrendGraphFill::fillPrint(uclVyxGraph &g, const clsAlarm &r, const Inputs &in)
{
    setUp(g, r, in, false);
    const int32_t count = r.DataCount();
    const int textNo = r.GasBaseInfo(8).toInt() == 2 ? 5624 : 5625;
    g.setTitleTop(modMain::LoadText(5602, r.GasBaseInfo(0).toString()) + QStringLiteral(" - ") + modMain::LoadText(textNo));
    g.setTitleBottom(modMain::LoadText(5603, dateAndTime(r.DateTimes(0)), dateAndTime(r.DateTimes(count - 1))));
    std::array<Plot, Gases> plots;
    for (int16_t gas = 0; gas < Gases; ++gas)
        plots[size_t(gas)] = plotOf(r, gas, in);
    for (int32_t i = 0; i < count; ++i) {
        g.setValueX(i, r.DateTimes(i));
        for (int16_t gas = 0; gas < Gases; ++gas)
            g.setValueY(gas, i, plotted(plots[size_t(gas)], r.Value(gas, i), in, false));
    }
    // The alarm moment is always marked on paper.
    if (count > AlarmPoint + 1) {
        g.setEventFlag(1000, AlarmPoint, QStringLiteral("Alarm"));
        g.setEventVisible(1000, true);
    }
    finish(g, r, count);
}
