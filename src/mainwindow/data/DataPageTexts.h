#pragma once

#include <cstdint>

// The numbers of the interface texts that several parts of the Data page show alike. The
// files take them with using-declarations.
namespace DataPageTexts {

constexpr int16_t TextData = 5101;
constexpr int16_t TextDataProperty = 5105;
constexpr int16_t TextDataValue = 5106;
constexpr int16_t TextDataUnreadable = 9882;
constexpr int16_t TextProperty = 5604;
constexpr int16_t TextValue = 5605;
constexpr int16_t TextType = 5622;
constexpr int16_t TextFolder = 5623;

} // namespace DataPageTexts
