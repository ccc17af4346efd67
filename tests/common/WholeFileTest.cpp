// The file every export writes: whole or not at all, and a failure with the system's reason.
// A file-size limit plays the full disk: the system takes part of a write without an error
// and refuses the rest, as a full device does.

#include "FileSizeLimit.h"
#include "TempHome.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

class WholeFileTest : public TempHome
{
protected:
    QByteArray read(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    void write(const QString &path, const QByteArray &bytes) const
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray text(qsizetype bytes) { return QByteArray(bytes, 'x'); }

    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
};

// Written in one piece or line by line, small or past what is held in memory: the earlier
// file is replaced only by the whole text.
TEST_F(WholeFileTest, ReplacesTheEarlierFileWithTheWholeText)
{
    for (const qsizetype size : {qsizetype(10), qsizetype(300000)}) {
        SCOPED_TRACE(size);
        const QString path = file(QStringLiteral("export.csv"));
        write(path, "earlier");
        WholeFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        const QByteArray whole = text(size);
        for (qsizetype at = 0; at < whole.size(); at += 77)
            ASSERT_EQ(out.write(whole.mid(at, 77)), qMin<qsizetype>(77, whole.size() - at));
        EXPECT_EQ(read(path), QByteArray("earlier")) << "nothing changes before the commit";
        ASSERT_TRUE(out.commit()) << out.errorString().toStdString();
        EXPECT_EQ(read(path), whole);
    }
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});
}

// A disk that fills up: a text small enough to wait in memory fails at the commit, a large
// one at the write that finds the disk full; either way with the system's reason, the earlier
// file byte for byte and no copy left beside it.
TEST_F(WholeFileTest, AFullDiskFailsWithTheSystemsReasonAndKeepsTheEarlierFile)
{
    const QByteArray earlier("the earlier export");
    for (const qsizetype size : {qsizetype(100), qsizetype(300000)}) {
        SCOPED_TRACE(size);
        const QString path = file(QStringLiteral("export.csv"));
        write(path, earlier);
        {
            WholeFile out(path);
            const FileSizeLimit full(earlier.size());
            ASSERT_TRUE(full.ok());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            const bool written = out.write(text(size)) == size;
            EXPECT_EQ(written, size < 64 * 1024) << "a large text fails at once";
            EXPECT_FALSE(out.commit());
            EXPECT_TRUE(out.failed());
            EXPECT_EQ(out.errorString(), tooLarge);
        }
        EXPECT_EQ(read(path), earlier);
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("export.csv")});
    }
}

TEST_F(WholeFileTest, AFileThatCannotBeMadeSaysWhy)
{
    WholeFile out(file(QStringLiteral("missing/export.csv")));
    EXPECT_FALSE(out.open(QIODevice::WriteOnly));
    EXPECT_FALSE(out.errorString().isEmpty());
    EXPECT_NE(out.errorString(), QStringLiteral("Unknown error"));
    EXPECT_FALSE(out.commit());
}

} // namespace
