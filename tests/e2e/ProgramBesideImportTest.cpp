// The program started while quardo-import stores into its data folder: the real import holds
// the folder's lock (stopped in the middle of its first batch), and the program's start is
// refused with a message that names the folder and the import, as the lock names it, and the
// import's process where the system tells it.

#include "Dialogs.h"
#include "ImagePresets.h"
#include "ImportProcess.h"
#include "InstanceLock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "frmOpen.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>

namespace {

class ProgramBesideImport : public TempHome
{
protected:
    void SetUp() override
    {
        TempHome::SetUp();
        image = file(QStringLiteral("small.DAT"));
        ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
        folder = QDir(home()).filePath(QStringLiteral("home"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // The program's start beside the import: refused, with the one message it shows.
    QString refusal()
    {
        InstanceLock lock(folder);
        ScriptedDialogs dialogs;
        dialogs.answer(Dialogs::Answer::Ok);
        EXPECT_TRUE(frmOpen::refuseStart(lock, dialogs));
        EXPECT_FALSE(lock.held());
        if (dialogs.asked().size() != 1) {
            ADD_FAILURE() << dialogs.asked().size() << " messages";
            return {};
        }
        EXPECT_EQ(dialogs.asked().front().title, QStringLiteral("QUARDO  - Data Logger Management Program"));
        EXPECT_EQ(dialogs.asked().front().icon, Dialogs::Icon::Critical);
        return dialogs.asked().front().text;
    }

    QString image;
    QString folder;
};

TEST_F(ProgramBesideImport, TheStartIsRefusedNamingTheFolderAndTheImport)
{
    const ImportHoldingTheFolder import(folder, image);
    ASSERT_TRUE(import.holds()) << import.output().toStdString();
    EXPECT_EQ(refusal(), QStringLiteral("The data folder %1 is in use by quardo-import (process %2).\r\n"
                                        "The program ends; start it again once quardo-import has ended.")
                             .arg(folder)
                             .arg(import.processId()));
}

// The import in a pid namespace of its own (a container's) names itself in its lock file by a
// number of that namespace, which here is another process or none: the message names the
// import but no process, and never says that the folder is being taken over.
TEST_F(ProgramBesideImport, AnImportOfAnotherPidNamespaceIsNamedWithoutAProcess)
{
    const QStringList launcher = OwnPidNamespace();
    if (launcher.isEmpty())
        GTEST_SKIP() << "no pid namespace of its own can be made here (unshare)";
    const ImportHoldingTheFolder import(folder, image, launcher);
    ASSERT_TRUE(import.holds()) << import.output().toStdString();
    EXPECT_EQ(refusal(), QStringLiteral("The data folder %1 is in use by quardo-import.\r\n"
                                        "The program ends; start it again once quardo-import has ended.")
                             .arg(folder));
}

// The start in the moment the import makes its lock file, again and again: each time the
// import's lock file appears, the start's check of the lock runs at once. Whenever it is
// refused, it names the import (and its process), never a second start of the program.
TEST_F(ProgramBesideImport, AStartAsTheImportTakesTheFolderNamesTheImport)
{
    constexpr int Races = 60;
    const QString lockFile = InstanceLock::lockPath(folder);
    const QByteArray lockName = QFile::encodeName(lockFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUARDO_HOME"), folder);
    int refused = 0;
    for (int race = 0; race < Races; ++race) {
        SCOPED_TRACE(race);
        QProcess import;
        import.setProcessEnvironment(env);
        import.setProcessChannelMode(QProcess::MergedChannels);
        import.start(QStringLiteral(QUARDO_IMPORT_PATH), {image, QStringLiteral("--serial"), QStringLiteral("QD-0001")});
        ASSERT_TRUE(import.waitForStarted(60000));
        // Until the import's lock file is there (or the import has ended without one). The
        // deadline is a safety limit against a hanging program, not a measurement.
        const QDeadlineTimer deadline(5 * 60 * 1000);
        struct stat st {};
        bool appeared = false;
        for (int look = 1; !(appeared = ::lstat(lockName.constData(), &st) == 0); ++look) {
            if (look % 4096 == 0 && (import.waitForFinished(0) || deadline.hasExpired()))
                break;
        }
        if (appeared) {
            InstanceLock lock(folder);
            ScriptedDialogs dialogs;
            dialogs.answer(Dialogs::Answer::Ok);
            if (frmOpen::refuseStart(lock, dialogs)) {
                ++refused;
                ASSERT_EQ(dialogs.asked().size(), 1);
                EXPECT_EQ(dialogs.asked().front().text,
                          QStringLiteral("The data folder %1 is in use by quardo-import (process %2).\r\n"
                                         "The program ends; start it again once quardo-import has ended.")
                              .arg(folder)
                              .arg(import.processId()));
            }
            // Held here (the import had ended): given back at once.
        }
        // Until the import has ended. The look above may have seen its end already (an import
        // that ended before its lock file was seen), and a process seen to have ended is not
        // waited for again. The time is a safety limit against a hanging program, not a
        // measurement.
        ASSERT_TRUE(import.state() == QProcess::NotRunning || import.waitForFinished(5 * 60 * 1000));
        EXPECT_EQ(import.exitStatus(), QProcess::NormalExit);
        // 0, or 3 when this start held the folder as the import came to it.
        EXPECT_TRUE(import.exitCode() == 0 || import.exitCode() == 3) << import.readAll().toStdString();
        if (HasFailure())
            break;
    }
    EXPECT_GT(refused, 0) << "no start came while the import held the folder";
}

} // namespace
