#pragma once

#include "PainterSurface.h"

#include <QPrinter>

#include <memory>

// A printer page as a drawing surface: a system printer by name, or a PDF file. The device
// works at 1440 dots per inch, so a twip is one device unit; positions count from the top
// left corner of the printable area, whose size is ScaleWidth and ScaleHeight, while Width
// and Height are the whole sheet. Each page goes to the printer when the next one starts.
class PrinterSurface : public PainterSurface
{
public:
    // An empty printer name with a file path prints to that PDF file.
    PrinterSurface(const QString &printerName, const QString &pdfPath, bool landscape);
    ~PrinterSurface() override;

    double Width() const override;
    double Height() const override;
    bool landscape() const;

    // Throws std::runtime_error when the printer cannot start the page.
    void NewPage() override;
    void EndDoc() override;
    // Cancels the document: nothing more reaches the printer and a PDF file is removed.
    void KillDoc() override;
    int pageCount() const { return m_page; }
    // Makes NewPage fail when it would start this page (tests of a failing printer).
    void failOnPage(int page) { m_failPage = page; }

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_pdfPath;
    int m_page = 1;
    int m_failPage = 0;
    bool m_ended = false;
};
