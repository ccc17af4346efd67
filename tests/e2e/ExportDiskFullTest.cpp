// A disk that fills up while quardo-export writes, on a real file system: a small memory file
// system mounted for the one run in a mount namespace of its own (unshare; as root, or in a
// user namespace where the system allows one). The export fails naming the file and "No space
// left on device", and the earlier file stays whole, whether the disk fills up on the way (a
// trend written row by row) or is full from the start (an event log written in one piece).
// Skipped where no such file system can be made.

#include "Database.h"
#include "ImagePresets.h"
#include "ImportProcess.h"
#include "TempHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstring>

namespace {

// Mounts a file system of 16 KiB on MOUNT, fills FILLER bytes of it, writes the earlier file,
// runs quardo-export into it and prints the exit code and the earlier file's place afterwards.
const char *const Script = R"(
mount -t tmpfs -o size=16k tmpfs "$1" || exit 77
echo mounted
if [ "$4" -gt 0 ]; then head -c "$4" /dev/zero > "$1/filler"; fi
printf 'the earlier export' > "$1/export.csv"
"$2" --key "$3" --out "$1/export.csv"
echo "exit=$?"
cat "$1/export.csv"
)";

struct DiskRun {
    bool mounted = false;
    QString output;
    QString errors;
};

DiskRun runOnSmallDisk(const QString &home, const QString &mountPoint, int32_t key, int filler)
{
    const QStringList arguments{QStringLiteral("sh"), QStringLiteral("-c"), QString::fromLatin1(Script),
                                QStringLiteral("sh"), mountPoint, QStringLiteral(QUARDO_EXPORT_PATH),
                                QString::number(key), QString::number(filler)};
    // As root a mount namespace will do; another user needs a user namespace around it.
    for (const QStringList &unshare : {QStringList{"--mount", "--propagation", "private"},
                                       QStringList{"--user", "--map-root-user", "--mount"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUARDO_HOME"), home);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("unshare"), unshare + arguments);
        if (!p.waitForStarted(10000))
            return {};
        EXPECT_TRUE(p.waitForFinished(120000));
        DiskRun run{false, QString::fromLocal8Bit(p.readAllStandardOutput()),
                    QString::fromLocal8Bit(p.readAllStandardError())};
        run.mounted = run.output.startsWith(QStringLiteral("mounted\n"));
        if (run.mounted)
            return run;
    }
    return {};
}

int32_t largestLogOfKind(const QString &home, int kind)
{
    Database db;
    db.open(QDir(home).filePath(QStringLiteral("QUARDO.mdb")));
    const Recordset rs = db.openRecordset(
        QStringLiteral("Select SeqNo From Log_head Where Types = ? Order By Dcount Desc;"), {kind});
    return rs.isEmpty() ? 0 : rs.field(0).toInt();
}

class ExportDiskFull : public TempHome
{
};

} // namespace

TEST_F(ExportDiskFull, NamesTheFileAndNoSpaceLeftAndKeepsTheEarlierFile)
{
    const QString image = file(QStringLiteral("small.DAT"));
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const QString home = file(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    const ImportRun import =
        RunImport(home, {image, "--serial", "QD-0001", "--user", "U1", "--station", "S1"});
    ASSERT_EQ(import.exitCode, 0) << import.output.toStdString();
    const QString mountPoint = file(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkpath(mountPoint));

    const struct {
        const char *name;
        int kind;
        int filler; // bytes taken before the export starts
    } cases[] = {
        {"a trend filling the disk on the way", 1, 0},
        {"an event log on a full disk", 5, 12288},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t key = largestLogOfKind(home, c.kind);
        ASSERT_NE(key, 0);
        const DiskRun run = runOnSmallDisk(home, mountPoint, key, c.filler);
        if (!run.mounted)
            GTEST_SKIP() << "no memory file system can be mounted here";
        EXPECT_EQ(run.output, QStringLiteral("mounted\nexit=1\nthe earlier export"))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(mountPoint + QStringLiteral("/export.csv was not written: ")))
            << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
            << run.errors.toStdString();
    }
}
