/*
 * Keeps the whole 4 MiB image as one byte array set to 0xFF at construction, and checks every read
 * and write against the image bounds. The sector helpers act on the 64 KiB sector that holds any
 * given address. save writes the array in one piece, and CheckUnit scans a block for stray marker
 * pairs before it is placed.
 */
#include "MemoryImage.h"

#include "WholeFile.h"

#include <stdexcept>
#include <string>

MemoryImage::MemoryImage() : m_bytes(Size, char(0xFF)) {}

uint8_t MemoryImage::at(qint32 address) const
{
    if (address < 0 || address >= Size)
        throw std::out_of_range("image address " + std::to_string(address) + " outside the image");
    return static_cast<uint8_t>(m_bytes.at(address));
}

void MemoryImage::putRaw(qint32 address, const QByteArray &bytes)
{
    // The sum is taken in 64 bits so that a large address plus a size cannot overflow qint32.
    if (address < 0 || qint64(address) + bytes.size() > Size)
        throw std::out_of_range("image range " + std::to_string(address) + " + " + std::to_string(bytes.size())
                                + " outside the image");
    m_bytes.replace(address, bytes.size(), bytes);
}

void MemoryImage::eraseSector(qint32 address)
{
    // Rounds down to the sector start: 0x12345 gives 0x10000.
    const qint32 sector = address - address % SectorSize;
    putRaw(sector, QByteArray(SectorSize, char(0xFF)));
}

bool MemoryImage::sectorErased(qint32 address) const
{
    const qint32 sector = address - address % SectorSize;
    // Only the first four bytes of the sector are tested, so a sector that starts with four 0xFF
    // bytes counts as erased.
    for (qint32 i = 0; i < 4; ++i) {
        if (at(sector + i) != 0xFF)
            return false;
    }
    return true;
}

bool MemoryImage::save(const QString &path, QString *error) const
{
    WholeFile file(path);
    // The file counts as written only when opening, writing every byte and committing all succeed.
    if (!file.open(QIODevice::WriteOnly) || file.write(m_bytes) != m_bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("The image %1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void MemoryImage::CheckUnit(const QByteArray &unit, bool opensWithMarker)
{
    // Starting at 1 skips the pair at offsets 0 and 1 but still checks the pair at 1 and 2: with a
    // marker, EE EE 01 EE EE is refused at offset 3.
    const qsizetype first = opensWithMarker ? 1 : 0;
    for (qsizetype i = first; i + 1 < unit.size(); ++i) {
        if (static_cast<uint8_t>(unit.at(i)) == 0xEE && static_cast<uint8_t>(unit.at(i + 1)) == 0xEE)
            throw std::invalid_argument("a block holds the marker bytes EE EE at offset " + std::to_string(i)
                                        + "; choose other values");
    }
}
