// Trouble events: the block decoder (header and event records) on the input as one block,
// and the area walk, which stores what it decodes, on the input laid into the trouble event
// area.
//
// Built twice: fuzz_<kind>_blocks runs the decoder only (fast), fuzz_<kind>_walk the area
// walk only (FUZZ_AREA_WALK 1), which also stores and so runs far fewer inputs a second.

#include "EventBlockDecoder.h"
#include "FuzzSupport.h"
#include "clsTroubleEvent.h"
#include "clsTroubleEvents.h"
#include "modBinaryDump.h"

#include <exception>

namespace {

void decodeBlock(const QByteArray &block)
{
    clsTroubleEvent record;
    try {
        if (EventBlockDecoder::HeaderLength(block, 0) >= 0) {
            int32_t st = 0;
            record.SetHeader(block, st);
            (void)EventBlockDecoder::CountEvents(block, st);
            while (st < block.size() && static_cast<uint8_t>(block.at(st)) != 0xFF) {
                const int32_t before = st;
                if (!record.SetData(block, st) || st <= before)
                    break;
            }
        }
    } catch (const std::exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::InitDataFolder(FUZZ_AREA_WALK != 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzz::Input in = fuzz::Split(data, size);
    if (!FUZZ_AREA_WALK) {
        decodeBlock(in.bytes.left(EventBlockDecoder::BlockSize));
        return 0;
    }
    fuzz::ResetStore();
    fuzz::AreaImage image(in, modBinaryDump::TroubleEventAreaFirst, modBinaryDump::TroubleEventAreaLast,
                          EventBlockDecoder::BlockSize);
    clsTroubleEvents walk;
    walk.setInstruments(&fuzz::Instrument());
    try {
        walk.ReadBinaryLog(image.image());
    } catch (const std::exception &) {
    }
    return 0;
}
