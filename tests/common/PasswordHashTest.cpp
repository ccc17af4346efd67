#include "PasswordHash.h"

#include <gtest/gtest.h>

TEST(PasswordHash, DeriveMatchesPublishedPbkdf2Sha256Vector)
{
    // PBKDF2-HMAC-SHA256, password "passwd", salt "salt", one iteration (first 32 bytes).
    EXPECT_EQ(PasswordHash::derive("passwd", "salt", 1).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
}

TEST(PasswordHash, MatchesWithoutRegardToCaseOnly)
{
    const PasswordHash h = PasswordHash::fromPassword(QStringLiteral("Tovel"));
    EXPECT_TRUE(h.matches(QStringLiteral("tovel")));
    EXPECT_TRUE(h.matches(QStringLiteral("TOVEL")));
    EXPECT_FALSE(h.matches(QStringLiteral("tovel ")));
    EXPECT_FALSE(h.matches(QStringLiteral("qoz")));
    EXPECT_FALSE(h.matches(QString()));
}

TEST(PasswordHash, EmptyHashMatchesNothing)
{
    const PasswordHash none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_FALSE(none.matches(QString()));
    EXPECT_TRUE(none.toStored().isEmpty());
}

TEST(PasswordHash, SaltedSoEqualPasswordsStoreDifferently)
{
    // The password holds a blank and a "#", which the stored form's letters never do: it can
    // be found in there only if it was stored in the clear. (Letters alone turn up now and then
    // in the random salt's encoding.)
    const QString password = QStringLiteral("qoz #1");
    const PasswordHash a = PasswordHash::fromPassword(password);
    const PasswordHash b = PasswordHash::fromPassword(password);
    EXPECT_NE(a.toStored(), b.toStored());
    EXPECT_FALSE(a.toStored().contains(password, Qt::CaseInsensitive));
}

TEST(PasswordHash, StoredFormRoundTripsAndStaysOnOneSettingsLine)
{
    const PasswordHash h = PasswordHash::fromPassword(QStringLiteral("p\u00e4ss;\tword"));
    const QString stored = h.toStored();
    EXPECT_FALSE(stored.contains(QLatin1Char('\t')));
    EXPECT_FALSE(stored.contains(QLatin1Char(';')));
    const auto back = PasswordHash::fromStored(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, h);
    EXPECT_TRUE(back->matches(QStringLiteral("P\u00c4SS;\tWORD")));
}

TEST(PasswordHash, MalformedStoredFormsAreRefused)
{
    const QString good = PasswordHash::fromPassword(QStringLiteral("x"), QByteArray(16, 'S'), 10).toStored();
    ASSERT_TRUE(PasswordHash::fromStored(good).has_value());
    const QString salt = good.section(QLatin1Char('$'), 2, 2);
    const QString hash = good.section(QLatin1Char('$'), 3, 3);
    const QString cases[] = {
        QString(),
        QStringLiteral("ABCDEFGH"),                                         // an older scrambled form
        QStringLiteral("PBKDF2-SHA256$10$") + salt,                         // no hash
        QStringLiteral("PBKDF2-SHA256$10$") + salt + "$" + hash + "$x",     // extra part
        QStringLiteral("PBKDF2-SHA256$0$") + salt + "$" + hash,             // no iterations
        QStringLiteral("PBKDF2-SHA256$-5$") + salt + "$" + hash,            // sign
        QStringLiteral("PBKDF2-SHA256$010$") + salt + "$" + hash,           // leading zero
        QStringLiteral("PBKDF2-SHA256$9999999$") + salt + "$" + hash,       // far too slow
        QStringLiteral("PBKDF2-SHA256$10$") + salt + "$" + hash.left(10),   // short hash
        QStringLiteral("PBKDF2-SHA256$10$") + salt + "$" + hash + "==",     // padding
        QStringLiteral("PBKDF2-SHA256$10$$") + hash,                        // no salt
        QStringLiteral("PBKDF2-SHA256$10$") + salt + "$" + hash.left(hash.size() - 1) + "+",
    };
    for (const QString &c : cases)
        EXPECT_FALSE(PasswordHash::fromStored(c).has_value()) << qPrintable(c);
}
