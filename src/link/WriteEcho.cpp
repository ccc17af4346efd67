/*
 * Checks the instrument's echo of a write against the command text the link sent. judge first
 * requires that the reply head is one listed by heads and that the sent text began with that head,
 * then splits the sent text with sentFields and picks a comparison by head. Missing fields on
 * either side read as empty through at, so numeric comparisons fail on them while blank-trimmed
 * text comparisons can still match.
 */
#include "WriteEcho.h"

#include "ReplyFields.h"
#include "RunTime.h"

#include <QString>

#include <optional>

namespace
{

using Verdict = WriteEcho::Verdict;

bool sameDecimal(const QString &echo, const QString &sent)
{
    const std::optional<double> e = RunTime::parseDecimal(echo);
    const std::optional<double> s = RunTime::parseDecimal(sent);
    return e && s && *e == *s;
}

// parseHex is handed each field behind an "&H" prefix so it reads it as hexadecimal; "A" and "0A"
// both give 10 and confirm each other.
bool sameHex(const QString &echo, const QString &sent)
{
    const std::optional<int32_t> e = RunTime::parseHex(QStringLiteral("&H") + echo);
    const std::optional<int32_t> s = RunTime::parseHex(QStringLiteral("&H") + sent);
    return e && s && *e == *s;
}

bool sameTrimmed(const QString &echo, const QString &sent)
{
    return RunTime::trim(echo) == RunTime::trim(sent);
}

bool sameUpToTrailingBlanks(const QString &echo, const QString &sent)
{
    return RunTime::rtrim(echo) == RunTime::rtrim(sent);
}

// An echo shorter than the sent text compares its absent fields as empty strings.
QString at(const QStringList &fields, int i)
{
    return i < fields.size() ? fields.at(i) : QString();
}

// Channel lists: "@" in the echo stands for an absent channel and is passed over.
Verdict channelDecimals(const QStringList &echo, const QStringList &sent)
{
    // Exactly seven channels are checked; an absent echo field is empty, not "@", so it fails the
    // decimal comparison.
    for (int i = 0; i < 7; ++i) {
        const QString e = at(echo, i);
        if (e == QLatin1String("@"))
            continue;
        if (!sameDecimal(e, at(sent, i)))
            return Verdict::Mismatch;
    }
    return Verdict::Confirmed;
}

} // namespace

const QList<QByteArray> &WriteEcho::heads()
{
    static const QList<QByteArray> all = {"IN,W", "HN,W", "XS,W", "XZ,W", "GN,W",
                                          "US,W", "IT,W", "WB,W", "XB,W", "GD,W"};
    return all;
}

// Skips the two-letter code and ",W," (five characters): "XV,W,03,0C" gives "03" and "0C". A text
// with no fields gives an empty list rather than one empty field.
QStringList WriteEcho::sentFields(const QByteArray &commandText)
{
    const QString rest = QString::fromLatin1(commandText.mid(5));
    if (rest.isEmpty())
        return {};
    return rest.split(QLatin1Char(','));
}

WriteEcho::Verdict WriteEcho::judge(const ReplyFields &reply, const QByteArray &sentCommandText)
{
    const QByteArray &head = reply.head();
    if (!handles(head) || !sentCommandText.startsWith(head + ','))
        return Verdict::Mismatch;
    const QStringList &echo = reply.fields();
    const QStringList sent = sentFields(sentCommandText);

    if (head == "IN,W" || head == "HN,W")
        return sameUpToTrailingBlanks(at(echo, 0), at(sent, 0)) ? Verdict::Confirmed : Verdict::Mismatch;

    if (head == "XS,W" || head == "XZ,W") {
        const bool same = sameHex(at(echo, 0), at(sent, 0)) && sameTrimmed(at(echo, 1), at(sent, 1));
        return same ? Verdict::Confirmed : Verdict::Mismatch;
    }

    // Only the echo's count is checked; a sent text with fewer than six fields meets empty
    // strings, which match only blank echo fields.
    if (head == "GN,W") {
        if (echo.size() != 6)
            return Verdict::WrongFieldCount;
        for (int i = 0; i < 6; ++i) {
            if (!sameTrimmed(echo.at(i), at(sent, i)))
                return Verdict::Mismatch;
        }
        return Verdict::Confirmed;
    }

    if (head == "US,W" || head == "IT,W")
        return channelDecimals(echo, sent);

    if (head == "WB,W") {
        // An instrument without the leak beep echoes two fields.
        for (int i = 0; i < 3; ++i) {
            const QString e = at(echo, i);
            if (!RunTime::isNumeric(e))
                continue;
            if (!sameDecimal(e, at(sent, i)))
                return Verdict::Mismatch;
        }
        return Verdict::Confirmed;
    }

    if (head == "XB,W")
        return sameDecimal(at(echo, 0), at(sent, 0)) ? Verdict::Confirmed : Verdict::Mismatch;

    // GD,W: the four resolutions by value.
    if (echo.size() != sent.size())
        return Verdict::Mismatch;
    for (int i = 0; i < sent.size(); ++i) {
        if (!sameHex(echo.at(i), sent.at(i)))
            return Verdict::Mismatch;
    }
    return Verdict::Confirmed;
}
