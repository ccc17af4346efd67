/*
 * Builds a trend graph from a stored interval or alarm log, for the screen or for paper. Each fill
 * first reads the six gases once through gasesOf, as stored fields plus series settings. setUp
 * then clears the graph and adds one series per gas with the chosen full scale, and titles writes
 * the heading and sampling period. The points go in through plotted, and finish sets the point
 * count and series visibility, zoom 1 and axis limits of 0. The interval fills draw each run of
 * equal values by its ends, while the alarm fills set a point for every sample.
 */
#include "TrendGraphFill.h"

#include "CombustibleUnits.h"
#include "GasListSource.h"
#include "InterfaceTexts.h"
#include "LogHeadSource.h"
#include "ProgramValues.h"
#include "ReadingCodes.h"
#include "RunTime.h"
#include "clsAlarm.h"
#include "clsInterval.h"
#include "uclVyxGraph.h"

#include <QHash>

#include <algorithm>
#include <bit>

namespace {

// A stored reading at or below this value is no reading and is drawn as a gap.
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

// The code of an event cell: Empty (no such row) reads as no event.
float eventCode(const QVariant &v)
{
    // An invalid cell gives -101, which fails the later code < NoReading test, so no marker is
    // made for it.
    return v.isValid() ? v.toFloat() : -101.0f;
}

} // namespace

TrendGraphFill::Series TrendGraphFill::seriesOf(const GasFields &f, float desit, const Inputs &in)
{
    Series s;
    s.name = f.name;
    // A name of only spaces also counts as no name.
    if (s.name.trimmed().isEmpty())
        s.name = QStringLiteral("---");
    // Combustible channel (ratio above 0) shown in vol%: 2 decimals at 0.01, whatever the stored
    // decimals and resolution.
    if (f.ratio > 0 && in.catUnit == modGasCommon::CombustibleUnit::Vol) {
        s.decimals = 2;
        s.resolution = 0.01f;
    } else {
        s.decimals = f.decimals;
        s.resolution = desit;
    }
    // The suffix is worked out before the infrared override below, which can replace it.
    s.unitText = modGasCommon::UnitSuffix(in.catUnit, f.ratio, 0, f.full, f.hiUnit, f.unit, false);
    // A two-range infrared channel in vol% overrides all of the above, including the combustible
    // override when both hiChange and ratio are positive.
    if (f.hiChange > 0 && in.irUnit == modGasCommon::CombustibleUnit::Vol) {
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
        // The stored resolution column, read as a float, is the series resolution unless seriesOf
        // overrides it.
        gas.series = seriesOf(gas.fields, r.GasListInfo(g, Desit).toFloat(), in);
    }
    return gases;
}

float TrendGraphFill::plotted(const Gas &gas, float v, const Inputs &in, bool enableTest)
{
    const GasFields &p = gas.fields;
    // Interval fills pass enableTest; alarm fills plot a disabled gas's values and leave hiding to
    // the series visibility set by finish.
    if (enableTest && !p.enabled)
        return uclVyxGraph::MissingValue;
    // Two-range infrared gases skip the limit clamp: only the gap test, then conversion with the
    // high range's values.
    if (p.hiChange > 0) {
        if (!(v > NoReading))
            return uclVyxGraph::MissingValue;
        return modGasCommon::ConvertCatReading(p.name, in.irUnit, v, p.full, p.hiChange, p.hiDecimals, p.hiFull);
    }
    // With ratio 0 and full 100, a reading of 120 is drawn as the converted value of 100 rather
    // than above the scale.
    const float limit = p.ratio > 0 ? p.ratio : p.full;
    if (v > limit)
        return modGasCommon::ConvertCatValue(in.catUnit, limit, p.ratio).toFloat();
    if (!(v > NoReading))
        return uclVyxGraph::MissingValue;
    const QVariant shown = modGasCommon::ConvertCatValue(in.catUnit, v, p.ratio);
    bool ok = false;
    // Rounding goes through the display text, so the curve matches the shown decimals; a text that
    // does not parse as a number gives a gap.
    const float value = modGasCommon::ReadingText(shown.toFloat(), gas.series.decimals, limit).toFloat(&ok);
    return ok ? value : uclVyxGraph::MissingValue;
}

void TrendGraphFill::setUp(uclVyxGraph &g, const Gases &gases, const Inputs &in,
                           const std::array<float, 6> &fullScales, bool eventsShown)
{
    // The graph is cleared first, so the series are added in gas order and series index n is gas
    // n.
    g.Clear();
    g.setDrawLineWidth(in.dataLineWidth);
    g.setScaleLineWidth(in.scaleLineWidth);
    for (int16_t n = 0; n < GasCount; ++n) {
        const Series &s = gases[size_t(n)].series;
        g.AddSample(s.name, in.colours[size_t(n)], modGasCommon::PointFormat(s.decimals), fullScales[size_t(n)],
                    s.unitText, s.resolution);
        g.setEventVisible(n, eventsShown);
    }
    g.setFormatX(QStringLiteral("hh:nn:ss"));
}

std::array<float, 6> TrendGraphFill::printedFullScales(const Gases &gases, bool interval)
{
    // The paper takes the combustible channel's scale in ppm, the screen's unit aside.
    std::array<float, 6> scales{};
    for (size_t n = 0; n < scales.size(); ++n) {
        const GasFields &f = gases[n].fields;
        // Interval logs take ValueIfPositive of full and ratio; alarm logs take the stored full
        // scale.
        scales[n] = interval ? modGasCommon::ValueIfPositive(f.full, f.ratio) : f.full;
    }
    return scales;
}

std::array<float, 6> TrendGraphFill::screenFullScales(const Gases &gases, const Inputs &in, const Screen &screen)
{
    // An infrared channel shown in vol% keeps its %LEL full scale.
    std::array<float, 6> scales{};
    for (size_t n = 0; n < scales.size(); ++n) {
        const GasFields &f = gases[n].fields;
        // The Screen flag picks between the scale converted to the shown unit and ValueIfPositive
        // of the stored full scale and ratio.
        scales[n] = screen.fullScaleInShownUnit ? modGasCommon::ConvertFullScale(in.catUnit, f.full, f.ratio)
                                                : modGasCommon::ValueIfPositive(f.full, f.ratio);
    }
    return scales;
}

void TrendGraphFill::titles(uclVyxGraph &g, const LogHeadSource &r, Text kindText, const QDateTime &first,
                            const QDateTime &last)
{
    // The top title is the log's name text followed by the trend kind; the bottom gives the first
    // and last sample times.
    g.setTitleTop(modMain::LoadText(Text::DataBrowseOf, r.GasBaseInfo(LogHeadSource::IndexNames).toString()) +
                  QStringLiteral(" - ") + modMain::LoadText(kindText));
    g.setTitleBottom(modMain::LoadText(Text::SamplingPeriod, dateAndTime(first), dateAndTime(last)));
}

void TrendGraphFill::finish(uclVyxGraph &g, const std::array<bool, 6> &shown, int32_t points)
{
    // Each fill calls this last, with the number of points it actually set.
    g.setSampleCount(points);
    for (int16_t n = 0; n < GasCount; ++n)
        g.setSampleVisible(n, shown[size_t(n)]);
    g.view().Zoom = 1;
    g.setMinX(0);
    g.setMaxX(0);
    g.setMinY(0);
    g.setMaxY(0);
}

void TrendGraphFill::fillPrint(uclVyxGraph &g, const clsInterval &r, const Inputs &in)
{
    const Gases gases = gasesOf(r, in);
    setUp(g, gases, in, printedFullScales(gases, true), false);
    const int32_t count = r.DataCount();
    titles(g, r, Text::IntervalTrend, r.DateTimes(0), r.DateTimes(count - 1));

    // A point for every sample whose stored readings differ from the last point's, or whose
    // next sample's do, so each run of equal readings is drawn by its ends.
    std::array<float, GasCount> last;
    // Sample 0 is always a point and resets last, so this seed never decides a point.
    last.fill(-99.0f);
    const auto differs = [&](int32_t i) {
        for (int16_t gas = 0; gas < GasCount; ++gas)
            if (r.GasReading(gas, i) != last[size_t(gas)])
                return true;
        return false;
    };
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        // Readings 5, 5, 5, 5, 7 give points at samples 0 and 3, the ends of the run of 5, and
        // sample 4. Samples 1 and 2 fail both tests.
        if (i == 0 || i == count - 1 || differs(i) || (i + 1 < count && differs(i + 1))) {
            g.setValueX(n, r.DateTimes(i));
            for (int16_t gas = 0; gas < GasCount; ++gas) {
                const float v = r.GasReading(gas, i);
                g.setValueY(gas, n, plotted(gases[size_t(gas)], v, in, true));
                last[size_t(gas)] = v;
            }
            ++n;
        }
        // Tested after the increment, so the loop ends once MaxSamples + 1 points are set.
        if (n > g.MaxSamples())
            break;
    }
    // Paper shows every enabled gas; there are no boxes to follow.
    finish(g, enabledOf(gases), n);
}

void TrendGraphFill::fillPrint(uclVyxGraph &g, const clsAlarm &r, const Inputs &in)
{
    const Gases gases = gasesOf(r, in);
    setUp(g, gases, in, printedFullScales(gases, false), false);
    const int32_t count = r.DataCount();
    // Sampling kind 2 takes the interval trend title, any other kind the alarm trend title.
    titles(g, r,
           r.GasBaseInfo(LogHeadSource::IndexSampling).toInt() == 2 ? Text::IntervalTrend : Text::AlarmTrend,
           r.DateTimes(0), r.DateTimes(count - 1));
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
    finish(g, enabledOf(gases), count);
}

std::array<bool, 6> TrendGraphFill::enabledOf(const Gases &gases)
{
    std::array<bool, 6> shown{};
    for (size_t n = 0; n < shown.size(); ++n)
        shown[n] = gases[n].fields.enabled;
    return shown;
}

void TrendGraphFill::fillScreen(uclVyxGraph &g, const clsInterval &r, const Inputs &in, const Screen &screen)
{
    const Gases gases = gasesOf(r, in);
    setUp(g, gases, in, screenFullScales(gases, in, screen), screen.eventsShown);
    const int32_t count = r.DataCount();
    titles(g, r, Text::IntervalTrend, r.DateTimes(0), r.DateTimes(count - 1));

    // Runs of samples whose plotted values are all equal are drawn by their ends: a sample that
    // changed is drawn, and so is the one before it when it was left out.
    using Values = std::array<float, GasCount>;
    Values last;
    last.fill(-99.0f);
    QDateTime lastDate;
    // Starts true, so no sample before the first is filled in.
    bool lastDrawn = true;
    int32_t n = 0;
    // Returns false once n exceeds MaxSamples, which ends the sample loop at once.
    const auto draw = [&](const QDateTime &date, const Values &values) {
        // The point table holds every sample of the longest log; this never stops a fill.
        if (n > g.MaxSamples())
            return false;
        g.setValueX(n, date);
        for (int16_t gas = 0; gas < GasCount; ++gas)
            g.setValueY(gas, n, values[size_t(gas)]);
        ++n;
        return true;
    };
    // A log repeats few readings: each gas's plotted value of a reading is worked out once.
    std::array<QHash<quint32, float>, GasCount> known;
    // The key is the float's bit pattern, so 0.0 and -0.0 get separate entries; the value cached
    // is exactly what plotted returns.
    const auto plottedOnce = [&](int16_t gas, float v) {
        QHash<quint32, float> &cache = known[size_t(gas)];
        const quint32 key = std::bit_cast<quint32>(v);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return it.value();
        const float p = plotted(gases[size_t(gas)], v, in, true);
        cache.insert(key, p);
        return p;
    };
    for (int32_t i = 0; i < count; ++i) {
        Values values;
        for (int16_t gas = 0; gas < GasCount; ++gas)
            values[size_t(gas)] = plottedOnce(gas, r.GasReading(gas, i));
        // The comparison uses plotted values, so readings that plot alike (two above the limit,
        // two gaps) are one run.
        const bool changed = values != last;
        // Plotted values 5, 5, 5, 7 give: sample 0 drawn; samples 1 and 2 left out; at 3 the
        // change first draws sample 2 (the run's end), then sample 3 itself.
        if (!lastDrawn && changed && !draw(lastDate, last))
            break;
        const bool drawn = i == 0 || i == count - 1 || changed;
        if (drawn && !draw(r.DateTimes(i), values))
            break;
        last = values;
        lastDate = r.DateTimes(i);
        lastDrawn = drawn;
    }

    const bool debug = modMain::DebugMode != 0;
    for (int16_t gas = 0; gas < GasCount; ++gas) {
        int32_t k = 0;
        // At most MaxEvents + 1 markers per gas, as k may equal MaxEvents and still add one.
        for (int32_t i = 0; i < r.EventCount() && k <= g.MaxEvents(); ++i) {
            const float code = eventCode(r.GasEvent(gas, i));
            // Only codes below -101 are events; code -137 is also skipped outside DebugMode.
            if (!(code < NoReading) || (code == -137.0f && !debug))
                continue;
            g.setEventX(gas, k, r.EventDateTimes(i));
            // The marker's label is the code as text with the gas's decimals.
            g.setEventFlag(gas, k, modGasCommon::ReadingText(code, gases[size_t(gas)].series.decimals));
            ++k;
        }
        g.setEventCount(gas, k);
    }

    // Visibility follows the boxes, not the enabled flags, so a ticked disabled gas shows its
    // gaps.
    finish(g, screen.shown, n);
    // A hidden curve takes its markers with it.
    for (int16_t gas = 0; gas < GasCount; ++gas)
        if (!screen.shown[size_t(gas)])
            g.setEventVisible(gas, false);
}

void TrendGraphFill::fillScreen(uclVyxGraph &g, const clsAlarm &r, const Inputs &in, const Screen &screen)
{
    const Gases gases = gasesOf(r, in);
    setUp(g, gases, in, screenFullScales(gases, in, screen), screen.eventsShown);
    const int32_t count = r.DataCount();
    titles(g, r, Text::AlarmTrend, r.DateTimes(0), r.DateTimes(count - 1));
    for (int32_t i = 0; i < count; ++i) {
        g.setValueX(i, r.DateTimes(i));
        for (int16_t gas = 0; gas < GasCount; ++gas)
            g.setValueY(gas, i, plotted(gases[size_t(gas)], r.Value(gas, i), in, false));
    }
    if (count > AlarmPoint + 1) {
        g.setEventFlag(1000, AlarmPoint, QStringLiteral("Alarm"));
        // The marker is shown only when the event box is ticked.
        g.setEventVisible(1000, screen.eventsShown);
    }
    finish(g, screen.shown, count);
}
