/*
 * Walks the calibration history area of a memory image block by block and turns each used block
 * into a clsHistory item keyed by its address. A block's records go to that item, or to the
 * previous used block's item when both headers carry the same date. The path overload only loads
 * the image and hands it on. The image overload resets the counters and message first, so they
 * describe only the latest walk.
 */
#include "clsHistorys.h"

#include "EventBlockDecoder.h"
#include "FlashImage.h"
#include "MemoryBytes.h"
#include "modBinaryDump.h"

#include <stdexcept>

namespace {

using MemoryBytes::Erased;
using MemoryBytes::Marker;

} // namespace

QString clsHistorys::BlockKey(qint32 address)
{
    return QString::number(address) + QStringLiteral(" L");
}

int16_t clsHistorys::ReadBinaryLog(const QString &path)
{
    FlashImage image;
    if (!image.load(path)) {
        // The results of a walk that found nothing, and why.
        m_messageString.clear();
        m_skippedBlocks = 0;
        m_skippedRecords = 0;
        m_failLine = image.errorString();
        throw std::runtime_error(m_failLine.toStdString());
    }
    return ReadBinaryLog(image);
}

int16_t clsHistorys::ReadBinaryLog(const FlashImage &image)
{
    m_failLine.clear();
    m_messageString.clear();
    m_skippedBlocks = 0;
    m_skippedRecords = 0;

    clsHistory *previous = nullptr;
    // Only whole blocks are read: a block that would end past HistoryAreaLast is never taken.
    for (qint32 address = modBinaryDump::HistoryAreaFirst; address + BlockSize - 1 <= modBinaryDump::HistoryAreaLast;
         address += BlockSize) {
        const QByteArray block = modBinaryDump::ReadDumpBytes(image, address, BlockSize);
        const auto at = [&block](int32_t i) { return static_cast<quint8>(block.at(i)); };
        if (at(0) != Marker || at(1) != Marker)
            continue;
        // A negative length marks a header that runs past the block.
        if (EventBlockDecoder::HeaderLength(block, 0) < 0) {
            // Its records cannot be found; the run of equal dates goes on past it.
            ++m_skippedBlocks;
            continue;
        }

        const QString key = BlockKey(address);
        clsHistory *item = Item(key);
        if (item == nullptr) {
            item = Add(key, 0);
            item->setInstrument(Instruments());
        }
        int32_t pos = 0;
        item->SetHeader(block, pos);

        clsHistory *target = item;
        // previous is whichever item took the last used block's records, so a chain of equal-dated
        // blocks all feeds the first block's item.
        if (previous != nullptr && previous->head().Dates == item->head().Dates)
            target = previous;

        // SetData advances pos past each record, and an erased byte ends the block's records
        // early.
        while (pos < BlockSize && at(pos) != Erased) {
            if (pos + 1 < BlockSize && at(pos) == Marker && at(pos + 1) == Marker) {
                pos += 2;
                continue;
            }
            try {
                target->SetData(block, pos);
            } catch (const std::exception &) {
                // The rest of the block cannot be trusted to be aligned on records.
                ++m_skippedRecords;
                break;
            }
        }
        previous = target;
    }

    QStringList report;
    if (m_skippedBlocks > 0)
        report << QStringLiteral("%1 damaged block(s) of the calibration history area were skipped.")
                      .arg(m_skippedBlocks);
    if (m_skippedRecords > 0)
        report << QStringLiteral("%1 damaged calibration record(s) were skipped with the rest of their block.")
                      .arg(m_skippedRecords);
    m_messageString = report.join(QLatin1Char(' '));
    // The answer is always 0, and damage shows only in the counters and message.
    return 0;
}
