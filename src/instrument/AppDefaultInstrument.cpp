/*
 * Defines the one program-wide default instrument record declared alongside.
 */
#include "AppDefaultInstrument.h"

namespace modMain {

clsInstrument AppDefaultInstrument;

} // namespace modMain
