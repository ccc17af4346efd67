#include "FileCallHooks.h"

#include <atomic>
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
    return armed.active.load() && !inHook && armed.process == ::getpid() && armed.thread == std::this_thread::get_id();
}

void beforeRead(int fd)
{
    if (!hooking() || !armed.beforeRead)
        return;
    inHook = true;
    armed.beforeRead(fd);
    inHook = false;
}

void beforeNameChange(const char *from, const char *to)
{
    if (!hooking() || !armed.beforeNameChange)
        return;
    inHook = true;
    armed.beforeNameChange(QByteArray(from), to != nullptr ? QByteArray(to) : QByteArray());
    inHook = false;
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
    beforeNameChange(from, to);
    return next(from, to);
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) noexcept
{
    static const auto next = systemCall<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    beforeNameChange(from, to);
    return next(fromFolder, from, toFolder, to, flags);
}

int unlink(const char *name) noexcept
{
    static const auto next = systemCall<int (*)(const char *)>("unlink");
    beforeNameChange(name, nullptr);
    return next(name);
}

} // extern "C"
