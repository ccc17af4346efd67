#pragma once

#include "DrawSurface.h"
#include "Text.h"
#include "TrendCellRules.h"

#include <QString>

#include <array>
#include <cstdint>

class GasListSource;
class LogHeadSource;
class clsAlarm;
class clsInterval;
class uclVyxGraph;

// The graph of a stored trend, built from its record: one series per gas (series g is always
// gas g), the plotted values in the display units, the points and the markers. The screen and
// the printed page share the series set-up and the plotted values; what differs is in the
// inputs, never in a copy of the steps.
class TrendGraphFill
{
public:
    // What the build takes besides the record.
    struct Inputs
    {
        // Display units of the combustible channel and of the two-range infrared channel
        // (%LEL or vol%).
        modGasCommon::CombustibleUnit catUnit = modGasCommon::CombustibleUnit::Lel;
        modGasCommon::CombustibleUnit irUnit = modGasCommon::CombustibleUnit::Lel;
        // Curve colours of gases 0 to 5.
        std::array<OleColor, 6> colours{};
        // Pen widths of the curves and of the frame, scales and grid.
        float dataLineWidth = 1;
        float scaleLineWidth = 1;
    };

    // What the screen's graph takes besides the units and colours: the page's boxes.
    struct Screen
    {
        std::array<bool, 6> shown{}; // the gas boxes: series g shown
        bool eventsShown = false;    // the "Event" box
        // Off: every series takes its scale as stored whatever unit it is shown in, the
        // combustible channel its Ratio (the ppm of 100 %LEL), any other gas its full scale;
        // on: the full scale in the shown unit.
        bool fullScaleInShownUnit = true;
    };

    // How one gas is set up as a series.
    struct Series
    {
        QString name;   // "---" for a gas without a name, which still takes its series
        int16_t decimals = 0;
        float resolution = 0;
        QString unitText;
    };

    // The printed page's graph of an interval trend: the units as given, no cursor, no event
    // markers, the given pen widths, the full scale as Ratio (combustible) or Full, a point
    // for each sample whose stored readings differ from the last point's or whose next
    // sample's do (and the first and last), every enabled gas shown.
    static void fillPrint(uclVyxGraph &g, const clsInterval &record, const Inputs &in);
    // The same for an alarm trend: every sample a point, the full scale Full, the title by
    // sampling kind, and the "Alarm" marker at point 360 when there are more than 361 samples.
    static void fillPrint(uclVyxGraph &g, const clsAlarm &record, const Inputs &in);

    // The screen's graph of an interval trend: a point for the first and the last sample and
    // for each sample whose plotted values differ from the sample before it, which is then
    // drawn too when it was not; a marker for each event of each gas (code -137 only in
    // DebugMode, the unit changes with an empty label); the series shown as the boxes say, a
    // hidden series without its markers.
    static void fillScreen(uclVyxGraph &g, const clsInterval &record, const Inputs &in, const Screen &screen);
    // The screen's graph of an alarm trend: every sample a point, and the "Alarm" marker at
    // point 360, shown with the events, when there are more than 361 samples.
    static void fillScreen(uclVyxGraph &g, const clsAlarm &record, const Inputs &in, const Screen &screen);

private:
    static constexpr int16_t GasCount = 6;
    // One gas as the fill reads it, once per fill: its stored fields and its series.
    struct Gas
    {
        TrendCellRules::GasFields fields;
        Series series;
    };
    using Gases = std::array<Gas, GasCount>;
    using GasFields = TrendCellRules::GasFields;

    // The series of a gas: decimals and resolution (2 and 0.01 on the combustible channel in
    // vol%; the high range's decimals and 0.1 on a two-range infrared channel in vol%), and
    // the unit text that follows the values.
    static Series seriesOf(const GasFields &fields, float desit, const Inputs &in);
    static Gases gasesOf(const GasListSource &record, const Inputs &in);
    // The value drawn for a stored reading v of a gas: -0.01 (a gap) for a disabled gas when
    // `enableTest` is set and for readings of -101 and below; a reading above the channel's
    // limit (the Ratio on the combustible channel, else the full scale) is drawn at that limit
    // in the display unit; others in the display unit, rounded to the shown decimals.
    static float plotted(const Gas &gas, float v, const Inputs &in, bool enableTest);
    // The series of every gas with the full scale given for each, their markers shown or not.
    static void setUp(uclVyxGraph &g, const Gases &gases, const Inputs &in, const std::array<float, 6> &fullScales,
                      bool eventsShown);
    static std::array<float, 6> printedFullScales(const Gases &gases, bool interval);
    static std::array<float, 6> screenFullScales(const Gases &gases, const Inputs &in, const Screen &screen);
    static void titles(uclVyxGraph &g, const LogHeadSource &record, Text kindText, const QDateTime &first,
                       const QDateTime &last);
    static void finish(uclVyxGraph &g, const std::array<bool, 6> &shown, int32_t points);
    static std::array<bool, 6> enabledOf(const Gases &gases);
};
