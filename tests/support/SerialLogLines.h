#pragma once

// The serial traffic log of the data folder as the tests of the link read it. Header only:
// the test programs that include it link the link layer themselves.

#include "SerialLog.h"

#include <QFile>
#include <QString>
#include <QStringList>

// The whole log; empty when there is none.
inline QString SerialLogText()
{
    QFile f(SerialLog::path());
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The lines of the log without their time ("hh:mm:ss "), empty lines left out.
inline QStringList SerialLogLines()
{
    QStringList lines;
    for (const QString &line : SerialLogText().split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed.mid(9);
    }
    return lines;
}
