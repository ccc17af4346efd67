// quardo-benchrun: runs every benchmark of a list, one after the other, offscreen without a
// display, passing each one's output through, and ends with the table of every goal and the
// figure measured for it (BenchTable). Every benchmark runs, also after one missed or
// failed; the exit code is 1 after the table when any missed or failed. Run by `make bench`:
//
//   quardo-benchrun LIST
//
// LIST has one benchmark a line: its name, its program and its arguments, separated by tabs.

#include "BenchTable.h"
#include "ToolCommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace
{

struct Bench {
    QString name;
    QString program;
    QStringList arguments;
};

QList<Bench> readList(const QString &path, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        error = path + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QList<Bench> list;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        QStringList fields = line.split(u'\t');
        if (fields.size() < 2) {
            error = path + QStringLiteral(": a line without a program: ") + line;
            return {};
        }
        const QString name = fields.takeFirst();
        const QString program = fields.takeFirst();
        list.append({name, program, fields});
    }
    return list;
}

// The benchmarks draw offscreen: no display they could open, or wait for, or fail without.
QProcessEnvironment offscreen()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return env;
}

void run(const Bench &bench, BenchTable &table)
{
    std::printf("== %s\n", qPrintable(bench.name));
    std::fflush(stdout);
    QProcess process;
    process.setProcessEnvironment(offscreen());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(bench.program, bench.arguments);
    if (!process.waitForStarted(-1)) {
        std::printf("%s: %s\n", qPrintable(bench.name), qPrintable(process.errorString()));
        table.finished(bench.name, BenchTable::Ending::NotStarted);
        return;
    }
    // The output is passed on as it comes (a benchmark that builds its data shows its
    // progress); whole lines are read for results.
    QByteArray pending;
    const auto take = [&] {
        const QByteArray chunk = process.readAllStandardOutput();
        std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stdout);
        std::fflush(stdout);
        pending += chunk;
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            table.addLine(bench.name, QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    };
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(200);
        take();
    }
    process.waitForFinished(-1);
    take();
    if (!pending.isEmpty())
        table.addLine(bench.name, QString::fromUtf8(pending));
    if (process.exitStatus() == QProcess::CrashExit)
        table.finished(bench.name, BenchTable::Ending::Crashed);
    else
        table.finished(bench.name, BenchTable::Ending::Exited, process.exitCode());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine parser(
        "Runs every benchmark of LIST offscreen, one after the other, then the table of every "
        "goal and the figure measured for it.");
    parser.addPositionalArgument("LIST", "One benchmark a line: its name, its program and its arguments, "
                                         "separated by tabs.");
    if (const std::optional<int> end = parser.process(app.arguments()))
        return *end;
    if (parser.positionalArguments().size() != 1)
        return parser.fail("one LIST file is required");
    QString error;
    const QList<Bench> list = readList(parser.positionalArguments().constFirst(), error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "quardo-benchrun: %s\n", qPrintable(error));
        return 2;
    }
    BenchTable table;
    for (const Bench &bench : list)
        run(bench, table);
    std::printf("\n== goals of every benchmark\n%s", qPrintable(table.text()));
    return table.allMet() ? 0 : 1;
}
