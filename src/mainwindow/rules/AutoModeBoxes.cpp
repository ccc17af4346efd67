#include "AutoModeBoxes.h"

std::optional<AutoModeBoxes::Question> AutoModeBoxes::QuestionFor(int index, bool ticked)
{
    if (index == 0)
        return ticked ? Question{5303, 5304} : Question{5305, 5306};
    if (index == 1 && ticked)
        return Question{5333, 5334};
    return std::nullopt;
}

AutoModeBoxes::State AutoModeBoxes::Click(State s, int index, bool ticked, bool yes)
{
    if (index == 0) {
        // A refused change puts the box back; a removal without an automatic download is off.
        const bool download = ticked == yes;
        s.download = download;
        s.downloadTicked = download;
        s.removalEnabled = download;
        if (!ticked && yes) {
            s.removal = false;
            s.removalTicked = false;
        }
    } else if (index == 1) {
        const bool removal = ticked && yes;
        s.removal = removal;
        s.removalTicked = removal;
    }
    return s;
}
