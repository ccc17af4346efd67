// Calibration histories: the block decoder (header and calibration records) on the input as
// one block, and the area walk on the input laid into the history area, and every item it
// decoded stored through HistoryUpdate as the import does.
//
// Built twice: fuzz_<kind>_blocks runs the decoder only (fast), fuzz_<kind>_walk the area
// walk only (FUZZ_AREA_WALK 1), which also stores and so runs far fewer inputs a second.

#include "FuzzSupport.h"
#include "clsHistory.h"
#include "clsHistorys.h"
#include "modBinaryDump.h"

#include <exception>

namespace {

void decodeBlock(const QByteArray &b)
{
    clsHistory record;
    try {
        int32_t st = 0;
        record.SetHeader(b, st);
        while (st + 10 <= b.size() && static_cast<uint8_t>(b.at(st)) != 0xFF) {
            const int32_t before = st;
            record.SetData(b, st);
            if (st <= before)
                break;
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
        decodeBlock(in.bytes.left(clsHistorys::BlockSize));
        return 0;
    }

    fuzz::ResetStore();
    fuzz::AreaImage image(in, modBinaryDump::HistoryAreaFirst, modBinaryDump::HistoryAreaLast, clsHistorys::BlockSize);
    fuzz::WalkArea<clsHistorys>(image, [](clsHistorys &walk) {
        for (const auto &item : walk) {
            item->setInstrument(&fuzz::Instrument());
            item->HistoryUpdate();
        }
    });
    return 0;
}
