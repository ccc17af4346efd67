#pragma once

#include "FileIdentity.h"
#include "OwnedDescriptor.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// A file under a scratch name beside the database, as the sweep of what broken-off creations
// left looks at it (Database::removeScratchLeftovers): through one open descriptor, from the
// first look to its removal.
//
// It is opened only when it is a regular file that this process does not have open itself. A
// FIFO would keep the open waiting for a writer for ever, and a device's open may do anything;
// a link is not followed. Closing any descriptor of a file takes away every record lock the
// process holds on it, so a look at a file that a connection of this program writes (a backup
// into it) would take that connection's locks away: a file this program has open is in use.
//
// Whether a running program uses the file is one answer (inUse()), asked at the first look,
// of a file that keeps another from going (a database's journal), and again under the hold.
//
// A look takes no lock: a lock of the sweep's, however short, makes another program's writer
// under such a name fail as busy, and makes a reader of a database whose journal is hot take
// the sweep for a live writer and read its pages without rolling the journal back. Only a file
// the sweep is about to remove is held (holdForRemoval), and what was decided on is read again
// under the hold.
class ScratchFile
{
public:
    explicit ScratchFile(const QString &path);
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // A regular file is at the path, open for the look.
    bool opened() const { return m_file.isOpen(); }
    // A regular file is at the path that a running program uses, as far as the system lets this
    // program see it: this process has it open (or it cannot be opened for a look); another open
    // file or process holds a record lock on any byte of it (SQLite locks bytes at 1 GiB); another
    // process holds a flock() lock on it that the system's list of locks shows
    // (FlockLock::heldElsewhere); or another process has it open, among those whose descriptors
    // this process may list (FileIdentity::openElsewhere). Asked without taking a lock.
    bool inUse() const;
    // Its size when it was opened, or when it was held.
    qint64 size() const { return m_size; }
    // Up to `limit` bytes from its start.
    QByteArray read(qint64 limit) const;

    // Holds the file for its removal: from now until this object goes, no other program takes
    // a write lock on it or locks it with flock(). True when no other open file holds a flock()
    // lock on it (the sweep's own is taken), it is not in use (asked again, under the hold), and
    // the path still names it; its size is read again, so that what the removal was decided on
    // can be read again under the hold.
    bool holdForRemoval();

    enum class Removal {
        Removed, // the file looked at is gone
        // Not removed: as it was, under its name, or, where it could not be removed nor given
        // its name back, under the name it was moved to (which a later sweep gives it back).
        Stays,
        // Another file had been put at the path; it was taken away with the name and could not
        // be given the name back, another having been put there again: it is at elsewhere().
        OtherFileMoved,
    };
    // Removes the held file while the path still names it: the name goes first, moved to a
    // name that `asideName` gives (never over a file; a name it gives that is taken is
    // followed by another), and the file under it is removed only when it is the one held;
    // another file is given its name back.
    Removal remove(const std::function<QString()> &asideName);
    // After OtherFileMoved: where the other file is.
    QString elsewhere() const { return m_elsewhere; }

    // Moves what is at `aside` back to `name`, never over a file: 0, or the system's error
    // (EEXIST when a file has the name). Where both name one file already (a move by a new link,
    // broken off before the old name went), the name `aside` goes.
    static int giveNameBack(const QString &aside, const QString &name);

private:
    QString m_path;
    QString m_elsewhere;
    OwnedDescriptor m_file;
    std::optional<FileIdentity> m_identity; // of the file opened
    bool m_regular = false;
    bool m_held = false;
    qint64 m_size = 0;
};
