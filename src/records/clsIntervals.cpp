#include "clsIntervals.h"

#include "Database.h"
#include "EventPacer.h"
#include "FlashImage.h"
#include "LogBatch.h"
#include "MemoryBytes.h"
#include "RunTime.h"
#include "modBinaryDump.h"

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace {

constexpr int32_t SectorBytes = modBinaryDump::SectorSize;
using MemoryBytes::Erased;
using MemoryBytes::Marker;

bool isHeaderKind(uint8_t k)
{
    return k == 0x00 || k == 0x40;
}

bool isTrailerKind(uint8_t k)
{
    return (k >= 0x20 && k <= 0x25) || (k >= 0x60 && k <= 0x65);
}

} // namespace

void clsIntervals::setBreakOut(const QString &text)
{
    m_breakOut = RunTime::trim(text).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void clsIntervals::clearResults()
{
    m_breakOut = false;
    m_skipped = 0;
    m_droppedSamples = 0;
    m_droppedEvents = 0;
    m_stored = 0;
    m_replaced = 0;
    m_notStored.clear();
    m_failLine.clear();
    m_messageString.clear();
}

int16_t clsIntervals::ReadBinaryLog(const QString &fpath)
{
    FlashImage image;
    if (!image.load(fpath)) {
        // The results of a walk that found nothing, and why.
        clearResults();
        m_failLine = image.errorString();
        throw std::runtime_error(m_failLine.toStdString());
    }
    return ReadBinaryLog(image);
}

int16_t clsIntervals::ReadBinaryLog(const FlashImage &image)
{
    clearResults();

    qint32 start = 0;
    qint32 end = 0;
    int16_t state = 0;
    modBinaryDump::FindIntervalTrendRange(image, start, end, state);
    if (start == -1)
        return 0;

    // Walk state: one sector in memory at a time.
    qint32 sector = start - start % SectorBytes;
    qint32 pos = 0;
    QByteArray buffer = modBinaryDump::ReadDumpBytes(image, sector, SectorBytes);
    const auto at = [&buffer](qint32 i) { return static_cast<uint8_t>(buffer.constData()[i]); };
    const auto markerAt = [&](qint32 i) { return i + 1 < SectorBytes && at(i) == Marker && at(i + 1) == Marker; };

    m_findCount = 0;
    bool logOpen = false;
    bool inLog = false;
    uint8_t headerKind = 0x00;
    std::unique_ptr<clsInterval> record;

    // Logs are stored in batches that the walk commits before it lets window events run, so
    // no write lock is held while other code runs and a failure loses one log. A batch's value
    // files go to disk together, before its rows are committed; its logs count as stored once
    // it is committed.
    Database db;
    LogBatch batch(db);
    int32_t batchStored = 0;
    int32_t batchReplaced = 0;
    EventPacer pacer;
    const auto commitOpen = [&]() {
        if (!batch.isOpen())
            return;
        const int32_t stored = batchStored;
        const int32_t replaced = batchReplaced;
        batchStored = 0;
        batchReplaced = 0;
        batch.commit();
        m_stored += stored;
        m_replaced += replaced;
    };
    const auto pace = [&]() {
        if (pacer.due()) {
            commitOpen();
            if (QCoreApplication::instance() != nullptr)
                QCoreApplication::processEvents();
            // A batch holds 50 ms of the walk's own work however long the disk took for the
            // last one, so that a slow disk does not cut the walk into ever smaller batches.
            pacer.restart();
        }
    };
    const auto nextSector = [&]() {
        return modBinaryDump::ReadNextSector(state, image, end, sector, pos, SectorBytes, buffer);
    };
    const auto closeLog = [&]() {
        if (!logOpen)
            return;
        logOpen = false;
        ++m_findCount;
        m_skipped += record->SkippedRecords();
        m_droppedSamples += record->DroppedSamples();
        m_droppedEvents += record->DroppedEvents();
        if (!db.isOpen())
            db.open(record->DbPath());
        batch.begin();
        switch (record->Update(db, batch.files())) {
        case clsInterval::StoreResult::Stored:
            ++batchStored;
            break;
        case clsInterval::StoreResult::Replaced:
            ++batchReplaced;
            break;
        case clsInterval::StoreResult::Refused:
            m_notStored.append(record->RefusalText());
            break;
        default:
            break;
        }
    };

    // Decodes the data block whose marker is at pos. Answers true when the walk ends with it.
    const auto decodeBlock = [&]() {
        pos += 2;
        for (;;) {
            if (markerAt(pos))
                return false;
            if (pos < SectorBytes && at(pos) != Erased) {
                if (pos + 4 > SectorBytes) {
                    // A record cut off by the end of the sector.
                    ++m_skipped;
                    pos = SectorBytes;
                } else if (!record->SetData(buffer, pos)) {
                    m_breakOut = true;
                }
                // Zero filler is consumed in whole records; zeros up to a marker or to the
                // end of the sector are consumed completely.
                if (pos < SectorBytes) {
                    const qint32 zeroStart = pos;
                    while (pos < SectorBytes && at(pos) == 0)
                        ++pos;
                    const qint32 h = (pos - zeroStart) % 4;
                    if (h != 0 && pos < SectorBytes && !markerAt(pos))
                        pos -= h;
                }
                if (pos < SectorBytes && at(pos) != Erased) {
                    pace();
                    continue;
                }
            }
            // An erased byte or the end of the sector: the block goes on in the next sector.
            const qint32 before = sector;
            if (nextSector()) {
                pace();
                continue;
            }
            return sector == before;
        }
    };

    try {
        bool finished = false;
        while (!finished) {
            if (markerAt(pos) && pos + 4 < SectorBytes) {
                const uint8_t k = at(pos + 4);
                if (isHeaderKind(k)) {
                    headerKind = k;
                    closeLog();
                    if (!record)
                        record = std::make_unique<clsInterval>(DatabasePath());
                    record->ClearDatas();
                    record->setInstrument(Instruments());
                    if (clsInterval::HeaderLength(buffer, pos) < 0) {
                        // A header cut off by the end of its sector opens no log.
                        ++m_skipped;
                        inLog = false;
                        ++pos;
                    } else {
                        record->SetHeader(buffer, pos);
                        logOpen = true;
                        inLog = true;
                    }
                } else if (isTrailerKind(k)) {
                    if (inLog && clsInterval::TrailerLength(buffer, pos) >= 0) {
                        record->SetTrailer(buffer, pos);
                    } else {
                        if (inLog)
                            ++m_skipped;
                        ++pos;
                    }
                    // A second summary block of the same log is passed over.
                    inLog = false;
                } else if (!inLog || headerKind == 0x40 || record->IsBarHole()) {
                    // Data blocks outside a log, and those of a bar hole log, are passed over.
                    ++pos;
                } else {
                    finished = decodeBlock();
                    if (finished)
                        break;
                }
            } else {
                ++pos;
            }

            // End of the step.
            if (pos >= SectorBytes - 1) {
                finished = !nextSector();
            } else if (at(pos) == Erased && pos > 512 && sector > end && at(pos + 1) == Erased) {
                // In the older part of a wrapped ring, erased bytes end a sector early.
                finished = !nextSector();
            }
            if (!finished)
                pace();
        }
        closeLog();
        commitOpen();
    } catch (const std::exception &e) {
        m_failLine = QString::fromStdString(e.what());
        try {
            // What was stored before the failure stays stored.
            commitOpen();
        } catch (...) {
        }
        throw;
    }
    if (m_skipped > 0)
        m_messageString =
            QStringLiteral("%1 damaged record(s) of the interval trend area were skipped.").arg(m_skipped);
    return 0;
}
