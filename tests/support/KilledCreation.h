#pragma once

// A creation of the program's database killed in the middle of its transaction, as a crash or
// a power cut ends it: a child process makes the database at `path` and ends there, after it
// created a table. Answers the names of the files it left beside `path` (its scratch database
// and journal, as SQLite had them). Header only: the test programs that include it link the
// database layer themselves.

#include "Database.h"
#include "DatabaseSchema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

inline QStringList KilledCreationLeaves(const QString &path)
{
    const QStringList before = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    const pid_t child = ::fork();
    if (child == 0) {
        Database db;
        try {
            db.create(path, [](Database &d) {
                d.execute(DatabaseSchema::createStatement(DatabaseSchema::tables().first()));
                ::_exit(0);
            });
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the creation ended before the kill";
    QStringList left = QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : before)
        left.removeAll(name);
    return left;
}
