/*
 * Tests the identifier rules. FilterIdKey is checked for each key code in plain and extended mode,
 * and IsValidIdText for whole texts. PadIfBlank and SqlText are checked for padding blank text and
 * doubling apostrophes, and LastWord for picking a tree key's last word. CopyFont is checked both
 * on FontSettings and on a font type that records the order of its setter calls.
 */
#include "IdentifierRules.h"
#include "ProgramValues.h"
#include "RunTime.h"
#include "SharedValues.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace modMain;

using SharedValues::S;

// Checks every code 0..300 against the character table of both modes.
TEST(FilterIdKey, EveryCodeAgainstTheTable)
{
    // Codes up to 300 reach past 127, and every one of them must be refused in both modes.
    for (int code = 0; code <= 300; ++code) {
        const bool upper = code >= 'A' && code <= 'Z';
        const bool lower = code >= 'a' && code <= 'z';
        const bool digit = code >= '0' && code <= '9';
        const bool plainSet = code == ' ' || code == '-' || digit || upper;
        // The printable punctuation between blank and '~' outside the letters and digits, without
        // the apostrophe (39), which is ruled by allowApostrophe alone. '{' and '}' are left out,
        // so extended mode refuses them.
        const bool punct = (code >= 33 && code <= 47 && code != '\'') || (code >= 58 && code <= 64) ||
                           (code >= 91 && code <= 96) || code == '|' || code == '~';
        for (const bool allowApostrophe : {false, true}) {
            int16_t key = int16_t(code);
            // Plain mode accepts backspace, blank, hyphen, digits and letters, and refuses the
            // apostrophe even when it is allowed. A lower-case key is turned to upper case by
            // subtracting 32, so 'a' (97) becomes 'A' (65).
            EXPECT_EQ(FilterIdKey(key, false, allowApostrophe), code == 8 || plainSet || lower) << code;
            EXPECT_EQ(key, lower ? code - 32 : code) << code;

            key = int16_t(code);
            const bool extended =
                code == 8 || plainSet || lower || punct || (code == '\'' && allowApostrophe);
            EXPECT_EQ(FilterIdKey(key, true, allowApostrophe), extended) << code << " " << allowApostrophe;
            EXPECT_EQ(key, code) << "extended mode never changes the key";
        }
    }
}

TEST(FilterIdKey, NamedCases)
{
    struct Case {
        int code;
        bool extended;
        bool allowApostrophe;
        bool accepted;
        int keyAfter;
    };
    // Rows the loop does not reach include -5, which must be refused and left as it is. The
    // carriage return (13) is refused in plain mode.
    const Case cases[] = {
        {'a', false, false, true, 'A'}, {'_', false, false, false, '_'}, {'\'', false, true, false, '\''},
        {8, false, false, true, 8},     {'a', true, false, true, 'a'},  {'_', true, false, true, '_'},
        {'@', true, false, true, '@'},  {'~', true, false, true, '~'},  {'|', true, false, true, '|'},
        {'{', true, true, false, '{'},  {'}', true, true, false, '}'},  {'\'', true, false, false, '\''},
        {'\'', true, true, true, '\''}, {127, true, true, false, 127},  {-5, true, true, false, -5},
        {13, false, false, false, 13},
    };
    for (const Case &c : cases) {
        int16_t key = int16_t(c.code);
        EXPECT_EQ(FilterIdKey(key, c.extended, c.allowApostrophe), c.accepted) << c.code;
        EXPECT_EQ(key, c.keyAfter) << c.code;
    }
}

TEST(IdText, TextRules)
{
    struct Case {
        const char *text;
        bool extended;
        bool allowApostrophe;
        bool leadingBlankAllowed;
        bool valid;
    };
    // Rules for a whole text. An empty text passes. A leading blank fails in plain mode unless the
    // caller allows it. Backspace and tab fail even in extended mode, and so does any UTF-8
    // character above code 126.
    const Case cases[] = {
        {"", false, false, false, true},
        {"ABC-123", false, false, false, true},
        {"AB C", false, false, false, true},  // a blank inside passes
        {" ABC", false, false, false, false}, // a leading blank does not...
        {" ABC", false, false, true, true},   // ...unless the caller allows it
        {" abc", true, false, false, true},   // extended mode takes it anyway
        {"abc", false, false, false, false},  // lower case is for keys only
        {"abc", true, false, false, true},
        {"A_B", false, false, false, false},
        {"A_B@~|", true, false, false, true},
        {"O'NEIL", true, false, false, false},
        {"O'NEIL", true, true, false, true},
        {"A{B", true, true, false, false},
        {"A\bB", true, true, false, false},   // Backspace passes as a key only
        {"A\tB", true, true, false, false},
        {"CAF\xC3\x89", true, true, false, false}, // beyond code 126
        {"\xE6\xB8\xA9", true, true, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsValidIdText(S(c.text), c.extended, c.allowApostrophe, c.leadingBlankAllowed), c.valid)
            << c.text;
}

TEST(SqlTexts, PadIfBlank)
{
    struct Case {
        const char *text;
        int16_t width;
        const char *expected;
    };
    // A text that is empty or all blanks becomes width blanks, so "   " at width 20 becomes 20
    // blanks. Any other text, a tab included, comes back unchanged.
    const Case cases[] = {
        {"", 16, "                "},
        {"   ", 16, "                "},
        {"   ", 20, "                    "},
        {"  A", 16, "  A"},
        {"\t", 16, "\t"}, // a tab is not a blank
        {"", 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PadIfBlank(S(c.text), c.width), S(c.expected)) << c.text;
    // Both functions throw std::invalid_argument for a negative width.
    EXPECT_THROW(PadIfBlank(QString(), -1), std::invalid_argument);
    EXPECT_THROW(SqlText(QStringLiteral("x"), -1), std::invalid_argument);
}

TEST(SqlTexts, ApostrophesDoubled)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // Every apostrophe is doubled, so "'" becomes "''". An empty text comes back padded to IdWidth
    // as blanks.
    const Case cases[] = {
        {"O'Neil", "O''Neil"}, {"''", "''''"}, {"'", "''"}, {"a'b'c'", "a''b''c''"},
        {"none", "none"},      {"", "                "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SqlText(S(c.text), IdWidth), S(c.expected)) << c.text;
}

TEST(TreeKeys, LastWord)
{
    struct Case {
        const char *text;
        const char *lastWord;
    };
    // Trailing blanks are skipped, and a text of only blanks gives an empty word.
    const Case cases[] = {
        {"123 A", "A"}, {"AB", "AB"}, {"A", "A"},           {"", ""},
        {"    ", ""},   {"single", "single"}, {"one two  three  ", "three"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LastWord(S(c.text)), S(c.lastWord)) << c.text;
}

// A stand-in with the setters of a toolkit font, recording the order of the calls.
struct RecordingFont {
    QStringList calls;
    // Starting at 400, it shows when CopyFont writes the source's weight of 700.
    int w = 400;
    void setBold(bool) { calls << QStringLiteral("bold"); }
    void setItalic(bool) { calls << QStringLiteral("italic"); }
    void setFamily(const QString &) { calls << QStringLiteral("name"); }
    void setPointSizeF(double) { calls << QStringLiteral("size"); }
    void setStrikeOut(bool) { calls << QStringLiteral("strike"); }
    void setUnderline(bool) { calls << QStringLiteral("underline"); }
    int weight() const { return w; }
    // The comma operator both stores the weight and records the call.
    void setWeight(int v) { w = v, calls << QStringLiteral("weight"); }
};

TEST(Fonts, CopyFont)
{
    FontSettings source;
    source.name = QStringLiteral("Arial");
    source.size = 9.0f;
    source.bold = true;
    source.italic = true;
    source.underline = true;
    source.strikethrough = true;
    source.weight = 700;
    source.charset = 128;
    FontSettings target;
    CopyFont(target, source);
    EXPECT_EQ(target, source);

    RecordingFont font;
    CopyFont(font, source);
    ASSERT_FALSE(font.calls.isEmpty());
    // Weight must be set after bold, or setBold could undo the weight copied from the source.
    EXPECT_EQ(font.calls.last(), QStringLiteral("weight")); // weight decides boldness
    EXPECT_EQ(font.w, 700);

    RecordingFont untouched;
    // A default FontSettings has an empty name and no size, so CopyFont must not call setFamily or
    // setPointSizeF.
    CopyFont(untouched, FontSettings{}); // empty name and no size keep the target's
    EXPECT_FALSE(untouched.calls.contains(QStringLiteral("name")));
    EXPECT_FALSE(untouched.calls.contains(QStringLiteral("size")));
}

} // namespace
