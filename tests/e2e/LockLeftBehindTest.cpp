// The program's start on a data folder with what a power cut left behind. A lock file: empty
// (right after a start) or a gigabyte that names no holder. No running program holds it, so the
// start takes it over instead of saying "It has already started.", and the program's serial log
// says so once it runs (after the start has cleared the log of the run before). The files of a
// creation of the database broken off: the start removes them and the serial log names each,
// while a user's copies of the database beside them stay.

#include "ImagePresets.h"
#include "ImportProcess.h"
#include "InstanceLock.h"
#include "KilledCreation.h"
#include "ProgramOnPty.h"
#include "ScriptedDialogs.h"
#include "SerialLogLines.h"
#include "frmOpen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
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

TEST_F(LockLeftBehind, TheStartRemovesWhatABrokenOffCreationLeftAndKeepsCopiesOfTheDatabase)
{
    QString error;
    ASSERT_TRUE(instrument.start(&error)) << error.toStdString();
    ASSERT_NO_FATAL_FAILURE(writeSettings(false));
    // The database with the logs of an import, and a user's copies of it under names a creation
    // gives its scratch files.
    const QString image = file(QStringLiteral("small.DAT"));
    ASSERT_TRUE(ImagePresets::Build(PresetOptions()).save(image));
    const ImportRun imported = RunImport(home(), {image, "--serial", PresetOptions().serialNo});
    ASSERT_EQ(imported.exitCode, 0) << imported.output.toStdString();
    QFile database(QDir(home()).filePath(QStringLiteral("QUARDO.mdb")));
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    const QByteArray bytes = database.readAll();
    const QStringList copies{QStringLiteral("QUARDO.mdb.new-backup"), QStringLiteral("QUARDO.mdb.new-2025ab"),
                             QStringLiteral("QUARDO.mdb.new-2025ab-journal")};
    for (const QString &name : copies) {
        QFile copy(file(name));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        ASSERT_EQ(copy.write(bytes), bytes.size());
    }
    const QString elsewhere = file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QStringList scratch = KilledCreationLeaves(QDir(elsewhere).filePath(QStringLiteral("QUARDO.mdb")));
    ASSERT_EQ(scratch.size(), 2);
    for (const QString &name : scratch)
        ASSERT_TRUE(QFile::rename(QDir(elsewhere).filePath(name), file(name)));

    // The start as the program makes it: the lock, the sweep of the creation's leftovers and the
    // notes of it, then the window.
    InstanceLock lock(home());
    ScriptedDialogs told;
    ASSERT_FALSE(frmOpen::refuseStart(lock, told));
    ProgramWindows::Outside handed = outside();
    handed.serialLogNotes << frmOpen::sweepCreationLeftoversAndNoteTakeOver(lock);
    program = std::make_unique<ProgramWindows>();
    program->start(std::move(handed));
    QCoreApplication::processEvents();

    for (const QString &name : scratch) {
        EXPECT_FALSE(QFile::exists(file(name))) << name.toStdString();
        const QString said =
            QStringLiteral("<<< The file %1, left by a creation of the database that was broken off, was removed. >>>")
                .arg(file(name));
        EXPECT_EQ(SerialLogLines().count(said), 1) << SerialLogText().toStdString();
    }
    for (const QString &name : copies) {
        QFile copy(file(name));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_TRUE(copy.readAll() == bytes) << name.toStdString();
    }
    program.reset();
}

} // namespace
