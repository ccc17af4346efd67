#pragma once

#include <QByteArray>

#include <functional>

// A test acting as another program at a given moment of the code under test: right before that
// code reads a file (pread) or takes a name away from one (rename, renameat2, unlink), a hook
// of the test runs. The test program defines those calls itself and passes each on to the
// system's; hooks run only while an object of this class lives, only for calls of the thread
// that made it in its process (not in a child made by fork()), and never for a call a hook
// makes.
class FileCallHooks
{
public:
    // Before a read: the descriptor read from.
    using ReadHook = std::function<void(int fd)>;
    // Before a name goes: the call ("rename", "renameat2", "unlink"), the name, and the new name
    // (empty for a removal). Answers 0 to make the call, or the error the call then fails with
    // (as a file system that does not have what the call asks for answers).
    using NameHook = std::function<int(const char *call, const QByteArray &from, const QByteArray &to)>;

    FileCallHooks(ReadHook beforeRead, NameHook beforeNameChange);
    ~FileCallHooks();
    FileCallHooks(const FileCallHooks &) = delete;
    FileCallHooks &operator=(const FileCallHooks &) = delete;
};
