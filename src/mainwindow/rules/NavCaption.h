#pragma once

#include <QString>

// A navigation button's caption where it is too wide for the button on one line: on two
// lines, broken at the blank nearest its middle. A caption without a blank keeps its line.
class NavCaption
{
public:
    static QString twoLines(const QString &caption);
};
