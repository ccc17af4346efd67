/*
 * Splits one reply frame into its marker, head and fields, and converts fields into typed values.
 * parse is the only way a ReplyFields gets its fields. The conversion methods all read fields
 * through text(), so a missing field converts as an empty string. Every failure, from a bad number
 * to an overflow or a zero ratio, goes through fail as a ConversionFailed exception. A branch
 * therefore stops at the first field it cannot use.
 */
#include "ReplyFields.h"

#include "CommandFrame.h"
#include "RunTime.h"
#include "WireValues.h"
#include "clsToken.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace {

[[noreturn]] void fail(const QString &what)
{
    throw ConversionFailed(what.toStdString());
}

} // namespace

std::optional<ReplyFields> ReplyFields::parse(const QByteArray &frame)
{
    // The body is the frame without its first four characters, its control characters and its
    // checksum digits, so five characters are the shortest head plus comma.
    const QByteArray body = CommandFrame::body(frame);
    if (body.size() < 5)
        return std::nullopt;
    ReplyFields r;
    r.m_frame = frame;
    r.m_frame.replace(CommandFrame::CR, ',');
    // The marker comes from the frame as received, not from the body, and reads 0 when the frame
    // has no byte at position 10.
    r.m_marker = frame.size() > 10 ? frame.at(10) : '\0';
    r.m_head = body.left(4);
    clsToken tokens;
    tokens.AddDelimiters(QStringLiteral("\r"));
    tokens.AddDelimiters(QStringLiteral(","));
    // Starting at body position 5 skips the four-character head and its comma.
    tokens.setSource(QString::fromLatin1(body.mid(5)));
    for (int16_t i = 0; i < tokens.TokenCount(); ++i)
        r.m_fields << tokens.Tokens(i);
    return r;
}

QString ReplyFields::text(int i) const
{
    return i >= 0 && i < m_fields.size() ? m_fields.at(i) : QString();
}

int16_t ReplyFields::hexText(const QString &text)
{
    // The "&H" prefix lets the shared hexadecimal parser read bare digits.
    const std::optional<int32_t> v = RunTime::parseHex(QStringLiteral("&H") + text);
    if (!v)
        fail(QStringLiteral("not hexadecimal: \"%1\"").arg(text));
    int32_t n = *v;
    // Example: "FFFF" is 65535 and becomes -1, and "8000" becomes -32768; a five-digit "10000"
    // stays 65536 and fails below.
    if (RunTime::trim(text).size() <= 4 && n > 32767)
        n -= 65536;
    if (n < -32768 || n > 32767)
        fail(QStringLiteral("too large for 16 bits: %1").arg(text));
    return int16_t(n);
}

int32_t ReplyFields::hex32Text(const QString &text)
{
    const std::optional<int32_t> v = RunTime::parseHex(QStringLiteral("&H") + text);
    if (!v)
        fail(QStringLiteral("not hexadecimal: \"%1\"").arg(text));
    return *v;
}

int16_t ReplyFields::hex(int i) const
{
    return hexText(text(i));
}

int32_t ReplyFields::hex32(int i) const
{
    return hex32Text(text(i));
}

uint8_t ReplyFields::hex8(int i) const
{
    // The value is read through hex32 so that "100" fails the byte range check instead of being
    // wrapped.
    const int32_t n = hex32(i);
    if (n < 0 || n > 255)
        fail(QStringLiteral("too large for a byte: %1").arg(text(i)));
    return uint8_t(n);
}

int16_t ReplyFields::dec(int i) const
{
    const std::optional<double> v = RunTime::parseNumber(text(i));
    // Either a text that is not a number or a value that cint cannot fit into 16 bits yields
    // nullopt and fails.
    const std::optional<int16_t> n = v ? RunTime::cint(*v) : std::nullopt;
    if (!n)
        fail(QStringLiteral("not a 16-bit number: \"%1\"").arg(text(i)));
    return *n;
}

int32_t ReplyFields::decLong(int i) const
{
    const std::optional<double> v = RunTime::parseNumber(text(i));
    const std::optional<int32_t> n = v ? RunTime::clng(*v) : std::nullopt;
    if (!n)
        fail(QStringLiteral("not a 32-bit number: \"%1\"").arg(text(i)));
    return *n;
}

float ReplyFields::wire(int i, int16_t decimals) const
{
    return modGasCommon::ParseWireText(QStringLiteral("&H") + text(i), decimals);
}

int16_t ReplyFields::flag01(int i) const
{
    return text(i).startsWith(QLatin1Char('1')) ? 1 : 0;
}

bool ReplyFields::numeric(int i) const
{
    return RunTime::isNumeric(text(i));
}

bool ReplyFields::hexNumeric(int i) const
{
    return RunTime::isNumeric(QStringLiteral("&H") + text(i));
}

int16_t ReplyFields::index(int value, int first, int last, const char *what)
{
    if (value < first || value > last)
        fail(QStringLiteral("%1 %2 outside %3 to %4").arg(QLatin1String(what)).arg(value).arg(first).arg(last));
    return int16_t(value);
}

int32_t ReplyFields::expand(int32_t count)
{
    try {
        // An overflow from the expansion is rethrown as ConversionFailed, so callers need to catch
        // only one exception type.
        return modGasCommon::ExpandWireCount(count);
    } catch (const std::overflow_error &) {
        fail(QStringLiteral("wire count too large: %1").arg(count));
    }
}

float ReplyFields::scaledCount(int32_t count, int16_t decimals)
{
    // Example: an expanded count of 1234 with 2 decimals gives 0.01 x 1234 = 12.34.
    const double v = std::pow(0.1, double(decimals)) * double(expand(count));
    if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
        fail(QStringLiteral("reading out of range: %1 with %2 decimals").arg(count).arg(decimals));
    return float(v);
}

float ReplyFields::catalyticReading(float fullScale, float ratio, int32_t n, int16_t decimals)
{
    if (ratio == 0.0f)
        fail(QStringLiteral("division by a zero ratio"));
    // Example: fullScale 100, ratio 50 and n 3 give 6.
    const double quotient = double(fullScale) / double(ratio) * double(n);
    if (!std::isfinite(quotient) || std::fabs(quotient) > double(FLT_MAX))
        fail(QStringLiteral("catalytic value out of range"));
    const float v = float(quotient);
    QString text = RunTime::singleText(v);
    // A value that has no plain decimal text is written in exponent form, which the wire parser
    // cannot read.
    if (!RunTime::parseDecimal(text)) {
        // The exponent form: a value too small to count rounds to 0; a larger one does not
        // fit a wire count at all.
        if (std::fabs(v) >= 1.0f)
            fail(QStringLiteral("catalytic value out of range: %1").arg(text));
        text = QStringLiteral("0");
    }
    const float reading = modGasCommon::ParseWireText(text, decimals);
    if (!std::isfinite(reading))
        fail(QStringLiteral("catalytic value out of range: %1").arg(text));
    return reading;
}
