/*
 * Wraps QCommandLineParser so that every tool answers -h and bad arguments alike. process() parses
 * and prints the usage or the reason. It gives an exit code to end with, or nothing to go on.
 * usage() makes Qt's text name the program by its file name, which process() records, so process()
 * comes before fail() and usage().
 */
#include "ToolCommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

ToolCommandLine::ToolCommandLine(const QString &description)
    : m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this usage and end."))
{
    setApplicationDescription(description);
    addOption(m_help);
}

std::optional<int> ToolCommandLine::process(const QStringList &arguments)
{
    // value(0) gives an empty name for an empty list.
    m_program = QFileInfo(arguments.value(0)).fileName();
    // Parsing comes first, since isSet() answers only after a parse.
    const bool parsed = parse(arguments);
    // Asked for the usage, the tool shows it whatever else the line holds.
    if (isSet(m_help)) {
        std::fputs(qPrintable(usage()), stdout);
        std::fflush(stdout);
        return 0;
    }
    if (!parsed)
        return fail(errorText());
    return std::nullopt;
}

std::optional<int> ToolCommandLine::process(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return process(arguments);
}

int ToolCommandLine::fail(const QString &reason) const
{
    std::fprintf(stderr, "%s: %s\n%s", qPrintable(m_program), qPrintable(reason), qPrintable(usage()));
    std::fflush(stderr);
    return 2;
}

QString ToolCommandLine::usage() const
{
    // Qt's first line is "Usage: <the path started> [options]...", the help option being one.
    QString text = helpText();
    const QLatin1String head("Usage: ");
    const qsizetype options = text.indexOf(QLatin1String(" [options]"));
    if (text.startsWith(head) && options > 0)
        text.replace(head.size(), options - head.size(), m_program);
    return text;
}
