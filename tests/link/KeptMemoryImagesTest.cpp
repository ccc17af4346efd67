#include "KeptMemoryImages.h"

#include "FileSizeLimit.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <map>

namespace {

const QDateTime DownloadMoment(QDate(2026, 6, 15), QTime(9, 30, 5));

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
    // An image of a few sectors, every byte telling its place.
    static QByteArray image()
    {
        QByteArray bytes(3 * 0x10000, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + i / 251) & 0xFF);
        return bytes;
    }
    QString imagePath() const { return file(QStringLiteral("QUARDO.DAT")); }
};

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
TEST_F(KeptMemoryImagesTest, TheCopyIsWholeOnAFreeNameAndWritesOverNothing)
{
    put(QStringLiteral("QUARDO.DAT"), image());
    put(QStringLiteral("QUARDO_20260615_093005_2.DAT"), "the user's own file");

    QString first;
    QString error;
    ASSERT_TRUE(KeptMemoryImages::keep(imagePath(), DownloadMoment, &first, &error)) << error.toStdString();
    put(QStringLiteral("QUARDO.DAT"), image().left(0x10000));
    QString second;
    ASSERT_TRUE(KeptMemoryImages::keep(imagePath(), DownloadMoment, &second, &error)) << error.toStdString();

    EXPECT_EQ(first, file(QStringLiteral("QUARDO_20260615_093005.DAT")));
    EXPECT_EQ(second, file(QStringLiteral("QUARDO_20260615_093005_3.DAT")));
    const FolderContent expected{{QStringLiteral("QUARDO.DAT"), image().left(0x10000)},
                         {QStringLiteral("QUARDO_20260615_093005.DAT"), image()},
                         {QStringLiteral("QUARDO_20260615_093005_2.DAT"), "the user's own file"},
                         {QStringLiteral("QUARDO_20260615_093005_3.DAT"), image().left(0x10000)}};
    EXPECT_TRUE(files() == expected) << "a copy not whole, a file written over, or a scratch file left";
}

struct KeepFailure {
    const char *name;
    bool image;         // the image is there
    long sizeLimit;     // no file may grow past this; 0: no limit
    const char *reason; // how the reason starts ("{image}" the image, "{copy}" the copy)
    int code;           // the system's reason at its end
};

class KeepFailures : public KeptMemoryImagesTest, public ::testing::WithParamInterface<KeepFailure> {};

// A copy that cannot be made whole says why in the system's words and leaves no file behind.
TEST_P(KeepFailures, SayWhyAndLeaveNothing)
{
    const KeepFailure &c = GetParam();
    if (c.image)
        put(QStringLiteral("QUARDO.DAT"), image());
    const FolderContent before = files();

    QString kept;
    QString error;
    bool done = true;
    {
        FileSizeLimit limit(c.sizeLimit > 0 ? rlim_t(c.sizeLimit) : RLIM_INFINITY);
        ASSERT_TRUE(limit.ok());
        done = KeptMemoryImages::keep(imagePath(), DownloadMoment, &kept, &error);
    }

    EXPECT_FALSE(done);
    EXPECT_TRUE(kept.isEmpty());
    const QString reason = QString::fromLatin1(c.reason)
                               .replace(QLatin1String("{image}"), imagePath())
                               .replace(QLatin1String("{copy}"), file(QStringLiteral("QUARDO_20260615_093005.DAT")));
    EXPECT_TRUE(error.startsWith(reason)) << error.toStdString();
    EXPECT_TRUE(error.endsWith(QString::fromLocal8Bit(std::strerror(c.code)))) << error.toStdString();
    EXPECT_TRUE(files() == before) << "a partial copy was left";
}

INSTANTIATE_TEST_SUITE_P(Cases, KeepFailures,
                         ::testing::Values(KeepFailure{"NoImage", false, 0,
                                                       "The memory image {image} cannot be read: ", ENOENT},
                                           KeepFailure{"NoRoomForTheCopy", true, 0x18000,
                                                       "The copy {copy} cannot be written: ", EFBIG}),
                         [](const auto &info) { return std::string(info.param.name); });
