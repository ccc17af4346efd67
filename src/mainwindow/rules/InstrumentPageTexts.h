#pragma once

#include <QString>

#include <cstdint>

// What the views of the instrument pages (Set, Instrument Information, calibration due)
// share: the numbers of the texts they show alike, the rows and channels of their grids and
// the empty cell. The files take them with using-declarations.
namespace InstrumentPageTexts {

constexpr int16_t TextNow = 5637;
constexpr int16_t TextRemaining = 5638;
constexpr int16_t TextWarningAndAlarm = 5672;
constexpr int16_t SensorChannels = 7; // channels 0 to 6 have STEL, TWA and auto-calibration
constexpr int FirstChannelRow = 2;
inline const QString NoValue = QStringLiteral("-----");

} // namespace InstrumentPageTexts
