#include "clsToken.h"

#include "SharedValues.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <stdexcept>

namespace {

using SharedValues::S;

// The tokens 0 .. TokenCount-1 of the last line.
QStringList counted(const clsToken &t)
{
    QStringList out;
    for (int16_t i = 0; i < t.TokenCount(); ++i)
        out << t.Tokens(i);
    return out;
}

struct TokenLineCase {
    const char *line;
    QStringList tokens;    // counted tokens
    const char *slotAfter; // the slot right after the counted ones, or nullptr to skip
};

// A tokenizer set up as the settings and reply readers use it.
class CommaSemicolon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tok.AddDelimiters(QStringLiteral(","));
        tok.AddComments(QStringLiteral(";"));
    }
    clsToken tok;
};

TEST_F(CommaSemicolon, SplitsLines)
{
    const TokenLineCase cases[] = {
        {"a,b,,c", {"a", "b", "", "c"}, nullptr},
        {",a", {"", "a"}, nullptr},
        {"a,", {"a"}, nullptr}, // nothing after a trailing delimiter
        {",", {""}, nullptr},
        {",,", {"", ""}, nullptr},
        {"", {}, nullptr},
        {";note", {}, "note"},
        {"key,value;note", {"key"}, "note"}, // text gathered before the comment is lost
        {"a;", {}, ""},
        {"a,b;x;y,z", {"a"}, "x;y,z"}, // the comment takes the rest of the line as it is
        {" a , b ", {" a ", " b "}, nullptr}, // blanks are kept
        {"a\tb", {"a\tb"}, nullptr},
    };
    for (const TokenLineCase &c : cases) {
        tok.setSource(S(c.line));
        EXPECT_EQ(counted(tok), c.tokens) << c.line;
        if (c.slotAfter) {
            EXPECT_EQ(tok.Tokens(tok.TokenCount()), S(c.slotAfter)) << c.line;
        }
        EXPECT_EQ(tok.Source(), S(c.line));
    }
}

TEST_F(CommaSemicolon, SlotsBeyondTheCountKeepEarlierTokens)
{
    tok.setSource(QStringLiteral("a,b,c"));
    tok.setSource(QStringLiteral("x"));
    EXPECT_EQ(tok.TokenCount(), 1);
    EXPECT_EQ(tok.Tokens(0), QStringLiteral("x"));
    EXPECT_EQ(tok.Tokens(1), QStringLiteral("b"));
    EXPECT_EQ(tok.Tokens(2), QStringLiteral("c"));
    // Callers that read further clear the slots themselves.
    tok.setTokens(1, QString());
    EXPECT_EQ(tok.Tokens(1), QString());
}

TEST_F(CommaSemicolon, ACharacterInTwoSetsCountsAsComment)
{
    tok.AddDelimiters(QStringLiteral(";"));
    tok.setSource(QStringLiteral("a;b"));
    EXPECT_EQ(tok.TokenCount(), 0);
    EXPECT_EQ(tok.Tokens(0), QStringLiteral("b"));
}

TEST_F(CommaSemicolon, MoreTokensThanSlotsNeverWriteBeyondThem)
{
    QStringList parts;
    for (int i = 0; i < 300; ++i)
        parts << QString::number(i);
    tok.setSource(parts.join(QLatin1Char(',')) + QStringLiteral(";tail"));
    EXPECT_EQ(tok.TokenCount(), clsToken::TokenSlots);
    EXPECT_EQ(tok.Tokens(255), QStringLiteral("255"));
    EXPECT_EQ(tok.Tokens(256), QString());
    EXPECT_TRUE(tok.TokenOverflow());
    // Exactly 256 tokens fit; the next line clears the overflow mark.
    tok.setSource(parts.mid(0, 256).join(QLatin1Char(',')));
    EXPECT_EQ(tok.TokenCount(), 256);
    EXPECT_FALSE(tok.TokenOverflow());
    // 256 tokens and a comment: the comment has no slot left.
    tok.setSource(parts.mid(0, 256).join(QLatin1Char(',')) + QStringLiteral(",;c"));
    EXPECT_EQ(tok.TokenCount(), 256);
    EXPECT_TRUE(tok.TokenOverflow());
}

TEST(clsTokenQuotes, QuotedRuns)
{
    clsToken tok;
    tok.AddDelimiters(QStringLiteral(","));
    tok.AddStrings(QStringLiteral("Q"));
    tok.AddComments(QStringLiteral(";"));
    const TokenLineCase cases[] = {
        {"xQa,bQy", {"a,b", "y"}, nullptr}, // x is dropped when the quote opens
        {"QaQ,b", {"a", "", "b"}, nullptr},
        {"Qa;b", {"a;b"}, nullptr},          // ends inside quotes: the gathered text counts
        {"QQ", {""}, nullptr},               // an empty quoted run is a token
        {"Q", {}, nullptr},
        {"a,Qb", {"a", "b"}, nullptr},
    };
    for (const TokenLineCase &c : cases) {
        tok.setSource(S(c.line));
        EXPECT_EQ(counted(tok), c.tokens) << c.line;
    }
}

TEST(clsTokenSets, TenEntriesAtMostAndOnlySingleCharacters)
{
    clsToken tok;
    for (int i = 0; i < 12; ++i)
        tok.AddDelimiters(QString(QChar('a' + i)));
    EXPECT_EQ(tok.Delimiters(9), QStringLiteral("j"));
    EXPECT_EQ(tok.Delimiters(10), QString()); // the eleventh was ignored
    tok.setSource(QStringLiteral("1k2a3"));
    EXPECT_EQ(counted(tok), (QStringList{QStringLiteral("1k2"), QStringLiteral("3")}));

    tok.ClearDelimiters();
    EXPECT_EQ(tok.Delimiters(0), QString());
    tok.AddDelimiters(QStringLiteral(",,")); // two characters never match
    tok.AddDelimiters(QString());            // neither does an empty entry
    tok.setSource(QStringLiteral("a,,b"));
    EXPECT_EQ(tok.TokenCount(), 1);
    EXPECT_EQ(tok.Tokens(0), QStringLiteral("a,,b"));
}

TEST(clsTokenSets, IndexedAccessGuards)
{
    clsToken tok;
    tok.AddComments(QStringLiteral(";"));
    EXPECT_EQ(tok.Comments(0), QStringLiteral(";"));
    EXPECT_EQ(tok.Comments(-1), QString());
    EXPECT_EQ(tok.Comments(1), QString());
    // A setter stores into the slot but does not count it.
    tok.setComments(1, QStringLiteral("#"));
    EXPECT_EQ(tok.Comments(1), QString());
    tok.AddComments(QStringLiteral("!"));
    EXPECT_EQ(tok.Comments(1), QStringLiteral("!"));
    tok.setComments(10, QStringLiteral("x")); // ignored
    tok.setComments(-3, QStringLiteral("x"));

    EXPECT_EQ(tok.Tokens(-1), QString());
    EXPECT_EQ(tok.Tokens(256), QString());
    EXPECT_THROW(tok.setTokens(256, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(tok.setTokens(-1, QStringLiteral("x")), std::out_of_range);
    EXPECT_NO_THROW(tok.setTokens(255, QStringLiteral("x")));
}

TEST(clsTokenSets, NewInstanceIsEmpty)
{
    clsToken tok;
    EXPECT_EQ(tok.TokenCount(), 0);
    EXPECT_EQ(tok.Source(), QString());
    EXPECT_EQ(tok.Tokens(0), QString());
    tok.setSource(QStringLiteral("a,b")); // no delimiter registered: one token
    EXPECT_EQ(tok.TokenCount(), 1);
    EXPECT_EQ(tok.Tokens(0), QStringLiteral("a,b"));
}

TEST(clsTokenSets, ReplyReaderSetup)
{
    // The link splits replies at carriage returns and commas.
    clsToken tok;
    tok.AddDelimiters(QStringLiteral("\r"));
    tok.AddDelimiters(QStringLiteral(","));
    tok.setSource(QStringLiteral("GN,R,CH4,OXY\r"));
    EXPECT_EQ(counted(tok), (QStringList{QStringLiteral("GN"), QStringLiteral("R"), QStringLiteral("CH4"),
                                         QStringLiteral("OXY")}));
}

} // namespace
