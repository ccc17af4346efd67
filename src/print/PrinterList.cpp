/*
 * Builds the printer entries from a list of printer names and a current name. The PDF entry is
 * appended after the printers, and its index, equal to the printer count, marks it. Entries are
 * matched to the chosen name by exact text.
 */
#include "PrinterList.h"

#include "InterfaceTexts.h"

#include <QPrinterInfo>

PrinterList PrinterList::make(const QStringList &printers, const QString &current)
{
    PrinterList list;
    list.names = printers;
    list.pdfIndex = int(list.names.size());
    list.names << modMain::LoadText(Text::PrintToPdf);
    // With no printers the PDF entry is chosen. For example, printers {} gives names {PDF},
    // pdfIndex 0 and selected 0.
    const QString chosen = printers.isEmpty() ? list.names.last() : current;
    for (int i = 0; i < list.names.size(); ++i)
        if (list.names[i] == chosen)
            list.selected = i;
    return list;
}

PrinterList PrinterList::fromSystem()
{
    return make(QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName());
}

QString PrinterList::printerName(int index) const
{
    // Everything at or after pdfIndex gives an empty name, which PrinterSurface takes as printing
    // to the PDF file.
    if (index < 0 || index >= pdfIndex)
        return QString();
    return names[index];
}
