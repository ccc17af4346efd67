// Alarm trends: the trend decoder (header and 720 samples) on the input as one page, the
// text-line reader on the input's lines, and the area walk, which stores what it decodes,
// on the input laid into the alarm trend pages.
//
// Built twice: fuzz_<kind>_blocks runs the decoder only (fast), fuzz_<kind>_walk the area
// walk only (FUZZ_AREA_WALK 1), which also stores and so runs far fewer inputs a second.

#include "FlashImage.h"
#include "FuzzSupport.h"
#include "clsAlarm.h"
#include "clsAlarms.h"
#include "modBinaryDump.h"

#include <exception>

namespace {

void decodeTrend(const QByteArray &b)
{
    clsAlarm record;
    record.setInstrument(&fuzz::Instrument());
    try {
        int32_t st = 0;
        record.SetHeader(b, st);
        int32_t sample = modBinaryDump::AlarmSampleOffset;
        for (int32_t apnt = -360; apnt < 360 && sample + 16 <= b.size(); ++apnt)
            record.SetData(b, sample, apnt);
    } catch (const std::exception &) {
    }
}

void readLines(const QByteArray &b, int16_t testFlag)
{
    clsAlarms reader(fuzz::DatabaseFile());
    reader.setInstruments(&fuzz::Instrument());
    const QList<QByteArray> lines = b.split('\n');
    for (const QByteArray &line : lines) {
        try {
            reader.SetDatas(QString::fromLatin1(line), testFlag);
        } catch (const std::exception &) {
        }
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
        decodeTrend(in.bytes.left(modBinaryDump::SectorSize));
        readLines(in.bytes.left(4096), (in.shape & 0x40) ? -1 : 0);
        return 0;
    }

    fuzz::ResetStore();
    // Ten pages: a repeated input fills the whole ring but one page.
    fuzz::AreaImage image(in, modBinaryDump::AlarmAreaFirst, modBinaryDump::AlarmAreaLast, modBinaryDump::SectorSize,
                          true);
    fuzz::WalkArea<clsAlarms>(image);
    return 0;
}
