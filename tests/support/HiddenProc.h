#pragma once

#include <QString>

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>

// /proc hidden under an empty file system for the life of the object, as on a system without
// it, in a mount namespace that the calling thread makes its own first, so that no other
// process is touched (needs root). An unnamed file cannot be given a name there, and a process
// cannot list its descriptors. Where /proc cannot be hidden, ok() is false and why() says why.
class HiddenProc
{
public:
    HiddenProc()
    {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            m_why = QStringLiteral("no mount namespace of its own: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        if (::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0) {
            m_why = QStringLiteral("/proc cannot be hidden: %1")
                        .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        m_hidden = true;
    }
    ~HiddenProc()
    {
        if (m_hidden)
            ::umount2("/proc", MNT_DETACH);
    }
    HiddenProc(const HiddenProc &) = delete;
    HiddenProc &operator=(const HiddenProc &) = delete;

    bool ok() const { return m_hidden; }
    QString why() const { return m_why; }

private:
    bool m_hidden = false;
    QString m_why;
};
