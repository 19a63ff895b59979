#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// A second program held at the very moment before one of its renames: it
// is started under the test's watch (ptrace) and stopped as its main thread
// enters the rename system call whose source name the test picks, so that
// the test can do what another program might do in that instant. Nothing
// in the program knows it is watched; released, it goes on as if nothing
// had happened.
namespace testtrace {

class HeldAtRename {
public:
    // Starts words (the program's path first) and returns once the program
    // is held, or has ended without such a rename (Held() is false then).
    HeldAtRename(const std::vector<std::string>& words, std::function<bool(const std::string& source)> picks)
    {
        std::vector<std::string> copies = words;
        std::vector<char*> argv;
        for (std::string& word : copies)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        child_ = ::fork();
        if (child_ < 0) {
            ended_ = true;
            return;
        }
        if (child_ == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        // The first stop is the exec's.
        if (::waitpid(child_, &status, 0) != child_ || !WIFSTOPPED(status)) {
            End(status);
            return;
        }
        ::ptrace(PTRACE_SETOPTIONS, child_, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, child_, nullptr, signal) != 0 || ::waitpid(child_, &status, 0) != child_
                || !WIFSTOPPED(status)) {
                End(status);
                return;
            }
            signal = 0;
            if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
                signal = WSTOPSIG(status); // the program's own, passed on
                continue;
            }
            if (RenamesPicked(picks)) {
                held_ = true;
                return;
            }
        }
    }

    HeldAtRename(const HeldAtRename&) = delete;
    HeldAtRename& operator=(const HeldAtRename&) = delete;
    ~HeldAtRename()
    {
        if (child_ > 0 && !ended_) {
            ::kill(child_, SIGKILL);
            int status = 0;
            ::waitpid(child_, &status, 0);
        }
    }

    bool Held() const { return held_; }
    pid_t Process() const { return child_; }

    // Lets it go on (the rename runs) and waits for its end: its exit code,
    // or 1000 plus the signal that ended it.
    int Release()
    {
        if (held_) {
            held_ = false;
            ::ptrace(PTRACE_DETACH, child_, nullptr, 0);
            int status = 0;
            ::waitpid(child_, &status, 0);
            End(status);
        }
        return code_;
    }

    int ExitCode() const { return code_; }

private:
    // At a system call's entry: whether it is a rename of a source name picked.
    bool RenamesPicked(const std::function<bool(const std::string&)>& picks) const
    {
        __ptrace_syscall_info info {};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, child_, reinterpret_cast<void*>(sizeof info), &info) <= 0
            || info.op != PTRACE_SYSCALL_INFO_ENTRY)
            return false;
        std::uint64_t source = 0;
        if (info.entry.nr == SYS_rename)
            source = info.entry.args[0];
        else if (info.entry.nr == SYS_renameat || info.entry.nr == SYS_renameat2)
            source = info.entry.args[1];
        else
            return false;
        return picks(TextAt(source));
    }

    // A string in the program's memory.
    std::string TextAt(std::uint64_t address) const
    {
        const std::string memory = "/proc/" + std::to_string(child_) + "/mem";
        const int fd = ::open(memory.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {};
        char text[4097] = {};
        const ssize_t got = ::pread(fd, text, sizeof text - 1, static_cast<off_t>(address));
        ::close(fd);
        return got > 0 ? std::string(text, ::strnlen(text, static_cast<std::size_t>(got))) : std::string();
    }

    void End(int status)
    {
        ended_ = true;
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : -1;
    }

    pid_t child_ = -1;
    bool held_ = false;
    bool ended_ = false;
    int code_ = -1;
};

} // namespace testtrace
