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
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool scratchName = !arguments.isEmpty() && arguments.first() == QLatin1String("--scratch-name");
    if (scratchName)
        arguments.removeFirst();
    const QDateTime moment =
        arguments.size() == 2 ? QDateTime::fromString(arguments.at(1), Qt::ISODate) : QDateTime();
    if (!moment.isValid()) {
        std::fprintf(stderr, "quardo-keep: usage: quardo-keep [--scratch-name] IMAGE yyyy-MM-ddTHH:mm:ss\n");
        return 2;
    }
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
