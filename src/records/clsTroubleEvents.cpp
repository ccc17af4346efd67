/*
 * Reads a memory image file and walks its trouble event area into one record, which it then stores
 * in the database. It keeps the walk's result, the count of used blocks, the number stored and a
 * report for the caller.
 */
#include "clsTroubleEvents.h"

#include "FlashImage.h"
#include "modBinaryDump.h"

#include <stdexcept>

int16_t clsTroubleEvents::ReadBinaryLog(const QString &path)
{
    // The state is reset first, so a read that fails leaves nothing from an earlier read.
    m_failLine.clear();
    m_messageString.clear();
    m_findCount = 0;
    m_walk = EventAreaWalk::Result();
    m_stored = 0;
    try {
        FlashImage image;
        if (!image.load(path))
            throw std::runtime_error(image.errorString().toStdString());
        clsTroubleEvent record;
        record.setInstrument(Instruments());
        m_walk = EventAreaWalk::Walk(image, modBinaryDump::TroubleEventAreaFirst, modBinaryDump::TroubleEventAreaLast,
                                     record);
        m_findCount = m_walk.usedBlocks;
        m_stored = record.Update();
    } catch (const std::exception &e) {
        // The failure text is kept for the caller, then the same exception goes on.
        m_failLine = QString::fromStdString(e.what());
        throw;
    }
    m_messageString = EventAreaWalk::Report(m_walk, QStringLiteral("trouble event"));
    return 0;
}
