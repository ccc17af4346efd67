#pragma once

// A folder that cannot be written, for real, root included: bound on itself read-only for the
// life of the object, in a mount namespace that the calling thread makes its own first, so
// that no other process sees it (needs root). Where that cannot be done, ok() is false and
// why() says why: the test is then skipped. Opening a file inside it for writing fails with
// EROFS, as on a read-only disk.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

class ReadOnlyBind
{
public:
    explicit ReadOnlyBind(const QString &folder) : m_folder(QFile::encodeName(folder))
    {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_why = QStringLiteral("no mount namespace of its own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        if (mount(m_folder.constData(), m_folder.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_why = QStringLiteral("the folder cannot be bound: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
        if (mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            m_why = QStringLiteral("the folder cannot be made read-only: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_readOnly = true;
    }
    ~ReadOnlyBind()
    {
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    ReadOnlyBind(const ReadOnlyBind &) = delete;
    ReadOnlyBind &operator=(const ReadOnlyBind &) = delete;

    bool ok() const { return m_readOnly; }
    QString why() const { return m_why; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    bool m_readOnly = false;
    QString m_why;
};
