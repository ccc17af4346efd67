// Each tool's command line as a user meets it: -h and --help print the usage on the standard
// output and end with exit code 0, doing nothing else (not "missing value after --help", exit
// code 2, nor an image written to a file named "-h"); the usage names exactly the options that
// docs/tools.md lists under the tool's name, so the page and the tools cannot part; an option
// the tool does not know is named on the standard error with the usage after it, and the tool
// ends with exit code 2, as for any bad argument.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>

namespace
{

struct ToolProgram {
    const char *name;
    const char *path;
};

const ToolProgram Tools[] = {
#include "ToolPrograms.inc"
};

void PrintTo(const ToolProgram &tool, std::ostream *out)
{
    *out << tool.name;
}

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;
    QStringList leftBehind; // in its working folder and its data folder
};

// Runs the tool in an empty working folder of its own, with its data folder inside it.
ToolRun RunTool(const ToolProgram &tool, const QStringList &arguments)
{
    QTemporaryDir work;
    QProcess process;
    process.setWorkingDirectory(work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUARDO_HOME"), work.filePath(QStringLiteral("home")));
    process.setProcessEnvironment(environment);
    process.start(QString::fromUtf8(tool.path), arguments);
    ToolRun run;
    run.finished = process.waitForFinished(5 * 60 * 1000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.leftBehind = QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    return run;
}

// The long names of the options a usage lists ("  -h, --help", "  --image <FILE>"), the help
// option left out.
QSet<QString> OptionsOfUsage(const QString &usage)
{
    static const QRegularExpression line(QStringLiteral(R"(^  (?:-\w, )?(--[\w-]+))"),
                                         QRegularExpression::MultilineOption);
    QSet<QString> options;
    for (auto m = line.globalMatch(usage); m.hasNext();)
        options.insert(m.next().captured(1));
    options.remove(QStringLiteral("--help"));
    return options;
}

// The options docs/tools.md lists under the heading that is the tool's name, one a line
// ("- `--image FILE`: ..."), up to the next heading; nothing when it has no such heading.
std::optional<QSet<QString>> OptionsOfPage(const QString &tool)
{
    QFile page(QStringLiteral(QUARDO_TOOLS_DOC));
    if (!page.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    static const QRegularExpression heading(QStringLiteral(R"(^#+ )"));
    static const QRegularExpression option(QStringLiteral(R"(^- `(--[\w-]+))"));
    std::optional<QSet<QString>> options;
    for (const QString &line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        if (heading.match(line).hasMatch()) {
            if (options)
                break;
            if (line.section(QLatin1Char(' '), 1).trimmed() == tool)
                options.emplace();
        } else if (const QRegularExpressionMatch m = option.match(line); options && m.hasMatch()) {
            options->insert(m.captured(1));
        }
    }
    return options;
}

std::string Listed(QSet<QString> options)
{
    QStringList sorted(options.begin(), options.end());
    sorted.sort();
    return sorted.join(QLatin1Char(' ')).toStdString();
}

class ToolCommandLines : public ::testing::TestWithParam<ToolProgram>
{
};

} // namespace

TEST_P(ToolCommandLines, HelpPrintsTheUsageWithTheOptionsOfThePage)
{
    const ToolProgram &tool = GetParam();
    const std::optional<QSet<QString>> documented = OptionsOfPage(QString::fromUtf8(tool.name));
    ASSERT_TRUE(documented) << "docs/tools.md has no heading \"" << tool.name << "\"";
    QString usage;
    for (const char *help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const ToolRun run = RunTool(tool, {QString::fromLatin1(help)});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.leftBehind.join(' ').toStdString(), "") << "the usage, and nothing else done";
        EXPECT_TRUE(run.output.startsWith(QStringLiteral("Usage: %1 [options]").arg(tool.name)))
            << run.output.toStdString();
        if (usage.isEmpty())
            usage = run.output;
        EXPECT_EQ(run.output, usage) << "-h and --help print the same";
    }
    EXPECT_EQ(Listed(OptionsOfUsage(usage)), Listed(*documented))
        << "the options of the usage, then of docs/tools.md:\n"
        << usage.toStdString();
}

TEST_P(ToolCommandLines, AnOptionItDoesNotKnowIsNamedWithTheUsage)
{
    const ToolProgram &tool = GetParam();
    const ToolRun run = RunTool(tool, {QStringLiteral("--no-such-option")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.leftBehind.join(' ').toStdString(), "") << "nothing done";
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("%1: Unknown option 'no-such-option'.").arg(tool.name)))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("Usage: %1 [options]").arg(tool.name)))
        << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolCommandLines, ::testing::ValuesIn(Tools),
                         [](const ::testing::TestParamInfo<ToolProgram> &info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });
