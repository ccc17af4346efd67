/*
 * Decodes one 16-byte alarm trend sample of the memory image: read copies its twelve reading
 * bytes, word joins a slot's two bytes big-endian, and reading turns the word into a marker code
 * or a scaled value. sampleTime dates a sample by its offset from the alarm moment.
 */
#include "AlarmSample.h"

#include "ReadingCodes.h"
#include "RunTime.h"
#include "WireValues.h"
#include "modBinaryDump.h"

#include <cmath>
#include <stdexcept>
#include <string>

AlarmSample AlarmSample::read(const QByteArray &bytes, int32_t position)
{
    // Widened to qint64 so that position + 16 cannot overflow; with 11,520 bytes, position 11,504
    // reads the last sample and 11,510 throws.
    if (position < 0 || qint64(position) + Size > bytes.size())
        throw std::out_of_range("alarm sample at " + std::to_string(position)
                                + " runs past the end of " + std::to_string(bytes.size())
                                + " bytes");
    AlarmSample sample;
    for (int i = 0; i < 2 * GasCount; ++i)
        sample.m_bytes[size_t(i)] = static_cast<quint8>(bytes.at(position + 2 + i));
    return sample;
}

quint16 AlarmSample::word(int16_t slot) const
{
    if (slot < 0 || slot >= GasCount)
        throw std::out_of_range("alarm sample gas slot " + std::to_string(slot));
    // For example, bytes 01 2C give 0x012C = 300.
    return quint16(m_bytes[size_t(2 * slot)] << 8 | m_bytes[size_t(2 * slot + 1)]);
}

float AlarmSample::reading(int16_t slot, int16_t decimals) const
{
    const quint16 w = word(slot);
    const int16_t marker = modBinaryDump::BytesToSentinel(quint8(w >> 8), quint8(w & 0xFF));
    if (marker != 0)
        return float(marker);
    if (decimals == modGasCommon::ReadingCode::NoValue)
        return float(modGasCommon::ReadingCode::NoValue);
    // For example, word 0x012C with 2 decimals gives 300 / 10^2 = 3.0.
    const auto value = RunTime::csng(double(modGasCommon::ExpandWireCount(w)) / std::pow(10.0, decimals));
    if (!value)
        throw std::overflow_error("alarm sample reading " + std::to_string(w) + " with "
                                  + std::to_string(decimals) + " decimals is too large");
    return *value;
}

QDateTime AlarmSample::sampleTime(const QDateTime &alarmMoment, int32_t interval, int32_t apnt)
{
    // For example, apnt -360 with interval 10 gives 3,600 seconds before the alarm moment.
    return alarmMoment.addSecs(qint64(apnt) * interval);
}
