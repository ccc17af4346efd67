#pragma once

class ShotRegistry;

// The main window's shots: "main" (the window as the first activation leaves it) and one per
// page: "download", "instrument-information", "data", "data-view", "last-calibration", "set".
void registerMainWindowShots(ShotRegistry &registry);
