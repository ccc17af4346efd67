#pragma once

#include "InfoSink.h"

#include <QString>

#include <cstdint>

// One line of the information box (the Download page's InfoBox, or a recorder in tests): the
// text followed by CR LF in the colour (an RGB value, PageColours.h), so lines follow one
// another in call order and a text that already ends in a line break ("~c") leaves an empty
// line after it.
inline void AddInfoLog(InfoSink &box, const QString &text, int32_t colour)
{
    box.addLine(text + QStringLiteral("\r\n"), colour);
}
