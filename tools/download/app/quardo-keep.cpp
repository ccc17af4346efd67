// quardo-keep: keeps a memory image the way a download keeps the image of a memory whose import
// skipped content as damaged (KeptMemoryImages), for testing what a kill leaves (it is not a
// feature of the program).
//
//   quardo-keep [--scratch-name] IMAGE MOMENT
//
// MOMENT is the moment of the download, "yyyy-MM-ddTHH:mm:ss". With --scratch-name, a new copy
// is written under a scratch name, as on a file system without unnamed files. Prints a line
// for each leftover of an earlier keeping, which is left as it is, then "kept PATH",
// "already kept PATH" or "not kept: REASON". The exit code is 0 when the image is kept, 1 when
// it is not, 2 on bad arguments.

#include "KeptMemoryImages.h"
#include "ToolCommandLine.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace
{

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    // The keeping needs no application object, and none is made: the calls to the system
    // that its kill tests trace stay the keeping's own.
    ToolCommandLine parser(
        "Keeps a memory image as a download keeps the image of a memory whose import skipped "
        "damaged content.");
    parser.addPositionalArgument("IMAGE", "The memory image to keep.");
    parser.addPositionalArgument("MOMENT", "The moment of the download, yyyy-MM-ddTHH:mm:ss.");
    const QCommandLineOption scratchNameOption(
        "scratch-name", "Write a new copy under a scratch name, as on a file system without unnamed files.");
    parser.addOption(scratchNameOption);
    if (const std::optional<int> end = parser.process(argc, argv))
        return *end;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return parser.fail("IMAGE and MOMENT are required");
    const QDateTime moment = QDateTime::fromString(arguments.at(1), Qt::ISODate);
    if (!moment.isValid())
        return parser.fail("MOMENT takes yyyy-MM-ddTHH:mm:ss");
    const bool scratchName = parser.isSet(scratchNameOption);
    const KeptMemoryImages::Keeping keeping = KeptMemoryImages::keep(
        arguments.at(0), moment,
        scratchName ? KeptMemoryImages::Writing::ScratchName : KeptMemoryImages::Writing::Unnamed);
    for (const QString &leftover : keeping.leftovers)
        say(leftover);
    if (!keeping.kept()) {
        say(QStringLiteral("not kept: ") + keeping.error);
        return 1;
    }
    say((keeping.earlier ? QStringLiteral("already kept ") : QStringLiteral("kept ")) + keeping.path);
    return 0;
}
