#pragma once

#include <QString>

#include <cstdint>

// The properties of a font as the program keeps them (the windows turn them into their
// toolkit's font object). An empty name leaves the window's own font family.
struct FontSettings
{
    QString name;
    float size = 0.0f; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int16_t weight = 400;
    int16_t charset = 0;

    // Bold and weight go together: a font made bold has weight 700, one made normal 400.
    // Whoever sets the boldness alone (the settings file, the Set page's font) uses this, so
    // that a window applying the weight after the boldness (CopyFont) shows what was set.
    void setBold(bool value)
    {
        bold = value;
        weight = value ? 700 : 400;
    }

    bool operator==(const FontSettings &) const = default;
};
