/*
 * Turns a LogKey into the Data page's list key and back. Both directions go through LogDataType,
 * so only kinds for which isStored is true give a text or come out of a parse.
 */
#include "LogKey.h"

#include "LogDataType.h"

#include <limits>

QString LogKey::text() const
{
    const LogDataType::Kind *k = LogDataType::byCode(kind);
    if (k == nullptr || !LogDataType::isStored(kind))
        return QString();
    return QString::number(seqNo) + u' ' + k->itemLetter;
}

std::optional<LogKey> LogKey::parse(const QString &key)
{
    // The key must end in a blank and one letter, so the blank sits two places from the end.
    // Example: "20 K" has size 4 and its blank at 2.
    const qsizetype blank = key.size() - 2;
    // The number as the list writes it: no sign, no blank, no leading zero.
    if (blank < 1 || key.at(blank) != u' ' || (blank > 1 && key.at(0) == u'0'))
        return std::nullopt;
    int64_t number = 0;
    for (qsizetype i = 0; i < blank; ++i) {
        const char16_t c = key.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        number = number * 10 + (c - u'0');
        // The bound is checked after every digit, so the int64 total cannot overflow, and
        // 2147483648 is refused when its last digit is added.
        if (number > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    const LogDataType::Kind *kind = LogDataType::byItemLetter(key.at(blank + 1));
    // The letter must name a stored kind: "Q", the item letter of kind 8, is refused.
    if (kind == nullptr || !LogDataType::isStored(kind->code))
        return std::nullopt;
    return LogKey{kind->code, static_cast<int32_t>(number)};
}
