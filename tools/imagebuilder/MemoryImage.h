#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A synthetic copy of the instrument's 4 MiB logger memory, erased (0xFF) when made. The
// writers of each record kind put their blocks into it; save() writes the image file that
// the program imports.
//
// The rules every writer keeps, because the program's decoders rely on them:
// - no record, header or summary block crosses a 64 KiB sector (SectorRing::place);
// - the byte before a marker EE EE is never 0xEE, and no EE EE pair appears inside a block
//   except its own marker (CheckUnit);
// - at least one sector of each ring area stays erased (SectorRing erases ahead).
class MemoryImage
{
public:
    static constexpr qint32 Size = 0x400000;
    static constexpr qint32 SectorSize = 0x10000;

    MemoryImage();

    const QByteArray &bytes() const { return m_bytes; }
    uint8_t at(qint32 address) const;
    // Writes bytes at an address as they are, without any rule (for damaged images).
    // std::out_of_range when they do not fit in the image.
    void putRaw(qint32 address, const QByteArray &bytes);
    // Sets one 64 KiB sector (any address inside it) back to 0xFF.
    void eraseSector(qint32 address);
    bool sectorErased(qint32 address) const;

    // Writes the image file; false and *error when it cannot be written.
    bool save(const QString &path, QString *error = nullptr) const;

    // std::invalid_argument when the block holds an EE EE pair other than its opening
    // marker (when opensWithMarker), which a scan could take for the start of a block.
    static void CheckUnit(const QByteArray &unit, bool opensWithMarker);

private:
    QByteArray m_bytes;
};
