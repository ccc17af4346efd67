#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One writer per data folder: a lock file in the folder, held while the program runs and
// while the quardo-import tool stores into the folder, so that the two never write one
// folder at once. A lock left by a program that ended without removing it (it crashed) is
// taken over.
class InstanceLock
{
public:
    // The lock file of a data folder.
    static QString lockPath(const QString &folder);

    explicit InstanceLock(const QString &folder);
    // True when this program holds the folder now; a folder that is not there is made first
    // (StagedFiles::makeFolder: durable before anything is stored in it). False when another
    // running program holds it (heldElsewhere), or when the folder or the lock file cannot be
    // made: the folder cannot be written, and reason() says why in the system's words.
    bool acquire();
    bool held() const { return m_held; }
    // After a failed acquire: true when the lock is another running program's.
    bool heldElsewhere() const { return m_heldElsewhere; }
    // After a failed acquire that was not for another program: why the folder cannot be
    // written ("Permission denied", "Not a directory", ...).
    QString reason() const { return m_reason; }
    // After a failed acquire for another program: the program as its lock names it (the file
    // name of its executable, "quardo-import", ...) and its process number; empty and 0 when
    // the lock does not say.
    QString holderProgram() const { return m_holderProgram; }
    qint64 holderProcess() const { return m_holderProcess; }
    // The name under which this program's own lock names it.
    static QString ownProgram();
    QString folder() const { return m_folder; }

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
    bool m_heldElsewhere = false;
    QString m_reason;
    QString m_holderProgram;
    qint64 m_holderProcess = 0;
};
