#pragma once

#include <QString>

#include <cstdint>

class clsInstrument;

// Whether the pages show the current record: only while the link has done something since
// it was started or reset (Status not 0) and the record holds data read from an instrument
// (CommFlags not 0). Otherwise they show blanks, placeholders or the default record.
bool ShowsInstrumentData(int32_t linkStatus, const clsInstrument &record);

// The three identity labels of the Download page.
struct InstrumentIdentity {
    QString serialNo;
    QString stationId;
    QString userId;
    bool operator==(const InstrumentIdentity &) const = default;

    // Empty texts when no instrument data is shown; otherwise the record's identifiers as
    // they are (blank-padded values stay padded).
    static InstrumentIdentity Of(int32_t linkStatus, const clsInstrument &record);
};
