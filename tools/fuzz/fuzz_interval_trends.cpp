// Interval trends: the log decoder (header, data records and summary block fed as the
// area walk feeds them) on the input as one sector, and the area walk, which stores what it
// decodes, on the input laid into the interval trend area.
//
// Built twice: fuzz_<kind>_blocks runs the decoder only (fast), fuzz_<kind>_walk the area
// walk only (FUZZ_AREA_WALK 1), which also stores and so runs far fewer inputs a second.

#include "FuzzSupport.h"
#include "clsInterval.h"
#include "clsIntervals.h"
#include "modBinaryDump.h"

#include <exception>

namespace {

bool isTrailerKind(uint8_t k)
{
    return (k >= 0x20 && k <= 0x25) || (k >= 0x60 && k <= 0x65);
}

void decodeLog(const QByteArray &b)
{
    clsInterval record;
    record.setInstrument(&fuzz::Instrument());
    try {
        if (clsInterval::HeaderLength(b, 0) < 0)
            return;
        int32_t st = 0;
        record.SetHeader(b, st);
        while (st >= 0 && st < b.size()) {
            const int32_t before = st;
            const auto u = [&b](int32_t i) { return static_cast<uint8_t>(b.at(i)); };
            if (st + 4 < b.size() && u(st) == 0xEE && u(st + 1) == 0xEE && isTrailerKind(u(st + 4))) {
                if (clsInterval::TrailerLength(b, st) < 0)
                    break;
                record.SetTrailer(b, st);
                break;
            }
            if (st + 1 < b.size() && u(st) == 0xEE && u(st + 1) == 0xEE) {
                st += 2; // a data block marker
                continue;
            }
            if (st + 4 > b.size())
                break;
            record.SetData(b, st);
            if (st <= before)
                break;
        }
    } catch (const std::exception &) {
        // A refused record is an answer, not a fault.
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
        decodeLog(in.bytes.left(modBinaryDump::SectorSize));
        return 0;
    }

    fuzz::ResetStore();
    fuzz::AreaImage image(in, modBinaryDump::IntervalAreaFirst, modBinaryDump::IntervalAreaLast,
                          modBinaryDump::SectorSize);
    fuzz::WalkArea<clsIntervals>(image);
    return 0;
}
