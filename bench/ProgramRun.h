#pragma once

#include <QElapsedTimer>

#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A program run beside ours, as a shell would run it, its output thrown away.
namespace bench {

struct ProgramRun {
    double ms = 0; // wall time
    int status = -1; // its exit status, -1 when it did not end by itself
};

// In the directory when one is named.
inline ProgramRun RunProgram(const std::vector<std::string>& words, const std::string& directory = {})
{
    QElapsedTimer clock;
    clock.start();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, 1) < 0 || (!directory.empty() && ::chdir(directory.c_str()) != 0))
            ::_exit(126);
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace bench
