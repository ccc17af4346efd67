/*
 * Loads a memory image, walks its alarm event area into one clsAlarmEvent, stores it with Update
 * and builds the report; the counters and texts are reset first.
 */
#include "clsAlarmEvents.h"

#include "FlashImage.h"
#include "modBinaryDump.h"

#include <stdexcept>

int16_t clsAlarmEvents::ReadBinaryLog(const QString &path)
{
    m_failLine.clear();
    m_messageString.clear();
    m_findCount = 0;
    m_walk = EventAreaWalk::Result();
    m_stored = 0;
    try {
        FlashImage image;
        if (!image.load(path))
            throw std::runtime_error(image.errorString().toStdString());
        clsAlarmEvent record;
        record.setInstrument(Instruments());
        m_walk = EventAreaWalk::Walk(image, modBinaryDump::AlarmEventAreaFirst, modBinaryDump::AlarmEventAreaLast,
                                     record);
        m_findCount = m_walk.usedBlocks;
        m_stored = record.Update();
    } catch (const std::exception &e) {
        // On any failure the error text is kept in the fail line and rethrown, so no report is
        // written.
        m_failLine = QString::fromStdString(e.what());
        throw;
    }
    m_messageString = EventAreaWalk::Report(m_walk, QStringLiteral("alarm event"));
    return 0;
}
