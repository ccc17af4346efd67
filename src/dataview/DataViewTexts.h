#pragma once

#include <cstdint>

// What several tables and views of a stored log share: the numbers of the interface texts
// they show alike, and the gases a log holds. The files take them with using-declarations.
namespace DataViewTexts {

constexpr int16_t TextAfter = 5634;
constexpr int16_t TextBefore = 5633;
constexpr int16_t TextDataCount = 5611;
constexpr int16_t TextDateTime = 5621;
constexpr int16_t TextGas = 5631;
constexpr int16_t TextLastDownload = 5668;
constexpr int16_t TextNo = 5620;
constexpr int16_t TextProperty = 5604;
constexpr int16_t TextSerialNo = 5608;
constexpr int16_t TextStationId = 5609;
constexpr int16_t TextUserId = 5610;
constexpr int16_t TextValue = 5605;
constexpr int16_t TextLogsUnreadable = 9360;
constexpr int16_t GasCount = 6;

} // namespace DataViewTexts
