/*
 * Adds coloured plain-text lines to a read-only text view and keeps each line with its colour
 * exactly as given, so lines() hands back what was added rather than the normalized text shown.
 */
#include "InfoBox.h"

#include "KitValues.h"

#include <QScrollBar>
#include <QTextCursor>

InfoBox::InfoBox(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void InfoBox::addLine(const QString &text, int32_t color)
{
    m_lines.append({text, color});
    QString plain = text;
    // CRLF is replaced before a lone CR, so a Windows break becomes one newline rather than two.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    plain.replace(u'\r', u'\n');
    // One line break ends the line; a further one leaves an empty line after it.
    if (plain.endsWith(u'\n'))
        plain.chop(1);

    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // A new block is opened for every line but the first, so the text never starts with an empty
    // line.
    if (!document()->isEmpty())
        cursor.insertBlock();
    QTextCharFormat format;
    format.setForeground(KitValues::color(color));
    cursor.insertText(plain, format);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void InfoBox::clearLines()
{
    m_lines.clear();
    clear();
}
