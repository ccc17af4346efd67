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
// caption does not). Where the captions still reach the buttons, the row wraps: the check boxes
// stand on a second line under the options, each as wide as its caption needs, and what stands
// under the row moves down by grows().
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

    // Whether the row wraps, and how much taller it is then than the options' line (0 where it
    // does not wrap).
    bool wraps() const;
    double grows() const;
    void place(PageLayout &L) const;

private:
    struct Arrangement {
        std::vector<double> widths; // of the controls
        std::array<double, 4> buttons{};
        double excess = 0; // how far the captions still reach too close to the buttons
    };
    // The widths with the check boxes on the first line, or on a second line where `wrapped`.
    Arrangement arrange(bool wrapped) const;
    double secondLineTop() const;
};
