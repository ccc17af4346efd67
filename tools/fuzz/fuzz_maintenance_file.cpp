// The maintenance data file reader on any content. Bit 0 of the shape byte: 0 takes the
// input as the stored file, 1 takes it as plain lines and scrambles each first, so that the
// fuzzer reaches the command table. A file that fails must leave the record untouched.

#include "MaintenanceFile.h"
#include "TextScramble.h"
#include "UserFileReader.h"
#include "clsInstrument.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t shape = data[0];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (shape & 1) {
        QByteArray stored;
        for (const QString &line : UserFileReader::splitLines(bytes))
            stored += modMain::ScrambleText(line).toLatin1() + "\r\n";
        bytes = stored;
    }
    clsInstrument record;
    record.setGasType(0, 0);
    record.setGasFullScale(0, 100.0f);
    const clsInstrument before = record;
    if (MaintenanceFile::apply(record, bytes) && !(record == before))
        std::abort();
    return 0;
}
