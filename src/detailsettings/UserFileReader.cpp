/*
 * Turns a file's bytes into rows of text fields. splitLines cuts the bytes into Latin-1 lines at
 * CR, LF or CR LF, and read feeds each line to a clsToken set up with the reader's delimiters and
 * comment characters, unscrambling the line first when asked. csv and maintenance are the two
 * ready-made configurations. fileBytes loads a whole file, and every failure comes back as a
 * UserFileError.
 */
#include "UserFileReader.h"

#include "InterfaceTexts.h"
#include "TextScramble.h"
#include "clsToken.h"

#include <QFile>

QString UserFileError::describe() const
{
    // A line of 0 or less marks an error about the whole file, as fileBytes reports with 0, 0, so
    // only the reason is shown.
    if (line <= 0)
        return reason;
    return modMain::LoadText(Text::FileFieldError, line, field, reason);
}

UserFileReader UserFileReader::csv()
{
    UserFileReader r;
    r.m_delimiters = QStringLiteral(",\t");
    return r;
}

UserFileReader UserFileReader::maintenance()
{
    UserFileReader r;
    r.m_delimiters = QStringLiteral(",");
    r.m_comments = QStringLiteral(";");
    r.m_unscramble = true;
    return r;
}

QStringList UserFileReader::splitLines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.append(QString::fromLatin1(bytes.constData() + start, i - start));
            // CR LF counts as one break, so "a\r\n\r\nb" yields "a", "" and "b".
            i += (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // A last line without a break is kept; a trailing break adds no empty line.
    if (start < n)
        lines.append(QString::fromLatin1(bytes.constData() + start, n - start));
    return lines;
}

UserFileRead UserFileReader::read(const QByteArray &bytes, int maxLines) const
{
    UserFileRead out;
    clsToken token;
    token.ClearComments();
    token.ClearDelimiters();
    token.ClearStrings();
    for (QChar c : m_delimiters)
        token.AddDelimiters(QString(c));
    for (QChar c : m_comments)
        token.AddComments(QString(c));

    const QStringList lines = splitLines(bytes);
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // A negative maxLines reads every line.
        if (maxLines >= 0 && k >= maxLines)
            break;
        const QString line = m_unscramble ? modMain::UnscrambleText(lines[k]) : lines[k];
        token.setSource(line);
        if (token.TokenOverflow()) {
            // A line with too many fields discards all rows read so far and reports the field
            // after the last slot.
            out.rows.clear();
            out.error = UserFileError{int(k) + 1, clsToken::TokenSlots + 1,
                                      modMain::LoadText(Text::FileTooManyFields)};
            return out;
        }
        QStringList fields;
        for (int16_t f = 0; f < token.TokenCount(); ++f)
            fields.append(token.Tokens(f));
        out.rows.push_back(fields);
    }
    return out;
}

std::optional<UserFileError> UserFileReader::fileBytes(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return UserFileError{0, 0, modMain::LoadText(Text::FileUnreadable, file.errorString())};
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return UserFileError{0, 0, modMain::LoadText(Text::FileUnreadable, file.errorString())};
    return std::nullopt;
}
