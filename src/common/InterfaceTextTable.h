#pragma once

#include <cstddef>
#include <cstdint>

namespace modMain {

// One numbered text of the string table (UTF-8). The table is sorted by number.
struct InterfaceTextEntry {
    int16_t number;
    const char *text;
};

extern const InterfaceTextEntry kInterfaceTexts[];
extern const size_t kInterfaceTextCount;

} // namespace modMain
