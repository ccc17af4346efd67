#pragma once

#include <QByteArray>

#include <cstdint>

class MemoryImage;

// A memory area of 64 KiB sectors that the instrument fills as a ring, with a write cursor.
// Blocks are placed one after the other; a block that does not fit in the rest of the
// cursor's sector starts the next sector (the rest stays erased). Entering a sector erases
// it and the sector after it, so the oldest data gives way and one sector always stays
// erased, as the instrument does it. The interval trend writer uses one; a writer of
// another ring area makes its own.
class SectorRing
{
public:
    SectorRing(MemoryImage &image, qint32 firstSector, int sectorCount);

    qint32 cursor() const { return m_cursor; }
    qint32 firstSector() const { return m_first; }
    int sectorCount() const { return m_count; }
    // Times the cursor went from the last sector back to the first.
    int wraps() const { return m_wraps; }
    // Moves the cursor to any address of the area (the next sector is erased).
    void setCursor(qint32 address);
    // Moves the cursor to the start of the next sector of the ring, entering it.
    void nextSector();

    // Places a block that must not cross a sector (std::invalid_argument when it is larger
    // than a sector) and answers its address. A block that opens with the marker EE EE is
    // preceded by one zero byte when the byte before it would be 0xEE.
    qint32 place(const QByteArray &block);

private:
    void enter(qint32 sector);
    qint32 sectorOf(qint32 address) const;
    qint32 following(qint32 sector) const;

    MemoryImage &m_image;
    qint32 m_first;
    int m_count;
    qint32 m_cursor;
    int m_wraps = 0;
};
