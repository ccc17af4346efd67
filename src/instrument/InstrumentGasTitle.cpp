/*
 * Builds a gas channel's column title from an instrument record. It copies the channel's eight
 * title values into a GasTitleFields and passes them to the GasTitle overload that takes those
 * fields, which applies the title rules.
 */
#include "InstrumentGasTitle.h"

#include "clsInstrument.h"

namespace modGasCommon {

GasTitleFields GasTitleFieldsOf(const clsInstrument &instrument, int16_t gasNo)
{
    GasTitleFields gas;
    gas.name = instrument.GasName(gasNo);
    gas.unit = instrument.GasUnit(gasNo);
    gas.fullScale = instrument.GasFullScale(gasNo);
    gas.decimals = instrument.GasPoint(gasNo);
    gas.hiFullScale = instrument.IR_Hi_FullScale(gasNo);
    // The second-range values (full scale, changeover, decimals, unit) are copied even when
    // secondRange is false; the field-based overload decides whether to use them.
    gas.changeOver = instrument.changeDenst(gasNo);
    gas.hiDecimals = instrument.IR_Hi_Point(gasNo);
    gas.hiUnit = instrument.IR_Hi_Unit(gasNo);
    return gas;
}

QString GasTitle(const clsInstrument &instrument, int16_t gasNo, bool withFullScale, bool secondRange)
{
    return GasTitle(GasTitleFieldsOf(instrument, gasNo), withFullScale, secondRange);
}

} // namespace modGasCommon
