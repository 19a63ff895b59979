#pragma once

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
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

// Starts the program, in the directory when one is named, its standard
// output (and with quiet its standard error too) thrown away; its process id.
inline pid_t StartProgram(const std::vector<std::string>& words, const std::string& directory = {}, bool quiet = false)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        if (null < 0 || ::dup2(null, 1) < 0 || (quiet && ::dup2(null, 2) < 0)
            || (!directory.empty() && ::chdir(directory.c_str()) != 0))
            ::_exit(126);
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// In the directory when one is named.
inline ProgramRun RunProgram(const std::vector<std::string>& words, const std::string& directory = {})
{
    QElapsedTimer clock;
    clock.start();
    const pid_t child = StartProgram(words, directory);
    int status = 0;
    ::waitpid(child, &status, 0);
    return {static_cast<double>(clock.nsecsElapsed()) / 1e6, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The words with the names after them.
inline std::vector<std::string> WithNames(std::vector<std::string> words, const std::vector<std::string>& names)
{
    words.insert(words.end(), names.begin(), names.end());
    return words;
}

// The wall time of a run in the directory, which must succeed: else the
// benchmark (program) ends, saying so.
inline double SucceedingRunMs(const char* program, const std::string& directory, const std::vector<std::string>& words)
{
    const ProgramRun run = RunProgram(words, directory);
    if (run.status != 0) {
        std::fprintf(stderr, "%s: %s ended with %d\n", program, words.front().c_str(), run.status);
        std::exit(1);
    }
    return run.ms;
}

} // namespace bench
