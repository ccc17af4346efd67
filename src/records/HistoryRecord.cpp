/*
 * Parses a 10-byte calibration record from a block, keeping the raw before and after bytes and
 * turning them into readings only when the caller supplies the gas's decimals. read() checks the
 * bounds and the gas code, then reads the optional high range; reading() turns one byte pair into
 * a single.
 */
#include "HistoryRecord.h"

#include "MemoryBytes.h"
#include "RunTime.h"
#include "WireValues.h"

#include <QString>

#include <cmath>
#include <stdexcept>

namespace {

using MemoryBytes::byteAt;

double scaled(double count, int16_t decimals)
{
    // Example: count 1234 with 2 decimals gives 12.34.
    return count / std::pow(10.0, decimals);
}

float toSingle(double v, const char *what)
{
    const auto single = RunTime::csng(v);
    // csng gives no value when the double does not fit a single; that becomes std::overflow_error.
    if (!single)
        throw std::overflow_error(std::string("The calibration record's ") + what
                                  + " does not fit a reading: its gas has no valid number of decimals.");
    return *single;
}

} // namespace

HistoryRecord HistoryRecord::read(const QByteArray &block, int32_t position)
{
    if (position < 0 || static_cast<qint64>(position) + Size > block.size())
        throw std::out_of_range(QStringLiteral("A calibration record at offset %1 runs past the end of its %2-byte block.")
                                    .arg(position)
                                    .arg(block.size())
                                    .toStdString());
    const quint8 code = byteAt(block, position);
    if (code < FirstGasCode || code > LastGasCode)
        throw std::out_of_range(QStringLiteral("A calibration record at offset %1 has the gas code 0x%2, which names no gas.")
                                    .arg(position)
                                    .arg(code, 2, 16, QLatin1Char('0'))
                                    .toStdString());
    HistoryRecord r;
    // Code 0x63 gives gas 3.
    r.m_gas = static_cast<int16_t>(code - FirstGasCode);
    r.m_before[0] = byteAt(block, position + 1);
    r.m_before[1] = byteAt(block, position + 2);
    r.m_after[0] = byteAt(block, position + 3);
    r.m_after[1] = byteAt(block, position + 4);
    // The high range is read only when bytes 5 and 6 are not both 0xDD; otherwise m_highRange
    // stays empty.
    if (!(byteAt(block, position + 5) == 0xDD && byteAt(block, position + 6) == 0xDD))
        r.m_highRange = IrHighEntry::readBody(block, position + 5, r.m_gas);
    return r;
}

float HistoryRecord::reading(quint8 high, quint8 low, int16_t decimals)
{
    // Only FE FE is a marker here; DD DD and FF FF are ordinary (expanded) counts.
    if (high == 0xFE && low == 0xFE)
        return -118.0f;
    // High byte first: bytes 01 2C form 0x012C, 300, before expansion.
    const int32_t count = modGasCommon::ExpandWireCount(high << 8 | low);
    // A zero count returns 0 without scaling, so even -101 decimals cannot overflow it.
    if (count == 0)
        return 0.0f;
    return toSingle(scaled(count, decimals), "reading");
}

float HistoryRecord::before(int16_t decimals) const
{
    return reading(m_before[0], m_before[1], decimals);
}

float HistoryRecord::after(int16_t decimals) const
{
    return reading(m_after[0], m_after[1], decimals);
}
