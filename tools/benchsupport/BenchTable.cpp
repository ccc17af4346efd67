/*
 * Gathers the result lines and the endings of benchmark runs and lays them out as an aligned text
 * table. addLine() and addResult() append to the unended entry of that name, and finished() closes
 * it. rows() turns each entry into one row per figure, plus one row for a bad ending or for a run
 * that reported nothing. allMet() and text() both work from rows(). A benchmark's lines must come
 * before its finished(), since a line that comes later opens a new entry under the same name.
 */
#include "BenchTable.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace
{

QString figureText(double value, const QString &unit)
{
    const double size = std::abs(value);
    // Decimals follow the size: 0.5 gives "0.500", 42.37 gives "42.4", 1500 gives "1500"; abs()
    // treats negative values the same way.
    const int decimals = size < 10 ? 3 : size < 1000 ? 1 : 0;
    return QString::number(value, 'f', decimals) + (unit.isEmpty() ? QString() : u' ' + unit);
}

} // namespace

BenchTable::Bench &BenchTable::bench(const QString &name)
{
    // Only an unended entry is reused, so a second run of the same benchmark after finished() gets
    // its own entry.
    for (Bench &b : m_benches)
        if (b.name == name && !b.ended)
            return b;
    m_benches.append(Bench{name, {}, false, Ending::Exited, 0});
    // The reference points into `m_benches` and holds only until the next append.
    return m_benches.back();
}

void BenchTable::addLine(const QString &bench, const QString &line)
{
    if (const std::optional<BenchResult> result = BenchResult::parse(line))
        addResult(bench, *result);
}

void BenchTable::addResult(const QString &name, const BenchResult &result)
{
    bench(name).results.append(result);
}

void BenchTable::finished(const QString &name, Ending ending, int exitCode)
{
    Bench &b = bench(name);
    b.ended = true;
    b.ending = ending;
    b.exitCode = exitCode;
}

QList<BenchTable::Row> BenchTable::rows() const
{
    QList<Row> out;
    for (const Bench &b : m_benches) {
        for (const BenchResult &r : b.results)
            out.append({b.name, r.figure,
                        r.goal ? QStringLiteral("<= ") + figureText(*r.goal, r.unit) : QStringLiteral("-"),
                        figureText(r.measured, r.unit),
                        !r.met   ? QStringLiteral("MISSED")
                        : r.goal ? QStringLiteral("met")
                                 : QStringLiteral("no goal"),
                        r.met});
        QString ending;
        // A run that never got finished() fails first; the exit code is looked at only when it
        // exited.
        if (!b.ended)
            ending = QStringLiteral("FAILED: did not end");
        else if (b.ending == Ending::NotStarted)
            ending = QStringLiteral("FAILED: did not start");
        else if (b.ending == Ending::Crashed)
            ending = QStringLiteral("FAILED: crashed");
        else if (b.exitCode != 0)
            ending = QStringLiteral("FAILED: exit code %1").arg(b.exitCode);
        // A bad ending adds a failing row even after figures that met; with no figures and a good
        // ending, the row "ran" keeps the benchmark visible without failing it.
        if (!ending.isEmpty())
            out.append({b.name, QStringLiteral("(how it ended)"), QStringLiteral("-"), QStringLiteral("-"),
                        ending, false});
        else if (b.results.isEmpty())
            out.append({b.name, QStringLiteral("(no goal reported)"), QStringLiteral("-"),
                        QStringLiteral("-"), QStringLiteral("ran"), true});
    }
    return out;
}

bool BenchTable::allMet() const
{
    const QList<Row> all = rows();
    return std::all_of(all.cbegin(), all.cend(), [](const Row &r) { return r.ok; });
}

QString BenchTable::text() const
{
    const QList<Row> all = rows();
    const std::array<QString, 5> heading = {QStringLiteral("benchmark"), QStringLiteral("figure"),
                                            QStringLiteral("goal"), QStringLiteral("measured"),
                                            QStringLiteral("result")};
    std::array<qsizetype, 5> width{};
    const auto cells = [](const Row &r) {
        return std::array<QString, 5>{r.bench, r.figure, r.goal, r.measured, r.result};
    };
    // Widths start from the headings, so a column whose cells are all shorter still fits its
    // heading.
    for (size_t c = 0; c < width.size(); ++c)
        width[c] = heading[c].size();
    for (const Row &r : all) {
        const auto row = cells(r);
        for (size_t c = 0; c < width.size(); ++c)
            width[c] = std::max(width[c], row[c].size());
    }
    QString text;
    const auto line = [&](const std::array<QString, 5> &row) {
        QString l;
        for (size_t c = 0; c < row.size(); ++c) {
            // Numbers line up on the right, words on the left; the last column is not padded.
            const bool number = c == 2 || c == 3;
            if (c + 1 == row.size())
                l += row[c];
            else
                l += (number ? row[c].rightJustified(width[c]) : row[c].leftJustified(width[c])) +
                     QStringLiteral("  ");
        }
        // trimmed() drops the padding a short cell would leave at either end of the line.
        text += l.trimmed() + u'\n';
    };
    line(heading);
    for (const Row &r : all)
        line(cells(r));
    // Ending rows count too: 5 rows with 2 not ok gives "2 of 5 missed or failed".
    const auto missed = std::count_if(all.cbegin(), all.cend(), [](const Row &r) { return !r.ok; });
    text += missed == 0 ? QStringLiteral("every goal met\n")
                        : QStringLiteral("%1 of %2 missed or failed\n").arg(missed).arg(all.size());
    return text;
}
