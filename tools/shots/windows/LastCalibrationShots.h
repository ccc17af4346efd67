#pragma once

class ShotRegistry;

// The Last Calibration page filled from a table of four instruments at a fixed moment, one
// shot per view: "last-calibration-need", "last-calibration-date", "last-calibration-record".
void registerLastCalibrationShots(ShotRegistry &registry);
