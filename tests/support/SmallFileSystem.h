#pragma once

// A full disk for real: a memory file system of a given size mounted on a folder for the life
// of the object, in a mount namespace that the calling thread makes its own first, so that no
// other process sees it (needs root). Where none can be made, ok() is false and why() says
// why: the test is then skipped. A write beyond its room fails with ENOSPC, as on a full disk.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

class SmallFileSystem
{
public:
    // `size` as the memory file system takes it: "4k", "16m".
    SmallFileSystem(const QString &folder, const char *size) : m_folder(folder.toLocal8Bit())
    {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_why = QStringLiteral("no mount namespace of its own: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        const QByteArray options = QByteArray("size=") + size;
        if (mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) != 0) {
            m_why = QStringLiteral("no small file system: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_mounted = true;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool ok() const { return m_mounted; }
    QString why() const { return m_why; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_why;
};
