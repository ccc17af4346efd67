#pragma once

#include <QString>
#include <QStringList>

// The entries of the printer list: the installed printers in the system's order, then the
// entry that prints to a PDF file, and the entry selected when the list opens (the program's
// current printer: the system's default one, or the PDF entry when there is no printer).
struct PrinterList
{
    QStringList names;
    int selected = -1;
    int pdfIndex = -1;

    // From the printer names and the current printer's name; the last entry of that name is
    // selected, none when no entry has it.
    static PrinterList make(const QStringList &printers, const QString &current);
    // The printers installed on this machine and its default printer.
    static PrinterList fromSystem();

    bool isPdf(int index) const { return index >= 0 && index == pdfIndex; }
    // The name of a printer entry, "" for the PDF entry or an index outside the list.
    QString printerName(int index) const;
};
