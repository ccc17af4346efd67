#include "TextScramble.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Every printable Latin-1 character: 32..126 and 160..255.
QString printables()
{
    QString s;
    for (char16_t c = 32; c <= 126; ++c)
        s += QChar(c);
    for (char16_t c = 160; c <= 255; ++c)
        s += QChar(c);
    return s;
}

bool lettersOnly(const QString &text)
{
    for (QChar c : text) {
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return false;
    }
    return true;
}

} // namespace

// Texts are rotations of the printable set, so every printable character stands at every
// position 0..599 in one of them.
TEST(TextScramble, EveryPrintableCharacterRoundTripsAtEveryPosition)
{
    const QString chars = printables();
    const qsizetype length = 600;
    for (qsizetype shift = 0; shift < chars.size(); ++shift) {
        QString text;
        for (qsizetype p = 0; p < length; ++p)
            text += chars.at((p + shift) % chars.size());
        const QString scrambled = modMain::ScrambleText(text);
        ASSERT_EQ(scrambled.size(), 2 * text.size());
        ASSERT_TRUE(lettersOnly(scrambled)) << "shift " << shift;
        ASSERT_EQ(modMain::UnscrambleText(scrambled), text) << "shift " << shift;
    }
}

TEST(TextScramble, DependsOnPositionAndHidesTheText)
{
    const QString scrambled = modMain::ScrambleText(QString(16, QLatin1Char('a')));
    QSet<QString> pairs;
    for (int i = 0; i < 16; ++i)
        pairs.insert(scrambled.mid(2 * i, 2));
    EXPECT_EQ(pairs.size(), 16) << qPrintable(scrambled);
    EXPECT_FALSE(scrambled.contains(QLatin1String("aa")));
    EXPECT_TRUE(modMain::ScrambleText(QString()).isEmpty());
}

TEST(TextScramble, UnscrambleDropsALeftOverLetterAndAcceptsAnyText)
{
    const QString scrambled = modMain::ScrambleText(QStringLiteral("Key"));
    EXPECT_EQ(modMain::UnscrambleText(scrambled + QLatin1Char('Q')), QStringLiteral("Key"));
    EXPECT_EQ(modMain::UnscrambleText(QStringLiteral("Z")), QString());
    // Digits, blanks and characters no scramble makes still give one character per pair.
    EXPECT_EQ(modMain::UnscrambleText(QStringLiteral("12 ;\t\u4e2d!")).size(), 3);
}

TEST(TextScramble, CharacterOutsideLatin1IsScrambledAsQuestionMark)
{
    const QString scrambled = modMain::ScrambleText(QStringLiteral("a\u20acb"));
    EXPECT_EQ(modMain::UnscrambleText(scrambled), QStringLiteral("a?b"));
}

// A scrambled password is scrambled once more before it is stored: four letters per
// character, and both passes undo cleanly.
TEST(TextScramble, DoubleScrambleRoundTrips)
{
    const QString twice = modMain::ScrambleText(modMain::ScrambleText(QStringLiteral("q")));
    EXPECT_EQ(twice.size(), 4);
    EXPECT_TRUE(lettersOnly(twice));
    EXPECT_EQ(modMain::UnscrambleText(modMain::UnscrambleText(twice)), QStringLiteral("q"));
}
