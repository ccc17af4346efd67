#pragma once

#include <QByteArray>

#include <cstdint>

// The bytes of the logger memory as the decoders of the record kinds read them: the byte that
// marks a log header, erased memory, and reads inside a block whose length was checked (its
// words are stored high byte first). The decoders take them with using-declarations.
namespace MemoryBytes {

constexpr uint8_t Marker = 0xEE; // twice at the start of a log header
constexpr uint8_t Erased = 0xFF;

inline uint8_t byteAt(const QByteArray &data, qint64 i)
{
    return static_cast<uint8_t>(data.constData()[i]);
}

inline int32_t wordAt(const QByteArray &data, qint64 i)
{
    return byteAt(data, i) * 256 + byteAt(data, i + 1);
}

} // namespace MemoryBytes
