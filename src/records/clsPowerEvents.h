#pragma once

#include "BinaryLogReader.h"
#include "RecordCollection.h"
#include "clsPowerEvent.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class FlashImage;

// The power event log of a memory image. ReadBinaryLog walks the power event area
// (0x3F8000 to 0x3FBFFF, 1024 records of 16 bytes), passes every used record (one whose
// first two bytes are not both 0xFF) to one clsPowerEvent, which it does not add to the
// collection, and stores them with one Update at the end. A record the instrument never
// finished writing (clsPowerEvent::Unfinished: its date still erased) is no event: it is
// passed over and counted in UnfinishedCount, and the kind does not fail for it. FindCount is
// the number of the other used records; a record whose date fields were written but make no
// date is not stored, and NotStored says how many there were (the kind then failed).
//
// The area carries no identity, so the records are filed under the instrument given in
// Instruments. They are refused (std::runtime_error with the reason, nothing stored) when
// no instrument with a serial number is given, or when the image's log headers carry
// serial numbers and the instrument's is not one of them: the image then comes from
// another instrument. User and station IDs may differ from log to log and are not compared.
class clsPowerEvents : public RecordCollection<clsPowerEvent>, public BinaryLogReader
{
public:
    // The logs are stored into (and their records reload from) the database at the path.
    explicit clsPowerEvents(QString databasePath) : RecordCollection(std::move(databasePath)) {}

    // Walks the image file at path. Answers 0. Throws std::runtime_error when the image
    // cannot be read or the records are refused, and passes on a storage error, after
    // setting FailLine; nothing of the area is then stored.
    int16_t ReadBinaryLog(const QString &path) override;
    // The same on an image already in memory.
    int16_t ReadBinaryLog(const FlashImage &image);

    // Power rows added by the last walk.
    int32_t StoredCount() const { return m_stored; }
    // Records of the last walk that the instrument never finished writing, passed over.
    int32_t UnfinishedCount() const { return m_unfinished; }
    // Records of the last walk whose date fields were written but make no date: not stored.
    int32_t UndatedCount() const { return m_undated; }

    // The serial numbers (blanks at both ends removed, blank ones left out) of the log
    // headers of the image: every used block of the calibration history, alarm event and
    // trouble event areas and the first header of each trend area.
    static QStringList HeaderSerialNumbers(const FlashImage &image);

private:
    int32_t m_stored = 0;
    int32_t m_unfinished = 0;
    int32_t m_undated = 0;
};
