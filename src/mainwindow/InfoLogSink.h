#pragma once

#include <QString>

#include <cstdint>

// Where the instrument pages write their coloured progress and result lines: the Download
// page's information box, or a recorder in tests.
class InfoLogSink
{
public:
    virtual ~InfoLogSink() = default;
    // Appends text as it stands in the colour (an RGB value, PageColours.h) at the end of
    // the box, whatever the user selected in it.
    virtual void appendText(const QString &text, int32_t colour) = 0;
};

// One line of the information box: the text followed by CR LF, so lines follow one another
// in call order and a text that already ends in a line break leaves an empty line.
inline void AddInfoLog(InfoLogSink &box, const QString &text, int32_t colour)
{
    box.appendText(text + QStringLiteral("\r\n"), colour);
}
