#include "AppSettings.h"
#include "PrinterList.h"
#include "PrinterListLayout.h"
#include "TwipsApplier.h"
#include "frmSetPrinter.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The label takes the width its text needs; a wider one moves the list's left edge right by
// as much, the list's right edge and the buttons staying.
TEST(PrinterListLayout, AWiderLabelMovesTheListsLeftEdge)
{
    const PrinterListLayout first = PrinterListLayout::compute();
    EXPECT_EQ(first.lblTitle, (TwipsRect{0, 120, 972, 252}));
    EXPECT_EQ(first.cmbList, (TwipsRect{1080, 120, 3012, 276}));
    const struct
    {
        double titleWidth;
        double labelWidth;
        double listLeft;
    } cases[] = {{0, 972, 1080}, {900, 972, 1080}, {972, 972, 1080}, {1200, 1200, 1308}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.titleWidth);
        const PrinterListLayout l = PrinterListLayout::compute(c.titleWidth);
        EXPECT_DOUBLE_EQ(l.lblTitle.width, c.labelWidth);
        EXPECT_DOUBLE_EQ(l.cmbList.left, c.listLeft);
        EXPECT_DOUBLE_EQ(l.cmbList.right(), first.cmbList.right());
        EXPECT_EQ(l.cmdOk, first.cmdOk);
        EXPECT_EQ(l.cmdCan, first.cmdCan);
    }
}

// "Printer" shows whole at a larger or bolder program font, beside the list; at the program's
// first font the dialog keeps the places of its layout.
TEST(PrinterListWindow, ThePrinterLabelShowsWholeAtTheProgramFont)
{
    const FontSettings saved = modMain::AppFont;
    const PrinterList printers = PrinterList::make({QStringLiteral("Office Laser")}, QStringLiteral("Office Laser"));
    struct Case
    {
        const char *name;
        float size;
        bool bold;
    };
    QList<Case> cases = {{"", 9.0f, false}, {"", 11.0f, true}, {"Liberation Sans", 16.0f, true}};
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        cases.push_back({"DejaVu Sans", 12.0f, true});
    const PrinterListLayout first = PrinterListLayout::compute();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.name << "' " << c.size << (c.bold ? " bold" : ""));
        modMain::AppFont = FontSettings{QString::fromLatin1(c.name), c.size};
        modMain::AppFont.setBold(c.bold);
        frmSetPrinter dialog(printers);
        const auto *label = dialog.findChild<QLabel *>(QStringLiteral("lblTitle"));
        const auto *list = dialog.findChild<QComboBox *>(QStringLiteral("cmbList"));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(list, nullptr);
        EXPECT_LE(label->sizeHint().width(), label->width());
        const TwipsRect labelAt = TwipsApplier::placed(label).value();
        const TwipsRect listAt = TwipsApplier::placed(list).value();
        EXPECT_GE(listAt.left - labelAt.right(), first.cmbList.left - first.lblTitle.right());
        EXPECT_DOUBLE_EQ(listAt.right(), first.cmbList.right());
        if (c.size == 9.0f) {
            EXPECT_EQ(labelAt, first.lblTitle);
            EXPECT_EQ(listAt, first.cmbList);
        }
    }
    modMain::AppFont = saved;
}

} // namespace
