#pragma once

#include "clsInstrument.h"

namespace modMain {

// The program-wide default instrument record. The start-up defaults give it the default
// gas channels and the settings file's default-value lines fill its settings; pages and
// windows take gas names, units and full scales from it while no instrument has been read.
extern clsInstrument AppDefaultInstrument;

} // namespace modMain
