/*
 * Keeps the graph's tables: series with one spare entry past the last, a matching event table per
 * entry, 2049-entry global marker labels, and time points stored as day numbers plus seconds after
 * point 0. Getters and setters check indexes through checkedSeries, checkPoint and checkEvent,
 * which throw GraphRangeError; several setters first skip series numbers past the last series
 * without throwing. Point 0 is the origin for every later point's and event's seconds, so it must
 * be written before them. xPos, yPos, xData and yData map between data and twips using the View
 * and scales left by the last drawing pass.
 */
#include "uclVyxGraph.h"

#include "GraphRangeError.h"
#include "RunTime.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// A day number that RunTime cannot turn into a date reads as the zero date.
QDateTime dateOf(double day)
{
    return RunTime::fromOleDate(day).value_or(RunTime::dateZero());
}

// An invalid date is stored as day 0.
double dayOf(const QDateTime &d)
{
    return d.isValid() ? RunTime::toOleDate(d) : 0.0;
}

// The number may equal MaxEventsValue, because every label and time array holds MaxEventsValue + 1
// entries.
void checkEvent(int32_t number)
{
    if (number < 0 || number > uclVyxGraph::MaxEventsValue)
        throw GraphRangeError("Event number " + std::to_string(number) + " is outside the event table.");
}

} // namespace

uclVyxGraph::uclVyxGraph()
{
    resetTables();
}

// Series 0 starts with an empty name, and the second entry is the spare, so SampleDataCount starts
// at 1.
void uclVyxGraph::resetTables()
{
    m_series.assign(2, Series());
    m_events.assign(2, EventSeries());
}

// Accepts the spare entry, the last index, so callers can reach it even though it is not a series.
size_t uclVyxGraph::checkedSeries(int32_t s) const
{
    if (s < 0 || size_t(s) >= m_series.size())
        throw GraphRangeError("Series " + std::to_string(s) + " is outside the series table.");
    return size_t(s);
}

// Index MaxSamplesValue itself passes, giving MaxSamplesValue + 1 slots.
void uclVyxGraph::checkPoint(int32_t index)
{
    if (index < 0 || index > MaxSamplesValue)
        throw GraphRangeError("Point " + std::to_string(index) + " is outside the point table.");
}

// The first call fills the empty series 0 and returns 0. Later calls append an entry and return
// the old count: with one series and the spare (size 2), the call returns 1, and index 2 becomes
// the new spare. An empty format keeps the series' current FormatY.
int32_t uclVyxGraph::AddSample(const QString &names, OleColor colors, const QString &formats, float fullScale,
                               const QString &unit, float digit)
{
    int32_t s = 0;
    if (!m_series[0].Name.isEmpty()) {
        s = SampleDataCount();
        m_series.emplace_back();
        m_events.emplace_back();
    }
    Series &e = m_series[size_t(s)];
    e.Name = names;
    e.Unit = unit;
    e.Digit = digit;
    e.Color = colors;
    e.Visible = true;
    e.FullScale = fullScale;
    if (!formats.isEmpty())
        e.FormatY = formats;
    m_events[size_t(s)].EventVisible = false;
    return s;
}

// Resets the series and event tables to the same state as construction.
void uclVyxGraph::Clear()
{
    resetTables();
    m_sampleCount = 0;
    m_view.CursorIndex = 0;
    m_view.ReadoutOffset = 0;
    for (int32_t i = 0; i < MaxEventsValue; ++i)
        m_globalLabels[size_t(i)].clear();
}

// Any index at or past the last series reads as an empty name. A negative index still reaches
// series() and throws.
QString uclVyxGraph::ValueName(int32_t index) const
{
    if (index >= SampleDataCount())
        return QString();
    return series(index).Name;
}

void uclVyxGraph::setValueName(int32_t index, const QString &name)
{
    if (index >= SampleDataCount())
        return;
    series(index).Name = name;
}

OleColor uclVyxGraph::ValueColor(int32_t index) const
{
    if (index >= SampleDataCount())
        return 0;
    return series(index).Color;
}

void uclVyxGraph::setValueColor(int32_t index, OleColor c)
{
    if (index >= SampleDataCount())
        return;
    series(index).Color = c;
}

// There is no count check here, so the spare entry answers with its own Visible value.
bool uclVyxGraph::SampleVisible(int32_t s) const
{
    return series(s).Visible;
}

void uclVyxGraph::setSampleVisible(int32_t s, bool visible)
{
    if (s >= SampleDataCount())
        return;
    series(s).Visible = visible;
}

QString uclVyxGraph::FormatY(int32_t s) const
{
    return series(s).FormatY;
}

void uclVyxGraph::setFormatY(const QString &format, int32_t s)
{
    series(s).FormatY = format;
}

float uclVyxGraph::MinY(int32_t s) const
{
    return series(s).MinY;
}

void uclVyxGraph::setMinY(float v, int32_t s)
{
    if (s >= SampleDataCount())
        return;
    series(s).MinY = v;
}

float uclVyxGraph::MaxY(int32_t s) const
{
    return series(s).MaxY;
}

void uclVyxGraph::setMaxY(float v, int32_t s)
{
    if (s >= SampleDataCount())
        return;
    series(s).MaxY = v;
}

float uclVyxGraph::PosYStp(int32_t s) const
{
    return series(s).PosYStp;
}

// Multiplies the day difference by 86400: a date half a day after point 0 gives 43200. Throws when
// RunTime::clng gives no result.
int32_t uclVyxGraph::secondsOf(double date) const
{
    const double secondsPerDay = 1.0 / (1.0 / 86400.0);
    const auto s = RunTime::clng((date - pointDate(0)) * secondsPerDay);
    if (!s)
        throw GraphRangeError("The time is too far from the first point to count in seconds.");
    return *s;
}

QDateTime uclVyxGraph::valueX(int32_t index) const
{
    checkPoint(index);
    return dateOf(pointDate(index));
}

// Writing past the end pads the table with zero points, which read as day 0 and second 0.
void uclVyxGraph::setValueX(int32_t index, const QDateTime &d)
{
    checkPoint(index);
    const double day = dayOf(d);
    // Point 0 is the origin of every other point's seconds; hosts write it first.
    const int32_t seconds = index == 0 ? 0 : secondsOf(day);
    // Hosts write the points in order: the next one is added, not made and then set.
    if (size_t(index) == m_points.size()) {
        m_points.push_back(TimePoint{day, seconds});
        return;
    }
    if (size_t(index) > m_points.size())
        m_points.resize(size_t(index) + 1);
    m_points[size_t(index)] = TimePoint{day, seconds};
}

// Unlike setValueX, this ignores MaxSamplesValue itself. SampleCount becomes the highest number
// written plus one: writing 9 after 0 to 4 gives 10.
void uclVyxGraph::setDataX(int32_t number, const QDateTime &d)
{
    if (number >= MaxSamplesValue)
        return;
    setValueX(number, d);
    if (m_sampleCount < number + 1)
        m_sampleCount = number + 1;
}

float uclVyxGraph::valueY(int32_t s, int32_t number) const
{
    const Series &e = series(s);
    checkPoint(number);
    return size_t(number) < e.Values.size() ? e.Values[size_t(number)] : 0.0f;
}

// LastIndex keeps the highest index written, even when values arrive out of order.
void uclVyxGraph::setValueY(int32_t s, int32_t number, float v)
{
    if (s >= SampleDataCount())
        return;
    Series &e = series(s);
    checkPoint(number);
    // Written in order, the next value is added rather than made and then set.
    if (size_t(number) == e.Values.size()) {
        e.Values.push_back(v);
    } else {
        if (size_t(number) > e.Values.size())
            e.Values.resize(size_t(number) + 1, 0.0f);
        e.Values[size_t(number)] = v;
    }
    if (e.LastIndex < number)
        e.LastIndex = number;
}

// A negative series throws. Any number at or past the last series, including the spare and 1000,
// reads the global labels.
QString uclVyxGraph::EventFlag(int32_t s, int32_t index) const
{
    if (s < 0)
        (void)checkedSeries(s);
    checkEvent(index);
    if (s >= SampleDataCount())
        return m_globalLabels[size_t(index)];
    return m_events[size_t(s)].Labels[size_t(index)];
}

// Index MaxEventsValue is ignored here, though EventFlag can read it. A negative index still
// throws in checkEvent.
void uclVyxGraph::setEventFlag(int32_t s, int32_t index, const QString &label)
{
    if (s < 0)
        (void)checkedSeries(s);
    if (index >= MaxEventsValue)
        return;
    checkEvent(index);
    if (s >= SampleDataCount())
        m_globalLabels[size_t(index)] = label;
    else
        m_events[size_t(s)].Labels[size_t(index)] = label;
}

bool uclVyxGraph::EventVisible(int32_t s) const
{
    if (s < 0)
        (void)checkedSeries(s);
    if (s >= SampleDataCount())
        return m_globalEventVisible;
    return m_events[size_t(s)].EventVisible;
}

void uclVyxGraph::setEventVisible(int32_t s, bool visible)
{
    if (s < 0)
        (void)checkedSeries(s);
    if (s >= SampleDataCount())
        m_globalEventVisible = visible;
    else
        m_events[size_t(s)].EventVisible = visible;
}

// This goes through events(), so numbers past the spare entry, such as 1000, throw here instead of
// reaching the global markers.
QDateTime uclVyxGraph::EventX(int32_t s, int32_t number) const
{
    const EventSeries &e = events(s);
    checkEvent(number);
    return dateOf(e.Times[size_t(number)].Date);
}

// When point 0's day rounds to 0, the event keeps only its date, its seconds are 0 and EventCount
// is not raised.
void uclVyxGraph::setEventX(int32_t s, int32_t number, const QDateTime &d)
{
    if (number >= MaxEventsValue)
        return;
    EventSeries &e = events(s);
    checkEvent(number);
    TimePoint &t = e.Times[size_t(number)];
    t.Date = dayOf(d);
    // Before point 0 is written there is no origin to count seconds from.
    if (RunTime::roundHalfEven(pointDate(0)) == 0) {
        t.Seconds = 0;
        return;
    }
    t.Seconds = secondsOf(t.Date);
    if (e.EventCount < number + 1)
        e.EventCount = number + 1;
}

int32_t uclVyxGraph::EventCount(int32_t s) const
{
    return events(s).EventCount;
}

void uclVyxGraph::setEventCount(int32_t s, int32_t count)
{
    events(s).EventCount = count;
}

// With MinX 0, XScale 2 and PlotLeft 100, 30 seconds maps to 160 twips.
float uclVyxGraph::xPos(float seconds) const
{
    return float((double(seconds) - m_view.MinX) * m_view.XScale + m_view.PlotLeft);
}

// Y grows downwards: MinY lands on the plot's bottom edge, at PlotTop + PlotHeight.
float uclVyxGraph::yPos(float value, int32_t s) const
{
    const Series &e = series(s);
    return float(double(m_view.PlotTop) + m_view.PlotHeight - (double(value) - e.MinY) * e.YScale);
}

// A zero scale returns MinX rather than dividing by zero.
float uclVyxGraph::xData(float x) const
{
    if (m_view.XScale == 0)
        return m_view.MinX;
    return float((double(x) - m_view.PlotLeft) / m_view.XScale + m_view.MinX);
}

float uclVyxGraph::yData(float y, int32_t s) const
{
    const Series &e = series(s);
    if (e.YScale == 0)
        return e.MinY;
    return float((double(m_view.PlotTop) + m_view.PlotHeight - y) / e.YScale + e.MinY);
}

int32_t uclVyxGraph::pointSeconds(int32_t i) const
{
    return i >= 0 && size_t(i) < m_points.size() ? m_points[size_t(i)].Seconds : 0;
}

double uclVyxGraph::pointDate(int32_t i) const
{
    return i >= 0 && size_t(i) < m_points.size() ? m_points[size_t(i)].Date : 0.0;
}

// The series number is not checked, so callers must pass one inside the table. Only the point
// index falls back to 0.
float uclVyxGraph::value(int32_t s, int32_t i) const
{
    const Series &e = m_series[size_t(s)];
    return i >= 0 && size_t(i) < e.Values.size() ? e.Values[size_t(i)] : 0.0f;
}
