#pragma once

class ShotRegistry;

// The main window's shots: "main" (the window as the first activation leaves it) and one per
// page: "download", "instrument-information", "data", "data-view", "last-calibration", "set";
// and some page states: "data-view-graph", "data-view-summary", "data-view-summary-only",
// "set-calibration" (the Set page in calibration mode), "download-debug".
void registerMainWindowShots(ShotRegistry &registry);
