// Files staged to be written together: nothing at their paths changes before the commit,
// the commit puts each whole in place and leaves no scratch file, and what is not committed
// leaves nothing behind.
#include "TempHome.h"

#include "FileSizeLimit.h"
#include "StagedFiles.h"
#include "TextPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

class StagedFilesTest : public TempHome
{
protected:
    QString path(const QString &name) const { return file(QStringLiteral("Data/16/05/") + name); }

    static QByteArray bytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every file below the temporary folder, relative to it.
    QStringList allFiles() const
    {
        QStringList found;
        QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(home()).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};

} // namespace

TEST_F(StagedFilesTest, NothingChangesBeforeTheCommitAndEveryFileIsWholeAfterIt)
{
    const QString replaced = path(QStringLiteral("old.Dat"));
    const QString added = file(QStringLiteral("Data/17/01/new.Dat")); // its folders made too
    write(replaced, "old bytes");

    StagedFiles files;
    ASSERT_TRUE(files.stage(replaced, "the whole new content"));
    ASSERT_TRUE(files.stage(added, "first"));
    ASSERT_TRUE(files.stage(added, "second")); // the last stage counts
    EXPECT_EQ(files.count(), 2);

    EXPECT_EQ(bytes(replaced), "old bytes");
    EXPECT_FALSE(QFile::exists(added));
    EXPECT_TRUE(files.exists(added));
    EXPECT_FALSE(files.exists(path(QStringLiteral("none.Dat"))));
    EXPECT_EQ(files.contents(replaced), QByteArray("the whole new content"));
    EXPECT_EQ(files.contents(added), QByteArray("second"));
    const QString onDisk = path(QStringLiteral("disk.Dat"));
    write(onDisk, "on disk");
    EXPECT_TRUE(files.exists(onDisk));
    EXPECT_EQ(files.contents(onDisk), QByteArray("on disk"));
    EXPECT_EQ(files.contents(path(QStringLiteral("none.Dat"))), std::nullopt);

    QString error;
    ASSERT_TRUE(files.commit(&error)) << error.toStdString();
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(bytes(replaced), "the whole new content");
    EXPECT_EQ(bytes(added), "second");
    EXPECT_EQ(allFiles(), (QStringList{"Data/16/05/disk.Dat", "Data/16/05/old.Dat", "Data/17/01/new.Dat"}))
        << "a scratch file left";
    EXPECT_TRUE(files.commit()) << "nothing staged";
}

TEST_F(StagedFilesTest, FilesNotCommittedLeaveNothing)
{
    const QString kept = path(QStringLiteral("kept.Dat"));
    write(kept, "kept");
    const QStringList before = allFiles();
    const std::function<void(StagedFiles &)> ends[] = {
        [](StagedFiles &files) { files.discard(); },
        [&](StagedFiles &files) {
            files.discard(kept);
            files.discard(path(QStringLiteral("a.Dat")));
        },
        [](StagedFiles &) {}, // dropped
    };
    for (const auto &end : ends) {
        {
            StagedFiles files;
            ASSERT_TRUE(files.stage(kept, "new"));
            ASSERT_TRUE(files.stage(path(QStringLiteral("a.Dat")), "a"));
            end(files);
        }
        EXPECT_EQ(allFiles(), before);
        EXPECT_EQ(bytes(kept), "kept");
    }
}

// A commit that cannot put every file on disk says why; the caller then records none.
TEST_F(StagedFilesTest, ACommitThatFailsSaysWhyAndLeavesNoScratchFile)
{
    StagedFiles files;
    ASSERT_TRUE(files.stage(path(QStringLiteral("a.Dat")), "a"));
    ASSERT_TRUE(files.stage(path(QStringLiteral("b.Dat")), "b"));
    ASSERT_TRUE(QFile::remove(StagedFiles::scratchPath(path(QStringLiteral("b.Dat")))));
    QString error;
    EXPECT_FALSE(files.commit(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("b.Dat"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("b.Dat"))));
    EXPECT_TRUE(files.isEmpty());
    for (const QString &f : allFiles())
        EXPECT_FALSE(f.endsWith(QStringLiteral(".staged"))) << f.toStdString();
}

// A folder with the file's name: refused when staged, so that only that file fails and not
// the whole batch at its commit.
TEST_F(StagedFilesTest, AFolderInThePlaceOfAFileIsRefusedWhenStaged)
{
    const QString blocked = path(QStringLiteral("blocked.Dat"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    StagedFiles files;
    QString error;
    EXPECT_FALSE(files.stage(blocked, "x", &error));
    EXPECT_TRUE(error.contains(blocked)) << error.toStdString();
    EXPECT_TRUE(files.isEmpty());
    EXPECT_FALSE(QFile::exists(StagedFiles::scratchPath(blocked)));
}

// A plain file where a folder of the path belongs: the file is refused, naming the folder that
// cannot be made and the system's reason.
TEST_F(StagedFilesTest, AFileInThePlaceOfItsFolderIsRefusedWithTheReason)
{
    write(file(QStringLiteral("Data/16")), "a file of the user's");
    StagedFiles files;
    QString error;
    EXPECT_FALSE(files.stage(path(QStringLiteral("a.Dat")), "a", &error));
    EXPECT_EQ(error, QStringLiteral("The folder %1 cannot be created: %2")
                         .arg(file(QStringLiteral("Data/16/05")), QString::fromLocal8Bit(std::strerror(ENOTDIR))));
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(allFiles(), QStringList{QStringLiteral("Data/16")});
}

// A plain file with the name of the folder asked for is not taken for that folder: the folder
// is refused as it cannot be made, with the system's reason, and the file stays.
TEST_F(StagedFilesTest, APlainFileWithTheFolderNameIsNotTakenForTheFolder)
{
    const QString fileExists = QString::fromLocal8Bit(std::strerror(EEXIST));
    write(file(QStringLiteral("plain")), "a file of the user's");
    QString error;
    // The folder asked for is named by the caller: the reason alone.
    EXPECT_FALSE(StagedFiles::makeFolder(file(QStringLiteral("plain")), &error));
    EXPECT_EQ(error, fileExists);

    write(file(QStringLiteral("Data/16/05")), "a file of the user's");
    StagedFiles files;
    error.clear();
    EXPECT_FALSE(files.stage(path(QStringLiteral("a.Dat")), "a", &error));
    EXPECT_EQ(error, QStringLiteral("The folder %1 cannot be created: %2")
                         .arg(file(QStringLiteral("Data/16/05")), fileExists));
    EXPECT_TRUE(files.isEmpty());
    EXPECT_EQ(allFiles(), QStringList({QStringLiteral("Data/16/05"), QStringLiteral("plain")}));
}

// A disk that fills up while a file is staged (a file-size limit plays it: the system takes
// part of a write and refuses the rest): that file fails with the system's reason and leaves
// no scratch file, the file at its path stays as it was, and the batch's other files are
// committed. When the file that does not fit replaces one staged before in the same batch,
// that earlier content is lost with it, so the batch cannot be committed whole and refuses.
TEST_F(StagedFilesTest, AFileCutShortByAFullDiskIsNeverCommitted)
{
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    const QString old = path(QStringLiteral("old.Dat"));
    const QString fits = path(QStringLiteral("fits.Dat"));
    write(old, "old bytes");
    {
        StagedFiles files;
        ASSERT_TRUE(files.stage(fits, "fits"));
        QString error;
        {
            const FileSizeLimit full(64);
            ASSERT_TRUE(full.ok());
            EXPECT_FALSE(files.stage(old, QByteArray(1000, 'n'), &error));
        }
        EXPECT_TRUE(error.contains(old) && error.contains(tooLarge)) << error.toStdString();
        EXPECT_FALSE(files.isStaged(old));
        EXPECT_FALSE(QFile::exists(StagedFiles::scratchPath(old)));
        ASSERT_TRUE(files.commit(&error)) << error.toStdString();
        EXPECT_EQ(bytes(old), "old bytes");
        EXPECT_EQ(bytes(fits), "fits");
    }
    {
        const QString again = path(QStringLiteral("again.Dat"));
        StagedFiles files;
        ASSERT_TRUE(files.stage(again, "first"));
        ASSERT_TRUE(files.stage(fits, "fits again"));
        QString error;
        {
            const FileSizeLimit full(64);
            ASSERT_TRUE(full.ok());
            EXPECT_FALSE(files.stage(again, QByteArray(1000, 'n'), &error));
        }
        EXPECT_FALSE(files.commit(&error));
        EXPECT_TRUE(error.contains(again)) << error.toStdString();
        EXPECT_FALSE(QFile::exists(again));
        EXPECT_EQ(bytes(fits), "fits") << "a file of the refused batch was put in place";
    }
    EXPECT_EQ(allFiles(), (QStringList{"Data/16/05/fits.Dat", "Data/16/05/old.Dat"}));
}

// A run killed before its commit leaves scratch files; the next file staged into their folder
// removes them, and a folder it does not write to is not touched.
TEST_F(StagedFilesTest, ScratchFilesOfAKilledRunGoWhenTheirFolderIsNextWritten)
{
    const QString left = StagedFiles::scratchPath(path(QStringLiteral("left.Dat")));
    const QString elsewhere = StagedFiles::scratchPath(file(QStringLiteral("Data/17/01/other.Dat")));
    write(left, "half");
    write(elsewhere, "half");
    write(path(QStringLiteral("stored.Dat")), "stored");

    // A user's files that merely end in ".staged", in any letter case, and links are not
    // scratch files of the program: only a plain file named exactly "<name>.Dat.staged" is.
    write(path(QStringLiteral("notes.staged")), "notes");
    write(path(QStringLiteral("kept.DAT.staged")), "kept");
    write(path(QStringLiteral("kept.Dat.Staged")), "kept");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("stored.Dat")), path(QStringLiteral("Report.STAGED"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("stored.Dat")), path(QStringLiteral("linked.Dat.staged"))));

    StagedFiles files;
    ASSERT_TRUE(files.stage(path(QStringLiteral("new.Dat")), "new"));
    EXPECT_FALSE(QFile::exists(left));
    ASSERT_TRUE(files.commit());
    EXPECT_EQ(allFiles(), (QStringList{"Data/16/05/Report.STAGED", "Data/16/05/kept.DAT.staged",
                                       "Data/16/05/kept.Dat.Staged", "Data/16/05/linked.Dat.staged",
                                       "Data/16/05/new.Dat", "Data/16/05/notes.staged", "Data/16/05/stored.Dat",
                                       "Data/17/01/other.Dat.staged"}));
    EXPECT_EQ(bytes(path(QStringLiteral("stored.Dat"))), "stored") << "the link's target";
}

// A folder made on its own (the data folder at the first start): each missing folder is made
// and the folder above it synced at once; a file in the way, or a folder that may not be
// written, is refused with the folder and the system's reason.
TEST_F(StagedFilesTest, AFolderIsMadeWithEachMissingFolderAboveIt)
{
    const QString deep = file(QStringLiteral("a/b c/d"));
    QString error;
    EXPECT_TRUE(StagedFiles::makeFolder(deep, &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(StagedFiles::makeFolder(deep, &error)) << "a folder that is there";
    EXPECT_TRUE(StagedFiles::syncFolder(deep, &error)) << error.toStdString();

    QFile blocker(file(QStringLiteral("plain")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    error.clear();
    // The folder asked for is named by the caller: the reason alone. A folder above it that
    // cannot be made is named.
    const QString notDirectory = QString::fromLocal8Bit(std::strerror(ENOTDIR));
    EXPECT_FALSE(StagedFiles::makeFolder(file(QStringLiteral("plain/inside")), &error));
    EXPECT_EQ(error, notDirectory);
    error.clear();
    EXPECT_FALSE(StagedFiles::makeFolder(file(QStringLiteral("plain/inside/deeper")), &error));
    EXPECT_EQ(error, QStringLiteral("The folder %1 above it cannot be created: %2")
                         .arg(file(QStringLiteral("plain/inside")), notDirectory));
    error.clear();
    EXPECT_FALSE(StagedFiles::syncFolder(file(QStringLiteral("missing")), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The folder %1 cannot be written to disk: ").arg(file("missing"))))
        << error.toStdString();
}
