/*
 * Implements the identifier character rules, the blank filling and SQL quoting, and small font and
 * list-key helpers. Key filtering and text checking share one test: plainAccepts gives the plain
 * set, and extendedAccepts widens it for printable codes and falls back to the plain answer for
 * the rest. They differ in three ways. The key filter turns a typed lower-case letter into its
 * capital in place and lets Backspace through. The text check instead rejects lower-case letters
 * in plain mode and may refuse a leading blank.
 */
#include "IdentifierRules.h"

#include "ProgramValues.h"
#include "RunTime.h"

#include <stdexcept>

namespace modMain {

namespace {

constexpr int kBackspace = 8;
constexpr int kBlank = 32;
constexpr int kApostrophe = 39;

bool plainAccepts(int c)
{
    return c == kBlank || c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// The rules of the extended mode for the codes 32..126; every other code keeps `sofar`.
bool extendedAccepts(int c, bool allowApostrophe, bool sofar)
{
    if (c >= 'a' && c <= 'z')
        return true;
    // Codes 32 to 47, the blank and the punctuation up to "/", all pass except the apostrophe,
    // which passes only when allowed.
    if (c >= 32 && c <= 47)
        return c == kApostrophe ? allowApostrophe : true;
    if ((c >= 58 && c <= 64) || (c >= 91 && c <= 96))
        return true;
    // "{" (123) and "}" (125) are not matched here and fall through to sofar, which is false for
    // them, so they never pass.
    if (c == '|' || c == '~')
        return true;
    // Digits and capitals are outside every range above, so they reach the plain answer, which
    // accepts them.
    return sofar;
}

// The code the rules look at: characters outside the single-byte range give a code above
// 126, so they never pass.
int codeOf(QChar ch)
{
    // Any character above 255 maps to 256 so that the caller's range test rejects it; 127 to 255
    // fail that same test.
    return ch.unicode() > 255 ? 256 : int(ch.unicode());
}

} // namespace

bool FilterIdKey(int16_t &keyCode, bool extended, bool allowApostrophe)
{
    const int c = keyCode;
    // Control keys and codes above 126 stop here, and only Backspace (8) is let through.
    if (c > 126 || c < 32)
        return c == kBackspace;
    const bool sofar = plainAccepts(c);
    if (extended)
        return extendedAccepts(c, allowApostrophe, sofar);
    if (c >= 'a' && c <= 'z') {
        // Example: "a" (97) becomes "A" (65) in keyCode and the key passes.
        keyCode = int16_t(c - 32);
        return true;
    }
    return sofar;
}

bool IsValidIdText(const QString &text, bool extended, bool allowApostrophe, bool allowLeadingBlank)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = codeOf(text.at(i));
        if (c > 126 || c < 32)
            return false;
        // A blank in the first position fails in plain mode unless allowLeadingBlank. Extended
        // mode never refuses it, because code 32 lies in its accepted punctuation range.
        if (i == 0 && c == kBlank && !extended && !allowLeadingBlank)
            return false;
        const bool sofar = plainAccepts(c);
        if (!(extended ? extendedAccepts(c, allowApostrophe, sofar) : sofar))
            return false;
    }
    return true;
}

QString PadIfBlank(const QString &text, int16_t width)
{
    if (width < 0)
        throw std::invalid_argument("PadIfBlank: negative width");
    for (const QChar ch : text) {
        // Only the blank counts as blank; a tab or any other character returns the text as it
        // stands.
        if (ch != QLatin1Char(' '))
            return text;
    }
    // Example: "   " with width 16 gives 16 blanks, and "" with width 0 gives "".
    return QString(width, QLatin1Char(' '));
}

QString PadToWidth(const QString &text, int16_t width)
{
    if (width < 0)
        throw std::invalid_argument("PadToWidth: negative width");
    // leftJustified does not truncate, so a text longer than width comes back whole.
    return text.leftJustified(width, QLatin1Char(' '));
}

QString SqlText(const QString &text, int16_t width)
{
    QString out = PadIfBlank(text, width);
    // The doubling runs after the padding, which adds only blanks. Example: "O'Neil" becomes
    // "O''Neil".
    out.replace(QLatin1Char('\''), QStringLiteral("''"));
    return out;
}

void CopyFont(FontSettings &target, const FontSettings &source)
{
    // Bold and weight are copied as they stand, not through setBold, so a source whose weight
    // disagrees with its boldness passes that mismatch on.
    target.bold = source.bold;
    target.charset = source.charset;
    target.italic = source.italic;
    target.name = source.name;
    target.size = source.size;
    target.strikethrough = source.strikethrough;
    target.underline = source.underline;
    target.weight = source.weight;
}

QString LastWord(const QString &text)
{
    QString t = text;
    for (qsizetype blank = t.indexOf(QLatin1Char(' ')); blank >= 0; blank = t.indexOf(QLatin1Char(' ')))
        t = RunTime::trim(t.mid(blank + 1));
    return t;
}

} // namespace modMain
