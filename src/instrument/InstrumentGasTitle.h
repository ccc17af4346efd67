#pragma once

#include "GasTitles.h"

#include <QString>

#include <cstdint>

class clsInstrument;

namespace modGasCommon {

// The column title of channel gasNo of an instrument record, by the rules of
// modGasCommon::GasTitle(const GasTitleFields &...): name GasName, unit GasUnit, full scale
// GasFullScale, decimals GasPoint; second range IR_Hi_FullScale, changeDenst, IR_Hi_Point
// and IR_Hi_Unit. A channel outside 0 to 9 has no name and gives "---(---)".
QString GasTitle(const clsInstrument &instrument, int16_t gasNo, bool withFullScale, bool secondRange);

// The title values of one channel of an instrument record.
GasTitleFields GasTitleFieldsOf(const clsInstrument &instrument, int16_t gasNo);

} // namespace modGasCommon
