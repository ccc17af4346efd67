/*
 * Runs the separate shots program for five detail-settings shots and checks what it writes for
 * each one: a PNG image and a JSON description. In the JSON, a "widgets" object maps a widget name
 * to its rect and a "hidden" array lists hidden widget names. For each case the test compares the
 * shown widget's rect, checks that this widget is not hidden, and checks that the named page of
 * another tab is hidden.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// The shots of the dialog, one per tab and inner tab: each shows its own tab's controls at
// their places and hides the other tabs' pages.
TEST(DetailSettingsShots, OnePerTab)
{
    QTemporaryDir dir;
    const QStringList names = {"detail-settings-station-user", "detail-settings-conversion",
                               "detail-settings-conversion-user", "detail-settings-pid", "detail-settings-pid-low"};
    QProcess p;
    // --only takes the shot names joined by commas; a name left out here produces no files, so its
    // case below fails.
    p.start(QStringLiteral(QUARDO_SHOTS_PATH), {"--out", dir.path(), "--only", names.join(',')});
    // Waits at most 120000 ms; a program still running then fails the test before any file is
    // read.
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const struct
    {
        const char *shot;
        const char *shown;
        // Four numbers compared exactly with the JSON array, so both their order and their values
        // must match.
        QJsonArray rect;
        const char *hidden;
    } cases[] = {
        {"detail-settings-station-user", "vfgStation", {240, 1140, 3615, 5955}, "sstUser_1"},
        {"detail-settings-conversion", "vfgPreConv", {180, 780, 9255, 4815}, "SSTab2_1"},
        {"detail-settings-conversion-user", "vfgUserConv", {180, 1500, 9255, 2115}, "SSTab2_0"},
        {"detail-settings-pid", "vfgPID_0", {120, 480, 10755, 5055}, "SSTab3_1"},
        {"detail-settings-pid-low", "vfgPID_1", {120, 480, 10755, 5055}, "SSTab3_0"},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(c.shot) + ".png"))) << c.shot;
        QFile f(dir.filePath(QString::fromLatin1(c.shot) + ".json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.shot;
        const QJsonObject shot = QJsonDocument::fromJson(f.readAll()).object();
        // A shot that lacks the shown widget gives an empty object, whose missing rect then fails
        // the comparison.
        const QJsonObject widget = shot["widgets"].toObject()[c.shown].toObject();
        EXPECT_EQ(widget["rect"].toArray(), c.rect) << c.shot;
        const QJsonArray hidden = shot["hidden"].toArray();
        EXPECT_FALSE(hidden.contains(QString::fromLatin1(c.shown))) << c.shot;
        EXPECT_TRUE(hidden.contains(QString::fromLatin1(c.hidden))) << c.shot;
    }
}
