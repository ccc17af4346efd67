#pragma once

#include <cstdint>

// The stored log selected on the Data page: its kind (a LogDataType code, 0 for none) and
// its Log_head key. View Data, the alarm-point popup and the data view read it.
struct SelectedLog {
    int16_t kind = 0;
    int32_t seqNo = 0;

    bool isNone() const { return kind == 0; }
    bool operator==(const SelectedLog &) const = default;
};
