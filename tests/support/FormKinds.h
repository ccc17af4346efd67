/*
 * Maps each kind of form control to the widget class name the form tests expect it to make.
 * Several kinds share one class: page frames and frames both give FrameBox, and labels, auto
 * labels and value boxes all give FittedLabel.
 */
#pragma once

#include "FormControl.h"

// The widget class each kind of a form table makes, as the form tests expect it.
inline const char *formKindClass(FormControl::Kind kind)
{
    using K = FormControl::Kind;
    switch (kind) {
    case K::PageFrame:
    case K::Frame:
        return "FrameBox";
    case K::DataView:
        return "DataViewPanel";
    case K::Panel:
        return "QWidget";
    case K::NavButton:
        return "QToolButton";
    case K::Button:
        return "QPushButton";
    case K::Label:
    case K::AutoLabel:
    case K::ValueBox:
        return "FittedLabel";
    case K::ColourMark:
    case K::Picture:
        return "QLabel";
    case K::Check:
        return "FittedCheckBox";
    case K::Option:
        return "QRadioButton";
    case K::TextBox:
        return "QLineEdit";
    case K::Combo:
        return "QComboBox";
    case K::Grid:
        return "Grid";
    case K::Tree:
        return "KeyedTree";
    case K::List:
        return "ReportList";
    case K::InfoBox:
        return "InfoBox";
    case K::Lamp:
        return "Lamp";
    case K::GraphArea:
        return "VyxGraphWidget";
    }
    // Reached when no case above matches the kind, which yields an empty class name.
    return "";
}
