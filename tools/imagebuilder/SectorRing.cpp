/*
 * Keeps a write cursor inside a run of sectors and places blocks at it. place moves on with
 * nextSector when a block does not fit, following wraps from the last sector back to the first,
 * and enter erases the sector it enters together with the next one. setCursor also erases the
 * sector after the cursor's, so the erased sector stays ahead of the writes.
 */
#include "SectorRing.h"

#include "MemoryImage.h"

#include <stdexcept>

SectorRing::SectorRing(MemoryImage &image, qint32 firstSector, int sectorCount)
    : m_image(image), m_first(firstSector), m_count(sectorCount), m_cursor(firstSector)
{
    // For example, the interval trend area has 47 aligned sectors starting at 0.
    if (sectorCount < 2 || firstSector % MemoryImage::SectorSize != 0
        || qint64(firstSector) + qint64(sectorCount) * MemoryImage::SectorSize > MemoryImage::Size)
        throw std::invalid_argument("a ring needs at least two whole sectors inside the image");
}

qint32 SectorRing::sectorOf(qint32 address) const
{
    return address - address % MemoryImage::SectorSize;
}

qint32 SectorRing::following(qint32 sector) const
{
    const qint32 next = sector + MemoryImage::SectorSize;
    // With 47 sectors from 0, the last sector 0x2E0000 is followed by 0.
    return next >= m_first + m_count * MemoryImage::SectorSize ? m_first : next;
}

void SectorRing::enter(qint32 sector)
{
    m_image.eraseSector(sector);
    // Erasing the following sector as well keeps an erased sector ahead of the cursor.
    m_image.eraseSector(following(sector));
    m_cursor = sector;
}

void SectorRing::setCursor(qint32 address)
{
    if (address < m_first || address >= m_first + m_count * MemoryImage::SectorSize)
        throw std::out_of_range("the cursor must lie inside the ring area");
    m_cursor = address;
    // Only the following sector is erased; the data in the cursor's own sector stays.
    m_image.eraseSector(following(sectorOf(address)));
}

void SectorRing::nextSector()
{
    const qint32 next = following(sectorOf(m_cursor));
    if (next == m_first)
        ++m_wraps;
    enter(next);
}

qint32 SectorRing::place(const QByteArray &block)
{
    if (block.size() > MemoryImage::SectorSize)
        throw std::invalid_argument("a block larger than a sector cannot be placed");
    // Only blocks that open with EE EE need the byte before them checked.
    const bool opensWithMarker = block.size() >= 2 && static_cast<uint8_t>(block.at(0)) == 0xEE
                                 && static_cast<uint8_t>(block.at(1)) == 0xEE;
    for (;;) {
        const qint32 sectorEnd = sectorOf(m_cursor) + MemoryImage::SectorSize;
        qint32 at = m_cursor;
        // At a sector start there is no earlier byte of the same sector to check.
        if (opensWithMarker && at % MemoryImage::SectorSize != 0 && m_image.at(at - 1) == 0xEE)
            ++at; // one zero byte keeps the marker from being read one byte early
        // The rest of the sector stays untouched. The retry starts at a sector start with a block
        // no larger than a sector, so the loop runs at most twice.
        if (qint64(at) + block.size() > sectorEnd) {
            nextSector();
            continue;
        }
        // Writes the zero byte into the gap left by the one-byte shift.
        if (at != m_cursor)
            m_image.putRaw(m_cursor, QByteArray(1, '\0'));
        m_image.putRaw(at, block);
        m_cursor = at + qint32(block.size());
        // A cursor exactly at sectorEnd already lies in the next sector, where following would
        // skip a sector, or past the area in the last one. So the cursor is set back inside the
        // full sector before the move.
        if (m_cursor == sectorEnd) {
            // The sector is full: the next block starts the following one.
            m_cursor = at;
            nextSector();
        }
        return at;
    }
}
