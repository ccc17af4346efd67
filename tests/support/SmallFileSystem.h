#pragma once

// A full disk for real: a memory file system of a given size mounted on a folder for the life
// of the object, in a mount namespace that the calling thread makes its own first, so that no
// other process sees it (needs root). Where none can be made, ok() is false and why() says
// why: the test is then skipped. A write beyond its room fails with ENOSPC, as on a full disk.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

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

    // Fills the file system of `folder` with the file `fillerPath` until `room` bytes are left
    // (or as near as its blocks allow). False when less than that is free already or the
    // filler cannot be written.
    static bool fillLeaving(const QString &folder, const QString &fillerPath, qint64 room)
    {
        struct statvfs free {};
        if (statvfs(folder.toLocal8Bit().constData(), &free) != 0)
            return false;
        const qint64 left = qint64(free.f_bavail) * qint64(free.f_frsize);
        if (left <= room)
            return false;
        QFile filler(fillerPath);
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const QByteArray chunk(64 * 1024, '\0');
        for (qint64 done = 0; done < left - room;) {
            const qint64 written = filler.write(chunk.constData(), std::min<qint64>(chunk.size(), left - room - done));
            if (written <= 0)
                return false;
            done += written;
        }
        return filler.flush();
    }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_why;
};
