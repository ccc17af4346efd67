/*
 * Expands a run-length text into a string of hex digits, written in four-digit words. A character
 * of code 64 to 127 sets a repeat count, and two in a row form a count in base 64. A pair of
 * characters 48 to 63 gives one byte as two hex digits, and some characters of code 32 to 47 give
 * a whole byte at once. Each full word is written count times, after which count goes back to 1.
 * Any other character is skipped, and wellFormed turns false on a lone digit character or a half
 * word left at the end.
 */
#include "RunLength.h"

namespace modRunLength {

namespace {

bool isCount(char16_t c)
{
    return c >= 64 && c <= 127;
}

bool isDigit(char16_t c)
{
    return c >= 48 && c <= 63;
}

// The byte a character of code 32 to 47 stands for; nullptr for one that stands for none.
const char *shortByte(char16_t c)
{
    switch (c) {
    case '!': return "00";
    case '"': return "FF";
    case '#': return "D1";
    case '$': return "01";
    case '%': return "02";
    case '&': return "03";
    case '\'': return "FE";
    default: return nullptr;
    }
}

QChar hexDigit(char16_t c)
{
    // Maps 48 to '0' through 63 to 'F'; for example ':' (58) gives 'A'.
    return QLatin1Char("0123456789ABCDEF"[c - 48]);
}

} // namespace

QString DecodeRunLength(const QString &text, bool *wellFormed)
{
    QString out;
    QString word;
    int count = 1;
    bool sound = true;

    const auto addByte = [&](const QString &digits) {
        word += digits;
        if (word.size() < 4)
            return;
        // A count of 0 (a lone '@') drops the word. With count 3, the bytes "12" and "AB" write
        // "12AB12AB12AB".
        for (int k = 0; k < count; ++k)
            out += word;
        word.clear();
        count = 1;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (isCount(c)) {
            if (i + 1 < n && isCount(text.at(i + 1).unicode())) {
                count = (c - 64) * 64 + (text.at(i + 1).unicode() - 64);
                ++i;
            } else {
                count = c - 64;
            }
        } else if (isDigit(c)) {
            if (i + 1 < n && isDigit(text.at(i + 1).unicode())) {
                addByte(QString(hexDigit(c)) + hexDigit(text.at(i + 1).unicode()));
                ++i;
            } else {
                sound = false;
            }
        } else if (c >= 32 && c <= 47) {
            if (const char *b = shortByte(c))
                addByte(QLatin1String(b));
        }
    }
    if (!word.isEmpty())
        sound = false;
    if (wellFormed)
        *wellFormed = sound;
    return out;
}

} // namespace modRunLength
