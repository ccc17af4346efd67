// The program started while quardo-import stores into its data folder: the real import holds
// the folder's lock (stopped in the middle of its first batch), and the program's start is
// refused with a message that names the folder and the import, as the lock names it.

#include "Dialogs.h"
#include "ImagePresets.h"
#include "InstanceLock.h"
#include "ScriptedDialogs.h"
#include "TempHome.h"
#include "frmOpen.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

class ProgramBesideImport : public TempHome
{
protected:
    void TearDown() override
    {
        if (import.state() != QProcess::NotRunning) {
            import.kill();
            import.waitForFinished(10000);
        }
        TempHome::TearDown();
    }

    // Starts the import on a small image and waits until it has stopped itself with the
    // folder held; false when it never got there.
    bool importHoldingTheFolder(QByteArray *output)
    {
        const QString image = file(QStringLiteral("small.DAT"));
        if (!ImagePresets::Build(PresetOptions()).save(image))
            return false;
        folder = QDir(home()).filePath(QStringLiteral("home"));
        QDir().mkpath(folder);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUARDO_HOME"), folder);
        import.setProcessEnvironment(env);
        import.setProcessChannelMode(QProcess::MergedChannels);
        import.start(QStringLiteral(QUARDO_IMPORT_PATH),
                     {image, QStringLiteral("--serial"), QStringLiteral("QD-0001"), QStringLiteral("--stop-at"),
                      QStringLiteral("files:1")});
        // A safety limit against a hanging program, not a measurement.
        const QDeadlineTimer deadline(60000);
        while (import.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            import.waitForReadyRead(100);
            *output += import.readAll();
            if (output->contains("stopped at "))
                return true;
        }
        return false;
    }

    QProcess import;
    QString folder;
};

TEST_F(ProgramBesideImport, TheStartIsRefusedNamingTheFolderAndTheImport)
{
    QByteArray output;
    ASSERT_TRUE(importHoldingTheFolder(&output)) << output.toStdString();

    InstanceLock lock(folder);
    ScriptedDialogs dialogs;
    dialogs.answer(Dialogs::Answer::Ok);
    EXPECT_TRUE(frmOpen::refuseStart(lock, dialogs));
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(dialogs.asked().front().text,
              QStringLiteral("The data folder %1 is in use by quardo-import (process %2).\r\n"
                             "The program ends; start it again once quardo-import has ended.")
                  .arg(folder)
                  .arg(import.processId()));
    EXPECT_EQ(dialogs.asked().front().title, QStringLiteral("QUARDO  - Data Logger Management Program"));
    EXPECT_EQ(dialogs.asked().front().icon, Dialogs::Icon::Critical);
    EXPECT_FALSE(lock.held());
}

} // namespace
