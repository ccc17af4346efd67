/*
 * Imports the power event area of a memory image. ReadBinaryLog resets the last walk's results and
 * steps through the area in 16-byte records. It passes over erased and unfinished records and
 * feeds the rest to one clsPowerEvent. Only when records were found does it check the connected
 * instrument against the serial numbers that HeaderSerialNumbers gathers from the image's log
 * headers, and then it stores everything with a single Update. Any failure sets FailLine and is
 * rethrown.
 */
#include "clsPowerEvents.h"

#include "FlashImage.h"
#include "IdentifierRules.h"
#include "RunTime.h"
#include "clsInstrument.h"
#include "modBinaryDump.h"

#include <stdexcept>

namespace {

// The event areas are walked in 256-byte blocks, and each block's serial number is the 20 bytes
// starting 38 bytes into it.
constexpr int32_t BlockSize = 256;
constexpr int32_t SerialOffset = 38;
constexpr int32_t SerialLength = 20;

void addSerial(QStringList &serials, const QByteArray &serialBytes)
{
    const QString serial = RunTime::trim(modBinaryDump::BytesToText(serialBytes, 0, SerialLength));
    // Duplicates are compared without case, so "abc" after "ABC" adds nothing; a serial that is
    // blank once trimmed adds nothing either.
    if (!serial.isEmpty() && !serials.contains(serial, Qt::CaseInsensitive))
        serials.append(serial);
}

void addBlockSerials(QStringList &serials, const FlashImage &image, qint32 first, qint32 last)
{
    // Only whole blocks are read: with first 0 and last 1000, blocks start at 0, 256 and 512, and
    // 768 is left out because 768 + 255 passes 1000.
    for (qint32 a = first; a + BlockSize - 1 <= last; a += BlockSize) {
        // Only blocks whose first two bytes are both 0xEE count as used.
        if (image.at(a) == 0xEE && image.at(a + 1) == 0xEE)
            addSerial(serials, image.read(a + SerialOffset, SerialLength));
    }
}

void addFirstHeaderSerial(QStringList &serials, const FlashImage &image, qint32 first, qint32 last)
{
    const qint32 a = modBinaryDump::FindFirstHeader(image, first, last);
    // No header (a negative answer), or one whose serial field would run past the image, adds no
    // serial.
    if (a >= 0 && image.contains(a + SerialOffset, SerialLength))
        addSerial(serials, image.read(a + SerialOffset, SerialLength));
}

// Throws, with the reason, when the records cannot be filed under the instrument.
void checkIdentity(const clsInstrument *instrument, const FlashImage &image)
{
    const QString serial = instrument ? RunTime::trim(instrument->SerialNo()) : QString();
    if (serial.isEmpty())
        throw std::runtime_error("Power events are not stored: no connected instrument with a serial number is known "
                                 "to file them under.");
    // An image whose headers yield no serial at all is accepted for any instrument; only a
    // non-empty list lacking the instrument's serial refuses.
    const QStringList serials = clsPowerEvents::HeaderSerialNumbers(image);
    if (!serials.isEmpty() && !serials.contains(serial, Qt::CaseInsensitive)) {
        throw std::runtime_error(QStringLiteral("Power events are not stored: the memory image holds the logs of serial "
                                                "number %1, not of the connected instrument %2.")
                                     .arg(serials.join(QStringLiteral(", ")), serial)
                                     .toStdString());
    }
}

} // namespace

QStringList clsPowerEvents::HeaderSerialNumbers(const FlashImage &image)
{
    QStringList serials;
    addBlockSerials(serials, image, modBinaryDump::HistoryAreaFirst, modBinaryDump::HistoryAreaLast);
    addBlockSerials(serials, image, modBinaryDump::AlarmEventAreaFirst, modBinaryDump::AlarmEventAreaLast);
    addBlockSerials(serials, image, modBinaryDump::TroubleEventAreaFirst, modBinaryDump::TroubleEventAreaLast);
    addFirstHeaderSerial(serials, image, modBinaryDump::IntervalAreaFirst, modBinaryDump::IntervalAreaLast);
    addFirstHeaderSerial(serials, image, modBinaryDump::AlarmAreaFirst, modBinaryDump::AlarmAreaLast);
    return serials;
}

int16_t clsPowerEvents::ReadBinaryLog(const QString &path)
{
    FlashImage image;
    if (!image.load(path)) {
        // The results of a walk that found nothing, and why.
        m_messageString.clear();
        m_findCount = 0;
        m_stored = 0;
        m_unfinished = 0;
        m_undated = 0;
        m_failLine = image.errorString();
        throw std::runtime_error(m_failLine.toStdString());
    }
    return ReadBinaryLog(image);
}

int16_t clsPowerEvents::ReadBinaryLog(const FlashImage &image)
{
    m_notStored.clear();
    m_failLine.clear();
    m_messageString.clear();
    m_findCount = 0;
    m_stored = 0;
    m_unfinished = 0;
    m_undated = 0;
    try {
        clsPowerEvent record(DatabasePath());
        record.setInstrument(Instruments());
        int32_t found = 0;
        // The loop ends at the last record lying wholly inside the area, so a partial record at
        // its end is never read.
        for (qint32 r = modBinaryDump::PowerEventAreaFirst; r + clsPowerEvent::RecordLength - 1 <= modBinaryDump::PowerEventAreaLast;
             r += clsPowerEvent::RecordLength) {
            const QByteArray bytes = modBinaryDump::ReadDumpBytes(image, r, clsPowerEvent::RecordLength);
            // Erased slots must be passed over here, because Unfinished answers false for them and
            // they would otherwise reach SetData.
            if (static_cast<quint8>(bytes.at(0)) == 0xFF && static_cast<quint8>(bytes.at(1)) == 0xFF)
                continue;
            if (clsPowerEvent::Unfinished(bytes)) {
                ++m_unfinished;
                continue;
            }
            record.SetData(bytes);
            ++found;
        }
        // FindCount is set before the identity check, so a refused walk still reports how many
        // records it found.
        m_findCount = found;
        if (found > 0) {
            // The check runs only after the walk, when records were found, so an empty area
            // succeeds even without an instrument.
            checkIdentity(Instruments(), image);
            m_stored = record.Update();
            m_undated = record.UndatedCount();
            if (m_undated > 0)
                m_notStored.append(QStringLiteral("%1 power record(s) were not stored: their date fields make no date.")
                                       .arg(m_undated));
        }
    } catch (const std::exception &e) {
        m_failLine = QString::fromStdString(e.what());
        throw;
    }
    return 0;
}
