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

#include <QDir>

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

} // namespace
