/*
 * Builds the modal printer list from a PrinterList's names and preselected index, lays it out in
 * twips from PrinterListLayout, and keeps the index OK took in m_selNo, which every other way out
 * leaves at -1. ask makes the dialog on the stack over QtDialogs::ownerOf(parent), runs exec and
 * reads SelNo once the event loop returns, while the dialog still exists.
 */
#include "frmSetPrinter.h"

#include "AppSettings.h"
#include "CaptionWidth.h"
#include "KitValues.h"
#include "PrinterListLayout.h"
#include "QtDialogs.h"
#include "TitleOnlyWindow.h"
#include "TwipsApplier.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

frmSetPrinter::frmSetPrinter(const PrinterList &list, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_lblTitle(new QLabel(QStringLiteral("Printer"), this)), m_cmbList(new QComboBox(this)),
      m_cmdOk(new QPushButton(QStringLiteral("OK"), this)), m_cmdCan(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmSetPrinter"));
    setFont(KitValues::formFont());
    setWindowTitle(QStringLiteral("Printer List"));
    setModal(true);
    TitleOnlyWindow::apply(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_cmbList->setObjectName(QStringLiteral("cmbList"));
    m_cmbList->setEditable(false);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    m_cmdCan->setObjectName(QStringLiteral("cmdCan"));
    m_cmdCan->setAutoDefault(false);

    // The program's font replaces the form font on every child made in the initializer list; this
    // has to come before the layout, because CaptionWidth::needed measures the label at the font
    // it has then.
    const QFont font = KitValues::font(modMain::AppFont, this->font());
    for (QWidget *w : findChildren<QWidget *>())
        w->setFont(font);

    // The label takes the width its text needs at the program's font, with its indent.
    m_lblTitle->setIndent(Twips::toPixels(PrinterListLayout::compute().lblTitleIndent));
    // The first compute() only supplies the indent; this one is given the label's needed width,
    // indent included, and places all four controls from it.
    const PrinterListLayout l = PrinterListLayout::compute(CaptionWidth::needed(m_lblTitle));
    TwipsApplier::place(m_lblTitle, l.lblTitle);
    TwipsApplier::place(m_cmbList, l.cmbList);
    TwipsApplier::place(m_cmdOk, l.cmdOk);
    TwipsApplier::place(m_cmdCan, l.cmdCan);
    TwipsApplier::setClientSize(this, PrinterListLayout::Width, PrinterListLayout::Height);
    // Freezes the frame at the size the twips layout produced, so the dialog cannot be stretched.
    setFixedSize(size());

    m_cmbList->addItems(list.names);
    m_cmbList->setCurrentIndex(list.selected);

    connect(m_cmdOk, &QPushButton::clicked, this, [this] {
        // Taken before accept so that SelNo answers it after exec; a combo with no current item
        // gives -1 here too.
        m_selNo = m_cmbList->currentIndex();
        accept();
    });
    // Cancel, Esc and the frame's close button all leave the choice at -1.
    connect(m_cmdCan, &QPushButton::clicked, this, &QDialog::reject);
}

int frmSetPrinter::ask(const PrinterList &list, QWidget *parent)
{
    frmSetPrinter dialog(list, QtDialogs::ownerOf(parent));
    // The exec result is ignored; only m_selNo tells OK from the other ways out.
    dialog.exec();
    return dialog.SelNo();
}
