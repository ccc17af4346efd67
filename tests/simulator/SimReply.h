#pragma once

#include "CommandFrame.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A reply frame of the simulated instrument taken apart the way the link reads it.
struct SimReply {
    bool good = false; // checksum right and long enough
    QString head;      // "VP,R,"
    char marker = 0;   // the byte at position 11 (ACK, NAK, SUB or the first field byte)
    QStringList fields;
    char terminator = 0;

    static SimReply parse(const QByteArray &frame)
    {
        SimReply r;
        r.good = CommandFrame::check(frame) == CommandFrame::Verdict::Good;
        if (frame.size() > 10)
            r.marker = frame.at(10);
        r.terminator = CommandFrame::terminator(frame);
        QByteArray text = CommandFrame::commandText(frame);
        text.replace(CommandFrame::CR, ',');
        r.head = QString::fromLatin1(text.left(5));
        QString rest = QString::fromLatin1(CommandFrame::stripControlChars(text.mid(5)));
        if (rest.endsWith(QLatin1Char(','))) // a trailing comma adds no field
            rest.chop(1);
        if (!rest.isEmpty())
            r.fields = rest.split(QLatin1Char(','));
        return r;
    }
};
