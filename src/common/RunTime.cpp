/*
 * Supplies the script runtime's value helpers: a null variant, UTC-labelled dates with OLE day
 * numbers, pattern formatting of numbers and dates, range-checked conversions, and parsing of
 * decimal and "&H" text. format() dispatches on the variant's type to formatDate, formatSingle or
 * formatNumber. Number patterns run through formatNumberImpl, which relies on splitSections,
 * decimalRound and significantDigits. Date patterns run through formatDateImpl, which relies on
 * namedDatePattern and parseDatePattern. generalDate and sqlDateText build their text digit by
 * digit and hand years outside 1..9999 to the pattern engine. The only shared state is one static
 * regular expression, built once.
 */
#include "RunTime.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace {

// Day 0 of the OLE day numbers; generalDate leaves the date part out for any time on this day.
const QDate kOleEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
// 1899-12-30 counted in milliseconds from 1970-01-01 (25,569 days before it).
constexpr qint64 kOleEpochMs = -25569LL * 86400000LL;
// OLE day numbers of 0100-01-01 and of the day after 9999-12-31.
constexpr double kOleMin = -657434.0;
constexpr double kOleEnd = 2958466.0;

// Indexed by month - 1; the three-letter forms are the first three letters.
const char *const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Indexed by QDate::dayOfWeek() - 1, which counts Monday as 1.
const char *const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

// At least two digits; larger values keep all of theirs, so 125 stays "125" (elapsedText relies on
// this for long spans).
QString pad2(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Rounds a date to the nearest whole second.
QDateTime roundToSecond(const QDateTime &d)
{
    // Drops the milliseconds, then adds a second when they were 500 or more: 10:00:00.500 becomes
    // 10:00:01, and 23:59:59.600 moves into the next day.
    const int ms = d.time().msec();
    QDateTime r = d.addMSecs(-ms);
    if (ms >= 500)
        r = r.addSecs(1);
    return r;
}

// Significant digits of |v| and the decimal exponent of the first one:
// |v| = 0.d1d2d3... x 10^(exp + 1). Correctly rounded to `sig` digits.
void significantDigits(double absv, int sig, QString &digits, int &exp)
{
    // printf's %e gives a correctly rounded mantissa. For example, 1234.5 with sig 3 prints
    // "1.23e+03", giving digits "123" and exp 3; the sig values used here (15 or 7) fit the buffer
    // easily.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", sig - 1, absv);
    const QString s = QString::fromLatin1(buf);
    // Everything before the 'e' is the mantissa, and toInt reads the signed exponent after it,
    // e.g. "+03" as 3.
    const int e = s.indexOf(QLatin1Char('e'));
    digits = s.left(e);
    digits.remove(QLatin1Char('.'));
    exp = s.mid(e + 1).toInt();
}

// |v| rounded half away from zero (on its `sig` significant digits) to `decimals` decimals,
// as integer digits (no leading zeros, "" for zero) and exactly `decimals` fraction digits.
void decimalRound(double absv, int sig, int decimals, QString &intStr, QString &fracStr)
{
    QString m;
    int exp = 0;
    significantDigits(absv, sig, m, exp);
    // Places the point among the digits: 0.0456 gives digits "456…" and exp -2, so pointPos is -1
    // and fracStr becomes "0456…".
    const int pointPos = exp + 1; // digits before the decimal point
    if (pointPos <= 0) {
        intStr.clear();
        fracStr = QString(-pointPos, QLatin1Char('0')) + m;
    } else if (pointPos >= m.size()) {
        intStr = m + QString(pointPos - m.size(), QLatin1Char('0'));
        fracStr.clear();
    } else {
        intStr = m.left(pointPos);
        fracStr = m.mid(pointPos);
    }
    // Rounds half up on the already rounded significant digits, which makes 2.675 (printed as
    // 2.67500000000000) come out as 2.68 with decimals 2.
    if (fracStr.size() > decimals) {
        const bool up = fracStr.at(decimals) >= QLatin1Char('5');
        fracStr.truncate(decimals);
        if (up) {
            // Adds one to the last kept digit, turning trailing 9s into 0s and prepending "1" when
            // every digit was 9. For example, 9.996 with 2 decimals gives "999", then "1000", so
            // intStr is "10" and fracStr is "00". With 0.6 and 0 decimals, `all` starts empty and
            // becomes "1".
            QString all = intStr + fracStr;
            int i = all.size() - 1;
            for (; i >= 0; --i) {
                if (all.at(i) == QLatin1Char('9')) {
                    all[i] = QLatin1Char('0');
                } else {
                    all[i] = QChar(all.at(i).unicode() + 1);
                    break;
                }
            }
            if (i < 0)
                all.prepend(QLatin1Char('1'));
            // The last `decimals` characters are always the fraction, even after a carry
            // lengthened the string.
            intStr = all.left(all.size() - decimals);
            fracStr = all.right(decimals);
        }
    }
    while (fracStr.size() < decimals)
        fracStr.append(QLatin1Char('0'));
    // Leading zeros are stripped, so a value below one has an empty intStr and callers pad it with
    // placeholders.
    int lead = 0;
    while (lead < intStr.size() && intStr.at(lead) == QLatin1Char('0'))
        ++lead;
    intStr.remove(0, lead);
}

// Writes the shortest text with `sig` significant digits, dropping trailing zeros. It uses E
// notation when the exponent is at least `sig` or below -5. For example, 12345678 with sig 7 gives
// "1.234568E+07", 0.00001 gives "0.00001" and 0.000001 gives "1E-06".
QString plainNumber(double v, int sig)
{
    if (!std::isfinite(v))
        return QString();
    // -0.0 compares equal to 0.0 too, so it prints "0" rather than "-0".
    if (v == 0.0)
        return QStringLiteral("0");
    QString m;
    int exp = 0;
    significantDigits(std::fabs(v), sig, m, exp);
    while (m.size() > 1 && m.endsWith(QLatin1Char('0')))
        m.chop(1);
    QString out = v < 0 ? QStringLiteral("-") : QString();
    if (exp >= sig || exp < -5) {
        out += m.left(1);
        if (m.size() > 1)
            out += QLatin1Char('.') + m.mid(1);
        out += QStringLiteral("E") + QLatin1Char(exp < 0 ? '-' : '+') + pad2(std::abs(exp));
        return out;
    }
    // Fixed layout: 0.05 (m "5", exp -2) gives "0.05"; 1500 (m "15", exp 3) is padded to "1500";
    // 12.5 (m "125", exp 1) is split to "12.5".
    if (exp < 0) {
        out += QStringLiteral("0.") + QString(-exp - 1, QLatin1Char('0')) + m;
    } else if (exp + 1 >= m.size()) {
        out += m + QString(exp + 1 - m.size(), QLatin1Char('0'));
    } else {
        out += m.left(exp + 1) + QLatin1Char('.') + m.mid(exp + 1);
    }
    return out;
}

// Splits a display pattern at ";" outside quotes and escapes.
QStringList splitSections(const QString &pattern)
{
    // Quote characters stay in the section text so formatNumberImpl can read them again. An
    // unclosed quote makes every later ";" part of the text, so "0.0;(0.0);\"zero\"" gives three
    // sections.
    QStringList out;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('\\') && i + 1 < pattern.size()) {
            cur += c;
            cur += pattern.at(++i);
            continue;
        } else if (!quoted && c == QLatin1Char(';')) {
            out << cur;
            cur.clear();
            continue;
        }
        cur += c;
    }
    out << cur;
    return out;
}

// One output slot of a parsed section: a "0" or "#" digit placeholder, the decimal point, or
// literal text.
struct NumItem {
    enum Kind { Zero, Hash, Point, Literal } kind;
    QString text;
};

// Named formats are matched ignoring case and rewritten as patterns. A negative value takes the
// second section, whose own text replaces the minus sign; zero takes the third. An empty or
// missing section falls back to the first, which then gets a prepended minus for negatives.
QString formatNumberImpl(double v, const QString &pattern, int sig)
{
    if (!std::isfinite(v))
        return QString();
    if (pattern.isEmpty())
        return plainNumber(v, sig);
    const QString named = pattern.toLower();
    if (named == QLatin1String("general number"))
        return plainNumber(v, sig);
    if (named == QLatin1String("fixed"))
        return formatNumberImpl(v, QStringLiteral("0.00"), sig);
    if (named == QLatin1String("standard"))
        return formatNumberImpl(v, QStringLiteral("#,##0.00"), sig);
    if (named == QLatin1String("percent"))
        return formatNumberImpl(v, QStringLiteral("0.00%"), sig);

    const QStringList sections = splitSections(pattern);
    QString chosen = sections.at(0);
    bool sign = v < 0;
    if (v < 0 && sections.size() >= 2 && !sections.at(1).isEmpty()) {
        chosen = sections.at(1);
        sign = false;
    } else if (v == 0 && sections.size() >= 3 && !sections.at(2).isEmpty()) {
        chosen = sections.at(2);
    }

    // Parse the section.
    std::vector<NumItem> items;
    // intPlaces counts integer placeholders and minInt counts those from the first "0" onward, so
    // "#,##0" always shows one digit. decimals counts fraction placeholders, and minDec is the
    // position of the last "0" among them. pendingCommas holds commas seen since the last integer
    // placeholder.
    bool afterPoint = false;
    bool grouping = false;
    bool percent = false;
    int thousandsScale = 0;
    int intPlaces = 0;
    int minInt = 0;
    int decimals = 0;
    int minDec = 0;
    bool sawIntZero = false;
    int pendingCommas = 0;
    for (int i = 0; i < chosen.size(); ++i) {
        const QChar c = chosen.at(i);
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // section.
        if (c == QLatin1Char('"')) {
            const int end = chosen.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? int(chosen.size()) : end;
            items.push_back({NumItem::Literal, chosen.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < chosen.size())
                items.push_back({NumItem::Literal, QString(chosen.at(++i))});
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            const bool zero = c == QLatin1Char('0');
            if (afterPoint) {
                ++decimals;
                if (zero)
                    minDec = decimals;
            } else {
                // A comma between two integer placeholders turns on grouping, as in "#,##0".
                if (pendingCommas > 0 && intPlaces > 0)
                    grouping = true;
                pendingCommas = 0;
                ++intPlaces;
                if (zero)
                    sawIntZero = true;
                if (sawIntZero)
                    ++minInt;
            }
            items.push_back({zero ? NumItem::Zero : NumItem::Hash, QString()});
        } else if (c == QLatin1Char('.') && !afterPoint) {
            afterPoint = true;
            // Commas right before the point divide by 1000 each instead of grouping.
            if (intPlaces > 0)
                thousandsScale += pendingCommas;
            pendingCommas = 0;
            items.push_back({NumItem::Point, QString()});
        } else if (c == QLatin1Char(',') && !afterPoint) {
            ++pendingCommas;
        } else if (c == QLatin1Char('%')) {
            // The value is scaled by 100 once, however many "%" signs the section has, but each
            // one is printed.
            percent = true;
            items.push_back({NumItem::Literal, QStringLiteral("%")});
        } else {
            items.push_back({NumItem::Literal, QString(c)});
        }
    }
    // Commas that close an integer part with no point also scale: "0,," shows 1234567 as "1".
    if (!afterPoint && intPlaces > 0)
        thousandsScale += pendingCommas;

    double a = std::fabs(v);
    if (percent)
        a *= 100.0;
    for (int k = 0; k < thousandsScale; ++k)
        a /= 1000.0;

    QString intStr;
    QString fracStr;
    // Trailing "#" fraction digits that came out zero are dropped down to minDec: "0.0#" shows 1.5
    // as "1.5" and 1.25 as "1.25".
    decimalRound(a, sig, decimals, intStr, fracStr);
    while (fracStr.size() > minDec && fracStr.endsWith(QLatin1Char('0')))
        fracStr.chop(1);
    // A value shown as nothing but zeros has no sign. The digits are looked at one by one: a
    // table of thousands of readings below one asks this for every reading.
    const bool zeroResult = intStr.isEmpty() && std::none_of(fracStr.cbegin(), fracStr.cend(), [](QChar c) {
                                return c >= QLatin1Char('1') && c <= QLatin1Char('9');
                            });
    // Pads with zeros, so 0.5 under "0.00" gets its "0" before the point.
    while (intStr.size() < minInt)
        intStr.prepend(QLatin1Char('0'));
    if (grouping) {
        // Inserts a comma every three digits from the right: "1234567" becomes "1,234,567".
        for (int pos = int(intStr.size()) - 3; pos > 0; pos -= 3)
            intStr.insert(pos, QLatin1Char(','));
    }

    // Integer digits per placeholder, filled from the right; extra digits go to the first.
    std::vector<QString> intOut(intPlaces);
    // With grouping, the whole grouped text goes to the first placeholder and the others print
    // nothing. Otherwise each placeholder takes one digit from the right, and any surplus joins
    // the first: "00" with 12345 fills "1234" and "5". Placeholders left without a digit print
    // nothing.
    if (intPlaces > 0) {
        if (grouping) {
            intOut[0] = intStr;
        } else {
            int src = int(intStr.size());
            for (int k = intPlaces - 1; k >= 0 && src > 0; --k)
                intOut[k] = intStr.at(--src);
            if (src > 0)
                intOut[0].prepend(intStr.left(src));
        }
    }

    QString out;
    int intIndex = 0;
    int fracIndex = 0;
    // Placeholders are numbered in pattern order: the first intPlaces take integer parts, and the
    // later ones take one fraction digit each, printing nothing once fracStr runs out.
    for (const NumItem &it : items) {
        switch (it.kind) {
        case NumItem::Literal:
            out += it.text;
            break;
        case NumItem::Point:
            // A pattern with no integer placeholders still shows the integer digits, before the
            // point: ".00" shows 12.345 as "12.35" and 0.5 as ".50".
            if (intPlaces == 0)
                out += intStr;
            out += QLatin1Char('.');
            break;
        case NumItem::Zero:
        case NumItem::Hash:
            if (intIndex < intPlaces) {
                out += intOut[intIndex++];
            } else {
                if (fracIndex < fracStr.size())
                    out += fracStr.at(fracIndex);
                ++fracIndex;
            }
            break;
        }
    }
    // The minus sign goes in front of everything, literals included.
    if (sign && !zeroResult)
        out.prepend(QLatin1Char('-'));
    return out;
}

// count is the length of a run of the same letter, e.g. 4 for "mmmm".
struct DateTok {
    enum Kind { Literal, Year, Month, Day, Hour, Minute, Second, AmPm } kind;
    int count = 0;
    QString text; // literal text, or "AM|PM" for AmPm
};

// Letters are read case-insensitively, and a run of one letter becomes one token, so "dd-mmm-yy"
// gives Day 2, "-", Month 3, "-", Year 2. The AM/PM forms are tried before the letters so their
// "m" is not read as a month. The case of their first letter picks upper- or lower-case output,
// except "ampm", which always prints upper case.
std::vector<DateTok> parseDatePattern(const QString &p)
{
    std::vector<DateTok> toks;
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        const QChar lc = c.toLower();
        const QString rest = p.mid(i, 5).toLower();
        if (c == QLatin1Char('"')) {
            const int end = p.indexOf(QLatin1Char('"'), i + 1);
            const int stop = end < 0 ? int(p.size()) : end;
            toks.push_back({DateTok::Literal, 0, p.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 < p.size())
                toks.push_back({DateTok::Literal, 0, QString(p.at(++i))});
        } else if (rest == QLatin1String("am/pm")) {
            const bool upper = c.isUpper();
            toks.push_back({DateTok::AmPm, 0, upper ? QStringLiteral("AM|PM") : QStringLiteral("am|pm")});
            i += 4;
        } else if (rest.startsWith(QLatin1String("ampm"))) {
            toks.push_back({DateTok::AmPm, 0, QStringLiteral("AM|PM")});
            i += 3;
        } else if (rest.startsWith(QLatin1String("a/p"))) {
            const bool upper = c.isUpper();
            toks.push_back({DateTok::AmPm, 0, upper ? QStringLiteral("A|P") : QStringLiteral("a|p")});
            i += 2;
        } else if (QStringLiteral("ymdhns").contains(lc)) {
            int n = 1;
            while (i + n < p.size() && p.at(i + n).toLower() == lc)
                ++n;
            DateTok::Kind k = DateTok::Literal;
            switch (lc.toLatin1()) {
            case 'y': k = DateTok::Year; break;
            case 'm': k = DateTok::Month; break;
            case 'd': k = DateTok::Day; break;
            case 'h': k = DateTok::Hour; break;
            case 'n': k = DateTok::Minute; break;
            default: k = DateTok::Second; break;
            }
            toks.push_back({k, n, QString()});
            i += n - 1;
        } else {
            toks.push_back({DateTok::Literal, 0, QString(c)});
        }
    }
    // "m"/"mm" right after an hour or right before a second mean minutes.
    for (size_t k = 0; k < toks.size(); ++k) {
        if (toks[k].kind != DateTok::Month || toks[k].count > 2)
            continue;
        int prev = int(k) - 1;
        while (prev >= 0 && toks[prev].kind == DateTok::Literal)
            --prev;
        size_t next = k + 1;
        while (next < toks.size() && toks[next].kind == DateTok::Literal)
            ++next;
        if ((prev >= 0 && toks[prev].kind == DateTok::Hour) ||
            (next < toks.size() && toks[next].kind == DateTok::Second))
            toks[k].kind = DateTok::Minute;
    }
    return toks;
}

QString formatDateImpl(const QDateTime &raw, const QString &pattern);

// Expands the named date formats, ignoring case; any other text is returned as the pattern itself.
QString namedDatePattern(const QString &pattern)
{
    const QString n = pattern.toLower();
    if (n == QLatin1String("long date"))
        return QStringLiteral("dddd, mmmm d, yyyy");
    if (n == QLatin1String("medium date"))
        return QStringLiteral("dd-mmm-yy");
    if (n == QLatin1String("short date"))
        return QStringLiteral("m/d/yyyy");
    if (n == QLatin1String("long time"))
        return QStringLiteral("h:nn:ss AM/PM");
    if (n == QLatin1String("medium time"))
        return QStringLiteral("hh:nn AM/PM");
    if (n == QLatin1String("short time"))
        return QStringLiteral("hh:nn");
    return pattern;
}

// Invalid dates give empty text, and an empty pattern or "General Date" uses generalDate.
// Otherwise the date is rounded to the nearest second first, so 12:00:59.6 prints as 12:01:00.
// Then the pattern is tokenized and each token is written in order.
QString formatDateImpl(const QDateTime &raw, const QString &patternIn)
{
    if (!raw.isValid())
        return QString();
    if (patternIn.isEmpty() || patternIn.compare(QLatin1String("General Date"), Qt::CaseInsensitive) == 0)
        return RunTime::generalDate(raw);
    const QString pattern = namedDatePattern(patternIn);
    const QDateTime d = roundToSecond(raw);
    const QDate date = d.date();
    const QTime time = d.time();
    const std::vector<DateTok> toks = parseDatePattern(pattern);
    bool twelve = false;
    // Any AM/PM token anywhere in the pattern switches every hour field to the 12-hour clock.
    for (const DateTok &t : toks)
        twelve = twelve || t.kind == DateTok::AmPm;
    QString out;
    for (const DateTok &t : toks) {
        switch (t.kind) {
        case DateTok::Literal:
            out += t.text;
            break;
        case DateTok::Year:
            // "y" is the day of the year, "yy" the last two digits of the year, and three or more
            // letters give four digits.
            if (t.count == 1)
                out += QString::number(date.dayOfYear());
            else if (t.count == 2)
                out += pad2(date.year() % 100);
            else
                out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            break;
        case DateTok::Month:
            // Runs of 1 and 2 are numbers, 3 the abbreviated name, 4 or more the full name.
            if (t.count == 1)
                out += QString::number(date.month());
            else if (t.count == 2)
                out += pad2(date.month());
            else if (t.count == 3)
                out += QString::fromLatin1(kMonthNames[date.month() - 1]).left(3);
            else
                out += QString::fromLatin1(kMonthNames[date.month() - 1]);
            break;
        case DateTok::Day:
            // "ddddd" expands to the short date and six or more letters to the long date, by
            // formatting again with the named pattern.
            if (t.count == 1)
                out += QString::number(date.day());
            else if (t.count == 2)
                out += pad2(date.day());
            else if (t.count == 3)
                out += QString::fromLatin1(kDayNames[date.dayOfWeek() - 1]).left(3);
            else if (t.count == 4)
                out += QString::fromLatin1(kDayNames[date.dayOfWeek() - 1]);
            else if (t.count == 5)
                out += formatDateImpl(d, QStringLiteral("Short Date"));
            else
                out += formatDateImpl(d, QStringLiteral("Long Date"));
            break;
        case DateTok::Hour: {
            int h = time.hour();
            if (twelve) {
                // Hour 0 shows as 12 and 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += t.count == 1 ? QString::number(h) : pad2(h);
            break;
        }
        case DateTok::Minute:
            out += t.count == 1 ? QString::number(time.minute()) : pad2(time.minute());
            break;
        case DateTok::Second:
            out += t.count == 1 ? QString::number(time.second()) : pad2(time.second());
            break;
        case DateTok::AmPm: {
            const QStringList both = t.text.split(QLatin1Char('|'));
            // The text before "|" is used before noon, the text after it from noon on.
            out += time.hour() < 12 ? both.at(0) : both.at(1);
            break;
        }
        }
    }
    return out;
}

// The "General Date" text through the pattern engine, for the years the short way leaves out.
QString generalDateByPattern(const QDateTime &d)
{
    // Follows the same three cases as generalDate: midnight on a day other than day 0 shows the
    // date only, any time on day 0 shows the time only, and everything else shows both.
    const bool midnight = d.time() == QTime(0, 0);
    if (midnight && d.date() != kOleEpoch)
        return formatDateImpl(d, QStringLiteral("m/d/yyyy"));
    if (d.date() == kOleEpoch)
        return formatDateImpl(d, QStringLiteral("h:nn:ss AM/PM"));
    return formatDateImpl(d, QStringLiteral("m/d/yyyy h:nn:ss AM/PM"));
}

// Writes `value` (0 up) with exactly `width` digits, leading zeros added; answers the end.
char *appendDigits(char *out, int value, int width)
{
    // Fills the field from the right. A value with more digits than `width` keeps only its low
    // digits, so callers pass years of 1 to 9999 with width 4.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// Writes `value` (0 up) without leading zeros; answers the end.
char *appendNumber(char *out, int value)
{
    // Counts the digits first; 0 still writes "0".
    int width = 1;
    for (int v = value; v >= 10; v /= 10)
        ++width;
    return appendDigits(out, value, width);
}

// Only the space character counts as blank, so trim, ltrim, rtrim and parseDecimal leave tabs and
// line breaks in place.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ');
}

} // namespace

// ---------------------------------------------------------------- Variant

QVariant RunTime::Null()
{
    return QVariant::fromValue(nullptr);
}

bool RunTime::isNull(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// ---------------------------------------------------------------- Dates

QDateTime RunTime::makeDate(int year, int month, int day, int hour, int minute, int second)
{
    // The UTC label keeps the fields exactly as given, with no daylight-saving gaps or shifts.
    // Impossible fields, such as day 30 of February, give an invalid date.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QDateTime RunTime::dateZero()
{
    return QDateTime(kOleEpoch, QTime(0, 0), Qt::UTC);
}

QDateTime RunTime::missingDate()
{
    // Midnight of 1900-01-01.
    return makeDate(1900, 1, 1);
}

QDateTime RunTime::now()
{
    // Local wall-clock time with its milliseconds dropped, relabelled as UTC so its fields stay
    // unchanged.
    const QDateTime local = QDateTime::currentDateTime();
    const QTime t = local.time();
    return QDateTime(local.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC);
}

QDateTime RunTime::naive(const QDateTime &local)
{
    // Relabels the same wall-clock fields as UTC and keeps the milliseconds.
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// Whole days from day 0 plus the fraction of the day: 1900-01-01 12:00 gives 2.5, and 1899-12-29
// 06:00 gives -1 - 0.25 = -1.25.
double RunTime::toOleDate(const QDateTime &d)
{
    const qint64 days = kOleEpoch.daysTo(d.date());
    const double frac = d.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before date 0 the fraction still counts forward from the day's midnight.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

// Reverses toOleDate. The whole part picks the day, and the absolute fraction always counts
// forward from that day's midnight, so -1.25 gives 1899-12-29 06:00. The fraction is rounded to
// the nearest millisecond, and values outside years 100 to 9999 give nothing.
std::optional<QDateTime> RunTime::fromOleDate(double days)
{
    if (!std::isfinite(days) || days < kOleMin || days >= kOleEnd)
        return std::nullopt;
    const double whole = std::trunc(days);
    const double frac = std::fabs(days - whole);
    const qint64 ms = std::llround(frac * kMsPerDay);
    // Counted straight to the instant: a value file of 54,001 samples reads a date per row,
    // and a date and time put together and then moved on cost twice as much.
    return QDateTime::fromMSecsSinceEpoch(kOleEpochMs + qint64(whole) * 86400000LL + ms, Qt::UTC);
}

// Gives "m/d/yyyy h:nn:ss AM/PM", leaving out the time at midnight and the date on day 0. For
// example, 1900-01-01 13:05:09 gives "1/1/1900 1:05:09 PM" and day 0 at 08:00 gives "8:00:00 AM".
// The longest text, 22 characters, fits the buffer.
QString RunTime::generalDate(const QDateTime &raw)
{
    if (!raw.isValid())
        return QString();
    // Tables list tens of thousands of dates: the text is put together digit by digit here
    // instead of through the pattern engine, which reads its pattern anew for every date.
    const QDateTime d = raw.time().msec() == 0 ? raw : roundToSecond(raw);
    const QDate date = d.date();
    const QTime time = d.time();
    const int year = date.year();
    // The digit writer shows at most four year digits, so other years go through the pattern
    // engine.
    if (year < 1 || year > 9999)
        return generalDateByPattern(d);
    const bool midnight = time == QTime(0, 0);
    const bool dayZero = date == kOleEpoch;
    char text[32];
    char *out = text;
    if (!dayZero) {
        out = appendNumber(out, date.month());
        *out++ = '/';
        out = appendNumber(out, date.day());
        *out++ = '/';
        out = appendDigits(out, year, 4);
        if (midnight)
            return QString::fromLatin1(text, out - text);
        *out++ = ' ';
    }
    // 0 and 12 both show as 12.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    out = appendNumber(out, hour);
    *out++ = ':';
    out = appendDigits(out, time.minute(), 2);
    *out++ = ':';
    out = appendDigits(out, time.second(), 2);
    *out++ = ' ';
    *out++ = time.hour() < 12 ? 'A' : 'P';
    *out++ = 'M';
    return QString::fromLatin1(text, out - text);
}

// Always gives 24-hour "yyyy-mm-dd hh:nn:ss", exactly the 19 characters of the buffer, after
// rounding to the nearest second.
QString RunTime::sqlDateText(const QDateTime &raw)
{
    if (!raw.isValid())
        return QString();
    // Every stored date goes through here: the text is put together digit by digit instead
    // of through the pattern engine, which reads its pattern anew for every date.
    const QDateTime d = raw.time().msec() == 0 ? raw : roundToSecond(raw);
    const QDate date = d.date();
    const int year = date.year();
    if (year < 1 || year > 9999)
        return formatDateImpl(d, QStringLiteral("yyyy-mm-dd hh:nn:ss"));
    const QTime time = d.time();
    char text[19];
    char *out = appendDigits(text, year, 4);
    *out++ = '-';
    out = appendDigits(out, date.month(), 2);
    *out++ = '-';
    out = appendDigits(out, date.day(), 2);
    *out++ = ' ';
    out = appendDigits(out, time.hour(), 2);
    *out++ = ':';
    out = appendDigits(out, time.minute(), 2);
    *out++ = ':';
    out = appendDigits(out, time.second(), 2);
    return QString::fromLatin1(text, out - text);
}

namespace
{

// Reads a stored date in the program's own form, "yyyy-mm-dd hh:nn:ss" (or "T" for the
// blank) in ASCII digits, from its characters or bytes: true with `date` set (nullopt for
// a date that does not exist), or false when the text is not in that form.
template <typename Char> bool readStoredDate(const Char *c, qsizetype size, std::optional<QDateTime> &date)
{
    // Anything but exactly 19 units is not this form. Each unit is widened to char32_t, so bytes
    // and UTF-16 units are checked the same way, and no non-ASCII unit passes a digit or separator
    // check.
    if (size != 19)
        return false;
    const auto unit = [c](int i) { return char32_t(c[i]); };
    const auto number = [&unit](int at, int length, int &value) {
        value = 0;
        for (int i = at; i < at + length; ++i) {
            const char32_t digit = unit(i);
            if (digit < U'0' || digit > U'9')
                return false;
            value = value * 10 + int(digit - U'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!(number(0, 4, year) && unit(4) == U'-' && number(5, 2, month) && unit(7) == U'-' &&
          number(8, 2, day) && (unit(10) == U' ' || unit(10) == U'T') && number(11, 2, hour) &&
          unit(13) == U':' && number(14, 2, minute) && unit(16) == U':' && number(17, 2, second)))
        return false;
    const QDate d(year, month, day);
    const QTime t(hour, minute, second);
    // Well-formed text with impossible fields, such as month 13 or hour 25, still answers true, so
    // callers stop with no date instead of trying other readings.
    date = d.isValid() && t.isValid() ? std::optional<QDateTime>(QDateTime(d, t, Qt::UTC)) : std::nullopt;
    return true;
}

} // namespace

std::optional<QDateTime> RunTime::fromSqlDateBytes(const char *utf8, qsizetype size)
{
    // Bytes of the program's own form are its ASCII characters: read as they are; any other
    // text as the characters it stands for.
    std::optional<QDateTime> stored;
    // The bytes are read as unsigned; text that is not the stored form is decoded as UTF-8 and
    // handed to fromSqlDateText.
    if (readStoredDate(reinterpret_cast<const unsigned char *>(utf8), size, stored))
        return stored;
    return fromSqlDateText(QString::fromUtf8(utf8, size));
}

std::optional<QDateTime> RunTime::fromSqlDateText(const QString &text)
{
    // The dates this program stores are read digit by digit (a list of thousands of logs
    // reads one per log); any other text goes through the pattern below, which gives the
    // same reading for these.
    std::optional<QDateTime> stored;
    if (readStoredDate(reinterpret_cast<const char16_t *>(text.utf16()), text.size(), stored))
        return stored;
    // Built once on first use and shared by all later calls; it accepts the same layout and
    // requires the whole text to match.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // A matching text with impossible fields gives no date.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

QString RunTime::formatDate(const QDateTime &d, const QString &pattern)
{
    return formatDateImpl(d, pattern);
}

// Rounds the gap to the nearest second, treats invalid or reversed ends as 0, and never wraps
// hours: 3725.6 seconds gives "01:02:06", and 100 hours gives "100:00:00".
QString RunTime::elapsedText(const QDateTime &from, const QDateTime &to)
{
    qint64 secs = 0;
    if (from.isValid() && to.isValid())
        secs = (from.msecsTo(to) + 500) / 1000;
    if (secs < 0)
        secs = 0;
    return QStringLiteral("%1:%2:%3").arg(pad2(int(secs / 3600)), pad2(int(secs / 60 % 60)), pad2(int(secs % 60)));
}

// ---------------------------------------------------------------- Numbers

QString RunTime::numberText(double v)
{
    // 15 significant digits for doubles; singleText uses 7 for floats.
    return plainNumber(v, 15);
}

QString RunTime::singleText(float v)
{
    return plainNumber(double(v), 7);
}

QString RunTime::formatNumber(double v, const QString &pattern)
{
    return formatNumberImpl(v, pattern, 15);
}

QString RunTime::formatSingle(float v, const QString &pattern)
{
    return formatNumberImpl(double(v), pattern, 7);
}

QString RunTime::format(const QVariant &v, const QString &pattern)
{
    if (!v.isValid() || isNull(v))
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return formatDate(v.toDateTime(), pattern);
    case QMetaType::QDate:
        return formatDate(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC), pattern);
    case QMetaType::Float:
        return formatSingle(v.toFloat(), pattern);
    case QMetaType::QString: {
        const std::optional<double> n = parseNumber(v.toString());
        return n ? formatNumber(*n, pattern) : v.toString();
    }
    default: {
        const std::optional<double> n = toDouble(v);
        return n ? formatNumber(*n, pattern) : toText(v);
    }
    }
}

// Booleans give "True" or "False", byte arrays are read as Latin-1, and char types give their
// numeric value rather than a character.
QString RunTime::toText(const QVariant &v)
{
    if (!v.isValid() || isNull(v))
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        return singleText(v.toFloat());
    case QMetaType::Double:
        return numberText(v.toDouble());
    case QMetaType::QDateTime:
        return generalDate(v.toDateTime());
    case QMetaType::QDate:
        return generalDate(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    case QMetaType::Char:
    case QMetaType::SChar:
        return QString::number(int(v.value<signed char>()));
    case QMetaType::UChar:
        return QString::number(int(v.value<unsigned char>()));
    default:
        return v.toString();
    }
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 (floor -3, diff 0.5, fmod -1)
// gives -2.
double RunTime::roundHalfEven(double v)
{
    if (!std::isfinite(v))
        return v;
    const double fl = std::floor(v);
    const double diff = v - fl;
    if (diff > 0.5)
        return fl + 1.0;
    if (diff < 0.5)
        return fl;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

// floor, so -1.5 gives -2, while fixPart truncates -1.5 to -1.
double RunTime::intPart(double v)
{
    return std::floor(v);
}

double RunTime::fixPart(double v)
{
    return std::trunc(v);
}

// Rounds half to even before the range check, so 32766.5 gives 32766 and 32767.5 rounds to 32768
// and is rejected.
std::optional<int16_t> RunTime::cint(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return int16_t(r);
}

std::optional<int32_t> RunTime::clng(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = roundHalfEven(v);
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return int32_t(r);
}

std::optional<int16_t> RunTime::cint(const QVariant &v)
{
    const std::optional<double> d = toDouble(v);
    if (!d)
        return std::nullopt;
    return cint(*d);
}

std::optional<int32_t> RunTime::clng(const QVariant &v)
{
    const std::optional<double> d = toDouble(v);
    if (!d)
        return std::nullopt;
    return clng(*d);
}

// Rejects non-finite values and magnitudes above the largest float; every other value is narrowed
// by the cast.
std::optional<float> RunTime::csng(double v)
{
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(v);
}

std::optional<float> RunTime::csng(const QVariant &v)
{
    const std::optional<double> d = toDouble(v);
    if (!d)
        return std::nullopt;
    return csng(*d);
}

std::optional<bool> RunTime::cbool(const QVariant &v)
{
    if (isNull(v))
        return std::nullopt;
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool();
    if (v.metaType().id() == QMetaType::QString) {
        const QString text = trim(v.toString());
        if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    const std::optional<double> d = toDouble(v);
    if (!d)
        return std::nullopt;
    return *d != 0.0;
}

// ---------------------------------------------------------------- Parsing

std::optional<double> RunTime::parseDecimal(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && isBlank(text.at(i)))
        ++i;
    int end = n;
    while (end > i && isBlank(text.at(end - 1)))
        --end;
    if (i >= end)
        return std::nullopt;
    QString core = text.mid(i, end - i);
    int p = 0;
    if (core.at(0) == QLatin1Char('+') || core.at(0) == QLatin1Char('-'))
        p = 1;
    int digits = 0;
    int points = 0;
    for (int k = p; k < core.size(); ++k) {
        const QChar c = core.at(k);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;
    bool ok = false;
    const double v = core.toDouble(&ok); // C locale: "." is the decimal separator
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Needs "&H" (either case) followed by 1 to 8 ASCII hex digits. The result wraps into signed 32
// bits, so "&HFFFFFFFF" gives -1 and "&H8000" gives 32768.
std::optional<int32_t> RunTime::parseHex(const QString &text)
{
    const QString t = trim(text);
    if (t.size() < 3 || t.at(0) != QLatin1Char('&') || t.at(1).toUpper() != QLatin1Char('H'))
        return std::nullopt;
    const QString digits = t.mid(2);
    if (digits.size() > 8)
        return std::nullopt;
    quint32 v = 0;
    for (const QChar c : digits) {
        const int d = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (d < 0 || c.unicode() > 127)
            return std::nullopt;
        v = v * 16u + quint32(d);
    }
    return int32_t(v);
}

bool RunTime::isNumeric(const QString &text)
{
    return parseNumber(text).has_value();
}

// Hex is tried first, then plain decimal.
std::optional<double> RunTime::parseNumber(const QString &text)
{
    if (const std::optional<int32_t> h = parseHex(text))
        return double(*h);
    return parseDecimal(text);
}

bool RunTime::isNumeric(const QVariant &v)
{
    if (!v.isValid())
        return true;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return false;
    default: {
        const std::optional<double> d = toDouble(v);
        return d && std::isfinite(*d);
    }
    }
}

// An empty variant gives 0, Null gives nothing, and true gives -1. Non-finite doubles are
// rejected, dates give OLE day numbers, strings and Latin-1 bytes are parsed, and any other type
// gives nothing.
std::optional<double> RunTime::toDouble(const QVariant &v)
{
    if (!v.isValid())
        return 0.0;
    if (isNull(v))
        return std::nullopt;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::Float:
        return double(v.toFloat());
    case QMetaType::Double: {
        const double d = v.toDouble();
        return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return v.toDouble();
    case QMetaType::QDateTime:
        return toOleDate(v.toDateTime());
    case QMetaType::QDate:
        return toOleDate(QDateTime(v.toDate(), QTime(0, 0), Qt::UTC));
    case QMetaType::QString:
        return parseNumber(v.toString());
    case QMetaType::QByteArray:
        return parseNumber(QString::fromLatin1(v.toByteArray()));
    default:
        return std::nullopt;
    }
}

// Never fails and answers 0 for text without a number. Spaces, tabs and line feeds are removed
// everywhere, then the longest numeric prefix is read: "1 2 3abc" gives 123. "&H" and "&O"
// prefixes read hex and octal without wrapping, so "&HFFFFFFFF" gives 4294967295; any other "&"
// prefix gives 0.
double RunTime::val(const QString &textIn)
{
    QString t;
    for (const QChar c : textIn) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            t += c;
    }
    if (t.size() >= 2 && t.at(0) == QLatin1Char('&')) {
        const QChar kind = t.at(1).toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0)
            return 0.0;
        double v = 0;
        for (int i = 2; i < t.size(); ++i) {
            // The digit table is cut to the base, so an "8" ends an octal number.
            const int d = QStringLiteral("0123456789ABCDEF").left(base).indexOf(t.at(i).toUpper());
            if (d < 0)
                break;
            v = v * base + d;
        }
        return v;
    }
    int i = 0;
    QString num;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        num += t.at(i++);
    bool point = false;
    int digits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits count; other Unicode digits end the number.
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            ++digits;
        } else if (c == QLatin1Char('.') && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;
    // "E" or "D" introduces an exponent, as in "1.5D2" giving 150. An exponent with no digits is
    // ignored, so "12e" gives 12.
    if (i < t.size() && (t.at(i).toUpper() == QLatin1Char('E') || t.at(i).toUpper() == QLatin1Char('D'))) {
        QString e = QStringLiteral("e");
        int j = i + 1;
        if (j < t.size() && (t.at(j) == QLatin1Char('+') || t.at(j) == QLatin1Char('-')))
            e += t.at(j++);
        int ed = 0;
        while (j < t.size() && t.at(j).unicode() < 128 && t.at(j).isDigit()) {
            e += t.at(j++);
            ++ed;
        }
        if (ed > 0)
            num += e;
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// ---------------------------------------------------------------- Texts

QString RunTime::trim(const QString &s)
{
    // Strips spaces only, from both ends.
    return ltrim(rtrim(s));
}

QString RunTime::ltrim(const QString &s)
{
    int i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    return s.mid(i);
}

QString RunTime::rtrim(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && isBlank(s.at(n - 1)))
        --n;
    return s.left(n);
}

QByteArray RunTime::toLatin1(const QString &text)
{
    return text.toLatin1();
}
