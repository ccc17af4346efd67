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

    bool operator==(const FontSettings &) const = default;
};
