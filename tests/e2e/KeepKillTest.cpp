// The keeping of a memory image killed (SIGKILL, as a crash or a power cut of the program would
// end it) at every call to the system that makes, writes, syncs, moves or removes a file: no
// part of an image is ever under a kept name, the files of kept names that were there stay as
// they were, and the next keeping completes the folder to what an unbroken one gives. A copy
// written as an unnamed file leaves nothing else at any kill; one written under a scratch name
// (as on a file system without unnamed files) may leave that file, which the next keeping
// names and leaves as it is. The keeping runs in quardo-keep, under strace, which kills it at
// the call.

#include "EventAreaWriter.h"
#include "StraceKills.h"
#include "SyntheticLogger.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

const QString Moment = QStringLiteral("2026-06-15T09:30:05");
// The first kept name of that moment, which a file of the user's has already.
const QString UsersFile = QStringLiteral("QUARDO_20260615_093005.DAT");
const QString Copy = QStringLiteral("QUARDO_20260615_093005_2.DAT");
const QString EarlierImage = QStringLiteral("QUARDO_20260601_080000.DAT");

using FolderContent = std::map<QString, QByteArray>;

// The arguments of quardo-keep that keep the image of a folder.
QStringList KeepArguments(const QStringList &options, const QString &folder)
{
    return options + QStringList{QDir(folder).filePath(QStringLiteral("QUARDO.DAT")), Moment};
}

// How the killed keepings write their copy.
struct KeepKillCase {
    const char *name;
    bool scratchName; // under a scratch name, as on a file system without unnamed files
};

// Why the folder's file system has no unnamed files; empty when it has them.
QString WhyNoUnnamedFiles(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    return {};
}

class KeepKill : public TempHome, public ::testing::WithParamInterface<KeepKillCase>
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        SyntheticLogger memory = SyntheticLogger::Shared();
        memory.putDamagedBlock(EventAreaWriter::TroubleEventArea);
        image = memory.image.bytes();
        earlier = image;
        earlier[0] = char(~earlier[0]);
    }

    // A folder of its own: the image of the download, the image an earlier download of another
    // memory kept, and the user's file of the moment's first kept name.
    QString newFolder(const QString &name)
    {
        const QString path = file(name);
        EXPECT_TRUE(QDir().mkpath(path));
        put(path, QStringLiteral("QUARDO.DAT"), image);
        put(path, EarlierImage, earlier);
        put(path, UsersFile, "the user's own file");
        return path;
    }
    static void put(const QString &folder, const QString &name, const QByteArray &bytes)
    {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static FolderContent contentOf(const QString &folder)
    {
        FolderContent found;
        const QDir dir(folder);
        for (const QString &name :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            QFile f(dir.filePath(name));
            found[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
        }
        return found;
    }
    // What an unbroken keeping leaves.
    FolderContent kept() const
    {
        return {{QStringLiteral("QUARDO.DAT"), image},
                {EarlierImage, earlier},
                {UsersFile, "the user's own file"},
                {Copy, image}};
    }

    QByteArray image;
    QByteArray earlier; // of another memory
};

} // namespace

// Skipped where strace is missing or may not trace, and for unnamed files where the file system
// of the temporary folder has none.
TEST_P(KeepKill, AtAnyCallLeavesNoPartOfAnImageUnderAKeptName)
{
    const bool scratchName = GetParam().scratchName;
    const QStringList options = scratchName ? QStringList{QStringLiteral("--scratch-name")} : QStringList();
    const QString strace = StraceProgram();
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is not installed";
    if (const QString why = WhyNoUnnamedFiles(home()); !scratchName && !why.isEmpty())
        GTEST_SKIP() << "no unnamed files here: " << why.toStdString();
    const QString calls =
        QStringLiteral("openat,write,fdatasync,fsync,close,rename,renameat,renameat2,link,linkat,"
                       "unlink,unlinkat");
    const QString tracePath = file(QStringLiteral("trace.txt"));
    const QString traced = newFolder(QStringLiteral("traced"));
    const ProgramRun whole = RunProgram(QStringLiteral(QUARDO_KEEP_PATH), KeepArguments(options, traced), {},
                                        strace, TraceArguments(tracePath, calls));
    if (StraceMayNotTrace(whole))
        GTEST_SKIP() << "strace may not trace here: " << whole.output.toStdString();
    ASSERT_EQ(whole.exitCode, 0) << whole.output.toStdString();
    ASSERT_EQ(whole.output, QStringLiteral("kept %1\n").arg(QDir(traced).filePath(Copy)));
    ASSERT_TRUE(contentOf(traced) == kept());
    // From the first call that names the image (its reading) to the end of the program.
    const QList<TracedCall> moments = TracedCalls(
        tracePath, [](const TracedCall &c) { return c.text.contains(QLatin1String("/QUARDO.DAT>")); });
    ASSERT_GT(moments.size(), 5);
    // The copy was written the way this case is about.
    const bool unnamed = std::any_of(moments.begin(), moments.end(), [](const TracedCall &c) {
        return c.text.contains(QLatin1String("O_TMPFILE"));
    });
    ASSERT_EQ(unnamed, !scratchName);

    std::vector<QString> folders;
    for (qsizetype i = 0; i < moments.size(); ++i)
        folders.push_back(newFolder(QStringLiteral("moment%1").arg(i)));
    std::vector<ProgramRun> killed(size_t(moments.size()));
    std::vector<FolderContent> left(size_t(moments.size()));
    std::vector<ProgramRun> next(size_t(moments.size()));
    RunAFewAtATime(moments.size(), [&](qsizetype i) {
        const QStringList arguments = KeepArguments(options, folders[size_t(i)]);
        killed[size_t(i)] =
            RunProgram(QStringLiteral(QUARDO_KEEP_PATH), arguments, {}, strace, KillArguments(moments[i]));
        left[size_t(i)] = contentOf(folders[size_t(i)]);
        next[size_t(i)] = RunProgram(QStringLiteral(QUARDO_KEEP_PATH), arguments);
    });

    static const QRegularExpression keptName(QStringLiteral(R"(^QUARDO_\d{8}_\d{6}(_\d+)?\.DAT$)"));
    int leftovers = 0;
    int placedBeforeTheEnd = 0;
    for (qsizetype i = 0; i < moments.size(); ++i) {
        SCOPED_TRACE(KilledAt(moments[i]));
        const QString folder = folders[size_t(i)];
        EXPECT_TRUE(killed[size_t(i)].crashed) << "not killed: " << killed[size_t(i)].output.toStdString();
        // What the kill left: the files that were there as they were, a copy under a kept name
        // only whole, and nothing else but, under a scratch name, one scratch file.
        FolderContent scratch;
        for (const auto &[name, bytes] : left[size_t(i)]) {
            if (name == Copy)
                EXPECT_TRUE(bytes == image)
                    << "a part of the image under a kept name: " << bytes.size() << " bytes";
            else if (kept().count(name) != 0)
                EXPECT_TRUE(bytes == kept().at(name)) << name.toStdString() << " changed";
            else if (keptName.match(name).hasMatch())
                ADD_FAILURE() << "a file under a kept name the keeping does not use: " << name.toStdString();
            else
                scratch[name] = bytes;
        }
        if (scratchName)
            EXPECT_LE(scratch.size(), 1u) << scratch.begin()->first.toStdString();
        else
            EXPECT_TRUE(scratch.empty())
                << "an unnamed copy left a file: " << scratch.begin()->first.toStdString();
        leftovers += scratch.empty() ? 0 : 1;
        const bool placed = left[size_t(i)].count(Copy) != 0;
        placedBeforeTheEnd += placed ? 1 : 0;

        // The next keeping: the image kept once, whole, and what the broken one left named and
        // left as it was.
        const ProgramRun &again = next[size_t(i)];
        EXPECT_EQ(again.exitCode, 0) << again.output.toStdString();
        QString said;
        for (const auto &[name, bytes] : scratch)
            said += QStringLiteral("The file %1, by its name a leftover of a copy of a memory image that was "
                                   "broken off, is left as it is.\n")
                        .arg(QDir(folder).filePath(name));
        said += QStringLiteral("%1 %2\n").arg(
            placed ? QStringLiteral("already kept") : QStringLiteral("kept"), QDir(folder).filePath(Copy));
        EXPECT_EQ(again.output, said);
        FolderContent expected = kept();
        expected.insert(scratch.begin(), scratch.end());
        EXPECT_TRUE(contentOf(folder) == expected)
            << "the folder differs from what an unbroken keeping leaves beside what the kill left";
    }
    if (scratchName) {
        EXPECT_GT(leftovers, 0) << "no kill left a scratch file";
    }
    EXPECT_GT(placedBeforeTheEnd, 0) << "no kill came after the copy had its name";
}

INSTANTIATE_TEST_SUITE_P(Writings, KeepKill,
                         ::testing::Values(KeepKillCase{"UnnamedFile", false},
                                           KeepKillCase{"ScratchName", true}),
                         [](const auto &info) { return std::string(info.param.name); });
