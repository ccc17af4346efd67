#include "ShotRegistry.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <stdexcept>

namespace {

int runShots(const QStringList &args, QString *errors = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(QUARDO_SHOTS_PATH), args);
    if (!p.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = QString::fromLocal8Bit(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

QJsonObject readJson(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

TEST(QuardoShots, KitShotWritesPictureAndTwipsDescription)
{
    QTemporaryDir dir;
    ASSERT_EQ(runShots({"--out", dir.path(), "--size", "12000,7860", "--only", "kit", "--edition", "JP"}), 0);
    const QImage png(dir.filePath("kit.png"));
    EXPECT_EQ(png.size(), QSize(800, 524));

    const QJsonObject shot = readJson(dir.filePath("kit.json"));
    EXPECT_EQ(shot["name"].toString(), "kit");
    EXPECT_EQ(shot["edition"].toString(), "JP");
    EXPECT_EQ(shot["client"].toArray(), (QJsonArray{12000, 7860}));
    const QJsonObject grid = shot["widgets"].toObject()["vfgKit"].toObject();
    EXPECT_EQ(grid["parent"].toString(), "kit");
    // The rectangle as laid out (5820 is not a whole number of pixels), and as applied.
    EXPECT_EQ(grid["rect"].toArray(), (QJsonArray{120, 120, 5820, 3750}));
    EXPECT_EQ(grid["px"].toArray(), (QJsonArray{8, 8, 388, 250}));
    // 0.24 x 5820 = 1396.8 -> 1397 twips per column.
    EXPECT_EQ(shot["grids"].toObject()["vfgKit"].toArray(), (QJsonArray{1397, 1397, 1397, 1397}));
    // A list's columns too, in whole pixels as the view applies its shares.
    const QJsonArray list = shot["grids"].toObject()["lvwKit"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toInt() % 15, 0);
    EXPECT_GT(list[0].toInt(), list[1].toInt()); // shares of 0.5 and 0.45
    EXPECT_TRUE(shot["hidden"].toArray().isEmpty());
}

TEST(QuardoShots, BadArgumentsAndUnknownShotsFail)
{
    QTemporaryDir dir;
    QString errors;
    EXPECT_EQ(runShots({"--size", "100,100"}), 2);
    EXPECT_EQ(runShots({"--out", dir.path(), "--size", "12000"}), 2);
    EXPECT_EQ(runShots({"--out", dir.path(), "--only", "nosuchshot"}, &errors), 1);
    EXPECT_TRUE(errors.contains("nosuchshot")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("kit.png")));
}

// The picture at the top of the README is the main window as the shot "main" draws it at a
// first start; a change to what the window shows fails here until the picture is made again
// from the shot.
TEST(QuardoShots, TheReadmePictureIsTheMainWindowShot)
{
    QTemporaryDir dir;
    ASSERT_EQ(runShots({"--out", dir.path(), "--only", "main"}), 0);
    const QImage shot = QImage(dir.filePath("main.png")).convertToFormat(QImage::Format_RGB32);
    const QImage readme = QImage(QStringLiteral(QUARDO_README_PICTURE)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(readme.isNull()) << QUARDO_README_PICTURE;
    ASSERT_EQ(readme.size(), shot.size());
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            differing += shot.pixel(x, y) != readme.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << "pixels of " << QUARDO_README_PICTURE
                            << " differ from the shot: make it again with quardo-shots --only main";
}

TEST(ShotRegistry, NamesInOrderAndNoTwice)
{
    ShotRegistry r;
    registerKitShots(r);
    r.add("other", [](const ShotContext &) { return std::make_unique<QWidget>(); });
    EXPECT_EQ(r.names(), (QStringList{"kit", "other"}));
    EXPECT_THROW(registerKitShots(r), std::invalid_argument);
    EXPECT_EQ(r.make("none", {}), nullptr);
}

} // namespace
