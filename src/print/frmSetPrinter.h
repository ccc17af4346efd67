#pragma once

#include "PrinterList.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

// The printer list: a small modal tool window with the printers in a drop-down list. OK
// answers the selected entry (-1 when none is), Cancel and closing by the frame -1.
class frmSetPrinter : public QDialog
{
    Q_OBJECT
public:
    explicit frmSetPrinter(const PrinterList &list, QWidget *parent = nullptr);

    // The choice: an index of the list, or -1.
    int SelNo() const { return m_selNo; }
    QComboBox *list() const { return m_cmbList; }

    // Shows the list modally over the window that asked (QtDialogs::ownerOf `parent`) and
    // answers the choice.
    static int ask(const PrinterList &list, QWidget *parent = nullptr);

private:
    QLabel *m_lblTitle;
    QComboBox *m_cmbList;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdCan;
    int m_selNo = -1;
};
