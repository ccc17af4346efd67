#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// Where the pages write their information lines (the Download page's information box): one
// coloured line at a time, or clear. Colours are RGB values (red + 256 x green + 65536 x blue).
class InfoSink
{
public:
    struct Line
    {
        QString text;
        int32_t color = 0;
        bool operator==(const Line &) const = default;
    };

    virtual ~InfoSink() = default;
    // `text` may carry line breaks of its own ("\r\n" counts as one). A break at its end only
    // ends the line; a second one leaves an empty line after it.
    virtual void addLine(const QString &text, int32_t color) = 0;
    virtual void clearLines() = 0;
};

// An InfoSink for tests: keeps every line written since the last clear.
class RecordingInfoSink : public InfoSink
{
public:
    void addLine(const QString &text, int32_t color) override { m_lines.append({text, color}); }
    void clearLines() override
    {
        m_lines.clear();
        ++m_clears;
    }
    const QList<Line> &lines() const { return m_lines; }
    int clears() const { return m_clears; }

private:
    QList<Line> m_lines;
    int m_clears = 0;
};
