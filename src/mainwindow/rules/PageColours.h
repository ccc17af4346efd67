#pragma once

#include <cstdint>

// Colours of the instrument pages as RGB values (red in the lowest byte, then green, then
// blue). 0 means "no colour of its own": the cell or line keeps the control's colour.
namespace PageColours {

constexpr int32_t Rgb(int r, int g, int b)
{
    return static_cast<int32_t>(r) | (static_cast<int32_t>(g) << 8) | (static_cast<int32_t>(b) << 16);
}

constexpr int32_t None = 0;

// Lines of the information box.
constexpr int32_t InfoProgress = Rgb(0, 192, 0);    // progress and success
constexpr int32_t InfoFailure = Rgb(255, 0, 0);     // failures, missing answers, cancels
constexpr int32_t InfoConnection = Rgb(0, 0, 255);  // the connection line
constexpr int32_t InfoInstrument = Rgb(0, 0, 192);  // the instrument's own messages

// Grid cells.
constexpr int32_t Overdue = Rgb(255, 0, 0);         // calibration overdue; a failed level check
constexpr int32_t DueSoon = Rgb(255, 128, 0);       // calibration due within LimitDays
constexpr int32_t DerivedTitle = Rgb(0, 255, 0);    // titles of the catalytic and inert rows
constexpr int32_t DisabledSelect = Rgb(192, 192, 192);

} // namespace PageColours
