#pragma once

#include "PrintJobRunner.h"

#include <functional>

class Dialogs;
class PrintDriver;

// Runs each job on a PrintDriver of its own, which asks for the printer through the dialogs
// and prints the job's document on the chosen one.
class DriverPrintRunner : public PrintJobRunner
{
public:
    explicit DriverPrintRunner(Dialogs &dialogs);

    // Called on each job's driver, with the job, before it runs (tests answer the printer
    // list); nothing in the program, which asks for the system's printers.
    std::function<void(PrintDriver &, const PrintJob &)> preparePrint;

    void print(const PrintJob &job) override;

private:
    Dialogs &m_dialogs;
};
