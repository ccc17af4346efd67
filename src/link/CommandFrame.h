#pragma once

#include <QByteArray>
#include <QString>

// One frame of the instrument's two-letter command protocol, as bytes:
//
//   STX "00" address(2) code(2) "," form(1) "," fields... ETX checksum(2 hex) terminator
//
// The command text is everything between the address and the ETX ("VP,R,", "XZ,R,00").
// The checksum is the two's complement (mod 256) of the byte sum from the STX through the
// ETX, sent as two upper-case hexadecimal digits; either case is accepted on receipt.
// EOT ends a command and the last block of a reply; ETB ends an intermediate block of a
// multi-block reply and every block acknowledgement.
//
// All functions are pure; the instrument simulator builds and checks its frames with them
// too, so keep the signatures stable.
class CommandFrame
{
public:
    static constexpr char STX = '\x02';
    static constexpr char ETX = '\x03';
    static constexpr char EOT = '\x04';
    static constexpr char ENQ = '\x05';
    static constexpr char ACK = '\x06';
    static constexpr char LF = '\x0A';
    static constexpr char CR = '\x0D';
    static constexpr char NAK = '\x15';
    static constexpr char ETB = '\x17';
    static constexpr char SUB = '\x1A';
    static constexpr char ESC = '\x1B';

    // The shortest sound frame: a reply without fields.
    static constexpr int MinimumLength = 14;

    // Builds a frame: STX, "00", address, command text, ETX, checksum digits, terminator.
    static QByteArray make(const QByteArray &commandText, char terminator = EOT,
                           const QByteArray &address = QByteArrayLiteral("00"));

    // The checksum byte (0..255) of a text: (256 - (sum of bytes mod 256)) mod 256.
    static int checksum(const QByteArray &text);
    // The checksum byte as two upper-case hexadecimal digits ("EB", "03", "00").
    static QByteArray checksumDigits(int checksum);

    // Result of checking a received frame.
    enum class Verdict {
        Good,          // checksum right and at least MinimumLength bytes
        ChecksumError, // the checksum digits do not match the bytes ("<<< Check SUM error >>>")
        FormatError,   // checksum right but shorter than MinimumLength ("<<< Format error >>>")
        Unreadable     // fewer than 3 bytes, or checksum digits that are not hexadecimal
    };
    // Checks a frame as received (including any bytes in front of its STX and its terminator).
    // The checksum covers every byte except the last three (two digits and terminator).
    static Verdict check(const QByteArray &frame);
    // The serial-log text of a rejecting verdict ("" for Good and Unreadable).
    static QString verdictLogText(Verdict verdict);

    // The command text of a frame: the bytes from position 6 (after STX and four digits)
    // up to the ETX; empty when the frame has no ETX there.
    static QByteArray commandText(const QByteArray &frame);
    // The body of a received frame: every CR replaced by ",", control characters removed,
    // then without the first four characters ("00" and the address) and the last two (the
    // checksum digits). Its first four characters are the reply's head ("RC,R").
    static QByteArray body(const QByteArray &frame);
    // The last byte of a frame (EOT or ETB for a complete frame), or 0 when empty.
    static char terminator(const QByteArray &frame);

    // Head of a block acknowledgement taken from the last frame sent: the 5 bytes from
    // position 6 (code, comma, form letter, comma), or 7 when the frame contains "IH".
    static QByteArray blockHead(const QByteArray &lastFrame);
    // The frame accepting (ACK) or rejecting (NAK) one intermediate block of a reply to
    // lastFrame: head + ACK/NAK, terminator ETB, address "00".
    static QByteArray blockAck(const QByteArray &lastFrame);
    static QByteArray blockNak(const QByteArray &lastFrame);

    // Printable form: control characters as "[STX]", "[ETX]", "[EOT]", "[ENQ]", "[ACK]",
    // "[NAK]", "[ETB]", "[SUB]", "[ESC]", other codes below 32 (except CR and LF) as "[hh]";
    // everything else, bytes 0x7F..0xFF included, as itself (Latin-1).
    static QString printable(const QByteArray &bytes);
    // The printable form for the serial log: like printable(), but the fields and checksum
    // of an "AQ" frame (which carry the instrument password) are masked with '*'.
    static QString loggable(const QByteArray &frame);
    // "[hh]" for every byte, upper-case hexadecimal.
    static QString hexBytes(const QByteArray &bytes);
    // The link's one form of a number in hexadecimal: upper-case digits, at least `width`
    // of them (leading zeros).
    static QByteArray hexDigits(quint64 value, int width);
    static QString hexText(quint64 value, int width) { return QString::fromLatin1(hexDigits(value, width)); }
    // Keeps only the bytes 32..127, in order.
    static QByteArray stripControlChars(const QByteArray &bytes);

    // The smallest non-zero argument; 0 when all are 0.
    static int minPosition(int a, int b, int c);
};
