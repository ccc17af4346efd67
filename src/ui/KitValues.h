#pragma once

#include "FontSettings.h"

#include <QColor>
#include <QFont>

#include <cstdint>

// The program's stored font and colour values turned into the toolkit's objects.
namespace KitValues {

// A colour kept as one 32-bit value, red + 256 x green + 65536 x blue.
QColor color(int32_t rgb);
int32_t rgb(const QColor &color);
// Packs three channels 0..255 the same way.
constexpr int32_t rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

// `base` with the settings applied; an empty name keeps base's family, a size of 0 or less
// keeps its size.
QFont font(const FontSettings &settings, const QFont &base = QFont());
// The settings a font shows (the inverse of font(), charset 0).
FontSettings settings(const QFont &font);

// The font every window of the program is made with, before the settings font is copied onto
// its controls: the face and size whose metrics the twip layouts were made for. A settings
// font without a name keeps this face.
QFont formFont();

} // namespace KitValues
