/*
 * Copies six date bytes out of the image after a bounds check and hands them to
 * modBinaryDump::BytesToDate, starting at offset 0, for the conversion.
 */
#include "DumpDate.h"

#include "modBinaryDump.h"

#include <stdexcept>
#include <string>

DumpDate DumpDate::read(const QByteArray &data, qint64 position)
{
    // For example, in 16 bytes, position 10 is the last that fits.
    if (position < 0 || position + Length > data.size())
        throw std::out_of_range("a date at " + std::to_string(position) + " runs past the end of "
                                + std::to_string(data.size()) + " bytes");
    DumpDate d;
    for (int i = 0; i < Length; ++i)
        d.Bytes[size_t(i)] = static_cast<uint8_t>(data.constData()[position + i]);
    return d;
}

QDateTime DumpDate::toDateTime() const
{
    return modBinaryDump::BytesToDate(QByteArray(reinterpret_cast<const char *>(Bytes.data()), Length), 0);
}
