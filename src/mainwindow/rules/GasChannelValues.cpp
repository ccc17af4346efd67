/*
 * Copies one table row of gas settings into one channel of an instrument record, one setter per
 * field.
 */
#include "GasChannelValues.h"

#include "clsInstrument.h"

#include <QString>

void GasChannelValues::applyTo(clsInstrument &record, int16_t channel) const
{
    // The row's C strings are read as Latin-1 text.
    record.setGasName(channel, QString::fromLatin1(name));
    record.setGasUnit(channel, QString::fromLatin1(unit));
    record.setGasFullScale(channel, fullScale);
    record.setGasPoint(channel, decimals);
    record.setGasDesit(channel, step);
    record.setWarning(channel, warning);
    record.setAlarm(channel, alarm);
    record.setStel(channel, stel);
    record.setTwa(channel, twa);
    record.setAutoCalib(channel, autoCal);
    // The plain bool becomes the record's own kTrue or kFalse value.
    record.setGasEnabled(channel, enabled ? clsInstrument::kTrue : clsInstrument::kFalse);
}
