#pragma once

#include <QString>

// The program's own reversible text scramble. It hides short texts in files a user can
// open (maintenance data files); it is no protection against anyone who has this code.
namespace modMain {

// Each character becomes two letters that depend on its code and on its position in the
// text, so the result is twice as long as the text and consists of letters only.
// Characters are taken by their Latin-1 code; one outside Latin-1 is scrambled as "?".
QString ScrambleText(const QString &text);

// Turns each pair of letters back into one character; a single letter left over at the
// end is dropped. Any text is accepted: characters that no scramble produces still
// decode to some character, never to an error.
QString UnscrambleText(const QString &text);

} // namespace modMain
