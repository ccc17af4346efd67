#include "InterfaceTexts.h"

#include "InterfaceTextTable.h"
#include "ProgramValues.h"
#include "RunTime.h"

#include <QDebug>

#include <algorithm>
#include <vector>

namespace modMain {

namespace {

constexpr qsizetype kMaxInsertedChars = qsizetype(1) << 20;

const InterfaceTextEntry *findEntry(int16_t number)
{
    const InterfaceTextEntry *begin = kInterfaceTexts;
    const InterfaceTextEntry *end = kInterfaceTexts + kInterfaceTextCount;
    const InterfaceTextEntry *it = std::lower_bound(
        begin, end, number, [](const InterfaceTextEntry &e, int16_t n) { return e.number < n; });
    return it != end && it->number == number ? it : nullptr;
}

// A piece of text still to be read: the stored text at the bottom, inserted arguments above.
// `args` holds a bit for every argument whose insertion led to this text: a placeholder
// found here never inserts one of those again, so every expansion chain ends.
struct Segment {
    QString text;
    qsizetype pos = 0;
    unsigned args = 0;
};

} // namespace

QString FillPlaceholders(const QString &text, const QVariantList &args)
{
    if (!text.contains(QLatin1Char('~')))
        return text;
    std::vector<Segment> stack;
    stack.push_back({text, 0, 0u});
    QString out;
    qsizetype inserted = 0;

    auto dropExhausted = [&stack]() {
        while (!stack.empty() && stack.back().pos >= stack.back().text.size())
            stack.pop_back();
    };

    for (;;) {
        dropExhausted();
        if (stack.empty())
            break;
        Segment &top = stack.back();
        const qsizetype tilde = top.text.indexOf(QLatin1Char('~'), top.pos);
        if (tilde < 0) {
            out += QStringView(top.text).mid(top.pos);
            top.pos = top.text.size();
            continue;
        }
        out += QStringView(top.text).mid(top.pos, tilde - top.pos);
        top.pos = tilde + 1;
        unsigned origin = top.args;
        // The character after the "~", possibly from the text below an inserted argument.
        dropExhausted();
        if (stack.empty())
            break; // a lone "~" at the very end is removed
        Segment &next = stack.back();
        origin |= next.args;
        const QChar c = next.text.at(next.pos);
        ++next.pos;
        if (c == QLatin1Char('C') || c == QLatin1Char('c')) {
            out += QStringLiteral("\r\n");
        } else if (c == QLatin1Char('T') || c == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            const int n = c.unicode() - '1';
            const unsigned bit = 1u << n;
            if (n >= args.size() || (origin & bit) != 0)
                continue; // no such argument, or an argument inside its own text
            const QString value = RunTime::toText(args.at(n));
            if (inserted + value.size() > kMaxInsertedChars)
                continue;
            inserted += value.size();
            if (!value.isEmpty())
                stack.push_back({value, 0, origin | bit});
        }
        // "~0" and any other character: both characters are removed.
    }
    return out;
}

QString LoadText(int16_t number, const QVariantList &args)
{
    const InterfaceTextEntry *e = findEntry(number);
    if (!e) {
        qWarning("LoadText: the string table holds no text %d", int(number));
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
    for (size_t i = 0; i < kInterfaceTextCount; ++i)
        out.append(kInterfaceTexts[i].number);
    return out;
}

QString RawText(int16_t number)
{
    const InterfaceTextEntry *e = findEntry(number);
    return e ? QString::fromUtf8(e->text) : QString();
}

QVariant GetLocaleText(int32_t infoType)
{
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
    default:
        return QString();
    }
}

} // namespace modMain
