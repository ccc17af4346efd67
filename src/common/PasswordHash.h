#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A salted one-way hash of a password (PBKDF2 with HMAC-SHA-256). Passwords are compared
// without regard to letter case, so the hash is taken of the upper-cased text.
// The stored form is one line of text without TAB or ";":
//   PBKDF2-SHA256$<iterations>$<salt>$<hash>   (salt and hash in unpadded base64url)
class PasswordHash
{
public:
    static constexpr int kIterations = 20000;

    // No password: matches nothing and is empty.
    PasswordHash() = default;

    // A fresh random salt and the hash of the password.
    static PasswordHash fromPassword(const QString &password);
    // The same with a given salt and iteration count (for reproducible values).
    static PasswordHash fromPassword(const QString &password, const QByteArray &salt, int iterations);
    // Parses the stored form; nullopt when it is malformed or its numbers are unreasonable.
    static std::optional<PasswordHash> fromStored(const QString &stored);
    // True when the text has the stored form's prefix (as opposed to older forms).
    static bool looksStored(const QString &text);

    bool isEmpty() const { return m_hash.isEmpty(); }
    // True when the typed text is the password, letter case aside. Never for an empty hash.
    bool matches(const QString &typed) const;
    // The stored form; empty for an empty hash.
    QString toStored() const;

    // PBKDF2-HMAC-SHA-256 with a 32-byte result.
    static QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations);

    bool operator==(const PasswordHash &other) const = default;

private:
    static QByteArray normalized(const QString &password);

    QByteArray m_salt;
    QByteArray m_hash;
    int m_iterations = 0;
};
