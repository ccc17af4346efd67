#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class SettingsHost;

// The settings file "QUARDO.ini" in the data folder: lines of a key and its values
// separated by TAB characters, ";" starting a comment, lines ended by CR LF. The file is
// written in UTF-8; a file of an earlier build in Latin-1 still reads as it was written. The values
// live in AppSettings.h; the window members it also fills are reached through SettingsHost.
namespace modMain {

// The values of a "DEFAULTVALUE1" line (CalLimit, LcdBackLight, LcdContrast, AlarmMode,
// Intervals, DispID, DispCalLimit, CalCheck) or a "DEFAULTVALUE2" line (LunchBreak,
// Confermation, AlarmSilence, LogOverWrite, FlowValue), in that order, for the
// application's default instrument. Booleans come as -1/0; a value missing at the end of
// the line is nullopt and leaves that setting as it is.
using DefaultValues = std::vector<std::optional<int16_t>>;
// Called with the line number (1 or 2) and the line's values.
using DefaultValuesHandler = std::function<void(int line, const DefaultValues &values)>;

// Where the reader hands the "DEFAULTVALUE1"/"DEFAULTVALUE2" lines (none: only kept for
// writing back). The instrument library installs one that fills the default instrument.
void SetDefaultValuesHandler(DefaultValuesHandler handler);

// The window the reader and writer work with; nullptr returns to a built-in
// MemorySettingsHost. The host must outlive its registration.
void SetSettingsHost(SettingsHost *host);
SettingsHost &CurrentSettingsHost();

// The file's full path in the data folder.
QString SettingsFilePath();

// Reads the file over the current settings. No file, or one that cannot be opened,
// changes nothing. A key is compared without regard to case; unknown keys, lines with no
// value and comments are skipped. A value that is not a number takes its setting's
// fallback; a line with a number its setting cannot hold, or that the window refuses,
// leaves that key's settings unchanged; either way the next line is read. A value missing
// at the end of a line leaves its setting unchanged.
void ReadSettings();

// Rewrites the whole file from the current settings; "Execute Count" is written one
// higher than held. The new file is written beside the old one and then replaces it, so a
// failure leaves the old file as it was. Returns false on failure, with a reason in
// *errorText when given.
bool WriteSettings(QString *errorText = nullptr);

// Copies the Set page's font (name, size, bold, italic, underline) into AppFont and its
// six graph-colour buttons into GraphGasColors slots 0 to 5. The main window does this
// before it writes the settings.
void CopyDisplaySettings();

} // namespace modMain
