#pragma once

#include "PageLayout.h"

#include <array>
#include <vector>

// The top row of the Data View panel, on the Data View page and in the trend search window: the
// view options and check boxes from `left`, 120 twips apart, each as wide as the form has it or
// as its caption needs; the command buttons at the right, each as wide as the form has them or
// as the widest caption needs, "Return" ending at `right` and 240 twips clear of the others,
// which stand side by side. Where the captions of the options and boxes shown reach closer than
// 120 twips to the buttons, the buttons give up room down to what their captions need, and then
// the check boxes down to the form's widths (they draw their captions condensed). At the form's
// font every control keeps the form's place (a control there may reach under the buttons; its
// caption does not).
struct DataViewTopRow {
    struct Control {
        const char *name;
        double formWidth;
        double needed; // its caption's width at the program font (0: none, crowding nothing)
        double height;
        bool shown;
        bool condenses; // a check box
    };
    std::vector<Control> controls; // left to right
    double left = 120, top = 240, right = 0;
    // cmdBrowse_0, 2, 3, 4 (Print, Export, Summary, Return).
    double buttonWidth = 0; // the form's, each
    double buttonHeight = 0;
    std::array<double, 4> buttonNeeded{}; // each caption with the button's bevel

    void place(PageLayout &L) const;
};
