#pragma once

#include "PrinterList.h"

#include <functional>
#include <memory>

class Dialogs;
class DrawSurface;
class frmPrint;

// Runs a print job from the printer choice to the end of its document. The printer list is
// asked through `choosePrinter` (the program shows frmSetPrinter; tests answer it), the PDF
// file's name through the dialogs, and the chosen printer is opened through `openPrinter`
// (the program's PrinterSurface; tests may record). The choice serves this job only.
class PrintDriver
{
public:
    enum class Outcome {
        Cancelled, // no printer chosen, or no PDF file named: nothing printed, nothing shown
        Printed,
        Failed,    // the document was cancelled and the failure shown
    };

    // Where the chosen entry prints: a printer by name, or a PDF file.
    struct Destination
    {
        QString printerName;
        QString pdfPath;
    };

    std::function<PrinterList()> printers = [] { return PrinterList::fromSystem(); };
    std::function<int(const PrinterList &)> choosePrinter;
    std::function<std::unique_ptr<DrawSurface>(const Destination &, bool landscape)> openPrinter;

    explicit PrintDriver(Dialogs &dialogs);

    // Fills the graph of a graph page, asks for the printer, and prints the job on it. A
    // failure once the printer is chosen cancels the document (nothing reaches the printer,
    // a PDF file is removed) and is shown; so are a graph that cannot be filled and a trend
    // whose samples were lost with its value file, missing or unreadable (PrintJob::
    // samplesLost), before the printer is asked for. A trend whose file was cut short prints
    // what it holds, each page saying so (PrintJob::samplesCutShort).
    Outcome GoPrinter(frmPrint &engine);

private:
    void showFailure(const QString &why);

    Dialogs &m_dialogs;
};
