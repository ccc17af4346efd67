/*
 * Turns a loaded interval or alarm trend into the trend graph and returns the page state that the
 * page applies afterwards. ShowGraph first settles the units: it keeps the page's units, or reads
 * them from the log through catUnitOf and irUnitOf. It then builds one gas box per gas, passes the
 * units, colours and ticked gases to TrendGraphFill::fillScreen, and finally derives the zoom list
 * from the filled graph's sample count. Any other kind only goes through emptyGraph.
 */
#include "ShowGraph.h"

#include "GasTitles.h"
#include "LogHeadRow.h"
#include "TrendCellRules.h"
#include "TrendGraphFill.h"
#include "clsAlarm.h"
#include "clsInterval.h"
#include "uclVyxGraph.h"

#include <memory>

namespace {

using modGasCommon::CombustibleUnit;
constexpr CombustibleUnit Lel = CombustibleUnit::Lel;
constexpr CombustibleUnit Ppm = CombustibleUnit::Ppm;
constexpr CombustibleUnit Vol = CombustibleUnit::Vol;
// The sample after the alarm moment, which tells an alarm trend's infrared range.
constexpr int32_t AfterAlarm = 361;

float valueOf(const QVariant &v)
{
    // -101.0f is the value an invalid variant reads as here; irUnitOf and catUnitOf treat it as no
    // reading.
    return v.isValid() ? v.toFloat() : -101.0f;
}

// The first unit event of the log (gas by gas, each gas's events in order); %LEL without one.
CombustibleUnit catUnitOf(const clsInterval &r)
{
    // Gases form the outer loop, so gas 0's events are all checked before any event of gas 1; the
    // first code that CombustibleUnitOfCode recognises wins.
    for (int16_t gas = 0; gas < LogHeadRow::GasCount; ++gas)
        for (int32_t i = 0; i < r.EventCount(); ++i)
            if (const auto unit = modGasCommon::CombustibleUnitOfCode(valueOf(r.GasEvent(gas, i))))
                return *unit;
    return Lel;
}

// vol% when the first enabled two-range infrared channel starts above its low range.
template <typename Reading>
CombustibleUnit irUnitOf(const GasListSource &r, const Reading &reading)
{
    for (int16_t gas = 0; gas < LogHeadRow::GasCount; ++gas) {
        const auto f = TrendCellRules::GasFields::of(r, gas);
        // Only a gas that is enabled and has a positive hiChange counts. A counted gas whose
        // reading is at or below full lets the loop go on, so with full 100 a reading of 80 on gas
        // 0 and 120 on gas 2 still gives vol%.
        if (!f.enabled || !(f.hiChange > 0))
            continue;
        const float v = reading(gas);
        if (v > -101.0f && v > f.full)
            return Vol;
    }
    return Lel;
}

void emptyGraph(uclVyxGraph &g)
{
    // The axes collapse to 0..0 and the zoom returns to 1, so no earlier trend's scale survives.
    g.Clear();
    g.view().Zoom = 1;
    g.setMinX(0);
    g.setMaxX(0);
    g.setMinY(0);
    g.setMaxY(0);
}

} // namespace

QStringList zoomListFor(int32_t points)
{
    // The comparisons are strict: 30 points give only "1", and 120 points give "1", "3", "5",
    // "10".
    QStringList list{QStringLiteral("1")};
    const std::pair<int32_t, const char *> steps[] = {{30, "3"}, {50, "5"}, {100, "10"}, {200, "20"}, {300, "30"}, {500, "50"}};
    for (const auto &[above, factor] : steps)
        if (points > above)
            list << QString::fromLatin1(factor);
    return list;
}

GraphViewState ShowGraph(uclVyxGraph &graph, const DataViewRecord &record, const GraphViewOptions &o)
{
    GraphViewState s;
    s.eventTicked = o.eventTicked;
    s.cursorTicked = o.cursorTicked;
    s.cursorVisible = s.cursorTicked;
    s.eventAndCursorShown = o.showEventAndCursor;
    // Kept units pass through unchanged; otherwise the build starts from %LEL and the log may
    // change that below.
    s.catUnit = o.keepCatUnit ? o.catUnit : Lel;
    s.irUnit = o.keepIrUnit ? o.irUnit : Lel;

    const bool interval = record.kind == 1;
    const bool alarm = record.kind == 2;
    if (!interval && !alarm) {
        emptyGraph(graph);
        s.zoomList = zoomListFor(0);
        // boxesSet stays false on this path, so the page leaves its gas boxes as they are.
        s.catOption = s.catUnit == Ppm ? 1 : s.catUnit == Vol ? 2 : 0;
        s.irOption = s.irUnit == Lel ? 0 : 1;
        return s;
    }
    s.boxesSet = true;

    // A record left out reads as an empty one of its kind.
    std::unique_ptr<clsInterval> emptyInterval;
    std::unique_ptr<clsAlarm> emptyAlarm;
    const clsInterval *ip = record.interval;
    const clsAlarm *ap = record.alarm;
    if (interval && !ip)
        ip = (emptyInterval = std::make_unique<clsInterval>()).get();
    if (alarm && !ap)
        ap = (emptyAlarm = std::make_unique<clsAlarm>()).get();
    // The cast gives both branches of the conditional the common GasListSource type.
    const GasListSource &source = interval ? static_cast<const GasListSource &>(*ip) : *ap;

    if (interval) {
        if (!o.keepCatUnit)
            s.catUnit = catUnitOf(*ip);
        if (!o.keepIrUnit)
            s.irUnit = irUnitOf(*ip, [&](int16_t gas) { return valueOf(ip->GasValue(gas, 0)); });
    } else if (!o.keepIrUnit) {
        s.irUnit = irUnitOf(*ap, [&](int16_t gas) { return ap->Value(gas, AfterAlarm); });
    }

    TrendGraphFill::Screen screen;
    screen.eventsShown = s.eventTicked;
    screen.fullScaleInShownUnit = o.fullScaleInShownUnit;
    for (int16_t gas = 0; gas < LogHeadRow::GasCount; ++gas) {
        const auto f = TrendCellRules::GasFields::of(source, gas);
        GraphViewState::GasBox &box = s.boxes[size_t(gas)];
        box.caption = modGasCommon::GasTitle(source, gas, true, false);
        box.colour = o.colours[size_t(gas)];
        box.catMark = f.ratio > 0;
        box.irMark = f.hiChange > 0;
        // A unit frame shows as soon as any gas carries its mark.
        s.unitFrameShown = s.unitFrameShown || box.catMark;
        s.irFrameShown = s.irFrameShown || box.irMark;
        box.visible = f.enabled;
        // With keepCatUnit, the user's ticks survive the rebuild; otherwise each enabled gas is
        // ticked.
        box.ticked = o.keepCatUnit ? o.gasTicked[size_t(gas)] : f.enabled;
        screen.shown[size_t(gas)] = box.ticked;
    }

    TrendGraphFill::Inputs in;
    in.catUnit = s.catUnit;
    in.irUnit = s.irUnit;
    in.colours = o.colours;
    if (interval)
        TrendGraphFill::fillScreen(graph, *ip, in, screen);
    else
        TrendGraphFill::fillScreen(graph, *ap, in, screen);

    // The count is read after the fill, so the zoom list matches the points actually plotted.
    s.zoomList = zoomListFor(graph.SampleCount());
    s.catOption = s.catUnit == Ppm ? 1 : s.catUnit == Vol ? 2 : 0;
    // Every infrared unit other than %LEL, not only vol%, selects option 1.
    s.irOption = s.irUnit == Lel ? 0 : 1;
    return s;
}
