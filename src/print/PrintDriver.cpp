#include "PrintDriver.h"

#include "Dialogs.h"
#include "DrawSurface.h"
#include "InterfaceTexts.h"
#include "PrintRefused.h"
#include "PrinterSurface.h"
#include "frmPrint.h"
#include "frmSetPrinter.h"

#include <exception>

PrintDriver::PrintDriver(Dialogs &dialogs) : m_dialogs(dialogs)
{
    // Over the window that asked for the print, as every other question of it.
    choosePrinter = [&dialogs](const PrinterList &list) { return frmSetPrinter::ask(list, dialogs.owner()); };
    openPrinter = [](const Destination &d, bool landscape) -> std::unique_ptr<DrawSurface> {
        return std::make_unique<PrinterSurface>(d.printerName, d.pdfPath, landscape);
    };
}

PrintDriver::Outcome PrintDriver::GoPrinter(frmPrint &engine)
{
    // A trend without the samples it has is no print of it: said before a printer is chosen.
    // (One whose value file was cut short prints what the file holds, under its line.)
    const QString lost = engine.job().samplesLost();
    if (!lost.isEmpty()) {
        showFailure(lost);
        return Outcome::Failed;
    }
    if (engine.job().printsGraph()) {
        try {
            engine.FillPrintGraph();
        } catch (const std::exception &e) {
            showFailure(QString::fromLocal8Bit(e.what()));
            return Outcome::Failed;
        }
    }
    const PrinterList list = printers();
    const int selNo = choosePrinter(list);
    if (selNo < 0 || selNo >= list.names.size())
        return Outcome::Cancelled;
    Destination destination;
    if (list.isPdf(selNo)) {
        Dialogs::FileQuestion question;
        question.title = modMain::LoadText(Text::PrintToPdf);
        question.filter = modMain::LoadText(Text::FilterPdf);
        const auto file = m_dialogs.saveFile(question);
        if (!file || file->path.isEmpty())
            return Outcome::Cancelled;
        destination.pdfPath = file->path;
    } else {
        destination.printerName = list.printerName(selNo);
    }

    std::unique_ptr<DrawSurface> target;
    try {
        target = openPrinter(destination, engine.job().landscape());
        engine.PrintDocument(*target);
        return Outcome::Printed;
    } catch (const std::exception &e) {
        if (target)
            target->KillDoc();
        const auto *refused = dynamic_cast<const PrintRefused *>(&e);
        showFailure(refused ? refused->text() : QString::fromLocal8Bit(e.what()));
        return Outcome::Failed;
    }
}

void PrintDriver::showFailure(const QString &why)
{
    m_dialogs.message(modMain::LoadText(Text::PrintingStopped, why), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Exclamation, QString());
}
