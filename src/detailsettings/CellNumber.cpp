#include "CellNumber.h"

#include "RunTime.h"

#include <cmath>

namespace CellNumber {

std::optional<double> read(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
    }
    // A lone sign or "." has no digits and fails, while "5." and ".5" pass.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        int expDigits = 0;
        for (; i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i)
            ++expDigits;
        // An exponent marker without digits, as in "1e" or "2E+", fails.
        if (expDigits == 0)
            return std::nullopt;
    }
    // Trailing text, as in "12abc" or "1.2.3", fails here.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    // A value too large for a double, such as "1e400", fails here.
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<float> single(const QString &text)
{
    const std::optional<double> v = read(text);
    if (!v)
        return std::nullopt;
    return RunTime::csng(*v);
}

std::optional<int32_t> whole(const QString &text)
{
    const std::optional<double> v = read(text);
    if (!v)
        return std::nullopt;
    return RunTime::clng(*v);
}

} // namespace CellNumber
