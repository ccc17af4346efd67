#pragma once

#include "SettingsFile.h"

class clsInstrument;

// The settings file's "DEFAULTVALUE1" and "DEFAULTVALUE2" lines fill the default
// instrument's settings.
namespace modMain {

// Stores the values of line 1 (CalLimit, LcdBackLight, LcdContrast, AlarmMode, Intervals,
// DispID, DispCalLimit, CalCheck) or line 2 (LunchBreak, Confermation, AlarmSilence,
// LogOverWrite, FlowValue) into the record through its setters, in that order. A missing
// value leaves its setting alone; values beyond the line's list and other line numbers
// are ignored.
void ApplyDefaultValues(clsInstrument &record, int line, const DefaultValues &values);

// Makes the settings reader hand those lines to AppDefaultInstrument. Called once at start.
void InstallDefaultValuesHandler();

} // namespace modMain
