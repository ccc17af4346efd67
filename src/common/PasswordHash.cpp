/*
 * Makes, stores and checks salted PBKDF2-HMAC-SHA-256 password hashes. fromPassword upper-cases
 * the password, encodes it as UTF-8 and derives 32 bytes over a fresh 16-byte salt. toStored
 * writes the prefix, iteration count, salt and hash as unpadded base64url, and fromStored parses
 * that form back, refusing anything outside fixed bounds. matches derives again with the stored
 * salt and count and compares every byte.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kPrefix = QStringLiteral("PBKDF2-SHA256$");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr int kMaxIterations = 5000000;
// Unpadded base64url, the same flags for writing and reading, so toStored output parses in
// fromStored.
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

std::optional<QByteArray> decodeBase64(const QString &text)
{
    // toLatin1 turns any character outside Latin-1 into '?', which the alphabet check below then
    // refuses.
    const QByteArray latin = text.toLatin1();
    // Only the base64url alphabet passes, so padding, blanks and the standard '+' and '/' make the
    // stored form malformed.
    for (char c : latin) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                        || c == '-' || c == '_';
        if (!ok)
            return std::nullopt;
    }
    auto result = QByteArray::fromBase64Encoding(latin, kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace

QByteArray PasswordHash::normalized(const QString &password)
{
    return password.toUpper().toUtf8();
}

QByteArray PasswordHash::derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    // PBKDF2 appends the big-endian block index; one SHA-256 output already gives all 32 bytes, so
    // only block 1 is computed.
    mac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = mac.result();
    QByteArray t = u;
    // reset clears the data but keeps the password key, so each round is HMAC(password, previous
    // U), and T is the XOR of every U.
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (qsizetype k = 0; k < t.size(); ++k)
            t[k] = static_cast<char>(t[k] ^ u[k]);
    }
    return t;
}

PasswordHash PasswordHash::fromPassword(const QString &password)
{
    // Four 32-bit words from the system generator fill the 16 salt bytes.
    quint32 words[kSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char *>(words), kSaltBytes);
    return fromPassword(password, salt, kIterations);
}

PasswordHash PasswordHash::fromPassword(const QString &password, const QByteArray &salt, int iterations)
{
    PasswordHash h;
    h.m_salt = salt;
    // A count below 1 is raised to 1 so the first round always runs; 0 or -5 both hash and store
    // as 1.
    h.m_iterations = iterations < 1 ? 1 : iterations;
    h.m_hash = derive(normalized(password), h.m_salt, h.m_iterations);
    return h;
}

bool PasswordHash::looksStored(const QString &text)
{
    return text.startsWith(kPrefix);
}

std::optional<PasswordHash> PasswordHash::fromStored(const QString &stored)
{
    if (!looksStored(stored))
        return std::nullopt;
    // "PBKDF2-SHA256$20000$<salt>$<hash>" splits after the prefix into three parts; an extra or
    // missing "$" changes the count and is refused.
    const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return std::nullopt;
    // Only plain digits: no sign, blanks or leading zeros sneak through toInt.
    const QString &iterText = parts.at(0);
    // At most seven digits keeps toInt within int; the range check below then caps the value at
    // kMaxIterations.
    if (iterText.isEmpty() || iterText.size() > 7 || iterText.startsWith(QLatin1Char('0')))
        return std::nullopt;
    for (QChar c : iterText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int iterations = iterText.toInt();
    if (iterations < 1 || iterations > kMaxIterations)
        return std::nullopt;
    const auto salt = decodeBase64(parts.at(1));
    const auto hash = decodeBase64(parts.at(2));
    // The hash must be exactly the 32 bytes derive makes, and the salt 8 to 64 bytes.
    if (!salt || !hash || salt->size() < 8 || salt->size() > 64 || hash->size() != kHashBytes)
        return std::nullopt;
    PasswordHash h;
    h.m_salt = *salt;
    h.m_hash = *hash;
    h.m_iterations = iterations;
    return h;
}

bool PasswordHash::matches(const QString &typed) const
{
    if (isEmpty())
        return false;
    const QByteArray candidate = derive(normalized(typed), m_salt, m_iterations);
    // Constant-time comparison.
    unsigned diff = static_cast<unsigned>(candidate.size() ^ m_hash.size());
    // diff is non-zero when the sizes differ, and every common byte is folded in with no early
    // exit.
    for (qsizetype i = 0; i < candidate.size() && i < m_hash.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ m_hash[i]);
    return diff == 0;
}

QString PasswordHash::toStored() const
{
    if (isEmpty())
        return QString();
    // fromStored reads this back only while the salt is 8 to 64 bytes and the count at most
    // kMaxIterations.
    return kPrefix + QString::number(m_iterations) + QLatin1Char('$')
           + QString::fromLatin1(m_salt.toBase64(kBase64)) + QLatin1Char('$')
           + QString::fromLatin1(m_hash.toBase64(kBase64));
}
