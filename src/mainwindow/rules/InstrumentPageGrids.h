#pragma once

#include <QString>

#include <cstdint>

// What the grids of the instrument pages (Set, Instrument Information, calibration due)
// share: their channels, their first channel row and the text of a value the instrument does
// not have. The files take them with using-declarations.
namespace InstrumentPageGrids {

constexpr int16_t SensorChannels = 7; // channels 0 to 6 have STEL, TWA and auto-calibration
constexpr int FirstChannelRow = 2;
// A cell of a value the instrument does not have: not read yet, a channel that is off, a
// point the channel does not keep.
inline const QString AbsentValueText = QStringLiteral("-----");

} // namespace InstrumentPageGrids
