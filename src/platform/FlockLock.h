#pragma once

class FileIdentity;

// The system's flock() locks on whole files, which it keeps apart from record locks (RecordLock):
// SQLite's flock locking and other programs lock so. Such a lock belongs to an open file and goes
// when the last descriptor of that open file, in any process, is closed.
class FlockLock
{
public:
    // The whole file locked exclusively through the open file, without waiting: 0, or the
    // system's error (EWOULDBLOCK while another open file holds such a lock of either kind;
    // another where the file system keeps none).
    static int take(int fd);
    // True when a process other than this one holds such a lock on the file, or waits for one, as
    // the system's list of locks (/proc/locks) shows it: the locks of the processes that this
    // process's pid namespace sees, named by the file's device and number. False where the list
    // cannot be read. Asked without taking a lock.
    static bool heldElsewhere(const FileIdentity &file);
};
