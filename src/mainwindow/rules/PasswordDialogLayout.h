#pragma once

#include "TwipsRect.h"

// The access password dialog's controls in twips of its client area, from its client width:
// the prompt, the masked text box under it, and the two buttons side by side under the box,
// each half the width (the left one 60 twips narrower). The dialog is 1.4 times as high as
// the buttons' bottom edge.
class PasswordDialogLayout
{
public:
    static constexpr double Width = 4365;
    static constexpr double PromptHeight = 252;
    static constexpr double BoxHeight = 372;
    static constexpr double ButtonHeight = 372;

    TwipsRect prompt, box, continueButton, stepButton;
    // The prompt stands at the dialog's left edge; its text keeps the margin the program's
    // dialogs keep from their edges, inside the prompt.
    double promptIndent = 0;
    double height = 0;

    static PasswordDialogLayout compute(double clientWidth = Width);
};
