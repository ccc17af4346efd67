/*
 * Registers the printer-list shot: the printer chooser built over a fixed list of two named
 * printers, with the second one current.
 */
#include "PrintShots.h"

#include "ShotRegistry.h"
#include "frmSetPrinter.h"

void registerPrintShots(ShotRegistry &registry)
{
    registry.add(QStringLiteral("printer-list"), [](const ShotContext &) -> std::unique_ptr<QWidget> {
        const PrinterList list = PrinterList::make({QStringLiteral("Office Laser"), QStringLiteral("Lab Printer")},
                                                   QStringLiteral("Lab Printer"));
        return std::make_unique<frmSetPrinter>(list);
    });
}
