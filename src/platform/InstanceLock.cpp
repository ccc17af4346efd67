#include "InstanceLock.h"

#include "StagedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// Why no file can be made in the folder, as the system says it; empty when one can.
QString writeProblem(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("QUARDO.XXXXXX.probe")));
    return probe.open() ? QString() : probe.errorString();
}

} // namespace

QString InstanceLock::ownProgram()
{
    // A lock names its program by the file name of the program's executable.
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString InstanceLock::lockPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("QUARDO.lock"));
}

InstanceLock::InstanceLock(const QString &folder)
    : m_folder(folder), m_lock(std::make_unique<QLockFile>(lockPath(folder)))
{
    // Only a lock whose program is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    if (m_held)
        return true;
    m_heldElsewhere = false;
    m_reason.clear();
    m_holderProgram.clear();
    m_holderProcess = 0;
    // A data folder not there yet (the first start) is made here, durably: its name is an
    // entry of the folder above it, on disk before anything is stored in it.
    if (!QFileInfo(m_folder).isDir() && !StagedFiles::makeFolder(m_folder, &m_reason))
        return false;
    m_held = m_lock->tryLock(0);
    if (m_held)
        return true;
    // A folder that cannot be written is said to be so, also where a lock file in it could
    // not be taken over: only a lock that another running program holds means "already
    // started".
    const QString problem = writeProblem(m_folder);
    if (problem.isEmpty() && m_lock->error() == QLockFile::LockFailedError) {
        m_heldElsewhere = true;
        QString host;
        if (!m_lock->getLockInfo(&m_holderProcess, &host, &m_holderProgram)) {
            m_holderProgram.clear();
            m_holderProcess = 0;
        }
    } else
        m_reason = problem.isEmpty() ? QStringLiteral("the lock file %1 cannot be made").arg(lockPath(m_folder))
                                     : problem;
    return false;
}
