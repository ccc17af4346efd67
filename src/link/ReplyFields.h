#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

// A field of a reply could not be converted as its branch needs it (not a number, empty,
// too large for its type, an entry number outside its list, a division by zero). The
// branch ends where it is thrown; the reply keeps the answer the branch had given so far.
class ConversionFailed : public std::runtime_error
{
public:
    explicit ConversionFailed(const std::string &what) : std::runtime_error(what) {}
};

// One received reply frame taken apart for its branch:
//   marker  the byte at position 11 of the frame as received (ACK, NAK, SUB or the first
//           byte of the first field; the ETX for a reply without fields);
//   body    the frame with CR replaced by ",", control characters removed, without the
//           first four characters and the checksum digits;
//   head    the first four characters of the body: code, ",", form letter ("XS,R");
//   fields  the body from its sixth character on, split at every ","; an empty field
//           between two commas counts, a trailing comma adds none; at most 256 fields.
//
// The conversions throw ConversionFailed; a missing field reads as an empty text.
class ReplyFields
{
public:
    // nullopt when the body is shorter than five characters (no head and comma).
    static std::optional<ReplyFields> parse(const QByteArray &frame);

    // The whole frame with every CR replaced by "," (what a write's echo is compared with).
    const QByteArray &frame() const { return m_frame; }
    char marker() const { return m_marker; }
    const QByteArray &head() const { return m_head; }
    int count() const { return int(m_fields.size()); }
    const QStringList &fields() const { return m_fields; }

    // Field i as received; "" when the reply has no such field.
    QString text(int i) const;

    // "hex": hexadecimal as a 16-bit signed integer. Up to four digits are a 16-bit word
    // (8000 to FFFF give the negative numbers with the same bits); longer texts must fit.
    int16_t hex(int i) const;
    // "hex32": hexadecimal as a 32-bit signed integer (four digits give 0 to 65535).
    int32_t hex32(int i) const;
    // "hex8": hexadecimal as an unsigned byte; above FF the conversion fails.
    uint8_t hex8(int i) const;
    // "dec": a number (decimal, or "&H" hexadecimal) rounded half to even to 16 bits.
    int16_t dec(int i) const;
    // The same to 32 bits.
    int32_t decLong(int i) const;
    // "wire(d)": the field as a wire value with d decimals; never fails ("DDDD", "FEFE",
    // "FFFF" give -121, -118, -101; a text that is not hexadecimal gives -101).
    float wire(int i, int16_t decimals) const;
    // "flag01": 1 when the field starts with "1", otherwise 0.
    int16_t flag01(int i) const;
    // The numeric test of a field, and the same test of "&H" followed by the field.
    bool numeric(int i) const;
    bool hexNumeric(int i) const;

    // Conversions of texts that are not whole fields.
    static int16_t hexText(const QString &text);
    static int32_t hex32Text(const QString &text);
    // An index read from a reply that must name a slot first..last.
    static int16_t index(int value, int first, int last, const char *what);
    // ExpandWireCount, failing for a count whose expansion does not fit 32 bits.
    static int32_t expand(int32_t count);
    // count (a wire word, expanded) x 10^-decimals; fails when it is not a finite single.
    static float scaledCount(int32_t count, int16_t decimals);
    // A catalytic channel's value: v = fullScale / ratio x n in double precision, kept in
    // single precision, then its decimal text read as a wire value with the decimals
    // (rounded half to even, expanded, scaled). A zero ratio or a value that is not finite
    // fails.
    static float catalyticReading(float fullScale, float ratio, int32_t n, int16_t decimals);

private:
    QByteArray m_frame;
    QByteArray m_head;
    QStringList m_fields;
    char m_marker = 0;
};
