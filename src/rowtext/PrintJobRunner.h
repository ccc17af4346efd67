#pragma once

struct PrintJob;

// Runs a print job to its end: the printer chosen, the document printed, a failure shown. The
// data view hands its jobs over through this and so knows nothing of printers; the program's
// runner is DriverPrintRunner, which the windows showing a data view own.
class PrintJobRunner
{
public:
    virtual ~PrintJobRunner() = default;
    virtual void print(const PrintJob &job) = 0;
};
