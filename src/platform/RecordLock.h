#pragma once

#include <QtGlobal>

// The system's record locks (fcntl) on an open file, as another program sees them. SQLite keeps
// its locks as record locks on bytes at 1 GiB, whatever the file's size; the holder of a data
// folder keeps one on its lock file, which tells its process. A look covers every byte of the
// file and locks of both kinds: those of a process and those of an open file, this process's
// own included.
//
// A lock of a process goes when the process closes any descriptor of the file, not only the
// one it was taken through: so nothing here takes one but holdForThisProcess(), which its
// caller takes on a file that nothing else of the process opens.
class RecordLock
{
public:
    struct Finding {
        enum class State {
            Free,    // no other open file or process holds a lock on any byte
            Held,    // one does
            Unknown, // the system cannot tell (a file system without record locks)
        };
        State state = State::Unknown;
        bool writing = false; // Held: the lock found is a write lock
        // Held: the process holding it; 0 when the system cannot tell: the lock of an open
        // file rather than of a process, or of a process in another pid namespace.
        qint64 process = 0;
    };

    // The first lock on any byte of the open file that is not this open file's own.
    static Finding find(int fd);
    // A write lock of this process on the whole file, which tells other programs the process
    // (find()); false when the file system keeps none, or another holds a lock on it.
    static bool holdForThisProcess(int fd);
    // A read lock of the open file on the whole file, held until it is closed: no other
    // program takes a write lock on any byte meanwhile. False when one holds a write lock,
    // or the file system keeps none.
    static bool keepWritersOut(int fd);
};
