#pragma once

#include "FileBytes.h"

#include <chrono>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A program run as a shell runs it: its words as bytes (a name that is no
// UTF-8 too), what it says caught in files, its end told.
struct ProgramRun {
    int status = -1; // the exit status, or 1000 + the signal that ended it
    std::string out;
    std::string err;
};

// watch, when given, runs every 100 microseconds with the program's process
// id until it returns true or the program ends; inChild, when given, runs in
// the new process just before the program starts (a limit set for it).
inline ProgramRun RunProgram(std::vector<std::string> words, const std::function<bool(pid_t)>& watch = {},
                             const std::function<void()>& inChild = {})
{
    char outName[] = "/tmp/cartwerk-run-out-XXXXXX";
    char errName[] = "/tmp/cartwerk-run-err-XXXXXX";
    const int out = ::mkstemp(outName);
    const int err = ::mkstemp(errName);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (inChild)
            inChild();
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (child > 0 && watch && ::waitpid(child, &status, WNOHANG) == 0) {
        if (watch(child))
            break;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ProgramRun run;
    if (child > 0 && ::waitpid(child, &status, 0) == child)
        run.status = WIFSIGNALED(status) ? 1000 + WTERMSIG(status) : WEXITSTATUS(status);
    ::close(out);
    ::close(err);
    run.out = ReadFileBytes(outName);
    run.err = ReadFileBytes(errName);
    ::unlink(outName);
    ::unlink(errName);
    return run;
}
