#pragma once

#include "PageColours.h"

#include <cstdint>

// The colours of the information lines, as the tests of the pages that write them name them.
// Each file takes them with using-declarations (see SharedValues.h).
namespace InfoLineColours {

constexpr int32_t Green = PageColours::InfoProgress;
constexpr int32_t Red = PageColours::InfoFailure;

} // namespace InfoLineColours
