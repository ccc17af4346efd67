#include "KeptMemoryImages.h"

#include "FileSizeLimit.h"
#include "HiddenProc.h"
#include "SmallFileSystem.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace {

const QDateTime DownloadMoment(QDate(2026, 6, 15), QTime(9, 30, 5));

// An image of a few sectors, every byte telling its place.
QByteArray SampleImage()
{
    QByteArray bytes(3 * 0x10000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// The files of a folder: name -> content.
using FolderContent = std::map<QString, QByteArray>;

class KeptMemoryImagesTest : public TempHome
{
protected:
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    FolderContent files() const
    {
        FolderContent found;
        const QDir dir(home());
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            found[name] = f.readAll();
        }
        return found;
    }
    static QByteArray image() { return SampleImage(); }
    QString imagePath() const { return file(QStringLiteral("QUARDO.DAT")); }
};

using Writing = KeptMemoryImages::Writing;
// Both ways of writing a copy: as an unnamed file, and under a scratch name as on a file system
// without unnamed files.
const auto BothWritings = ::testing::Values(Writing::Unnamed, Writing::ScratchName);
std::string WritingName(Writing writing)
{
    return writing == Writing::Unnamed ? "Unnamed" : "ScratchName";
}

class KeptCopies : public KeptMemoryImagesTest, public ::testing::WithParamInterface<Writing> {};

} // namespace

TEST_F(KeptMemoryImagesTest, TheNameIsTheImagesWithTheMomentOfTheDownload)
{
    EXPECT_EQ(KeptMemoryImages::keptName(QStringLiteral("QUARDO.DAT"), DownloadMoment),
              QStringLiteral("QUARDO_20260615_093005.DAT"));
    EXPECT_EQ(KeptMemoryImages::keptName(QStringLiteral("QUARDO.DAT"), DownloadMoment, 2),
              QStringLiteral("QUARDO_20260615_093005_2.DAT"));
    EXPECT_EQ(KeptMemoryImages::keptName(QStringLiteral("copy"), DownloadMoment),
              QStringLiteral("copy_20260615_093005"));
}

// Each image of one second gets the next free name; a file that has one of the names, the
// program's or the user's, stays as it is.
TEST_P(KeptCopies, AreWholeOnAFreeNameAndWriteOverNothing)
{
    put(QStringLiteral("QUARDO.DAT"), image());
    put(QStringLiteral("QUARDO_20260615_093005_2.DAT"), "the user's own file");

    const KeptMemoryImages::Keeping first = KeptMemoryImages::keep(imagePath(), DownloadMoment, GetParam());
    ASSERT_TRUE(first.kept()) << first.error.toStdString();
    put(QStringLiteral("QUARDO.DAT"), image().left(0x10000));
    const KeptMemoryImages::Keeping second = KeptMemoryImages::keep(imagePath(), DownloadMoment, GetParam());
    ASSERT_TRUE(second.kept()) << second.error.toStdString();

    EXPECT_EQ(first.path, file(QStringLiteral("QUARDO_20260615_093005.DAT")));
    EXPECT_EQ(second.path, file(QStringLiteral("QUARDO_20260615_093005_3.DAT")));
    EXPECT_FALSE(first.earlier || second.earlier);
    const FolderContent expected{{QStringLiteral("QUARDO.DAT"), image().left(0x10000)},
                         {QStringLiteral("QUARDO_20260615_093005.DAT"), image()},
                         {QStringLiteral("QUARDO_20260615_093005_2.DAT"), "the user's own file"},
                         {QStringLiteral("QUARDO_20260615_093005_3.DAT"), image().left(0x10000)}};
    EXPECT_TRUE(files() == expected) << "a copy not whole, a file written over, or a scratch file left";
}

INSTANTIATE_TEST_SUITE_P(Writings, KeptCopies, BothWritings,
                         [](const auto &info) { return WritingName(info.param); });

struct KeepFailure {
    const char *name;
    bool image;         // the image is there
    long sizeLimit;     // no file may grow past this; 0: no limit
    const char *reason; // how the reason starts ("{image}" the image, "{copy}" the copy)
    int code;           // the system's reason at its end
};

class KeepFailures : public KeptMemoryImagesTest,
                     public ::testing::WithParamInterface<std::tuple<KeepFailure, Writing>> {};

// A copy that cannot be made whole says why in the system's words and leaves no file behind,
// its scratch file neither.
TEST_P(KeepFailures, SayWhyAndLeaveNothing)
{
    const auto &[c, writing] = GetParam();
    if (c.image)
        put(QStringLiteral("QUARDO.DAT"), image());
    const FolderContent before = files();

    KeptMemoryImages::Keeping keeping;
    {
        FileSizeLimit limit(c.sizeLimit > 0 ? rlim_t(c.sizeLimit) : RLIM_INFINITY);
        ASSERT_TRUE(limit.ok());
        keeping = KeptMemoryImages::keep(imagePath(), DownloadMoment, writing);
    }

    EXPECT_FALSE(keeping.kept());
    const QString &error = keeping.error;
    const QString reason = QString::fromLatin1(c.reason)
                               .replace(QLatin1String("{image}"), imagePath())
                               .replace(QLatin1String("{copy}"), file(QStringLiteral("QUARDO_20260615_093005.DAT")));
    EXPECT_TRUE(error.startsWith(reason)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QString::fromLocal8Bit(std::strerror(c.code)))) << error.toStdString();
    EXPECT_TRUE(files() == before) << "a partial copy was left";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepFailures,
    ::testing::Combine(::testing::Values(KeepFailure{"NoImage", false, 0,
                                                     "The memory image {image} cannot be read: ", ENOENT},
                                         KeepFailure{"NoRoomForTheCopy", true, 0x18000,
                                                     "The copy {copy} cannot be written: ", EFBIG}),
                       BothWritings),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + WritingName(std::get<1>(info.param));
    });

// ---------------------------------------------------------------- an image kept before

namespace {

// An entry of the folder as itself: a plain file's bytes, where a link points, or what else it
// is; no link is followed and no pipe opened.
QByteArray entryOf(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0)
        return "missing";
    if (S_ISLNK(st.st_mode))
        return "link to " + QFile::encodeName(QFile::symLinkTarget(path));
    if (S_ISFIFO(st.st_mode))
        return "pipe";
    if (S_ISDIR(st.st_mode))
        return "folder";
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? "file " + f.readAll() : "unreadable";
}

// The image with the byte at `at` changed.
QByteArray changedAt(QByteArray bytes, qsizetype at)
{
    bytes[at] = char(~bytes[at]);
    return bytes;
}

// An entry a case puts into the folder before the image is kept.
struct Entry {
    enum class Kind { File, Link, Pipe, Folder };
    const char *name;
    Kind kind = Kind::File;
    QByteArray bytes; // a file's content, or the name a link points to
};

class KeptBefore : public KeptMemoryImagesTest
{
protected:
    void putEntries(const QList<Entry> &entries)
    {
        for (const Entry &e : entries) {
            const QString path = file(QString::fromLatin1(e.name));
            switch (e.kind) {
            case Entry::Kind::File:
                ASSERT_NO_FATAL_FAILURE(put(QString::fromLatin1(e.name), e.bytes));
                break;
            case Entry::Kind::Link:
                ASSERT_TRUE(QFile::link(QString::fromLatin1(e.bytes), path));
                break;
            case Entry::Kind::Pipe:
                ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << std::strerror(errno);
                break;
            case Entry::Kind::Folder:
                ASSERT_TRUE(QDir().mkdir(path));
                break;
            }
        }
    }
    // Every entry of the folder, as itself.
    FolderContent entries() const
    {
        FolderContent found;
        for (const QString &name :
             QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            found[name] = entryOf(file(name));
        return found;
    }
};

struct KeptBeforeCase {
    const char *name;
    QList<Entry> folder; // besides the image, before it is kept
    const char *holder;  // the entry that holds the image already; none: a copy is made
};

class KeptImagesOfTheFolder : public KeptBefore, public ::testing::WithParamInterface<KeptBeforeCase> {};

} // namespace

// An image that a kept image of the folder holds, byte for byte, is not copied again: that
// kept image is named. Only a plain file of a kept name of the image counts, of its size and
// every byte; a link, a pipe or a folder of a kept name is left as it is, and nothing waits on
// the pipe.
TEST_P(KeptImagesOfTheFolder, HoldTheImageOrACopyIsMade)
{
    const KeptBeforeCase &c = GetParam();
    put(QStringLiteral("QUARDO.DAT"), image());
    ASSERT_NO_FATAL_FAILURE(putEntries(c.folder));
    FolderContent expected = entries();

    const KeptMemoryImages::Keeping keeping = KeptMemoryImages::keep(imagePath(), DownloadMoment);

    ASSERT_TRUE(keeping.kept()) << keeping.error.toStdString();
    const bool found = *c.holder != 0;
    EXPECT_EQ(keeping.earlier, found);
    EXPECT_EQ(keeping.path,
              file(found ? QString::fromLatin1(c.holder) : QStringLiteral("QUARDO_20260615_093005.DAT")));
    if (!found)
        expected[QStringLiteral("QUARDO_20260615_093005.DAT")] = "file " + image();
    EXPECT_TRUE(entries() == expected) << "a copy made where one was held, none made, or an entry changed";
    EXPECT_TRUE(keeping.leftovers.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Folders, KeptImagesOfTheFolder,
    ::testing::Values(
        KeptBeforeCase{"ByAnEarlierDownload",
                       {{"QUARDO_20260601_080000.DAT", Entry::Kind::File, SampleImage()}},
                       "QUARDO_20260601_080000.DAT"},
        KeptBeforeCase{"AmongOtherKeptImages",
                       {{"QUARDO_20260601_080000.DAT", Entry::Kind::File,
                         changedAt(SampleImage(), SampleImage().size() - 1)},
                        {"QUARDO_20260601_080000_2.DAT", Entry::Kind::File, SampleImage()},
                        {"QUARDO_20260601_080000_3.DAT", Entry::Kind::File, SampleImage().left(0x10000)},
                        {"QUARDO_20260602_080000.DAT", Entry::Kind::File, changedAt(SampleImage(), 0)}},
                       "QUARDO_20260601_080000_2.DAT"},
        KeptBeforeCase{"ByNoKeptImageOfItsBytes",
                       {{"QUARDO_20260601_080000.DAT", Entry::Kind::File, changedAt(SampleImage(), 0x18000)},
                        {"QUARDO_20260602_080000.DAT", Entry::Kind::File, SampleImage() + "x"},
                        {"QUARDO_20260603_080000.DAT", Entry::Kind::File, SampleImage().chopped(1)}},
                       ""},
        KeptBeforeCase{"OnlyUnderOtherNames",
                       {{"QUARDO.DAT.bak", Entry::Kind::File, SampleImage()},
                        {"OTHER_20260601_080000.DAT", Entry::Kind::File, SampleImage()},
                        {"QUARDO_20260601_080000.dat", Entry::Kind::File, SampleImage()},
                        {"QUARDO_2026061_080000.DAT", Entry::Kind::File, SampleImage()},
                        {"QUARDO_20260601_080000_x.DAT", Entry::Kind::File, SampleImage()}},
                       ""},
        KeptBeforeCase{"OnlyThroughALinkBesideAPipeAndAFolder",
                       {{"held.bin", Entry::Kind::File, SampleImage()},
                        {"QUARDO_20260601_080000.DAT", Entry::Kind::Link, "held.bin"},
                        {"QUARDO_20260602_080000.DAT", Entry::Kind::Pipe, {}},
                        {"QUARDO_20260603_080000.DAT", Entry::Kind::Folder, {}}},
                       ""}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

class Leftovers : public KeptBefore, public ::testing::WithParamInterface<Writing> {};

} // namespace

// A keeping broken off (a kill) where the copy is written under a scratch name may leave that
// file. Nothing tells it apart from a file of the user's that has such a name: a later keeping
// leaves it byte for byte as it is and names it, as it names every plain file of exactly such a
// name, and nothing else (any other name, in any letter case, a link, a pipe or a folder). The
// keeping's own scratch file goes.
TEST_P(Leftovers, AreNamedAndLeftAsTheyAre)
{
    put(QStringLiteral("QUARDO.DAT"), image());
    const QList<Entry> leftovers{{"QUARDO.DAT.keeping-Ab3xZ9", Entry::Kind::File, image().left(0x8000)},
                                 {"QUARDO.DAT.keeping-000zzz", Entry::Kind::File, {}}};
    ASSERT_NO_FATAL_FAILURE(putEntries(leftovers));
    ASSERT_NO_FATAL_FAILURE(putEntries({{"QUARDO.DAT.keeping-Ab3xZ", Entry::Kind::File, "a"},
                                        {"QUARDO.DAT.keeping-Ab3xZ98", Entry::Kind::File, "b"},
                                        {"QUARDO.DAT.keeping-Ab3xZ9.txt", Entry::Kind::File, "c"},
                                        {"quardo.dat.keeping-Ab3xZ9", Entry::Kind::File, "d"},
                                        {"QUARDO.DAT.Keeping-Ab3xZ9", Entry::Kind::File, "e"},
                                        {"QUARDO.DAT.keeping-Ab3x-9", Entry::Kind::File, "f"},
                                        {"OTHER.DAT.keeping-Ab3xZ9", Entry::Kind::File, "g"},
                                        {"target.bin", Entry::Kind::File, "h"},
                                        {"QUARDO.DAT.keeping-Link01", Entry::Kind::Link, "target.bin"},
                                        {"QUARDO.DAT.keeping-Pipe01", Entry::Kind::Pipe, {}},
                                        {"QUARDO.DAT.keeping-Fold01", Entry::Kind::Folder, {}}}));
    FolderContent expected = entries();

    const KeptMemoryImages::Keeping keeping = KeptMemoryImages::keep(imagePath(), DownloadMoment, GetParam());

    ASSERT_TRUE(keeping.kept()) << keeping.error.toStdString();
    QStringList said;
    for (const Entry &leftover : leftovers)
        said << QStringLiteral("The file %1, by its name a leftover of a copy of a memory image that was "
                               "broken off, is left as it is.")
                    .arg(file(QString::fromLatin1(leftover.name)));
    expected[QStringLiteral("QUARDO_20260615_093005.DAT")] = "file " + image();
    EXPECT_TRUE(entries() == expected) << "a leftover removed or changed, or a scratch file of the copy left";
    QStringList named = keeping.leftovers;
    named.sort();
    said.sort();
    EXPECT_EQ(named.join(QLatin1Char('\n')).toStdString(), said.join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Writings, Leftovers, BothWritings,
                         [](const auto &info) { return WritingName(info.param); });

// A disk full to a little less than the image: a copy fails with the system's reason and leaves
// no part of it, but an image kept before needs no room. (The folder on a small file system of
// its own, which needs root; skipped where none can be made.)
TEST_F(KeptBefore, OnAFullDiskAnImageKeptBeforeIsFoundAndACopyFailsWithoutALeftover)
{
    SmallFileSystem disk(home(), "2m");
    if (!disk.ok())
        GTEST_SKIP() << disk.why().toStdString();
    put(QStringLiteral("QUARDO.DAT"), image());
    put(QStringLiteral("QUARDO_20260601_080000.DAT"), changedAt(image(), 5));
    ASSERT_TRUE(SmallFileSystem::fillLeaving(home(), file(QStringLiteral("filler")), image().size() / 2));
    const FolderContent before = entries();

    const KeptMemoryImages::Keeping copied = KeptMemoryImages::keep(imagePath(), DownloadMoment);

    EXPECT_FALSE(copied.kept());
    EXPECT_EQ(copied.error, QStringLiteral("The copy %1 cannot be written: %2")
                                .arg(file(QStringLiteral("QUARDO_20260615_093005.DAT")),
                                     QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_TRUE(entries() == before) << "a partial copy was left";

    // The same bytes as the kept image, which then holds them.
    put(QStringLiteral("QUARDO.DAT"), changedAt(image(), 5));
    const KeptMemoryImages::Keeping found = KeptMemoryImages::keep(imagePath(), DownloadMoment);

    EXPECT_TRUE(found.kept()) << found.error.toStdString();
    EXPECT_TRUE(found.earlier);
    EXPECT_EQ(found.path, file(QStringLiteral("QUARDO_20260601_080000.DAT")));
}

// ---------------------------------------------------------------- a system without /proc

// Where an unnamed file cannot be given its name, the copy is written under a scratch name
// instead: it is kept whole on the first free name as anywhere else, and no scratch file stays.
TEST_F(KeptBefore, WithoutProcACopyIsWrittenUnderAScratchNameInstead)
{
    put(QStringLiteral("QUARDO.DAT"), image());
    put(QStringLiteral("QUARDO_20260615_093005.DAT"), "the user's own file");
    FolderContent expected = entries();

    KeptMemoryImages::Keeping keeping;
    {
        const HiddenProc hidden;
        if (!hidden.ok())
            GTEST_SKIP() << hidden.why().toStdString();
        ASSERT_FALSE(QFileInfo::exists(QStringLiteral("/proc/self/fd")));
        keeping = KeptMemoryImages::keep(imagePath(), DownloadMoment);
    }

    ASSERT_TRUE(keeping.kept()) << keeping.error.toStdString();
    EXPECT_EQ(keeping.path, file(QStringLiteral("QUARDO_20260615_093005_2.DAT")));
    expected[QStringLiteral("QUARDO_20260615_093005_2.DAT")] = "file " + image();
    EXPECT_TRUE(entries() == expected) << "the copy not whole, a file written over, or a scratch file left";
}
