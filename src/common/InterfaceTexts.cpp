/*
 * Looks up the numbered interface texts and fills their placeholders. The table is sorted by
 * number, so findEntry searches it with std::lower_bound and accepts only an exact match.
 * LoadText, HasText and RawText all go through findEntry. LoadText decodes the stored UTF-8 and
 * passes it to FillPlaceholders, which scans the stored text once, left to right, writing into a
 * separate string. GetLocaleText answers from fixed values and does not touch the table.
 */
#include "InterfaceTexts.h"

#include "InterfaceTextTable.h"
#include "ProgramValues.h"
#include "RunTime.h"

#include <QDebug>

#include <algorithm>

namespace modMain {

namespace {

const InterfaceTextEntry *findEntry(int16_t number)
{
    const InterfaceTextEntry *begin = kInterfaceTexts;
    const InterfaceTextEntry *end = kInterfaceTexts + kInterfaceTextCount;
    const InterfaceTextEntry *it = std::lower_bound(
        begin, end, number, [](const InterfaceTextEntry &e, int16_t n) { return e.number < n; });
    // lower_bound gives the first entry not below the number; the equality test turns a near miss
    // or the end into nullptr.
    return it != end && it->number == number ? it : nullptr;
}

} // namespace

QString FillPlaceholders(const QString &text, const QVariantList &args)
{
    // A text without a tilde is returned as it is, with no copy built.
    if (!text.contains(QLatin1Char('~')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        // The scan always reads the stored text, never out, so text taken from an argument is
        // never looked at for placeholders.
        const qsizetype tilde = text.indexOf(QLatin1Char('~'), pos);
        if (tilde < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        out += QStringView(text).mid(pos, tilde - pos);
        if (tilde + 1 >= text.size())
            break; // a lone "~" at the very end is removed
        const QChar c = text.at(tilde + 1);
        // Every placeholder is two characters long, whatever the second character is, so the scan
        // resumes two past the tilde.
        pos = tilde + 2;
        if (c == QLatin1Char('C') || c == QLatin1Char('c')) {
            out += QStringLiteral("\r\n");
        } else if (c == QLatin1Char('T') || c == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            // Inserted as it is: what the argument holds is never read for placeholders.
            const int n = c.unicode() - '1';
            // Example: "~1 of ~2" with the single argument 3 gives "3 of ". For "~2" n is 1, which
            // is beyond the list, so nothing is inserted.
            if (n < args.size())
                out += RunTime::toText(args.at(n));
        }
        // "~0" and any other character: both characters are removed.
    }
    return out;
}

QString LoadText(Text text, const QVariantList &args)
{
    const InterfaceTextEntry *e = findEntry(static_cast<int16_t>(text));
    if (!e) {
        // An unknown number gives an empty string rather than an exception, so a caller always
        // gets a QString.
        qWarning("LoadText: the string table holds no text %d", int(text));
        return QString();
    }
    return FillPlaceholders(QString::fromUtf8(e->text), args);
}

bool HasText(int16_t number)
{
    return findEntry(number) != nullptr;
}

QList<int16_t> TextNumbers()
{
    QList<int16_t> out;
    out.reserve(qsizetype(kInterfaceTextCount));
    // The numbers come out in table order, which the table's own check keeps ascending.
    for (size_t i = 0; i < kInterfaceTextCount; ++i)
        out.append(kInterfaceTexts[i].number);
    return out;
}

QString RawText(int16_t number)
{
    const InterfaceTextEntry *e = findEntry(number);
    // Unlike LoadText, a missing number here stays silent and the tildes stay in the text.
    return e ? QString::fromUtf8(e->text) : QString();
}

QVariant GetLocaleText(int32_t infoType)
{
    // The answers are fixed strings keyed by the item number; the running system's locale settings
    // are not read.
    switch (infoType) {
    case 1: // language identifier
        return QStringLiteral("0409");
    case 2: // language name
        return QStringLiteral("English (United States)");
    case 3: // abbreviated language name
        return QStringLiteral("ENU");
    case 6: // country name
        return QStringLiteral("United States");
    case 14: // decimal separator
        return QStringLiteral(".");
    case 15: // thousands separator
        return QStringLiteral(",");
    case 29: // date separator
        return QStringLiteral("/");
    case 30: // time separator
        return QStringLiteral(":");
    case 31: // short date format
        return QStringLiteral("M/d/yyyy");
    case 32: // long date format
        return QStringLiteral("dddd, MMMM d, yyyy");
    case 40: // AM designator
        return QStringLiteral("AM");
    case 41: // PM designator
        return QStringLiteral("PM");
    case 4097: // English language name
        return QStringLiteral("English");
    case 4099: // time format
        return QStringLiteral("h:mm:ss tt");
    case 4105: // calendar type: Gregorian
        return QStringLiteral("1");
    // Any other item, including 0 and negative numbers, gives an empty text.
    default:
        return QString();
    }
}

} // namespace modMain
