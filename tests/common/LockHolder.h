#pragma once

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

// A second process that holds a lock on a file until it is destroyed, as
// another program would: a flock, a classic record lock (fcntl F_SETLK) or
// an open-file-description lock.
namespace testlocks {

enum class LockKind { Flock, Record, OpenFileDescription };

inline const char* Describe(LockKind kind)
{
    switch (kind) {
    case LockKind::Flock: return "flock";
    case LockKind::Record: return "fcntl record lock";
    case LockKind::OpenFileDescription: return "OFD lock";
    }
    return "?";
}

class LockHolder {
public:
    // A reader's lock, which is enough to keep a writer out, or with
    // exclusive a writer's, which keeps readers that lock out too.
    LockHolder(const std::string& path, LockKind kind, bool exclusive = false)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            const int fd = ::open(path.c_str(), exclusive ? O_RDWR : O_RDONLY);
            struct flock lock {};
            lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
            lock.l_whence = SEEK_SET;
            bool held = fd >= 0;
            if (held && kind == LockKind::Flock)
                held = ::flock(fd, exclusive ? LOCK_EX : LOCK_SH) == 0;
            else if (held && kind == LockKind::Record)
                held = ::fcntl(fd, F_SETLK, &lock) == 0;
            else if (held)
                held = ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
            const char answer = held ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 'n';
        held_ = child_ > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder()
    {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
    }

    // Whether the other process got its lock.
    bool Held() const { return held_; }

private:
    pid_t child_ = -1;
    bool held_ = false;
};

} // namespace testlocks
