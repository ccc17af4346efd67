#pragma once

#include "InfoSink.h"

#include <QTextEdit>

// The information box of the Download page: read-only rich text, each line in its own
// colour, kept scrolled to the newest line.
class InfoBox : public QTextEdit, public InfoSink
{
    Q_OBJECT
public:
    explicit InfoBox(QWidget *parent = nullptr);

    void addLine(const QString &text, int32_t color) override;
    void clearLines() override;

    // The lines shown since the last clear, with their colours.
    const QList<Line> &lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};
