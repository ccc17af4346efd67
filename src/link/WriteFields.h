#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// The command text of one write frame ("XZ,W,01,OPERATOR A      "), or the reason why it
// could not be built. A refused frame is never sent.
struct WriteFrame {
    QByteArray text;
    QString fault; // "" when the text is good, else which value and why

    bool ok() const { return fault.isEmpty(); }
};

// Builds the command text of a write frame field by field: the code, ",W,", then the
// fields separated by ",". Each field is encoded as the instrument expects it; the first
// value that cannot be encoded without changing its meaning refuses the whole frame (the
// fields after it are still accepted but no longer matter).
//
// Refused: a reading that has no wire text (EncodeWireValue's faults), a count that does not
// fit its four digits, a one-byte field outside 0 to 255, a text holding a comma or a
// character outside the printable ASCII range 32 to 126 (it would split or break the
// frame, or could not be echoed back), a number that is not finite.
class WriteFields
{
public:
    // "XV" gives "XV,W," with no field yet.
    explicit WriteFields(const char *code);

    // The number in decimal digits, "-" in front when negative, no leading zeros.
    WriteFields &decimal(int32_t value);
    // "1" when the value is non-zero, "0" otherwise.
    WriteFields &flag(int16_t value);
    // The 16-bit value's upper-case hexadecimal digits without leading zeros (a negative
    // value gives the four digits of its 16 bits).
    WriteFields &hex(int16_t value);
    // Four upper-case hexadecimal digits of the 16 bits, zeros in front.
    WriteFields &hexWord(int16_t value);
    // Two upper-case hexadecimal digits; refused outside 0 to 255.
    WriteFields &hex2(int32_t value, const QString &what);
    // Four digits of a count after the wire compression above 50000 (modGasCommon::Hex4);
    // refused for a negative count, one too large, or one that would read as a code.
    WriteFields &hex4(int32_t count, const QString &what);
    // The same for a count held as a single: rounded to a whole number, halves to even.
    WriteFields &hex4(float count, const QString &what);
    // The wire value of a reading with its decimals (modGasCommon::EncodeWireValue).
    WriteFields &wire(float reading, int16_t decimals, const QString &what);
    // The text followed by blanks and cut to exactly `width` characters.
    WriteFields &padded(const QString &text, int width, const QString &what);
    // The text unchanged.
    WriteFields &text(const QString &text, const QString &what);
    // The same for a secret (the instrument password): a refusal does not quote it, as
    // the reason ends up in the serial log.
    WriteFields &secret(const QString &text, const QString &what);
    // A field given literally ("@", "DDDD").
    WriteFields &literal(const char *field);
    // Records a refusal found by the caller (a division without result and the like).
    WriteFields &refuse(const QString &what, const QString &why);

    WriteFrame frame() const;

    // True when every character of the text may travel inside a field.
    static bool sendableText(const QString &text);

private:
    void add(const QString &field);

    QByteArray m_text;
    QString m_fault;
    bool m_first = true;
};
