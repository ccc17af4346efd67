/*
 * Chooses where the keyboard goes after a page change. Nothing moves unless the change cost the
 * focused control the keyboard.
 */
#include "SetPageKeyboard.h"

SetPageKeyboard::Place SetPageKeyboard::After(Change change, bool keyboardLost)
{
    if (!keyboardLost)
        return Place::Kept;
    switch (change) {
    case Change::EnterCalibration:
        return Place::CalibrationTable;
    case Change::LeaveCalibration:
        return Place::CalibrationButton;
    case Change::CommandEnded:
        return Place::PressedCommand;
    }
    // Only a value outside the enum gets here, and the keyboard stays where it is.
    return Place::Kept;
}
