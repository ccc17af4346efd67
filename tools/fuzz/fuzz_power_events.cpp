// Power events: the record decoder on the input's 16-byte records, and the area walk,
// which checks the image's serial numbers and stores what it decodes, on the input laid
// into the power event area (with bit 6 of the shape also into the first block of every
// other area, whose headers the serial number check reads).
//
// Built twice: fuzz_<kind>_blocks runs the decoder only (fast), fuzz_<kind>_walk the area
// walk only (FUZZ_AREA_WALK 1), which also stores and so runs far fewer inputs a second.

#include "FlashImage.h"
#include "FuzzSupport.h"
#include "clsPowerEvent.h"
#include "clsPowerEvents.h"
#include "modBinaryDump.h"

#include <exception>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::InitDataFolder(FUZZ_AREA_WALK != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    if (!FUZZ_AREA_WALK) {
        clsPowerEvent record;
        try {
            for (qsizetype at = 0; at < in.bytes.size(); at += clsPowerEvent::RecordLength)
                record.SetData(in.bytes.mid(at, clsPowerEvent::RecordLength));
        } catch (const std::exception &) {
        }
        return 0;
    }

    fuzz::ResetStore();
    // The power event area is small: a repeated input fills all of it (bit 6 lays the heads).
    fuzz::AreaImage image(in, modBinaryDump::PowerEventAreaFirst, modBinaryDump::PowerEventAreaLast,
                          clsPowerEvent::RecordLength, true);
    if (in.shape & 0x40) {
        const QByteArray head = in.bytes.left(256);
        for (qint32 area : {modBinaryDump::IntervalAreaFirst, modBinaryDump::HistoryAreaFirst,
                            modBinaryDump::AlarmAreaFirst, modBinaryDump::AlarmEventAreaFirst,
                            modBinaryDump::TroubleEventAreaFirst})
            image.put(area, head);
    }
    (void)clsPowerEvents::HeaderSerialNumbers(image.image());

    fuzz::WalkArea<clsPowerEvents>(image);
    return 0;
}
