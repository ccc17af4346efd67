#pragma once

// An online backup of a database into another file with SQLite's backup API, a page at a time,
// as another program (or a connection of the test's own) makes it: once made, the backup has
// copied its first page and holds the target's lock; until the backup's end the target is
// empty and its journal a header. finish() copies the rest. Header only: the test programs
// that include it link SQLite themselves.

#include "PipedChild.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <optional>

#include <unistd.h>

class BackupInProgress
{
public:
    enum class Maker { OtherProcess, ThisProcess };

    BackupInProgress(const QString &source, const QString &target, Maker maker)
    {
        if (maker == Maker::ThisProcess) {
            m_firstStep = begin(source, target);
            return;
        }
        m_child.emplace([&](int commands, int reports) {
            int rc = begin(source, target);
            report(reports, rc);
            char go = 0;
            rc = ::read(commands, &go, 1) == 1 && rc == SQLITE_OK ? rest() : SQLITE_ABORT;
            report(reports, rc);
        });
        m_firstStep = m_child->started() ? awaitReport() : SQLITE_ERROR;
    }
    ~BackupInProgress()
    {
        if (m_child)
            m_child->kill();
        end();
    }
    BackupInProgress(const BackupInProgress &) = delete;
    BackupInProgress &operator=(const BackupInProgress &) = delete;

    // The first page is copied and more are to come.
    bool underWay() const { return m_firstStep == SQLITE_OK; }
    // Copies the rest and answers SQLite's last code: SQLITE_DONE when the target is whole.
    int finish()
    {
        if (!m_child || !m_child->started())
            return rest();
        const char go = 1;
        const int rc = ::write(m_child->commands(), &go, 1) == 1 ? awaitReport() : SQLITE_ABORT;
        m_child->wait();
        return rc;
    }

private:
    int begin(const QString &source, const QString &target)
    {
        const QByteArray from = QFile::encodeName(source);
        const QByteArray to = QFile::encodeName(target);
        if (sqlite3_open_v2(from.constData(), &m_source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
            || sqlite3_open_v2(to.constData(), &m_target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   != SQLITE_OK) {
            return SQLITE_CANTOPEN;
        }
        m_backup = sqlite3_backup_init(m_target, "main", m_source, "main");
        return m_backup == nullptr ? SQLITE_ERROR : sqlite3_backup_step(m_backup, 1);
    }
    int rest()
    {
        if (m_backup == nullptr)
            return SQLITE_MISUSE;
        int rc = SQLITE_OK;
        while (rc == SQLITE_OK)
            rc = sqlite3_backup_step(m_backup, 1);
        const int finished = sqlite3_backup_finish(m_backup);
        m_backup = nullptr;
        end();
        return rc == SQLITE_DONE ? (finished == SQLITE_OK ? rc : finished) : rc;
    }
    void end()
    {
        if (m_backup != nullptr)
            sqlite3_backup_finish(m_backup);
        m_backup = nullptr;
        sqlite3_close_v2(m_target);
        sqlite3_close_v2(m_source);
        m_target = nullptr;
        m_source = nullptr;
    }
    static void report(int fd, int rc)
    {
        if (::write(fd, &rc, sizeof rc) != ssize_t(sizeof rc))
            ::_exit(1);
    }
    int awaitReport()
    {
        int rc = SQLITE_ERROR;
        return ::read(m_child->reports(), &rc, sizeof rc) == ssize_t(sizeof rc) ? rc : SQLITE_ERROR;
    }

    // The other process, when it makes the backup.
    std::optional<PipedChild> m_child;
    int m_firstStep = SQLITE_ERROR;
    sqlite3 *m_source = nullptr;
    sqlite3 *m_target = nullptr;
    sqlite3_backup *m_backup = nullptr;
};
