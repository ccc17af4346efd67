#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The local copy of the instrument's logger memory ("QUARDO.DAT" in the data folder): the
// byte at offset A is the memory byte at address A, 0xFF being erased memory. The whole
// image is held in memory once it is loaded, so scans and sector reads cost no file access.
//
// An image must hold at least the full 4,194,304 bytes; loading a shorter or unreadable
// file fails with a message, and every read outside the image throws std::out_of_range, so
// a truncated download can never be read past its end.
class FlashImage
{
public:
    static constexpr qint32 Size = 0x400000;

    // The image file's usual place: "QUARDO.DAT" in the data folder.
    static QString defaultPath();

    FlashImage() = default;

    // Reads the first Size bytes of the file. False (and errorString()) when the file is
    // missing, unreadable or shorter than Size; the image is then empty.
    bool load(const QString &path);
    // Takes the bytes as the image; false when fewer than Size bytes are given. Bytes
    // past Size are dropped.
    bool setBytes(const QByteArray &bytes);

    bool isLoaded() const { return !m_bytes.isEmpty(); }
    QString errorString() const { return m_error; }
    const QByteArray &bytes() const { return m_bytes; }

    // The byte at an address; std::out_of_range outside the image.
    quint8 at(qint32 address) const;
    // n bytes from an address; std::out_of_range when any of them lies outside the image
    // or n is negative.
    QByteArray read(qint32 address, qint32 n) const;
    // True when the range lies wholly inside the loaded image.
    bool contains(qint64 address, qint64 n) const;

private:
    QByteArray m_bytes;
    QString m_error;
};
