/*
 * Each print makes a fresh driver, lets preparePrint adjust it, and prints a new frmPrint of the
 * job through GoPrinter.
 */
#include "DriverPrintRunner.h"

#include "PrintDriver.h"
#include "frmPrint.h"

DriverPrintRunner::DriverPrintRunner(Dialogs &dialogs)
    : m_dialogs(dialogs)
{
}

void DriverPrintRunner::print(const PrintJob &job)
{
    PrintDriver driver(m_dialogs);
    if (preparePrint)
        preparePrint(driver, job);
    frmPrint engine(job);
    driver.GoPrinter(engine);
}
