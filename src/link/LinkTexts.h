#pragma once

#include "Text.h"

#include <QString>
#include <QStringList>

// The interface texts the link writes to the serial log and reports to its host (through
// modMain::LoadText).
class LinkTexts
{
public:
    // The text with "~1".. filled from args (each inserted as it is), "~c" a line break, "~t"
    // a tab.
    static QString text(Text text, const QStringList &args = {});
    // The present date and time in the general date form.
    static QString nowText();
};
