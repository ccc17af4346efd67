#pragma once

#include <cstdint>

// The numbers of the interface texts that several parts of the Download page show alike. The
// files take them with using-declarations.
namespace DownloadPageTexts {

constexpr int16_t TextCancelled = 5462;

} // namespace DownloadPageTexts
