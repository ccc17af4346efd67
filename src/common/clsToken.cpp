/*
 * Holds three character sets and a fixed row of token slots; setSource walks a line once, asking
 * kindOf for each character's role and handing finished tokens to store, which counts them and
 * raises the overflow flag instead of writing past slot 255.
 */
#include "clsToken.h"

#include <stdexcept>

namespace {

enum Kind { Plain = 0, Delimiter = 1, Quote = 2, Comment = 3 };

} // namespace

void clsToken::add(CharSet &set, const QString &c)
{
    // An eleventh entry is dropped without notice.
    if (set.count < MaxSetEntries)
        set.slots[size_t(set.count++)] = c;
}

void clsToken::clear(CharSet &set)
{
    for (int i = 0; i < MaxSetEntries; ++i)
        set.slots[size_t(i)].clear();
    set.count = 0;
}

QString clsToken::get(const CharSet &set, int16_t i)
{
    return i >= 0 && i < set.count ? set.slots[size_t(i)] : QString();
}

void clsToken::set(CharSet &set, int16_t i, const QString &c)
{
    if (i >= 0 && i < MaxSetEntries)
        set.slots[size_t(i)] = c;
}

bool clsToken::contains(const CharSet &set, QChar c)
{
    for (int i = 0; i < set.count; ++i) {
        const QString &entry = set.slots[size_t(i)];
        // Only one-character entries can match, so an entry such as "ab" is counted but never
        // splits anything.
        if (entry.size() == 1 && entry.at(0) == c)
            return true;
    }
    return false;
}

int clsToken::kindOf(QChar c) const
{
    if (contains(m_comments, c))
        return Comment;
    if (contains(m_strings, c))
        return Quote;
    if (contains(m_delimiters, c))
        return Delimiter;
    return Plain;
}

QString clsToken::Tokens(int16_t i) const
{
    return i >= 0 && i < TokenSlots ? m_tokens[size_t(i)] : QString();
}

void clsToken::setTokens(int16_t i, const QString &text)
{
    if (i < 0 || i >= TokenSlots)
        throw std::out_of_range("clsToken::Tokens: subscript out of range");
    m_tokens[size_t(i)] = text;
}

// Stores a token in slot TokenCount (and counts it when asked); a line with more tokens
// than slots loses the rest.
void clsToken::store(const QString &text, bool count)
{
    // A count set out of range through setTokenCount also lands here, so nothing is stored.
    if (m_tokenCount < 0 || m_tokenCount >= TokenSlots) {
        m_overflow = true;
        return;
    }
    m_tokens[size_t(m_tokenCount)] = text;
    if (count)
        ++m_tokenCount;
}

void clsToken::setSource(const QString &line)
{
    m_source = line;
    m_tokenCount = 0;
    m_overflow = false;
    QString gathered;
    bool quoted = false;
    // Example with delimiter ",": "a,,b," gives three tokens "a", "" and "b"; with quote '"' and
    // delimiter space, '"a" b' also gives "a", "", "b", because the space after a closing quote
    // stores the cleared gathering.
    for (qsizetype p = 0; p < line.size(); ++p) {
        const QChar c = line.at(p);
        switch (kindOf(c)) {
        case Delimiter:
            if (quoted) {
                gathered += c;
            } else {
                store(gathered, true);
                gathered.clear();
            }
            break;
        case Quote:
            if (quoted) {
                store(gathered, true);
                quoted = false;
            } else {
                quoted = true;
            }
            gathered.clear();
            break;
        case Comment:
            if (quoted) {
                gathered += c;
                break;
            }
            // The comment text goes to slot TokenCount uncounted, so TokenCount still tells the
            // number of real tokens.
            store(line.mid(p + 1), false);
            return;
        default:
            gathered += c;
            break;
        }
    }
    // An unclosed quote keeps its text as a last token.
    if (!gathered.isEmpty())
        store(gathered, true);
}
