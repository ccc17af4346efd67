#include "DataColor.h"

namespace {

constexpr int32_t rgb(int r, int g, int b)
{
    return r + 256 * g + 65536 * b;
}

// The codes by range, first match wins; both failure ranges stop short of their neighbours
// (-137 and -158 are no failures).
struct Range
{
    int32_t low;
    int32_t high;
    int32_t colour;
};

constexpr Range Ranges[] = {
    {-102, -102, rgb(64, 192, 128)},  // NORMAL
    {-103, -103, rgb(255, 128, 0)},   // WARNING
    {-104, -104, rgb(255, 0, 0)},     // ALARM
    {-105, -105, rgb(255, 192, 192)}, // STEL
    {-106, -106, rgb(192, 128, 192)}, // TWA
    {-107, -107, rgb(255, 64, 64)},   // OVER
    {-136, -130, rgb(128, 128, 128)}, // sensor failures
    {-157, -150, rgb(128, 128, 128)}, // instrument failures
    {-197, -193, rgb(160, 160, 0)},   // cleared alarms
};

} // namespace

int32_t GetDataColor(int32_t code, int32_t currentColor)
{
    if (code == 0 || code == -101)
        return currentColor != 0 ? rgb(192, 192, 192) : 0;
    for (const Range &r : Ranges)
        if (code >= r.low && code <= r.high)
            return r.colour;
    return 0;
}
