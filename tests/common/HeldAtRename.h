#pragma once

#include "testkit/ProgramRun.h"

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
        : program_(words, Traced())
    {
        // The first stop is the exec's.
        int status = program_.WaitForChange();
        if (program_.Ended() || !WIFSTOPPED(status)) {
            End();
            return;
        }
        const pid_t child = program_.Pid();
        ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
        int signal = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, child, nullptr, signal) != 0) {
                End();
                return;
            }
            status = program_.WaitForChange();
            if (program_.Ended() || !WIFSTOPPED(status)) {
                End();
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

    bool Held() const { return held_; }
    pid_t Process() const { return program_.Pid(); }

    // Lets it go on (the rename runs) and waits for its end: its exit code,
    // or 1000 plus the signal that ended it.
    int Release()
    {
        if (held_) {
            held_ = false;
            ::ptrace(PTRACE_DETACH, program_.Pid(), nullptr, 0);
            code_ = program_.Finish().status;
        }
        return code_;
    }

    int ExitCode() const { return code_; }

private:
    // What it says goes into the test's own log.
    static testkit::RunOptions Traced()
    {
        testkit::RunOptions options;
        options.out = options.err = testkit::Stream::Inherited;
        options.traced = true;
        return options;
    }

    // At a system call's entry: whether it is a rename of a source name picked.
    bool RenamesPicked(const std::function<bool(const std::string&)>& picks) const
    {
        __ptrace_syscall_info info{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, program_.Pid(), reinterpret_cast<void*>(sizeof info), &info) <= 0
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
        const std::string memory = "/proc/" + std::to_string(program_.Pid()) + "/mem";
        const int fd = ::open(memory.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {};
        char text[4097] = {};
        const ssize_t got = ::pread(fd, text, sizeof text - 1, static_cast<off_t>(address));
        ::close(fd);
        return got > 0 ? std::string(text, ::strnlen(text, static_cast<std::size_t>(got))) : std::string();
    }

    void End() { code_ = program_.Ended() ? program_.Status() : -1; }

    testkit::RunningProgram program_; // killed, when still held, as the holder goes
    bool held_ = false;
    int code_ = -1;
};

} // namespace testtrace
