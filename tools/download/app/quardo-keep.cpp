// quardo-keep: keeps a memory image the way a download keeps the image of a memory whose import
// skipped content as damaged (KeptMemoryImages), for testing what a kill leaves (it is not a
// feature of the program).
//
//   quardo-keep IMAGE MOMENT
//
// MOMENT is the moment of the download, "yyyy-MM-ddTHH:mm:ss". Prints a line for each leftover
// of an earlier keeping that was removed, then "kept PATH", "already kept PATH" or
// "not kept: REASON". The exit code is 0 when the image is kept, 1 when it is not, 2 on bad
// arguments.

#include "KeptMemoryImages.h"

#include <QDateTime>
#include <QString>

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
    const QDateTime moment =
        argc == 3 ? QDateTime::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate) : QDateTime();
    if (!moment.isValid()) {
        std::fprintf(stderr, "quardo-keep: usage: quardo-keep IMAGE yyyy-MM-ddTHH:mm:ss\n");
        return 2;
    }
    const KeptMemoryImages::Keeping keeping = KeptMemoryImages::keep(QString::fromLocal8Bit(argv[1]), moment);
    for (const QString &removed : keeping.removed)
        say(removed);
    if (!keeping.kept()) {
        say(QStringLiteral("not kept: ") + keeping.error);
        return 1;
    }
    say((keeping.earlier ? QStringLiteral("already kept ") : QStringLiteral("kept ")) + keeping.path);
    return 0;
}
