#pragma once

// Where the Set page puts the keyboard when a change of the page hides or turns off the
// control that had it. The toolkit would hand it on to the next control of the page, the alarm
// point grid, where the next keys open an alarm point's editor though the user never picked
// that grid, and Enter changes the alarm point for the next Update. The keyboard goes instead
// where the page shows what the user works on.
class SetPageKeyboard
{
public:
    enum class Change {
        EnterCalibration, // Calibration: the calibration frame takes the place of the settings
        LeaveCalibration, // Exit Calibration: the settings are back
        CommandEnded,     // Zero or Span has ended: the calibration buttons, off meanwhile, are on
    };
    enum class Place {
        Kept,              // where it is, on a control the change left as it was
        CalibrationTable,  // the calibration table, on the cell it shows selected
        CalibrationButton, // the Calibration button, which leads back into the mode
        PressedCommand,    // the Zero or Span button the user pressed
    };

    // keyboardLost: entering or leaving, the control that had the keyboard is hidden or off
    // after the change, or no control of the window had it; after a command, the button
    // pressed had it when the buttons went off.
    static Place After(Change change, bool keyboardLost);
};
