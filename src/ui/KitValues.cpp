/*
 * Converts the stored colour and font values to Qt's QColor and QFont and back; font() and
 * settings() mirror each other, so a font chosen in a dialog can be stored and rebuilt on any base
 * font.
 */
#include "KitValues.h"

namespace KitValues {

QColor color(int32_t rgb)
{
    // Red comes from the low byte, green from the next and blue from the third, and the top byte
    // is ignored; for example 0x0080FF gives red 255, green 128, blue 0.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

int32_t rgb(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

QFont font(const FontSettings &settings, const QFont &base)
{
    QFont f = base;
    if (!settings.name.isEmpty())
        f.setFamily(settings.name);
    if (settings.size > 0)
        f.setPointSizeF(settings.size);
    // The weight decides the boldness: 700 and above is bold, as the settings keep it.
    const int weight = settings.weight > 0 ? settings.weight : (settings.bold ? 700 : 400);
    // A stored weight of 0 or less falls back to 700 when bold or 400 when not, and any weight is
    // clamped to 1..1000 before it reaches QFont.
    f.setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
    f.setItalic(settings.italic);
    f.setUnderline(settings.underline);
    f.setStrikeOut(settings.strikethrough);
    return f;
}

FontSettings settings(const QFont &font)
{
    FontSettings s;
    s.name = font.family();
    s.size = static_cast<float>(font.pointSizeF());
    s.weight = static_cast<int16_t>(font.weight());
    // Bold is read from the weight alone, so a weight of 600 reads back as not bold.
    s.bold = font.weight() >= QFont::Bold;
    s.italic = font.italic();
    s.underline = font.underline();
    s.strikethrough = font.strikeOut();
    return s;
}

QFont formFont()
{
    return QFont(QStringLiteral("Liberation Sans"), 9);
}

} // namespace KitValues
