#pragma once

#include "PageColours.h"

#include <cstdint>

// The four colour pairs of the status lamps (fill, border). Defined here only: the
// start-up defaults and every moment that changes a lamp take them from here.
struct LampColourPair {
    int32_t fill = 0;
    int32_t border = 0;
    bool operator==(const LampColourPair &) const = default;
};

namespace LampColours {
constexpr LampColourPair Green{PageColours::Rgb(0, 255, 0), PageColours::Rgb(0, 192, 0)};
constexpr LampColourPair Grey{PageColours::Rgb(160, 160, 160), PageColours::Rgb(128, 128, 128)};
constexpr LampColourPair Yellow{PageColours::Rgb(255, 255, 0), PageColours::Rgb(192, 192, 0)};
// 254, not 255: the red lamp's fill is one step darker than a pure red.
constexpr LampColourPair Red{PageColours::Rgb(254, 0, 0), PageColours::Rgb(192, 0, 0)};
} // namespace LampColours
