#include "InstanceLock.h"

#include <QDir>

QString InstanceLock::lockPath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("QUARDO.lock"));
}

InstanceLock::InstanceLock(const QString &folder) : m_lock(std::make_unique<QLockFile>(lockPath(folder)))
{
    // Only a lock whose program is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
}

bool InstanceLock::acquire()
{
    if (!m_held)
        m_held = m_lock->tryLock(0);
    return m_held;
}
