#pragma once

#include <QString>

#include <cstdint>

// What the grids of the instrument pages (Set, Instrument Information, calibration due)
// share: their channels, their first channel row and the text of a cell without a value. The
// files take them with using-declarations.
namespace InstrumentPageGrids {

constexpr int16_t SensorChannels = 7; // channels 0 to 6 have STEL, TWA and auto-calibration
constexpr int FirstChannelRow = 2;
inline const QString NoValueText = QStringLiteral("-----");

} // namespace InstrumentPageGrids
