#include "BenchFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void write(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write("kept"), 4);
}

} // namespace

// A benchmark empties the folder named on its command line only when it made it (its mark is
// there) or when it holds nothing: a folder of the user's named by mistake keeps every file.
TEST(BenchFolder, EmptiesOnlyAFolderItMadeOrAnEmptyOne)
{
    QTemporaryDir dir;
    const QString mark = QStringLiteral(".bench-mark");
    const QString user = dir.filePath(QStringLiteral("user"));
    ASSERT_TRUE(QDir().mkpath(user));
    write(QDir(user).filePath(QStringLiteral("letter.txt")));
    QString error;
    EXPECT_FALSE(BenchFolder::makeEmpty(user, mark, error));
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(user))) << error.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(user).filePath(QStringLiteral("letter.txt"))));

    const struct {
        const char *name;
        bool made; // the folder holds the mark of a run before
        bool exists;
    } cases[] = {{"missing", false, false}, {"empty", false, true}, {"made before", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QLatin1String(c.name));
        if (c.exists) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        if (c.made) {
            write(QDir(folder).filePath(mark));
            write(QDir(folder).filePath(QStringLiteral("data.bin")));
        }
        error.clear();
        ASSERT_TRUE(BenchFolder::makeEmpty(folder, mark, error)) << error.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{mark});
    }
}
