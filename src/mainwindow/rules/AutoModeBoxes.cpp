/*
 * Decides, for the Download page's two Automatic Mode boxes, which question a click asks and what
 * state follows. The caller shows QuestionFor's question, if there is one, then passes the answer
 * to Click.
 */
#include "AutoModeBoxes.h"

std::optional<AutoModeBoxes::Question> AutoModeBoxes::QuestionFor(int index, bool ticked)
{
    if (index == 0)
        return ticked ? Question{Text::AskAutomaticLoadOn, Text::AutomaticLoadOnTitle}
                      : Question{Text::AskAutomaticLoadOff, Text::AutomaticLoadOffTitle};
    if (index == 1 && ticked)
        return Question{Text::AskRemoveAfterDownload, Text::RemoveAfterDownloadTitle};
    return std::nullopt;
}

AutoModeBoxes::State AutoModeBoxes::Click(State s, int index, bool ticked, bool yes)
{
    if (index == 0) {
        // A refused change puts the box back; a removal without an automatic download is off.
        const bool download = ticked == yes;
        // ticked == yes holds for ticking and answering Yes, or for unticking and answering No;
        // either way the download stays on.
        s.download = download;
        s.downloadTicked = download;
        s.removalEnabled = download;
        if (!ticked && yes) {
            s.removal = false;
            s.removalTicked = false;
        }
    } else if (index == 1) {
        // Unticking the removal box asks nothing, so removal is then off whatever yes holds.
        const bool removal = ticked && yes;
        s.removal = removal;
        s.removalTicked = removal;
    }
    return s;
}
