/*
 * Drives a QPrinter through the painter surface. makePrinter sends output to a PDF file for an
 * empty name and to the named printer otherwise, at 1440 dots per inch. The constructor starts
 * painting and throws if the painter is not active. NewPage counts pages from 1 and puts the
 * position back at the top left. EndDoc ends painting, and KillDoc aborts and removes a PDF file
 * unless the document has already ended.
 */
#include "PrinterSurface.h"

#include <QFile>
#include <QPageLayout>

#include <stdexcept>

namespace {

constexpr int TwipsPerInch = 1440;

std::unique_ptr<QPrinter> makePrinter(const QString &printerName, const QString &pdfPath, bool landscape)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printerName.isEmpty()) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
    } else {
        printer->setPrinterName(printerName);
    }
    printer->setResolution(TwipsPerInch);
    // A printer that refuses the orientation keeps its own.
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return printer;
}

} // namespace

PrinterSurface::PrinterSurface(const QString &printerName, const QString &pdfPath, bool landscape)
    : PainterSurface(nullptr, true), m_printer(makePrinter(printerName, pdfPath, landscape)), m_pdfPath(pdfPath)
{
    // With no path kept for a real printer, KillDoc can never remove a file.
    if (!printerName.isEmpty())
        m_pdfPath.clear();
    beginPainting(m_printer.get());
    if (!painter().isActive())
        throw std::runtime_error("The printer could not start the document.");
}

PrinterSurface::~PrinterSurface()
{
    endPainting();
}

double PrinterSurface::Width() const
{
    // The paper rectangle, not the page rectangle, so Width covers the whole sheet rather than the
    // printable area.
    return m_printer->paperRect(QPrinter::DevicePixel).width() * TwipsPerPixelX();
}

double PrinterSurface::Height() const
{
    return m_printer->paperRect(QPrinter::DevicePixel).height() * TwipsPerPixelY();
}

bool PrinterSurface::landscape() const
{
    return m_printer->pageLayout().orientation() == QPageLayout::Landscape;
}

void PrinterSurface::NewPage()
{
    // The test hook is checked before newPage, so a failing page never reaches the printer. For
    // example, failOnPage(2) makes the first NewPage throw, since m_page starts at 1.
    if ((m_failPage > 0 && m_page + 1 == m_failPage) || !m_printer->newPage())
        throw std::runtime_error("The printer could not start a new page.");
    // Counted only after the printer has accepted the page.
    ++m_page;
    setCurrentX(0);
    setCurrentY(0);
}

void PrinterSurface::EndDoc()
{
    endPainting();
    m_ended = true;
}

void PrinterSurface::KillDoc()
{
    // After EndDoc, or a first KillDoc, the document is left as it stands and no file is removed.
    if (m_ended)
        return;
    m_printer->abort();
    endPainting();
    if (!m_pdfPath.isEmpty())
        QFile::remove(m_pdfPath);
    m_ended = true;
}
