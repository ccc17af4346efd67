/*
 * Stacks the dialog's controls from top to bottom, using only the client width.
 */
#include "PasswordDialogLayout.h"

PasswordDialogLayout PasswordDialogLayout::compute(double sw)
{
    PasswordDialogLayout l;
    l.prompt = TwipsRect{0, 0, sw, PromptHeight};
    l.promptIndent = 120;
    l.box = TwipsRect{0, l.prompt.height, sw, BoxHeight};
    const double top = l.box.bottom() + 60;
    l.continueButton = TwipsRect{0, top, sw / 2 - 60, ButtonHeight};
    l.stepButton = TwipsRect{sw / 2, top, sw / 2, ButtonHeight};
    // At the default width the buttons end at 1056, so the dialog is 1478.4 high.
    l.height = 1.4 * l.continueButton.bottom();
    return l;
}
