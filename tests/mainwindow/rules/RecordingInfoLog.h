#pragma once

#include "InfoSink.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>

// An information box that keeps what was written, piece by piece and as lines.
class RecordingInfoLog : public RecordingInfoSink
{
public:
    void addLine(const QString &text, int32_t colour) override
    {
        RecordingInfoSink::addLine(text, colour);
        pieces.append({text, colour});
    }

    QString text() const
    {
        QString all;
        for (const auto &p : pieces)
            all += p.first;
        return all;
    }
    // The box's text cut at every CR LF (the empty piece after the last one dropped).
    QStringList lines() const
    {
        QStringList out = text().split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    QList<int32_t> colours() const
    {
        QList<int32_t> out;
        for (const auto &p : pieces)
            out.append(p.second);
        return out;
    }

    QList<std::pair<QString, int32_t>> pieces;
};
