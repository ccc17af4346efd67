#pragma once

#include "LogKey.h"

// The stored log selected on the Data page (LogKey{} for none): its kind and its Log_head key.
// View Data, the alarm-point popup and the data view read it.
using SelectedLog = LogKey;
