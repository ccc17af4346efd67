#pragma once

class DrawSurface;
class PrintEngine;

// The page routines that print a grid another window built, cell text by cell text, through
// the engine's rows: the data table of a trend and the Last Calibration list. Both break
// pages themselves and repeat their header on every page. A grid with too few columns, or
// none given, ends the job with an error.
class PrintTablePages
{
public:
    // The trend table (kinds 1 and 2) below the information block: two blank rows, the
    // centred header "No", "Date/Time" and the six gas titles, a rule, then grid rows 1 and
    // on. Interval trend cells with a back colour (events) print from their column's left
    // edge, the others centred; an alarm trend's rows all follow its first data row, and a
    // line stands right under row 361 (the alarm moment).
    static void PrintGridTable(PrintEngine &engine, DrawSurface &t);
    // The Last Calibration list on a landscape page: a rule at a twentieth of the height, a
    // blank row, the 12-cell header centred, rows with the number centred and the rest from
    // the left, a thick rule after the last row; continuation pages repeat the header with a
    // thin rule below it.
    static void PrintLastCalibration(PrintEngine &engine, DrawSurface &t);
};
