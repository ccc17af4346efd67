/*
 * Writes and reads the tab-separated result line of one benchmark figure. of() decides whether the
 * figure is met from its goal and from `ranWell`. line() joins the six fields, and parse() reads
 * them back, giving nothing for any other line. print() and report() put the line on standard
 * output and give whether it was met.
 */
#include "BenchResult.h"

#include <QStringList>

#include <cstdio>

namespace
{

// Figures are written with enough digits for a time in microseconds or a ratio in thousandths.
QString number(double value)
{
    // 'g' with 9 significant digits keeps a value such as 1234.5678 whole, with no trailing zeros.
    return QString::number(value, 'g', 9);
}

} // namespace

BenchResult BenchResult::of(const QString &figure, double measured, std::optional<double> goal,
                            const QString &unit, bool ranWell)
{
    // Measured 2.5 against goal 3 is met, and against goal 2 it is missed; with no goal, only
    // `ranWell` decides.
    return {figure, measured, goal, unit, ranWell && (!goal || measured <= *goal)};
}

QString BenchResult::line() const
{
    // A tab or line break in the figure's words would split the line's fields.
    QString words = figure;
    words.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return QStringList{QLatin1String(Tag),
                       words,
                       number(measured),
                       goal ? number(*goal) : QStringLiteral("-"),
                       unit,
                       met ? QStringLiteral("met") : QStringLiteral("missed")}
        .join(u'\t');
}

std::optional<BenchResult> BenchResult::parse(const QString &line)
{
    const QStringList fields = line.trimmed().split(u'\t');
    // trimmed() drops the line break a reader leaves on the line; exactly six fields are needed.
    if (fields.size() != 6 || fields[0] != QLatin1String(Tag))
        return std::nullopt;
    bool measuredOk = false;
    bool goalOk = false;
    BenchResult result;
    result.figure = fields[1];
    result.measured = fields[2].toDouble(&measuredOk);
    // "-" leaves `goal` empty but counts as read, so the check below passes.
    if (fields[3] == QLatin1String("-")) {
        goalOk = true;
    } else {
        result.goal = fields[3].toDouble(&goalOk);
    }
    result.unit = fields[4];
    if (!measuredOk || !goalOk || result.figure.isEmpty())
        return std::nullopt;
    // `met` starts false, so "missed" needs no assignment; any other word rejects the line.
    if (fields[5] == QLatin1String("met"))
        result.met = true;
    else if (fields[5] != QLatin1String("missed"))
        return std::nullopt;
    return result;
}

bool BenchResult::print() const
{
    std::printf("%s\n", line().toUtf8().constData());
    // Flushed at once, so a reader of piped output gets the line in order with the benchmark's
    // other output.
    std::fflush(stdout);
    return met;
}

bool BenchResult::report(const QString &figure, double measured, std::optional<double> goal,
                         const QString &unit, bool ranWell)
{
    return of(figure, measured, goal, unit, ranWell).print();
}
