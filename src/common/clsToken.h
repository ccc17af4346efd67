#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Splits one line of text into tokens. Register the separating characters (delimiters),
// the characters that open and close a quoted run (strings) and the characters that start
// a comment, then assign each line to Source; the assignment splits the line at once.
//
// Each set holds at most 10 one-character entries (an entry of another length never
// matches). A character in several sets counts as comment before quote before delimiter.
// An empty token between two delimiters or before a leading delimiter is counted; one after
// a trailing delimiter is not. A comment stores the rest of the line in slot TokenCount
// without counting it; text gathered before a comment or an opening quote is dropped.
// Splitting does not clear the slots: slots from TokenCount upwards keep what an earlier
// line left there (except the slot that takes a comment).
//
// A line holds at most 256 tokens (the comment included): further tokens are not stored and
// TokenOverflow() tells that the last line lost some.
class clsToken
{
public:
    static constexpr int MaxSetEntries = 10;
    static constexpr int TokenSlots = 256;

    void AddDelimiters(const QString &c) { add(m_delimiters, c); }
    void AddStrings(const QString &c) { add(m_strings, c); }
    void AddComments(const QString &c) { add(m_comments, c); }
    void ClearDelimiters() { clear(m_delimiters); }
    void ClearStrings() { clear(m_strings); }
    void ClearComments() { clear(m_comments); }

    // Entry i when 0 <= i < count, else "". The setters store into slots 0..9 without
    // changing the count; other indexes are ignored.
    QString Delimiters(int16_t i) const { return get(m_delimiters, i); }
    void setDelimiters(int16_t i, const QString &c) { set(m_delimiters, i, c); }
    QString StringRanges(int16_t i) const { return get(m_strings, i); }
    void setStringRanges(int16_t i, const QString &c) { set(m_strings, i, c); }
    QString Comments(int16_t i) const { return get(m_comments, i); }
    void setComments(int16_t i, const QString &c) { set(m_comments, i, c); }

    int16_t TokenCount() const { return m_tokenCount; }
    void setTokenCount(int16_t n) { m_tokenCount = n; }

    // Slot i (0..255), "" outside. The setter throws std::out_of_range outside 0..255.
    QString Tokens(int16_t i) const;
    void setTokens(int16_t i, const QString &text);

    QString Source() const { return m_source; }
    void setSource(const QString &line);

    bool TokenOverflow() const { return m_overflow; }

private:
    struct CharSet {
        std::array<QString, MaxSetEntries + 1> slots;
        int16_t count = 0;
    };
    static void add(CharSet &set, const QString &c);
    static void clear(CharSet &set);
    static QString get(const CharSet &set, int16_t i);
    static void set(CharSet &set, int16_t i, const QString &c);
    static bool contains(const CharSet &set, QChar c);
    int kindOf(QChar c) const;
    void store(const QString &text, bool count);

    CharSet m_delimiters;
    CharSet m_strings;
    CharSet m_comments;
    std::array<QString, TokenSlots> m_tokens;
    int16_t m_tokenCount = 0;
    QString m_source;
    bool m_overflow = false;
};
