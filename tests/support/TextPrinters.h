#pragma once

// Readable failure messages for texts and rows of texts: gtest finds these by the argument's
// type, so a test that compares texts includes this header instead of printing bytes.

#include "Text.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list[i].toStdString() << '"';
    *os << ']';
}

inline void PrintTo(Text text, std::ostream *os)
{
    *os << "text " << int(text);
}
