#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>

// Program-wide values shared by every part of the program. Booleans are 16-bit, True = -1.
// The default instrument and the values of the settings file are declared elsewhere
// (clsInstrument's module and AppSettings.h).
namespace modMain {

// On when the command line holds "-DEBUG" in any letter case; set once at start-up.
extern int16_t DebugMode;

// Set by every receive of the instrument link, cleared by every send and by a final reply
// time-out.
extern int16_t ReplyReceived;

// The pattern with which dates are written as database text (RunTime::formatDate pattern);
// always "yyyy-mm-dd hh:nn:ss", the form RunTime::sqlDateText writes and
// RunTime::fromSqlDateText reads.
extern QString SqlDateFormat;
QString defaultSqlDateFormat();

// False when the database could not be created, opened or brought up to date at start-up:
// then nothing can be stored, and every storing command and the automatic download stay off
// for the run. True until the start-up finds otherwise.
extern bool StorageAvailable;

// The span gas value of each gas of the Set page's calibration table; -101 (no value) until
// the start-up defaults give the default channels theirs.
extern std::array<float, 8> SpanGasValues;
void ClearSpanGasValues();

// Puts every value above back to its start value (for tests and re-initialisation).
void ResetProgramValues();

// The product's part number, in the windows' captions.
QString PartNumber();

} // namespace modMain
