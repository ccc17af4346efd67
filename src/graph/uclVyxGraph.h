#pragma once

#include "DrawSurface.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The trend graph: data series over one common time axis, per-series event markers, global
// markers tied to X points, and the view state the drawing pass and the cursor work from.
// This class holds the tables and answers the members; GraphPass draws it on a surface.
//
// Series are numbered from 0 in the order of AddSample. The series table always holds one
// spare entry past the last series; a series number past the last series selects the global
// markers in EventFlag and EventVisible (hosts use 1000). Point and value tables grow as
// points are written, up to MaxSamples (the longest stored log has 54,001 samples).
class uclVyxGraph
{
public:
    static constexpr int32_t MaxSamplesValue = 54000;
    static constexpr int32_t MaxEventsValue = 2048;
    // A value that is not there; compared for exact equality.
    static constexpr float MissingValue = -0.01f;
    static constexpr const char *CursorDateFormat = "mm/dd hh:nn:ss";

    struct Series
    {
        QString Name;
        QString Unit;
        float Digit = 0;
        OleColor Color = 0;
        int32_t LastIndex = 0;
        QString FormatY;
        float MinY = 0;
        float MaxY = 0;
        float FullScale = 0;
        float PosYStp = 0;
        float YScale = 0;
        bool Visible = false;
        std::vector<float> Values; // grows as values are written; unwritten values read 0
    };
    struct TimePoint
    {
        double Date = 0; // day number; 0 is the zero date
        int32_t Seconds = 0;
    };
    // What the last pass on the picture laid out and what the cursor and zoom keep between
    // passes.
    struct View
    {
        bool RefreshPending = false;
        float PlotLeft = 0, PlotTop = 0, PlotWidth = 0, PlotHeight = 0;
        float XScale = 0; // twips per second; 0 means nothing can be drawn
        float PosXStp = 0;
        float MinX = 0, MaxX = 0;
        int16_t Zoom = 1;
        double CursorIndex = 0;
        double ReadoutOffset = 0; // screen pixels, negative upwards
    };
    struct EventSeries
    {
        bool EventVisible = false;
        std::array<TimePoint, MaxEventsValue + 1> Times{};
        std::array<QString, MaxEventsValue + 1> Labels;
        float MarkerY = 0;
        int32_t EventCount = 0;
    };

    uclVyxGraph();

    int32_t AddSample(const QString &names, OleColor colors = 0, const QString &formats = QString(), float fullScale = 10,
                      const QString &unit = QString(), float digit = 0);
    void Clear();

    // ---- Tables ----
    int32_t SampleDataCount() const { return int32_t(m_series.size()) - 1; }
    int32_t MaxSamples() const { return MaxSamplesValue; }
    int32_t MaxEvents() const { return MaxEventsValue; }
    int32_t SampleCount() const { return m_sampleCount; }
    void setSampleCount(int32_t n) { m_sampleCount = n; }

    QString ValueName(int32_t index) const;
    void setValueName(int32_t index, const QString &name);
    OleColor ValueColor(int32_t index) const;
    void setValueColor(int32_t index, OleColor c);
    bool SampleVisible(int32_t s) const;
    void setSampleVisible(int32_t s, bool visible);
    QString FormatY(int32_t s = 0) const;
    void setFormatY(const QString &format, int32_t s = 0);
    float MinY(int32_t s = 0) const;
    void setMinY(float v, int32_t s = 0);
    float MaxY(int32_t s = 0) const;
    void setMaxY(float v, int32_t s = 0);
    float PosYStp(int32_t s = 0) const;

    QDateTime valueX(int32_t index) const;
    void setValueX(int32_t index, const QDateTime &d);
    QDateTime DataX(int32_t number) const { return valueX(number); }
    void setDataX(int32_t number, const QDateTime &d);
    float valueY(int32_t s, int32_t number) const;
    void setValueY(int32_t s, int32_t number, float v);

    QString EventFlag(int32_t s, int32_t index) const;
    void setEventFlag(int32_t s, int32_t index, const QString &label);
    bool EventVisible(int32_t s) const;
    void setEventVisible(int32_t s, bool visible);
    QDateTime EventX(int32_t s, int32_t number) const;
    void setEventX(int32_t s, int32_t number, const QDateTime &d);
    int32_t EventCount(int32_t s) const;
    void setEventCount(int32_t s, int32_t count);

    // ---- View and drawing state ----
    QString FormatX() const { return m_formatX; }
    void setFormatX(const QString &f) { m_formatX = f; }
    QString ScaleXFormat() const { return m_formatX; }
    void setScaleXFormat(const QString &f) { m_formatX = f; }
    float MinX() const { return m_view.MinX; }
    void setMinX(float v) { m_view.MinX = v; }
    float MaxX() const { return m_view.MaxX; }
    void setMaxX(float v) { m_view.MaxX = v; }
    float PosXStp() const { return m_view.PosXStp; }
    int16_t Zoom() const { return m_view.Zoom; }
    QString TitleTop() const { return m_titleTop; }
    void setTitleTop(const QString &t) { m_titleTop = t; }
    QString TitleBottom() const { return m_titleBottom; }
    void setTitleBottom(const QString &t) { m_titleBottom = t; }
    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }
    float DrawLineWidth() const { return m_drawLineWidth; }
    void setDrawLineWidth(float w) { m_drawLineWidth = w; }
    float ScaleLineWidth() const { return m_scaleLineWidth; }
    void setScaleLineWidth(float w) { m_scaleLineWidth = w; }
    OleColor ScaleColor() const { return m_scaleColor; }
    void setScaleColor(OleColor c) { m_scaleColor = c; }
    bool TestDisp() const { return false; }

    // The places of the last layout on the screen: x of an X value in seconds, y of a value of
    // a series.
    float xPos(float seconds) const;
    float yPos(float value, int32_t s = 0) const;
    // And back: the X value in seconds at a horizontal place, the value of a series at a
    // vertical place (MinX or MinY when the scale is 0).
    float xData(float x) const;
    float yData(float y, int32_t s = 0) const;

    // ---- For the drawing pass and the cursor ----
    const Series &series(int32_t s) const { return m_series.at(checkedSeries(s)); }
    Series &series(int32_t s) { return m_series.at(checkedSeries(s)); }
    const EventSeries &events(int32_t s) const { return m_events.at(checkedSeries(s)); }
    EventSeries &events(int32_t s) { return m_events.at(checkedSeries(s)); }
    // Seconds after point 0 of a point; 0 for a point not written.
    int32_t pointSeconds(int32_t i) const;
    double pointDate(int32_t i) const;
    // A value of a series, 0 where none was written.
    float value(int32_t s, int32_t i) const;
    bool globalEventVisible() const { return m_globalEventVisible; }
    const QString &globalLabel(int32_t i) const { return m_globalLabels.at(size_t(i)); }
    View &view() { return m_view; }
    const View &view() const { return m_view; }

private:
    size_t checkedSeries(int32_t s) const;
    static void checkPoint(int32_t index);
    int32_t secondsOf(double date) const;
    void resetTables();

    std::vector<Series> m_series;
    std::vector<EventSeries> m_events;
    std::vector<TimePoint> m_points;
    int32_t m_sampleCount = 0;
    bool m_globalEventVisible = false;
    std::array<QString, MaxEventsValue + 1> m_globalLabels;
    View m_view;

    QString m_formatX;
    QString m_titleTop;
    QString m_titleBottom;
    bool m_autoRedraw = true;
    float m_drawLineWidth = 1;
    float m_scaleLineWidth = 1;
    OleColor m_scaleColor = 0;
};
