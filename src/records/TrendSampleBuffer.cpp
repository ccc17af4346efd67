/*
 * Keeps a trend log's value file as a byte array. put writes each date and value at its fixed
 * record offset and zero-fills any gap it opens. RecordCount derives the count from the length.
 * Holds compares two images word by word, and writeFile hands the bytes to
 * TrendDatFile::WriteFile.
 */
#include "TrendSampleBuffer.h"

#include "RunTime.h"
#include "TrendDatFile.h"

#include <QtEndian>

#include <cstring>
#include <stdexcept>
#include <string>

qint32 TrendSampleBuffer::RecordCount() const
{
    // For example, 72 bytes is 2.25 and gives 2, 80 bytes (2.5) gives 2, and 112 bytes (3.5) gives
    // 4.
    return static_cast<qint32>(RunTime::roundHalfEven(double(m_data.size()) / RecordSize));
}

void TrendSampleBuffer::put(qint32 r, int16_t g, float value, double oleDate)
{
    if (r < 1)
        throw std::out_of_range("value file record " + std::to_string(r) + " (records count from 1)");
    if (g < 1 || g > TrendDatFile::GasCount)
        throw std::out_of_range("value file gas " + std::to_string(g) + " (gases are 1 to 6)");
    const qint64 timeAt = qint64(r - 1) * RecordSize;
    // For record 2, gas 3: timeAt is 32, valueAt is 32 + 8 + 8 = 48, and the buffer must reach 52
    // bytes.
    const qint64 valueAt = timeAt + 8 + qint64(g - 1) * 4;
    if (m_data.size() < valueAt + 4) {
        const qint64 old = m_data.size();
        if (m_data.capacity() < valueAt + 4)
            m_data.reserve(qMax<qint64>(valueAt + 4, 2 * m_data.capacity()));
        m_data.resize(valueAt + 4);
        // The new bytes are zeroed, so values not yet written stay 0 words, which Holds skips.
        std::memset(m_data.data() + old, 0, size_t(valueAt + 4 - old));
    }
    char *data = m_data.data();
    // Every put rewrites its record's date, so the last date written for a record wins.
    qToLittleEndian(oleDate, data + timeAt);
    qToLittleEndian(TrendDatFile::EncodeValue(value), data + valueAt);
}

bool TrendSampleBuffer::extends(const QByteArray &older) const
{
    return Holds(m_data, older);
}

bool TrendSampleBuffer::Holds(const QByteArray &whole, const QByteArray &part)
{
    // The word count rounds up, so a trailing partial word is compared too; a 6-byte part gives 2
    // words.
    const qint64 words = (part.size() + 3) / 4;
    for (qint64 w = 0; w < words; ++w) {
        quint32 old = 0;
        quint32 now = 0;
        const qint64 at = w * 4;
        std::memcpy(&old, part.constData() + at, size_t(qMin<qint64>(4, part.size() - at)));
        // A 0 word counts as unwritten, since EncodeValue stores 0 as -100.
        if (old == 0)
            continue;
        // If whole ends before a word that part wrote, it cannot hold part.
        if (at + 4 > whole.size())
            return false;
        std::memcpy(&now, whole.constData() + at, 4);
        if (old != now)
            return false;
    }
    return true;
}

bool TrendSampleBuffer::writeFile(const QString &path, QString *error) const
{
    return TrendDatFile::WriteFile(path, m_data, error);
}
