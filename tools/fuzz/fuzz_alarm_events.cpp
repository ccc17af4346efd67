// Alarm events: the block decoder (header and event records) on the input as one block,
// and the area walk, which stores what it decodes, on the input laid into the alarm event
// area.
//
// Built twice: fuzz_<kind>_blocks runs the decoder only (fast), fuzz_<kind>_walk the area
// walk only (FUZZ_AREA_WALK 1), which also stores and so runs far fewer inputs a second.

#include "EventBlockFuzz.h"
#include "FuzzSupport.h"
#include "clsAlarmEvent.h"
#include "clsAlarmEvents.h"
#include "modBinaryDump.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::InitDataFolder(FUZZ_AREA_WALK != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    if (!FUZZ_AREA_WALK) {
        fuzz::DecodeEventBlock<clsAlarmEvent>(in.bytes.left(EventBlockDecoder::BlockSize));
        return 0;
    }
    fuzz::ResetStore();
    fuzz::AreaImage image(in, modBinaryDump::AlarmEventAreaFirst, modBinaryDump::AlarmEventAreaLast,
                          EventBlockDecoder::BlockSize);
    fuzz::WalkArea<clsAlarmEvents>(image);
    return 0;
}
