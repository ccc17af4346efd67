#include "FormWidgets.h"

#include "DataViewPanel.h"
#include "FittedCheckBox.h"
#include "FittedLabel.h"
#include "FrameBox.h"
#include "Grid.h"
#include "InfoBox.h"
#include "KeyedTree.h"
#include "Lamp.h"
#include "ReportList.h"
#include "TwipsApplier.h"
#include "VyxGraphWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace FormWidgets {

namespace {

using K = FormControl::Kind;

// A framed box with a white or coloured ground. A value box draws a value a little wider than
// itself condensed, as a caption label does, where the program font is larger than the form's.
QLabel *mark(QWidget *parent, bool fitted = false)
{
    QLabel *l = fitted ? new FittedLabel(parent) : new QLabel(parent);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

QWidget *make(const FormControl &c, QWidget *parent)
{
    const QString caption = QString::fromUtf8(c.caption);
    switch (c.kind) {
    case K::PageFrame:
    case K::Frame:
        return new FrameBox(caption, parent);
    case K::DataView:
        return new DataViewPanel(DataViewPanel::Variant::Page, caption, parent);
    case K::Panel:
        return new QWidget(parent);
    case K::GraphArea:
        return new VyxGraphWidget(parent);
    case K::NavButton: {
        auto *b = new QToolButton(parent);
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return b;
    }
    case K::Button:
        return new QPushButton(caption, parent);
    case K::Label:
    case K::AutoLabel: {
        // A caption of the form's own size holds its one line, condensed if need be; so does
        // one sized to its text where a layout leaves it less room than its text at the
        // program font.
        QLabel *l = new FittedLabel(caption, parent);
        l->setWordWrap(c.kind == K::Label);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    }
    case K::ValueBox:
    case K::ColourMark: {
        QLabel *l = mark(parent, c.kind == K::ValueBox);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        return l;
    }
    case K::Check:
        return new FittedCheckBox(caption, parent);
    case K::Option:
        return new QRadioButton(caption, parent);
    case K::TextBox:
        return new QLineEdit(parent);
    case K::Combo:
        return new QComboBox(parent);
    case K::Grid:
        return new Grid(parent);
    case K::Tree:
        return new KeyedTree(parent);
    case K::List:
        return new ReportList(parent);
    case K::InfoBox:
        return new InfoBox(parent);
    case K::Lamp:
        return new Lamp(parent);
    case K::Picture:
        return new QLabel(parent);
    }
    return new QWidget(parent);
}

void fitToText(QLabel *label)
{
    label->adjustSize();
    const TwipsRect was = TwipsApplier::placed(label).value_or(TwipsRect{});
    TwipsApplier::place(label, {was.left, was.top, Twips::fromPixels(label->width()),
                                Twips::fromPixels(label->height())});
}

} // namespace FormWidgets
