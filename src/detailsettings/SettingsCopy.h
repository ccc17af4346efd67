#pragma once

#include <cstdint>

class clsInstrument;

// The copy of instrument settings between two records, the only bridge between a caller's
// record and the detail settings dialog's working record. Every value goes through the
// source's getter and the destination's setter, so the destination raises its own change
// flags for what it receives.
//
// Mode 0 copies everything the dialog shows and edits (taking a record in); any other mode
// copies only what the source has flagged (handing changes back). Both end by rebuilding
// the destination's derived channels 7 to 9.
namespace SettingsCopy {

constexpr int16_t Everything = 0;
constexpr int16_t Flagged = -1;

void CopyInstrumentSettings(clsInstrument &destination, const clsInstrument &source, int16_t mode);

} // namespace SettingsCopy
