#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

// The command line of a tool or a benchmark: Qt's parser with the tool's options and
// arguments, and the same answers in every tool. -h or --help prints the usage on the
// standard output and the tool ends with exit code 0, doing nothing else; an option it does
// not know, an option without its value or an argument it refuses (fail) prints the reason
// and the usage on the standard error, and the tool ends with exit code 2, which every tool
// gives for bad arguments.
class ToolCommandLine : private QCommandLineParser
{
public:
    // The description stands in the usage below its first line.
    explicit ToolCommandLine(const QString &description);

    using QCommandLineParser::addOption;
    using QCommandLineParser::addOptions;
    using QCommandLineParser::addPositionalArgument;
    using QCommandLineParser::isSet;
    using QCommandLineParser::positionalArguments;
    using QCommandLineParser::value;
    using QCommandLineParser::values;

    // Parses the arguments, the program's path first (QCoreApplication::arguments(), or
    // argv where no application object is made yet). Nothing when the tool goes on; else
    // the exit code it ends with at once, the usage or the reason already printed.
    std::optional<int> process(const QStringList &arguments);
    // The same from main()'s own arguments, for a tool that makes no application object.
    std::optional<int> process(int argc, char **argv);

    // "<tool>: <reason>" and the usage on the standard error; returns 2, the exit code of a
    // bad argument.
    int fail(const QString &reason) const;

    // What -h and --help print: the first line names the program by its file name, not by
    // the path it was started with.
    QString usage() const;

private:
    QCommandLineOption m_help;
    QString m_program;
};
