#pragma once

#include <QByteArray>
#include <QString>

// A file under a scratch name beside the database, as the sweep of what broken-off creations
// left looks at it (Database::removeScratchLeftovers): through one open descriptor, from the
// first look to its removal.
//
// It is opened only when it is a regular file that this process does not have open itself. A
// FIFO would keep the open waiting for a writer for ever, and a device's open may do anything;
// a link is not followed. Closing any descriptor of a file takes away every record lock the
// process holds on it, so a look at a file that a connection of this program writes (a backup
// into it) would take that connection's locks away: a file this program has open is in use,
// as is one that another program locks (SQLite's locks), and stays either way.
class ScratchFile
{
public:
    explicit ScratchFile(const QString &path);
    ~ScratchFile();
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // Open, and no other program or open file holds a lock on any byte of it (SQLite locks
    // bytes at 1 GiB); from now until this object goes, none takes a write lock on it.
    bool unused() const;
    // A regular file is at the path that this process has open, or that another locks, or
    // whose locks cannot be told.
    bool inUse() const;
    // Its size when it was opened.
    qint64 size() const { return m_size; }
    // Up to `limit` bytes from its start.
    QByteArray read(qint64 limit) const;
    // Removes it while the path still names it; true when it went.
    bool remove() const;

private:
    QString m_path;
    int m_fd = -1;
    bool m_regular = false;
    qint64 m_size = 0;
};
