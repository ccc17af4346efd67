#include "FileCallHooks.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The hooks of the object that lives, and the thread of the process they run for: set before
// `active`, read by any thread only once it saw `active`.
struct ArmedHooks {
    std::atomic<bool> active = false;
    pid_t process = 0;
    std::thread::id thread;
    FileCallHooks::ReadHook beforeRead;
    FileCallHooks::NameHook beforeNameChange;
};
ArmedHooks armed;
thread_local bool inHook = false;

// The system's own function of the name, which the definitions below stand in front of.
template <typename Function> Function systemCall(const char *name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

bool hooking()
{
    return armed.active.load() && !inHook && armed.process == ::getpid()
           && armed.thread == std::this_thread::get_id();
}

void beforeRead(int fd)
{
    if (!hooking() || !armed.beforeRead)
        return;
    inHook = true;
    armed.beforeRead(fd);
    inHook = false;
}

// 0, or the error the call is to fail with.
int beforeNameChange(const char *call, const char *from, const char *to)
{
    if (!hooking() || !armed.beforeNameChange)
        return 0;
    inHook = true;
    const int error =
        armed.beforeNameChange(call, QByteArray(from), to != nullptr ? QByteArray(to) : QByteArray());
    inHook = false;
    return error;
}

// The system's answer to a call that fails with the error.
int failWith(int error)
{
    errno = error;
    return -1;
}

} // namespace

FileCallHooks::FileCallHooks(ReadHook read, NameHook nameChange)
{
    armed.process = ::getpid();
    armed.thread = std::this_thread::get_id();
    armed.beforeRead = std::move(read);
    armed.beforeNameChange = std::move(nameChange);
    armed.active.store(true);
}

FileCallHooks::~FileCallHooks()
{
    armed.active.store(false);
    armed.beforeRead = nullptr;
    armed.beforeNameChange = nullptr;
}

extern "C" {

ssize_t pread(int fd, void *buffer, size_t count, off_t offset)
{
    static const auto next = systemCall<ssize_t (*)(int, void *, size_t, off_t)>("pread");
    beforeRead(fd);
    return next(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void *buffer, size_t count, off64_t offset)
{
    static const auto next = systemCall<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
    beforeRead(fd);
    return next(fd, buffer, count, offset);
}

int rename(const char *from, const char *to) noexcept
{
    static const auto next = systemCall<int (*)(const char *, const char *)>("rename");
    const int error = beforeNameChange("rename", from, to);
    return error != 0 ? failWith(error) : next(from, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) noexcept
{
    using Call = int (*)(int, const char *, int, const char *, unsigned int);
    static const auto next = systemCall<Call>("renameat2");
    const int error = beforeNameChange("renameat2", from, to);
    return error != 0 ? failWith(error) : next(fromFolder, from, toFolder, to, flags);
}

int unlink(const char *name) noexcept
{
    static const auto next = systemCall<int (*)(const char *)>("unlink");
    const int error = beforeNameChange("unlink", name, nullptr);
    return error != 0 ? failWith(error) : next(name);
}

} // extern "C"
