#pragma once

#include "FormControl.h"

#include <vector>

// Every control of the main window, containers first ("frmMain": the window's client area).
// The Data View page's frame is a Data View panel, which makes its own controls
// (DataViewPanel::form).
const std::vector<FormControl> &MainFormControls();
