// The folders on the way to a folder, made one level at a time: what was made, uppermost
// first, and a failure named with the folder and the system's reason, a plain file in the way
// staying, and the folder the system refuses because of it named.
#include "TempHome.h"

#include "MissingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace
{

class MissingFoldersTest : public TempHome
{
protected:
    void plainFile(const QString &name) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    const QString fileExists = QString::fromLocal8Bit(std::strerror(EEXIST));
    const QString notDirectory = QString::fromLocal8Bit(std::strerror(ENOTDIR));
};

} // namespace

TEST_F(MissingFoldersTest, EachMissingFolderIsMadeTheUppermostFirst)
{
    const QString deep = file(QStringLiteral("a/b c/d"));
    const MissingFolders made = MissingFolders::make(deep);
    EXPECT_TRUE(made.madeAll()) << made.failure().toStdString();
    EXPECT_EQ(made.made(), QStringList({file(QStringLiteral("a")), file(QStringLiteral("a/b c")), deep}));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(made.failed().isEmpty());
    EXPECT_TRUE(made.reason().isEmpty());

    const MissingFolders again = MissingFolders::make(deep);
    EXPECT_TRUE(again.madeAll()) << "a folder that is there";
    EXPECT_TRUE(again.made().isEmpty());
}

TEST_F(MissingFoldersTest, APlainFileInTheWayStaysAndTheFolderTheSystemRefusesIsNamed)
{
    struct {
        const char *plainFile;
        const char *failed;
        bool exists; // "File exists", else "Not a directory"
    } const cases[] = {
        // Above the folder asked for: the folder below it cannot be made inside a file.
        {"16", "16/05", false},
        // The folder asked for itself.
        {"16/05", "16/05", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.plainFile);
        const QString top = file(QStringLiteral("16"));
        ASSERT_TRUE(QFileInfo(top).isFile() ? QFile::remove(top) : QDir(top).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file(QString::fromLatin1(c.plainFile))).path()));
        plainFile(QString::fromLatin1(c.plainFile));

        const MissingFolders made = MissingFolders::make(file(QStringLiteral("16/05")));
        EXPECT_FALSE(made.madeAll());
        EXPECT_EQ(made.failed(), file(QString::fromLatin1(c.failed)));
        EXPECT_EQ(made.reason(), c.exists ? fileExists : notDirectory);
        EXPECT_EQ(made.failure(), QStringLiteral("The folder %1 cannot be created: %2")
                                      .arg(file(QString::fromLatin1(c.failed)), made.reason()));
        EXPECT_TRUE(QFileInfo(file(QString::fromLatin1(c.plainFile))).isFile()) << "the file stays";
    }
}
