#pragma once

#include <QVariant>

#include <cstdint>

// A stored log's gas list, as the log records publish it: GasListInfo(gas, index) gives one
// field of one gas of the log. The trend and calibration history records implement it, so
// that the column titles can be built from any of them without knowing their classes.
//
// The fields the titles read (the record keeps further indexes for its own use):
//   0 gas name (text), 1 full scale (single), 3 decimals (16-bit), 4 unit (text),
//   16 second range's full scale (single, -101 when the channel has none),
//   17 change-over reading of the second range (single), 18 decimals of the second range
//   (16-bit), 19 unit of the second range (text).
// A gas number outside the log's list gives an empty QVariant; an index outside 0 to 19
// gives RunTime::Null(). It never throws.
class GasListSource
{
public:
    static constexpr int32_t IndexName = 0;
    static constexpr int32_t IndexFullScale = 1;
    static constexpr int32_t IndexDecimals = 3;
    static constexpr int32_t IndexUnit = 4;
    static constexpr int32_t IndexHiFullScale = 16;
    static constexpr int32_t IndexChangeOver = 17;
    static constexpr int32_t IndexHiDecimals = 18;
    static constexpr int32_t IndexHiUnit = 19;

    virtual ~GasListSource() = default;
    virtual QVariant GasListInfo(int16_t gasNo, int32_t index) const = 0;

protected:
    GasListSource() = default;
    GasListSource(const GasListSource &) = default;
    GasListSource &operator=(const GasListSource &) = default;
};
