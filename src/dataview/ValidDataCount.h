#pragma once

#include <cstdint>

class clsInterval;

// The usable samples of a loaded interval trend: for each enabled gas (0 to 5) the samples
// holding a reading of at least 0 or "OVER" (-107); the largest such count, 0 when no gas is
// enabled. The data view offers its graph only above 4.
int32_t GetValidDataCount(const clsInterval &record);
