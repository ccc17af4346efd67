/*
 * Tests the print path from printer choice to finished PDF: the PrinterList built from the
 * machine's printers, the frmSetPrinter window that picks from it, and PrintDriver::GoPrinter.
 * GoPrinter asks for a printer, asks for a file when the PDF entry is picked, opens a surface and
 * prints the engine's document. The Driver fixture replaces the driver's printers, choosePrinter
 * and openPrinter callbacks, so each test fixes the choice and records what was asked and opened.
 * ScriptedDialogs answers the file and message questions that the tests queue with answerFile,
 * cancelFile and answer. PDF output is read back with pdfPages and pdfPageTexts, and MeasuredPage
 * lets a recording surface break its pages where the PDF does.
 */
#include "PrintDriver.h"
#include "PrintTestSupport.h"
#include "PrinterListLayout.h"
#include "PrinterSurface.h"
#include "ScriptedDialogs.h"
#include "TwipsApplier.h"
#include "clsInterval.h"
#include "frmSetPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace printtest;

namespace {

// A driver on a machine with two printers, whose list answers `choice`; the PDF entry is
// index 2.
struct Driver
{
    ScriptedDialogs dialogs;
    PrintDriver driver{dialogs};
    // Counts the calls of choosePrinter.
    int listed = 0;
    // Set once openPrinter runs, so a test can tell whether any surface was opened.
    bool opened = false;
    // Page on which the opened surface is told to fail through failOnPage; only the
    // failing-printer test changes it from 0, setting it to 2.
    int failPage = 0;

    explicit Driver(int choice)
    {
        // Two printers with Lab current, so the list holds Office, Lab and then the PDF entry at
        // index 2; a choice of 2 therefore always prints to a file.
        driver.printers = [] { return PrinterList::make({QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Lab")); };
        // Returns the fixed choice whatever list it gets; the tests pass -1 and 7, which lies past
        // the three entries, to cancel.
        driver.choosePrinter = [this, choice](const PrinterList &) {
            ++listed;
            return choice;
        };
        // Builds a PDF surface at the file the dialog answered, in the orientation the driver asks
        // for, and arms its page failure before handing it over.
        driver.openPrinter = [this](const PrintDriver::Destination &d, bool landscape) -> std::unique_ptr<DrawSurface> {
            opened = true;
            EXPECT_TRUE(d.printerName.isEmpty()) << "tests print to PDF files only";
            auto s = std::make_unique<PrinterSurface>(QString(), d.pdfPath, landscape);
            s->failOnPage(failPage);
            return s;
        };
    }
};

// A recording page measuring its texts as a PDF page does, so that it breaks its pages where
// the printer does.
class MeasuredPage : public RecordingSurface
{
public:
    // Takes its page size from the PDF surface, so its page breaks fall at the same heights.
    explicit MeasuredPage(PrinterSurface &pdf)
        : RecordingSurface(pdf.ScaleWidth(), pdf.ScaleHeight(), true), m_pdf(pdf)
    {
    }
    double TextWidth(const QString &text) const override { return measure().TextWidth(text); }
    double TextHeight(const QString &text) const override { return measure().TextHeight(text); }

private:
    // Copies this page's current font name, size and bold onto the PDF surface before each
    // measurement, so a text is measured in the font it would be drawn in; the shared PDF
    // surface's font changes as a side effect.
    PrinterSurface &measure() const
    {
        m_pdf.setFontName(FontName());
        m_pdf.setFontSize(FontSize());
        m_pdf.setFontBold(FontBold());
        return m_pdf;
    }
    PrinterSurface &m_pdf;
};

} // namespace

TEST(PrinterList, PreselectsTheCurrentPrinterAndEndsWithThePdfEntry)
{
    // Duplicate names are kept. The selection is the last entry that matches the current printer,
    // index 2 of A, B, A. The PDF entry is appended last and has no printer name.
    const PrinterList two = PrinterList::make({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}, QStringLiteral("A"));
    EXPECT_EQ(two.names, (QStringList{"A", "B", "A", "Print to PDF file"}));
    EXPECT_EQ(two.selected, 2) << "the last entry of the current printer's name";
    EXPECT_TRUE(two.isPdf(3));
    EXPECT_EQ(two.printerName(1), QStringLiteral("B"));
    EXPECT_EQ(two.printerName(3), QString());
    // An unknown current printer selects nothing (-1); with no printers, the PDF entry alone is
    // selected at 0.
    EXPECT_EQ(PrinterList::make({QStringLiteral("A")}, QStringLiteral("Z")).selected, -1);
    const PrinterList none = PrinterList::make({}, QString());
    EXPECT_EQ(none.names, QStringList{"Print to PDF file"});
    EXPECT_EQ(none.selected, 0);
}

TEST(PrinterListWindow, LayoutAndAnswers)
{
    const PrinterList list = PrinterList::make({QStringLiteral("Office"), QStringLiteral("Lab")}, QStringLiteral("Lab"));
    {
        frmSetPrinter w(list);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Printer List"));
        // The client area is 4200 by 870 twips and the cancel button has a fixed rectangle; the
        // combo's place comes from PrinterListLayout::compute, so the layout and the window must
        // agree.
        EXPECT_EQ(TwipsApplier::clientSize(&w), QSizeF(4200, 870));
        const PrinterListLayout l = PrinterListLayout::compute();
        EXPECT_EQ(TwipsApplier::placed(w.findChild<QWidget *>(QStringLiteral("cmbList"))), l.cmbList);
        EXPECT_EQ(TwipsApplier::placed(w.findChild<QWidget *>(QStringLiteral("cmdCan"))), (TwipsRect{1920, 480, 1452, 372}));
        // Lab, the current printer, is preselected; the count of 3 includes the PDF entry.
        EXPECT_EQ(w.list()->currentIndex(), 1);
        EXPECT_EQ(w.list()->count(), 3);
        // OK answers the index picked in the combo.
        w.list()->setCurrentIndex(0);
        w.findChild<QPushButton *>(QStringLiteral("cmdOk"))->click();
        EXPECT_EQ(w.SelNo(), 0);
    }
    {
        frmSetPrinter w(list);
        w.findChild<QPushButton *>(QStringLiteral("cmdCan"))->click();
        EXPECT_EQ(w.SelNo(), -1);
    }
    {
        frmSetPrinter w(list);
        // Shown and then closed by the frame rather than a button.
        w.show();
        w.close();
        EXPECT_EQ(w.SelNo(), -1) << "closing by the frame cancels";
    }
}

// The Printer List asked for with no window stands over the window that asked: the modal
// window of the program in front (the trend search window prints from one), not on its own,
// where it could go behind the window it blocks.
TEST(PrinterListWindow, AskedWithoutAWindowItStandsOverTheModalWindowThatAsked)
{
    QDialog asking;
    QWidget *listOwner = nullptr;
    // The outer timer runs inside asking.exec(), so asking is the active modal window when ask is
    // called. The inner timer runs inside ask's own modal loop; it records the list window's
    // parent and rejects the window, so ask returns -1.
    QTimer::singleShot(0, &asking, [&] {
        QTimer::singleShot(0, [&] {
            auto *shown = qobject_cast<frmSetPrinter *>(QApplication::activeModalWidget());
            if (shown != nullptr) {
                listOwner = shown->parentWidget();
                shown->reject();
            }
        });
        EXPECT_EQ(frmSetPrinter::ask(PrinterList::make({QStringLiteral("Lab")}, QStringLiteral("Lab"))), -1);
        asking.reject();
    });
    asking.exec();
    // The list window was parented to the dialog that was modal when it was asked for.
    EXPECT_EQ(listOwner, &asking);
}

// The "Printer" label stands where its layout puts it, at the dialog's left edge, and its
// text keeps the program's dialog margin (120 twips, 8 pixels) from that edge.
TEST(PrinterListWindow, TheLabelTextKeepsTheDialogMargin)
{
    frmSetPrinter w(PrinterList::make({QStringLiteral("Lab")}, QStringLiteral("Lab")));
    QLabel *label = w.findChild<QLabel *>(QStringLiteral("lblTitle"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(TwipsApplier::placed(label), PrinterListLayout::compute().lblTitle);
    // Renders the window onto white and scans columns left to right, within the label's rows, for
    // the first dark pixel; that pixel is the left edge of the label text.
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    w.render(&image);
    int left = -1;
    for (int x = 0; x < image.width() && left < 0; ++x)
        for (int y = label->y(); y < label->y() + label->height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                left = x;
                break;
            }
    // The text starts at least 120 twips in, but within the left half of the label.
    EXPECT_GE(left, Twips::toPixels(120));
    EXPECT_LT(left, label->width() / 2);
}

TEST(PrintDriverJob, CancelPrintsNothingAndShowsNothing)
{
    LastCalibrationJob j(2);
    // Both choices cancel. Neither opens a surface nor asks any dialog.
    for (const int choice : {-1, 7}) {
        Driver d(choice);
        auto e = engine(j.job);
        EXPECT_EQ(d.driver.GoPrinter(*e), PrintDriver::Outcome::Cancelled);
        EXPECT_FALSE(d.opened);
        EXPECT_TRUE(d.dialogs.asked().isEmpty());
    }
    // The PDF entry with its file question cancelled.
    Driver d(2);
    // Picking the PDF entry and then cancelling its file question also cancels before any surface
    // is opened.
    d.dialogs.cancelFile();
    auto e = engine(j.job);
    EXPECT_EQ(d.driver.GoPrinter(*e), PrintDriver::Outcome::Cancelled);
    EXPECT_FALSE(d.opened);
}

TEST(PrintDriverJob, PdfPagesReadBack)
{
    QTemporaryDir dir;
    // The Last Calibration list on a landscape page, the interval table on portrait ones.
    const QString list = dir.filePath(QStringLiteral("list.pdf"));
    {
        LastCalibrationJob j(3);
        // The serial number written into a cell must come back in the PDF text; the page is wider
        // than tall because the list prints landscape.
        j.grid.setText(1, 1, QStringLiteral("SN-0042"));
        Driver d(2);
        d.dialogs.answerFile(list);
        auto e = engine(j.job);
        ASSERT_EQ(d.driver.GoPrinter(*e), PrintDriver::Outcome::Printed);
        // A successful print asks only the file question.
        EXPECT_EQ(d.dialogs.asked().size(), 1);
        EXPECT_EQ(pdfPages(list), 1);
        const QSizeF size = pdfPageSize(list);
        EXPECT_GT(size.width(), size.height());
        const QStringList pages = pdfPageTexts(list);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].simplified().startsWith(QStringLiteral("QUARDO Data Logger (Last Calibration)")))
            << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains(QStringLiteral("12/12/2026 2:30:00 PM")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("SN-0042")));
    }

    const QString table = dir.filePath(QStringLiteral("table.pdf"));
    clsInterval record;
    GridModel grid;
    // 200 rows, enough for at least two portrait pages; the last page must hold 200.7.
    fillGrid(grid, 200, 8);
    PrintJob job;
    // DataType 1 with a grid prints the interval table, which prints portrait.
    job.DataType = 1;
    job.IntervalData = &record;
    job.Grid = &grid;
    Driver d(2);
    d.dialogs.answerFile(table);
    auto e = engine(job);
    ASSERT_EQ(d.driver.GoPrinter(*e), PrintDriver::Outcome::Printed);
    const QSizeF size = pdfPageSize(table);
    EXPECT_LT(size.width(), size.height());
    const QStringList pages = pdfPageTexts(table);
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pdfPages(table), pages.size());
    // Every page: the title and the table's header; the last page ends with the last row.
    for (const QString &p : pages) {
        EXPECT_TRUE(p.contains(QStringLiteral("(Interval Trend)")));
        EXPECT_TRUE(p.contains(QStringLiteral("Date/Time")));
    }
    EXPECT_TRUE(pages.last().contains(QStringLiteral("200.7")));

    // The recording page, measuring as the PDF does, breaks into as many pages.
    PrinterSurface scratch(QString(), dir.filePath(QStringLiteral("scratch.pdf")), false);
    // The same job printed again onto a MeasuredPage must break into as many pages as the PDF had,
    // so the recording surface's breaks are checked against the printer's.
    MeasuredPage recording(scratch);
    auto again = engine(job);
    again->PrintDocument(recording);
    EXPECT_EQ(recording.pageCount(), pages.size());
}

TEST(PrintDriverJob, PdfDatesStayInTheirCellsOfTheLastCalibrationList)
{
    // The list's second row of an instrument: calibration dates as wide as "12/12/2026 12:30:45
    // PM", wider than a column at the list's size, beside disabled slots.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.pdf"));
    LastCalibrationJob j(2);
    // Twelve headings; row 2 then gets dates under the two ports and the last download, and dashes
    // in the disabled slots.
    j.grid.setFormatString(QStringLiteral(
        "No.|SerialNo|UserID|StationID|Port1|Port2|Port3|Port4|Port5|Port6|Port7|Last Download"));
    const QStringList dates{QString(), QString(), QString(), QString(), QStringLiteral("12/12/2026 12:30:45 PM"),
                            QStringLiteral("11/30/2026 10:00:00 AM"), QStringLiteral("-----"), QStringLiteral("-----"),
                            QStringLiteral("-----"), QStringLiteral("-----"), QStringLiteral("-----"),
                            QStringLiteral("12/12/2026 12:30:45 PM")};
    for (int c = 0; c < 12; ++c)
        j.grid.setText(2, c, dates[c]);
    Driver d(2);
    d.dialogs.answerFile(path);
    auto e = engine(j.job);
    ASSERT_EQ(d.driver.GoPrinter(*e), PrintDriver::Outcome::Printed);
    const QStringList pages = pdfPageTexts(path);
    ASSERT_EQ(pages.size(), 1);
    // The PDF text is split into lines. A date that spilled into a neighbouring cell would break
    // the expected line of whole dates.
    const QStringList lines = pages[0].split(u'\n');
    const auto lineWith = [&lines](const QString &text) {
        for (const QString &line : lines)
            if (line.contains(text))
                return line.simplified();
        return QString();
    };
    EXPECT_EQ(lineWith(QStringLiteral("11/30/2026")),
              QStringLiteral("12/12/2026 12:30:45 PM 11/30/2026 10:00:00 AM ----- ----- ----- ----- ----- "
                             "12/12/2026 12:30:45 PM"))
        << pages[0].toStdString();
    // The header row ends with its last two headings intact.
    EXPECT_TRUE(lineWith(QStringLiteral("Port7")).endsWith(QStringLiteral("Port7 Last Download")))
        << pages[0].toStdString();
}

TEST(PrintDriverJob, AFailingPrinterAbortsTheDocumentAndSaysSo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.pdf"));
    // 200 rows give several pages, so page 2 exists to fail on.
    LastCalibrationJob j(200);
    Driver d(2);
    d.failPage = 2;
    d.dialogs.answerFile(path);
    // Answers the failure message; the file question and this message are the two dialogs
    // expected.
    d.dialogs.answer(Dialogs::Answer::Ok);
    auto e = engine(j.job);
    EXPECT_EQ(d.driver.GoPrinter(*e), PrintDriver::Outcome::Failed);
    EXPECT_TRUE(d.opened);
    // No file is left at the chosen path after the failure.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(d.dialogs.asked().size(), 2);
    EXPECT_TRUE(d.dialogs.asked()[1].text.startsWith(QStringLiteral("The printing stopped:")))
        << d.dialogs.asked()[1].text.toStdString();
}
