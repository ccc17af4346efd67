/*
 * Turns text into letter pairs and back. ScrambleText mixes each character's byte with a repeating
 * key byte and a position offset, splits the result into two 4-bit halves and writes each half as
 * a letter shifted by its own position offset. UnscrambleText undoes these steps in reverse order,
 * so both must use the same shifts, mask and multiplier.
 */
#include "TextScramble.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<uint8_t, 8> kKey = {0x5B, 0x2E, 0x91, 0xC4, 0x17, 0x6A, 0xF3, 0x38};
constexpr int kLetters = 26;

// C++ % keeps the sign of the dividend, so a negative remainder is lifted into 0..modulus-1; for
// example -3 with modulus 26 gives 23.
int positiveMod(long long value, int modulus)
{
    const long long r = value % modulus;
    return static_cast<int>(r < 0 ? r + modulus : r);
}

// Letter index 0..25 of a letter of either case; other characters are reduced so that
// decoding never fails.
int letterIndex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'Z')
        return u - u'A';
    if (u >= u'a' && u <= u'z')
        return u - u'a';
    return positiveMod(u, kLetters);
}

// Offsets that make the same code look different at every position.
int highShift(long long pos) { return positiveMod(pos * 5, kLetters); }
int lowShift(long long pos) { return positiveMod(pos * 11 + 3, kLetters); }

uint8_t mask(long long pos)
{
    return static_cast<uint8_t>(kKey[static_cast<size_t>(pos % static_cast<long long>(kKey.size()))]);
}

} // namespace

namespace modMain {

QString ScrambleText(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    for (qsizetype pos = 0; pos < text.size(); ++pos) {
        const char16_t code = text.at(pos).unicode();
        const uint8_t byte = code > 0xFF ? uint8_t('?') : static_cast<uint8_t>(code);
        // Adding 37 times the position (mod 256) makes an equal character at another position give
        // another byte; UnscrambleText subtracts the same amount.
        const int v = ((byte ^ mask(pos)) + 37 * positiveMod(pos, 256)) & 0xFF;
        // A half is 0..15 and a shift is below 26, so after mod 26 the letter still gives back its
        // half once the shift is taken off; at position 0 the shifts are 0 and 3.
        out += QChar(u'A' + (((v >> 4) + highShift(pos)) % kLetters));
        out += QChar(u'a' + (((v & 0x0F) + lowShift(pos)) % kLetters));
    }
    return out;
}

QString UnscrambleText(const QString &text)
{
    QString out;
    const qsizetype pairs = text.size() / 2;
    out.reserve(pairs);
    for (qsizetype pos = 0; pos < pairs; ++pos) {
        // The & 0x0F keeps a letter that no scramble produced (a half of 16..25 after the shift)
        // inside 0..15, so any text decodes.
        const int high = positiveMod(letterIndex(text.at(2 * pos)) - highShift(pos), kLetters) & 0x0F;
        const int low = positiveMod(letterIndex(text.at(2 * pos + 1)) - lowShift(pos), kLetters) & 0x0F;
        const int v = (high << 4) | low;
        const int byte = ((v - 37 * positiveMod(pos, 256)) & 0xFF) ^ mask(pos);
        out += QChar(static_cast<char16_t>(byte));
    }
    return out;
}

} // namespace modMain
