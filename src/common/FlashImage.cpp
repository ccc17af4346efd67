/*
 * Holds a memory image of exactly Size bytes, filled from a file by load or from bytes by
 * setBytes, and serves bytes at addresses. A failed fill leaves the image empty and puts the
 * reason in m_error. Every later at or read then throws std::out_of_range until a fill succeeds.
 */
#include "FlashImage.h"

#include "DataFolder.h"

#include <QFile>

#include <stdexcept>

QString FlashImage::defaultPath()
{
    return DataFolder::filePath(QStringLiteral("QUARDO.DAT"));
}

bool FlashImage::load(const QString &path)
{
    m_bytes.clear();
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("The memory image %1 cannot be opened: %2")
                      .arg(path, file.errorString());
        return false;
    }
    // read(Size) stops at Size bytes, so a longer file is cut and a shorter one is refused.
    QByteArray bytes = file.read(Size);
    if (bytes.size() < Size) {
        m_error = QStringLiteral("The memory image %1 holds %2 bytes instead of %3.")
                      .arg(path)
                      .arg(bytes.size())
                      .arg(Size);
        return false;
    }
    m_bytes = std::move(bytes);
    return true;
}

bool FlashImage::setBytes(const QByteArray &bytes)
{
    m_error.clear();
    if (bytes.size() < Size) {
        m_bytes.clear();
        m_error = QStringLiteral("The memory image holds %1 bytes instead of %2.")
                      .arg(bytes.size())
                      .arg(Size);
        return false;
    }
    // Longer input keeps only its first Size bytes.
    m_bytes = bytes.size() == Size ? bytes : bytes.left(Size);
    return true;
}

bool FlashImage::contains(qint64 address, qint64 n) const
{
    // The sum is formed in 64 bits, so address plus n cannot wrap. A negative address or count is
    // outside the image, and a zero count at the end is inside.
    return address >= 0 && n >= 0 && address + n <= m_bytes.size();
}

quint8 FlashImage::at(qint32 address) const
{
    if (!contains(address, 1))
        throw std::out_of_range("memory image address " + std::to_string(address)
                                + " lies outside the image");
    return static_cast<quint8>(m_bytes.at(address));
}

QByteArray FlashImage::read(qint32 address, qint32 n) const
{
    if (!contains(address, n))
        throw std::out_of_range("memory image range " + std::to_string(address) + " + "
                                + std::to_string(n) + " lies outside the image");
    return m_bytes.mid(address, n);
}
