/*
 * Writes and reads the one tab-separated time line of a timed run. It runs a benchmark program
 * several times in fresh processes, passing their other output through, and picks and summarises
 * the run with the least wall time.
 */
#include "BenchRepeat.h"

#include <QElapsedTimer>
#include <QProcess>

#include <cstdio>

namespace
{

// A run that takes this long is stuck (a step takes seconds at most, a fleet is built once
// before the runs): it is stopped so that the other benchmarks still run.
constexpr qint64 LimitMs = 600000;

QString seconds(double value)
{
    // Nine significant digits keep the value from being cut to six when parse reads it back.
    return QString::number(value, 'g', 9);
}

// Passes the whole lines of a run's output on, keeping the time lines among them; at its end
// a last line without a line break too.
void take(QByteArray &pending, QList<BenchRepeat::Run> &found, bool atEnd)
{
    // At the end, a last line without a line break gets one, so the loop below also handles it.
    if (atEnd && !pending.isEmpty() && !pending.endsWith('\n'))
        pending += '\n';
    qsizetype start = 0;
    // Lines are read from `start` onward and cut off only once after the loop, which avoids
    // shifting the buffer on every line.
    for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
        const QByteArray line = pending.mid(start, end + 1 - start);
        start = end + 1;
        // A time line is kept and not printed; any other line is passed on as it is.
        if (const std::optional<BenchRepeat::Run> run = BenchRepeat::parse(QString::fromUtf8(line)))
            found.append(*run);
        else
            std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    pending.remove(0, start);
    std::fflush(stdout);
}

} // namespace

QString BenchRepeat::line(const Run &run)
{
    QString words = run.figure;
    // The figure's own tabs and line breaks become spaces, so the line stays one line of four
    // fields.
    words.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
    return QStringList{QLatin1String(Tag), words, seconds(run.took.wall), seconds(run.took.cpu)}.join(u'\t');
}

std::optional<BenchRepeat::Run> BenchRepeat::parse(const QString &line)
{
    const QStringList fields = line.trimmed().split(u'\t');
    // Exactly four fields with the tag and a non-empty figure make a time line; a figure with a
    // tab in it would not parse.
    if (fields.size() != 4 || fields[0] != QLatin1String(Tag) || fields[1].isEmpty())
        return std::nullopt;
    bool wallOk = false;
    bool cpuOk = false;
    Run run{fields[1], {fields[2].toDouble(&wallOk), fields[3].toDouble(&cpuOk)}};
    // Numbers that fail to convert, or negative times, make the line not a time line rather than a
    // run.
    if (!wallOk || !cpuOk || run.took.wall < 0 || run.took.cpu < 0)
        return std::nullopt;
    return run;
}

void BenchRepeat::print(const QString &figure, const BenchClock::Took &took)
{
    std::printf("%s\n", line({figure, took}).toUtf8().constData());
    std::fflush(stdout);
}

std::optional<BenchRepeat::Run> BenchRepeat::best(const QList<Run> &runs)
{
    std::optional<Run> best;
    for (const Run &run : runs)
        if (!best || run.took.wall < best->took.wall)
            best = run;
    return best;
}

BenchRepeat::Series BenchRepeat::run(const QString &program, const QStringList &arguments, int times)
{
    Series series;
    for (int i = 0; i < times; ++i) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        if (!process.waitForStarted(-1)) {
            series.error = QStringLiteral("run %1 did not start: %2").arg(i + 1).arg(process.errorString());
            return series;
        }
        QList<Run> found;
        QByteArray pending;
        QElapsedTimer running;
        running.start();
        // The 100 ms wait keeps the output flowing while the program runs, and the state check
        // ends the loop if the process stopped without the wait reporting it.
        while (!process.waitForFinished(100) && process.state() != QProcess::NotRunning) {
            pending += process.readAllStandardOutput();
            take(pending, found, false);
            if (running.elapsed() > LimitMs) {
                process.kill();
                // Waiting after kill makes sure the process has ended before the series is
                // returned.
                process.waitForFinished(-1);
                series.error = QStringLiteral("run %1 was stopped after %2 s").arg(i + 1).arg(LimitMs / 1000);
                return series;
            }
        }
        pending += process.readAllStandardOutput();
        take(pending, found, true);
        // A crash, a non-zero exit code and a wrong count of time lines each stop the series at
        // once, leaving the runs that went well before it.
        if (process.exitStatus() != QProcess::NormalExit) {
            series.error = QStringLiteral("run %1 crashed").arg(i + 1);
            return series;
        }
        if (process.exitCode() != 0) {
            series.error =
                QStringLiteral("run %1 ended with exit code %2").arg(i + 1).arg(process.exitCode());
            return series;
        }
        // With no time line, or with two, there is no single figure for the run.
        if (found.size() != 1) {
            series.error =
                QStringLiteral("run %1 printed %2 time lines, not one").arg(i + 1).arg(found.size());
            return series;
        }
        series.runs.append(found.front());
    }
    return series;
}

QString BenchRepeat::summary(const QList<Run> &runs)
{
    const std::optional<Run> top = best(runs);
    if (!top)
        return QStringLiteral("no run");
    QStringList walls;
    for (const Run &run : runs)
        walls << QString::number(run.took.wall, 'f', 3);
    // Three runs of 0.090, 0.081 and 0.085 s give "0.081 s (processor … s; runs 0.090 0.081 0.085
    // s)", with the walls in run order.
    return QStringLiteral("%1 s (processor %2 s; runs %3 s)")
        .arg(top->took.wall, 0, 'f', 3)
        .arg(top->took.cpu, 0, 'f', 3)
        .arg(walls.join(u' '));
}
