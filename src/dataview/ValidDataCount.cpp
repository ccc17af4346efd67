/*
 * Counts, for each enabled gas, the samples that are non-negative or -107, and keeps the largest
 * count.
 */
#include "ValidDataCount.h"

#include "clsInterval.h"

#include <algorithm>

int32_t GetValidDataCount(const clsInterval &record)
{
    int32_t best = 0;
    for (int16_t gas = 0; gas < 6; ++gas) {
        if (!record.GasListInfo(gas, 10).toBool())
            continue;
        int32_t count = 0;
        for (int32_t i = 0; i < record.DataCount(); ++i) {
            const float v = record.GasReading(gas, i);
            // The -107 code counts as usable; every other negative code is skipped.
            if (v >= 0 || v == -107.0f)
                ++count;
        }
        best = std::max(best, count);
    }
    return best;
}
