#pragma once

#include "OwnedDescriptor.h"

#include <QString>

// One writer per data folder: a lock file in the folder, held while the program runs and
// while the quardo-import tool stores into the folder, so that the two never write one
// folder at once.
//
// The lock file names its holder (its process number and program, one a line) and the holder
// keeps the system's lock on the open file for as long as it runs; the system lets go of it
// when the holder ends, however it ends. So a lock file that no running program keeps locked
// was left behind (a crash, a power cut) and is taken over, whether it names its holder or
// not: a power cut right after a start leaves it empty. A holder makes its lock file whole
// before the file gets its name: as an unnamed file, locked, holding the record lock below and
// naming its holder, then linked to its name. So another program never finds it without its
// holder's name (a start is told that an import holds the folder, not that the program has
// already started). Where the file system has no unnamed files, a holder makes the file under
// its name, locks it right after making it, before it writes its name, and finds out if its
// file was taken over in between (it then starts again), so a lock file that is being made is
// never taken for a left one. Of a lock file only the first HolderBytes bytes are read.
//
// The holder also keeps a record lock of its process on the file, which tells another program
// the holder's process where the system can (not for a process of another pid namespace). A
// lock file can name a process that does not hold it: one left behind names a process that has
// ended, or a process that got its number since and holds no lock; and a holder in another pid
// namespace names itself by a number of that namespace. So a process is named as the holder
// only when the record lock says that it holds the file. While another program takes a left
// file over, it holds the file's lock but no record lock: the folder is being taken over, and
// the process the file names is not told as the holder.
//
// A lock file this process holds is never opened again by another lock of the process:
// closing that descriptor would take away the record lock (a process's record locks on a file
// go when it closes any descriptor of it). Nothing else of the program opens the lock file.
class InstanceLock
{
public:
    // How much of a lock file is read for its holder: its lines take far less.
    static constexpr int HolderBytes = 512;

    // The lock file of a data folder.
    static QString lockPath(const QString &folder);

    explicit InstanceLock(const QString &folder);
    // Gives the folder back: the lock file goes.
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // True when this program holds the folder now; a folder that is not there is made first
    // (StagedFiles::makeFolder: durable before anything is stored in it). False when another
    // running program holds it (heldElsewhere), or when the folder or the lock file cannot be
    // made: the folder cannot be written, and reason() says why in the system's words.
    bool acquire();
    bool held() const { return m_file.isOpen(); }
    // After a failed acquire: true when the lock is another running program's.
    bool heldElsewhere() const { return m_heldElsewhere; }
    // After a failed acquire that was not for another program: why the folder cannot be
    // written ("Permission denied", "Not a directory", ...).
    QString reason() const { return m_reason; }
    // After a failed acquire for another program: the program as the holder's lock file names
    // it (the file name of its executable, "quardo-import", ...), empty when the file does not
    // say (yet) or no running holder is seen to have written it; and the holder's process
    // number, only when the system tells that this process holds the file, else 0 (a holder of
    // another pid namespace, or one whose file does not name it yet).
    QString holderProgram() const { return m_holderProgram; }
    qint64 holderProcess() const { return m_holderProcess; }
    // After a failed acquire for another program: the lock file left behind is being taken over
    // by another program that starts (it holds the file's lock but no record lock, and the file
    // names a process); that program holds the folder in a moment.
    bool beingTakenOver() const { return m_beingTakenOver; }
    // After an acquire that took over a lock file left behind: what was taken over, in a
    // sentence for the serial log; empty when there was none.
    QString takenOver() const { return m_takenOver; }
    // The name under which this program's own lock names it.
    static QString ownProgram();
    QString folder() const { return m_folder; }

private:
    // One try: true when it came to an end (held, or refused with the reason); false when the
    // lock file changed under it and the try is to be made again.
    bool tryOnce();
    // The existing lock file: held by a running program (refused), or taken away as left
    // behind (false: try again).
    bool examineExisting();
    void release();

    QString m_folder;
    OwnedDescriptor m_file; // the lock file, while held
    bool m_heldElsewhere = false;
    bool m_beingTakenOver = false;
    QString m_reason;
    QString m_holderProgram;
    qint64 m_holderProcess = 0;
    QString m_takenOver;
};
