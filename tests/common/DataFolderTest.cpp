/*
 * Checks that DataFolder follows the QUARDO_HOME variable, creates a nested folder that did not
 * exist yet, and builds file paths inside it.
 */
#include "DataFolder.h"
#include "TempHome.h"

#include <QDir>
#include <QFileInfo>

class DataFolderTest : public TempHome {};

TEST_F(DataFolderTest, FollowsQuardoHomeAndCreatesIt)
{
    const QString nested = home() + QStringLiteral("/a/b");
    qputenv("QUARDO_HOME", nested.toLocal8Bit());
    EXPECT_EQ(DataFolder::path(), nested);
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_EQ(DataFolder::filePath(QStringLiteral("QUARDO.mdb")), nested + QStringLiteral("/QUARDO.mdb"));
}
