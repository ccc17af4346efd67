#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running program per data folder: a lock file in the folder, held while the program
// runs. A lock left by a program that ended without removing it (it crashed) is taken over.
class InstanceLock
{
public:
    // The lock file of a data folder.
    static QString lockPath(const QString &folder);

    explicit InstanceLock(const QString &folder);
    // True when this program holds the folder now; false when another running program does.
    bool acquire();
    bool held() const { return m_held; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
