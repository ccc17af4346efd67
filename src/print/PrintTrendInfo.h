#pragma once

class DrawSurface;
class PrintEngine;

// The information block at the top of a printed trend: the log's properties (name, sampling
// or alarm time, identifiers, data count, interval) and a table of its six gases (titles,
// average, extremes and their times for interval and bar hole trends, and the alarm points).
// Starts at a twentieth of the page height; makes no page break.
class PrintTrendInfo
{
public:
    // Kinds 1 and 9 read the interval record (21 rows, three rules), any other kind the
    // alarm record (16 rows, two rules). A record not given ends the job with an error.
    static void print(PrintEngine &engine, DrawSurface &t);
};
