#pragma once

#include "FormControl.h"

class QLabel;
class QWidget;

// The widgets a form's controls are made of, by kind (the main window's and the Data View
// panel's forms).
namespace FormWidgets {

// A new widget of the control's kind and caption in `parent`, not yet named or placed. A
// DataView control is a Data View panel of the main window's page, with its own controls.
QWidget *make(const FormControl &control, QWidget *parent);

// A label sized to its text keeps its left and top.
void fitToText(QLabel *label);

} // namespace FormWidgets
