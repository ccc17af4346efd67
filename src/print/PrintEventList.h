#pragma once

class DrawSurface;
class EventLogSource;
class PrintEngine;

// A printed event log (kinds 5 to 8): two blank rows, its properties, then its events newest
// first, numbered across pages, the list header repeated on every continuation page.
class PrintEventList
{
public:
    // A kind outside 5 to 8 prints the two blank rows only and reads nothing. A key whose
    // head row is gone stops the job before anything of the log is printed.
    static void print(PrintEngine &engine, DrawSurface &t, EventLogSource &source);
};
