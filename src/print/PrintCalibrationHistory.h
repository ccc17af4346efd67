#pragma once

#include "ReadingCodes.h"

#include <QString>

#include <cstdint>

class DrawSurface;
class clsHistory;
class PrintEngine;

// A printed calibration history: its properties, then three rows per calibration date (the
// date with the six channels' titles, the readings before and after the calibration), never
// split over a page, and a thick closing rule.
class PrintCalibrationHistory
{
public:
    // Loads the history of the job's key and prints it.
    static void print(PrintEngine &engine, DrawSurface &t);
    // Prints a loaded history.
    static void print(PrintEngine &engine, DrawSurface &t, const clsHistory &history);

    // The unit a printed row's combustible readings are shown in: ppm for a row held in ppm
    // (LunchBreak 1), else %LEL.
    static modGasCommon::CombustibleUnit printedUnit(int16_t lunchBreak);
};
