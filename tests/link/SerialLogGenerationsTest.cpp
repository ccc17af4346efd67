/*
 * Tests SerialLogGenerations' rotation and backup of the serial log inside a temporary home
 * folder. Each test writes files with put, calls rotate or backup on home(), then reads the folder
 * back with logs() as a name-to-content map and compares it with the expected map. rotate moves
 * the current log to generation 1 and each generation n to n+1. The content at generation 9 is
 * lost. rotate returns false and stops at the first step that fails. backup moves the current log
 * into ErrorLogs under a name built from the given time, and refuses when that name is already
 * taken.
 */
#include "SerialLogGenerations.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

// The logs of a folder: file name -> content ("SerialLog.log" and its generations only).
using Logs = std::map<QString, QByteArray>;

// Adds helpers over TempHome's home() and file(): put creates the files a case starts from, logs()
// reads back what is left, and current() and gen() give the log names.
class SerialLogGenerationsTest : public TempHome
{
protected:
    // Each file is created or truncated. A failed open leaves the helper through ASSERT_TRUE, so
    // the later entries of the map are not written.
    void put(const Logs &logs)
    {
        for (const auto &[name, content] : logs) {
            QFile f(file(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
    }

    Logs logs() const
    {
        Logs found;
        const QDir dir(home());
        // The pattern keeps only SerialLog*.log names, so the ErrorLogs folder and its backups are
        // never listed. QDir::Files also leaves out folders, such as the one that takes generation
        // 9's place below.
        for (const QString &name : dir.entryList({QStringLiteral("SerialLog*.log")}, QDir::Files)) {
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            found[name] = f.readAll();
        }
        return found;
    }

    static QString current() { return QStringLiteral("SerialLog.log"); }
    // Taking the name from the code under test keeps the tests in step with its naming of
    // generations.
    static QString gen(int n) { return SerialLogGenerations::generationName(n); }
};

} // namespace

TEST_F(SerialLogGenerationsTest, RotationMovesEveryGenerationDownOne)
{
    struct Case {
        const char *name;
        Logs before;
        Logs after;
    };
    // Ten logs in all: the current log holds "run 0" and generation n holds "run n". After one
    // rotation, run n sits at generation n+1 for n up to 8, and run 9 is absent from the expected
    // map.
    Logs full{{current(), "run 0"}};
    Logs fullAfter{{gen(1), "run 0"}};
    for (int n = 1; n <= 9; ++n) {
        full[gen(n)] = QByteArray("run ") + QByteArray::number(n);
        if (n < 9)
            fullAfter[gen(n + 1)] = QByteArray("run ") + QByteArray::number(n);
    }
    const Case cases[] = {
        {"all ten: the ninth is lost", full, fullAfter},
        {"gaps are passed over", {{current(), "c"}, {gen(3), "three"}}, {{gen(1), "c"}, {gen(4), "three"}}},
        {"no current log", {{gen(1), "one"}, {gen(2), "two"}}, {{gen(2), "one"}, {gen(3), "two"}}},
        {"nothing at all", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one home folder, so the previous case's logs are removed before the next
        // one is written.
        for (const auto &[name, content] : logs())
            QFile::remove(file(name));
        put(c.before);
        // Even an empty folder counts as a successful rotation.
        EXPECT_TRUE(SerialLogGenerations::rotate(home()));
        EXPECT_EQ(logs(), c.after);
    }
}

// A ninth generation that cannot be removed (here a folder in its place) ends the rotation at
// once: the generations below it and the current log stay where they are.
TEST_F(SerialLogGenerationsTest, FirstFailureEndsTheRotation)
{
    put({{current(), "c"}, {gen(3), "three"}, {gen(8), "eight"}});
    // The file inside keeps the folder from being empty, and the folder has generation 9's name.
    ASSERT_TRUE(QDir(home()).mkpath(gen(9) + QStringLiteral("/held")));

    EXPECT_FALSE(SerialLogGenerations::rotate(home()));
    // Generation 8 is not moved onto 9, and generation 3 and the current log stay put, so nothing
    // after the failure ran.
    EXPECT_EQ(logs(), (Logs{{current(), "c"}, {gen(3), "three"}, {gen(8), "eight"}}));
}

TEST_F(SerialLogGenerationsTest, BackupsOfOneSecondKeepTheFirst)
{
    // A fixed moment. The target name below carries its date and time down to the second.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    const QString target = file(QStringLiteral("ErrorLogs/SerialLog_20260304_050607.log"));
    put({{current(), "first"}});

    QString error;
    ASSERT_TRUE(SerialLogGenerations::backup(home(), when, &error)) << error.toStdString();
    // The current log was moved, not copied, so no SerialLog*.log remains in home.
    EXPECT_TRUE(logs().empty());

    put({{current(), "second"}});
    // The same second gives the same target name, so the second backup is refused and must explain
    // why.
    EXPECT_FALSE(SerialLogGenerations::backup(home(), when, &error));
    EXPECT_FALSE(error.isEmpty());
    // The refused log stays in place, and the earlier backup keeps its content.
    EXPECT_EQ(logs(), (Logs{{current(), "second"}}));
    QFile first(target);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));

    // A second later the name is free again; with no current log there is nothing to move.
    EXPECT_TRUE(SerialLogGenerations::backup(home(), when.addSecs(1), &error));
    EXPECT_TRUE(SerialLogGenerations::backup(home(), when.addSecs(2), &error));
    // Only two backups exist: the first, and the one made a second later. The call with no current
    // log created nothing.
    EXPECT_EQ(QDir(file(QStringLiteral("ErrorLogs"))).entryList(QDir::Files).size(), 2);
}

TEST_F(SerialLogGenerationsTest, BackupFailsWhenTheFolderCannotBeMade)
{
    // A plain file named ErrorLogs keeps the folder from being made.
    put({{current(), "c"}, {QStringLiteral("ErrorLogs"), "a file in the folder's place"}});
    QString error;
    EXPECT_FALSE(SerialLogGenerations::backup(home(), QDateTime::currentDateTime(), &error));
    EXPECT_EQ(logs()[current()], QByteArray("c"));
}
