/*
 * Builds, checks and takes apart frames of the command protocol, and renders bytes for the serial
 * log. make() appends the checksum of everything from STX to ETX; check() recomputes that sum over
 * all but the last three received bytes and compares it with the two digits there. body(),
 * commandText() and blockHead() cut fixed positions out of a frame, and blockAck() and blockNak()
 * wrap that head with make(). printable(), loggable() and hexBytes() share the control-name and
 * [hh] helpers.
 */
#include "CommandFrame.h"

#include <algorithm>

namespace {

// Value of one hexadecimal digit in either case, or -1, which check() turns into Unreadable.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Only these nine control codes have names; null makes printable() fall back to the [hh] form.
const char *controlName(unsigned char c)
{
    switch (c) {
    case 0x02: return "[STX]";
    case 0x03: return "[ETX]";
    case 0x04: return "[EOT]";
    case 0x05: return "[ENQ]";
    case 0x06: return "[ACK]";
    case 0x15: return "[NAK]";
    case 0x17: return "[ETB]";
    case 0x1A: return "[SUB]";
    case 0x1B: return "[ESC]";
    default: return nullptr;
    }
}

void appendHexByte(QString &out, unsigned char c)
{
    static const char digits[] = "0123456789ABCDEF";
    out += QLatin1Char('[');
    out += QLatin1Char(digits[c >> 4]);
    out += QLatin1Char(digits[c & 0x0F]);
    out += QLatin1Char(']');
}

} // namespace

QByteArray CommandFrame::make(const QByteArray &commandText, char terminator, const QByteArray &address)
{
    QByteArray frame;
    frame.reserve(commandText.size() + 10);
    frame += STX;
    frame += "00";
    frame += address;
    frame += commandText;
    frame += ETX;
    // The checksum is taken over the frame built so far, STX through ETX, so the terminator stays
    // outside it.
    frame += checksumDigits(checksum(frame));
    frame += terminator;
    return frame;
}

int CommandFrame::checksum(const QByteArray &text)
{
    unsigned sum = 0;
    for (char c : text)
        sum += static_cast<unsigned char>(c);
    // Example: bytes summing to 277 give 277 % 256 = 21 and 256 - 21 = 235, sent as EB; a multiple
    // of 256 gives 0, since the outer % 256 turns 256 into 0.
    return static_cast<int>((256u - (sum % 256u)) % 256u);
}

QByteArray CommandFrame::hexDigits(quint64 value, int width)
{
    // rightJustified pads but never cuts, so a value wider than width keeps all its digits: 0x1234
    // at width 2 gives 1234.
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

QByteArray CommandFrame::checksumDigits(int checksum)
{
    return hexDigits(quint64(checksum & 0xFF), 2);
}

CommandFrame::Verdict CommandFrame::check(const QByteArray &frame)
{
    const qsizetype n = frame.size();
    if (n < 3)
        return Verdict::Unreadable;
    const int high = hexValue(frame.at(n - 3));
    const int low = hexValue(frame.at(n - 2));
    if (high < 0 || low < 0)
        return Verdict::Unreadable;
    // The sum starts at the frame's first byte, so noise in front of the STX counts in it and
    // yields a checksum error.
    if (high * 16 + low != checksum(frame.left(n - 3)))
        return Verdict::ChecksumError;
    // Length is tested only after the checksum: the 3-byte frame "00" plus terminator matches the
    // checksum 0 of an empty text and becomes FormatError.
    if (n < MinimumLength)
        return Verdict::FormatError;
    return Verdict::Good;
}

QString CommandFrame::verdictLogText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::ChecksumError: return QStringLiteral("<<< Check SUM error >>>");
    case Verdict::FormatError: return QStringLiteral("<<< Format error >>>");
    case Verdict::Good:
    case Verdict::Unreadable: break;
    }
    return QString();
}

QByteArray CommandFrame::commandText(const QByteArray &frame)
{
    // Index 5 is the byte after the STX and four digits; an ETX at index 5 gives an empty text.
    const qsizetype etx = frame.indexOf(ETX, 5);
    if (frame.size() < 6 || etx < 0)
        return QByteArray();
    return frame.mid(5, etx - 5);
}

QByteArray CommandFrame::body(const QByteArray &frame)
{
    QByteArray text = frame;
    // Replacing CR first keeps the lines of a multi-line reply apart as fields; stripping then
    // drops STX, ETX and terminator. Example: STX 0000VP,R, ETX AB EOT leaves 0000VP,R,AB, and
    // mid(4, 5) gives VP,R,.
    text.replace(CR, ',');
    text = stripControlChars(text);
    if (text.size() <= 6)
        return QByteArray();
    return text.mid(4, text.size() - 6);
}

char CommandFrame::terminator(const QByteArray &frame)
{
    return frame.isEmpty() ? '\0' : frame.back();
}

QByteArray CommandFrame::blockHead(const QByteArray &lastFrame)
{
    const int length = lastFrame.contains("IH") ? 7 : 5;
    return lastFrame.mid(5, length);
}

QByteArray CommandFrame::blockAck(const QByteArray &lastFrame)
{
    return make(blockHead(lastFrame) + ACK, ETB);
}

QByteArray CommandFrame::blockNak(const QByteArray &lastFrame)
{
    return make(blockHead(lastFrame) + NAK, ETB);
}

QString CommandFrame::printable(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() + 16);
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 32 || c == 0x0A || c == 0x0D) {
            out += QChar(c); // Latin-1
        } else if (const char *name = controlName(c)) {
            out += QLatin1String(name);
        } else {
            appendHexByte(out, c);
        }
    }
    return out;
}

QString CommandFrame::loggable(const QByteArray &frame)
{
    // The code sits five bytes after the STX; bytes in front of the STX (line noise) are
    // kept as they came.
    const qsizetype stx = frame.indexOf(STX);
    if (stx < 0 || frame.mid(stx + 5, 3) != "AQ,")
        return printable(frame);
    QByteArray masked = frame;
    // STX + 5 is the code, + 8 the form letter and + 9 its comma, so fields start at + 10; without
    // an ETX, masking stops before the last byte.
    const qsizetype fieldsStart = stx + 10; // after "AQ,x,"
    qsizetype etx = masked.indexOf(ETX, fieldsStart);
    const qsizetype fieldsEnd = etx >= 0 ? etx : masked.size() - 1;
    for (qsizetype i = fieldsStart; i < fieldsEnd; ++i) {
        const char c = masked.at(i);
        if (c != CR && c != LF && c != ',' && c != ACK && c != NAK)
            masked[i] = '*';
    }
    // The checksum would narrow the password down to a few dozen candidates.
    if (etx >= 0) {
        for (qsizetype i = etx + 1; i < std::min<qsizetype>(etx + 3, masked.size()); ++i) {
            if (masked.at(i) != EOT && masked.at(i) != ETB)
                masked[i] = '*';
        }
    }
    return printable(masked);
}

QString CommandFrame::hexBytes(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size() * 4);
    for (char ch : bytes)
        appendHexByte(out, static_cast<unsigned char>(ch));
    return out;
}

QByteArray CommandFrame::stripControlChars(const QByteArray &bytes)
{
    QByteArray out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // DEL (127) is kept while 128..255 are dropped.
        if (c >= 32 && c <= 127)
            out += ch;
    }
    return out;
}

int CommandFrame::minPosition(int a, int b, int c)
{
    int best = 0;
    for (int v : {a, b, c}) {
        // Zero means not found: (0, 7, 3) gives 3.
        if (v != 0 && (best == 0 || v < best))
            best = v;
    }
    return best;
}
