// The program's start on a data folder whose lock file a power cut left behind: empty (right
// after a start) or a gigabyte that names no holder. No running program holds it, so the start
// takes it over instead of saying "It has already started.", and the program's serial log says
// so once it runs (after the start has cleared the log of the run before).

#include "InstanceLock.h"
#include "ProgramOnPty.h"
#include "ScriptedDialogs.h"
#include "SerialLogLines.h"
#include "frmOpen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

namespace {

class LockLeftBehind : public ProgramOnPty
{
};

TEST_F(LockLeftBehind, TheProgramStartsAndItsSerialLogSaysTheLockWasTakenOver)
{
    QString error;
    ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(writeSettings(false));
    const QString lockFile = InstanceLock::lockPath(home());
    for (const qint64 size : {qint64(0), qint64(1) << 30}) {
        SCOPED_TRACE(size);
        {
            QFile left(lockFile);
            ASSERT_TRUE(left.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(left.resize(size)); // sparse: nothing but its size
        }
        // The start as the program makes it: the lock first, then the window.
        InstanceLock lock(home());
        ScriptedDialogs told;
        ASSERT_FALSE(frmOpen::refuseStart(lock, told));
        EXPECT_TRUE(told.asked().isEmpty());
        ProgramWindows::Outside handed = outside();
        handed.serialLogNotes << lock.takenOver();
        program = std::make_unique<ProgramWindows>();
        program->start(std::move(handed));
        QCoreApplication::processEvents();

        const QString said = QStringLiteral("<<< The lock file %1 (%2 bytes) names no holder and no running program "
                                            "held it: it was left behind, and was taken over. >>>")
                                 .arg(lockFile)
                                 .arg(size);
        EXPECT_EQ(SerialLogLines().count(said), 1) << SerialLogText().toStdString();
        program.reset();
    }
}

} // namespace
