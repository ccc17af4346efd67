/*
 * Lays out the password dialog for a width `sw`: prompt, then box, then a row of two buttons 60
 * below the box, split at the middle with a 60 gap.
 */
#include "PasswordDialogLayout.h"

PasswordDialogLayout PasswordDialogLayout::compute(double sw)
{
    PasswordDialogLayout l;
    l.prompt = QRectF(0, 0, sw, PromptHeight);
    l.box = QRectF(0, l.prompt.height(), sw, BoxHeight);
    const double top = l.box.top() + l.box.height() + 60;
    l.continueButton = QRectF(0, top, sw / 2 - 60, ButtonHeight);
    l.stepButton = QRectF(sw / 2, top, sw / 2, ButtonHeight);
    // The height is 1.4 times the buttons' bottom edge, which leaves room below them.
    l.height = 1.4 * (l.continueButton.top() + l.continueButton.height());
    return l;
}
