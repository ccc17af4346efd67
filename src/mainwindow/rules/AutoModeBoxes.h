#pragma once

#include "Text.h"

#include <cstdint>
#include <optional>

// The rule of the Download page's two Automatic Mode boxes: what a click on one asks the
// user, and the settings and boxes that follow from the answer. Box 0 is Automatic
// Download, box 1 Automatic Data Removal; "Yes" is the only answer that takes the click.
class AutoModeBoxes
{
public:
    struct State {
        bool download = false; // the Automatic Download setting
        bool removal = false;  // the Automatic Data Removal setting
        bool downloadTicked = false;
        bool removalTicked = false;
        bool removalEnabled = false;
        bool operator==(const State &) const = default;
    };
    struct Question {
        Text text{};
        Text title{};
    };

    // The question of a click that left box `index` ticked or not; none for unticking the
    // removal box.
    static std::optional<Question> QuestionFor(int index, bool ticked);
    // The state after that click and the answer (`yes` is ignored when nothing was asked).
    static State Click(State before, int index, bool ticked, bool yes);
};
