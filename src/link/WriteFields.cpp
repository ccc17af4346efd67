/*
 * Builds write command texts as one byte array: the constructor writes the code and ",W,", each
 * encoder checks its value and appends it through add, and refuse keeps only the first fault while
 * still appending an empty field. frame then returns either the text or, once any fault was
 * recorded, empty text with that fault.
 */
#include "WriteFields.h"

#include "CommandFrame.h"
#include "RunTime.h"
#include "WireValues.h"

#include <cmath>

namespace
{

QString hexText(uint32_t value, int width)
{
    return CommandFrame::hexText(value, width);
}

} // namespace

WriteFields::WriteFields(const char *code) : m_text(QByteArray(code) + ",W,") {}

// m_first puts the first field directly after ",W,": decimal(3) then decimal(12) on "XB" gives
// "XB,W,3,12".
void WriteFields::add(const QString &field)
{
    if (!m_first)
        m_text += ',';
    m_first = false;
    m_text += field.toLatin1();
}

// The empty field keeps later fields in their positions; the frame is refused anyway.
WriteFields &WriteFields::refuse(const QString &what, const QString &why)
{
    if (m_fault.isEmpty())
        m_fault = what + QStringLiteral(": ") + why;
    add(QString());
    return *this;
}

WriteFields &WriteFields::decimal(int32_t value)
{
    add(QString::number(value));
    return *this;
}

WriteFields &WriteFields::flag(int16_t value)
{
    add(value != 0 ? QStringLiteral("1") : QStringLiteral("0"));
    return *this;
}

// The 16-bit cast turns -1 into "FFFF" and 10 into "A".
WriteFields &WriteFields::hex(int16_t value)
{
    add(hexText(uint16_t(value), 1));
    return *this;
}

WriteFields &WriteFields::hexWord(int16_t value)
{
    add(hexText(uint16_t(value), 4));
    return *this;
}

WriteFields &WriteFields::hex2(int32_t value, const QString &what)
{
    if (value < 0 || value > 0xFF)
        return refuse(what, QStringLiteral("%1 does not fit one byte (0 to 255).").arg(value));
    add(modGasCommon::Hex2(value));
    return *this;
}

WriteFields &WriteFields::hex4(int32_t count, const QString &what)
{
    const modGasCommon::WireText t = modGasCommon::Hex4(count);
    if (!t.ok())
        return refuse(what, modGasCommon::WireFaultText(t.fault));
    add(t.text);
    return *this;
}

WriteFields &WriteFields::hex4(float count, const QString &what)
{
    const std::optional<int32_t> whole = RunTime::clng(double(count));
    if (!whole)
        return refuse(what, QStringLiteral("%1 is no whole count.").arg(RunTime::singleText(count)));
    return hex4(*whole, what);
}

WriteFields &WriteFields::wire(float reading, int16_t decimals, const QString &what)
{
    const modGasCommon::WireText t = modGasCommon::EncodeWireValue(reading, decimals);
    if (!t.ok())
        return refuse(what, modGasCommon::WireFaultText(t.fault));
    add(t.text);
    return *this;
}

WriteFields &WriteFields::padded(const QString &text, int width, const QString &what)
{
    // Padding comes before the check, so only characters that survive the cut are checked: "AB" at
    // width 4 gives "AB  ".
    const QString field = (text + QString(width, QLatin1Char(' '))).left(width);
    if (!sendableText(field))
        return refuse(what,
                      QStringLiteral("\"%1\" holds a comma or a character that cannot be sent.").arg(field));
    add(field);
    return *this;
}

WriteFields &WriteFields::text(const QString &text, const QString &what)
{
    if (!sendableText(text))
        return refuse(what,
                      QStringLiteral("\"%1\" holds a comma or a character that cannot be sent.").arg(text));
    add(text);
    return *this;
}

WriteFields &WriteFields::secret(const QString &text, const QString &what)
{
    // The refusal text omits the value, so the password never appears in the reason.
    if (!sendableText(text))
        return refuse(what, QStringLiteral("it holds a comma or a character that cannot be sent."));
    add(text);
    return *this;
}

WriteFields &WriteFields::literal(const char *field)
{
    add(QString::fromLatin1(field));
    return *this;
}

WriteFrame WriteFields::frame() const
{
    if (!m_fault.isEmpty())
        return {QByteArray(), m_fault};
    return {m_text, QString()};
}

bool WriteFields::sendableText(const QString &text)
{
    // Each UTF-16 unit is checked, so any character beyond ASCII, surrogate pairs included, is
    // refused.
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 32 || c > 126 || c == u',')
            return false;
    }
    return true;
}
