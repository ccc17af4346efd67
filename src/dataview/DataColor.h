#pragma once

#include <cstdint>

// The back colour of a data table cell for the reading or code it holds (red + 256 x green +
// 65536 x blue; 0 for no colour of the cell's own): status words in their alarm colours,
// failures grey, cleared alarms olive. "No value" (0 or -101) greys a cell that already has a
// colour and leaves an uncoloured one so. Readings and every other code give 0.
int32_t GetDataColor(int32_t code, int32_t currentColor);
