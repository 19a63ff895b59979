#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// A program run as a shell runs it: its words as bytes (a name that is no
// UTF-8 too), what it writes caught, its end told. The one way the tests
// and the benchmarks start a program, the real cartwerk-cli, a fault
// program's second process, a standard tool alike; what a case needs of its
// own (a power taken away, a stream that is full, a watch while it runs, a
// program held under ptrace) is an option.
namespace testkit {

// Where one of its standard streams goes.
enum class Stream { Caught, Discarded, Inherited };

// Every part may stay as it is.
struct RunOptions {
    // Its working directory; ours when empty.
    std::string directory;
    // Changes to our environment: "NAME=value" sets one, "NAME" takes it away.
    std::vector<std::string> environment;
    Stream out = Stream::Caught;
    Stream err = Stream::Caught;
    // When named, the file its standard output goes to instead (made or cut
    // to nothing first; /dev/full).
    std::string outFile;
    // Runs in the new process just before the program takes its place (to
    // take a power away, set a limit); false ends it with 126.
    std::function<bool()> beforeStart;
    // Stopped at its start under the caller's ptrace, which then drives it
    // (WaitForChange between its own ptrace calls).
    bool traced = false;
    // Runs every 100 microseconds with its process id until it says true or
    // the program ends.
    std::function<bool(pid_t)> watch;
    // Killed when it has not ended by then; zero waits as long as it takes.
    std::chrono::milliseconds timeout{0};
};

struct ProgramRun {
    // Its exit status, 1000 plus the signal that ended it, or -1: it could
    // not be started, or the timeout ended it.
    int status = -1;
    std::string out;
    std::string err;
    double ms = 0; // its wall time
};

// A wait status as ProgramRun tells it.
inline int StatusCode(int waitStatus)
{
    if (WIFEXITED(waitStatus))
        return WEXITSTATUS(waitStatus);
    return WIFSIGNALED(waitStatus) ? 1000 + WTERMSIG(waitStatus) : -1;
}

class RunningProgram {
public:
    // Starts words (the program first, found on PATH when it has no slash).
    RunningProgram(std::vector<std::string> words, RunOptions options = {}) : options_(std::move(options))
    {
        out_ = options_.outFile.empty()
                   ? StreamFor(options_.out)
                   : ::open(options_.outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        err_ = StreamFor(options_.err);
        const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = Environment();
        std::vector<char*> envp;
        for (std::string& variable : environment)
            envp.push_back(variable.data());
        envp.push_back(nullptr);

        start_ = std::chrono::steady_clock::now();
        child_ = ::fork();
        if (child_ == 0) {
            if (input < 0 || ::dup2(input, 0) < 0 || (out_ >= 0 && ::dup2(out_, 1) < 0)
                || (err_ >= 0 && ::dup2(err_, 2) < 0)
                || (!options_.directory.empty() && ::chdir(options_.directory.c_str()) != 0)
                || (options_.beforeStart && !options_.beforeStart())
                || (options_.traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0))
                ::_exit(126);
            ::execvpe(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (input >= 0)
            ::close(input);
        if (child_ < 0)
            Record(0);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram()
    {
        if (!ended_) {
            ::kill(child_, SIGKILL);
            Reap(0);
        }
        for (const int fd : {out_, err_}) {
            if (fd >= 0)
                ::close(fd);
        }
    }

    pid_t Pid() const { return child_; }
    bool Ended() const { return ended_; }
    // Once it ended: as ProgramRun has it.
    int Status() const { return child_ < 0 || lost_ || timedOut_ ? -1 : StatusCode(waitStatus_); }

    // Waits for its next change, a stop under ptrace or its end; waitpid's
    // status of it.
    int WaitForChange()
    {
        int status = 0;
        if (ended_)
            return waitStatus_;
        while (::waitpid(child_, &status, __WALL) < 0) {
            if (errno != EINTR) {
                lost_ = true;
                Record(waitStatus_);
                return waitStatus_;
            }
        }
        if (WIFEXITED(status) || WIFSIGNALED(status))
            Record(status);
        return status;
    }

    // Waits for its end, watching it and holding it to the timeout; how it
    // ended and what it wrote.
    ProgramRun Finish()
    {
        if (!ended_ && (options_.watch || options_.timeout.count() > 0)) {
            bool watching = static_cast<bool>(options_.watch);
            while (!ended_ && Reap(WNOHANG) == 0) {
                if (watching && options_.watch(child_))
                    watching = false;
                if (options_.timeout.count() > 0 && std::chrono::steady_clock::now() - start_ > options_.timeout) {
                    ::kill(child_, SIGKILL);
                    Reap(0);
                    timedOut_ = true;
                    break;
                }
                if (!watching && options_.timeout.count() == 0)
                    break;
                std::this_thread::sleep_for(std::chrono::microseconds(watching ? 100 : 1000));
            }
        }
        while (!ended_)
            WaitForChange();
        ProgramRun run;
        run.status = Status();
        run.ms = std::chrono::duration<double, std::milli>(end_ - start_).count();
        run.out = options_.outFile.empty() ? Caught(options_.out, out_) : std::string();
        run.err = Caught(options_.err, err_);
        return run;
    }

private:
    // A file that is no longer named, or /dev/null; -1 for a stream that
    // stays ours.
    static int StreamFor(Stream stream)
    {
        if (stream == Stream::Discarded)
            return ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (stream == Stream::Inherited)
            return -1;
        std::string name = (std::filesystem::temp_directory_path() / "cartwerk-run-XXXXXX").string();
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(name.c_str());
        return fd;
    }

    static std::string Caught(Stream stream, int fd)
    {
        std::string bytes;
        if (stream != Stream::Caught || fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0)
            return bytes;
        char buffer[1 << 16];
        ssize_t got;
        while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        return bytes;
    }

    // Ours, with the changes.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable)
            variables.emplace_back(*variable);
        for (const std::string& change : options_.environment) {
            const std::string name = change.substr(0, change.find('='));
            std::erase_if(variables,
                          [&](const std::string& v) { return v.compare(0, name.size() + 1, name + "=") == 0; });
            if (change.find('=') != std::string::npos)
                variables.push_back(change);
        }
        return variables;
    }

    // waitpid once; its result.
    pid_t Reap(int flags)
    {
        int status = 0;
        pid_t got;
        while ((got = ::waitpid(child_, &status, flags | __WALL)) < 0 && errno == EINTR)
            ;
        if (got == child_ && (WIFEXITED(status) || WIFSIGNALED(status)))
            Record(status);
        else if (got < 0) {
            lost_ = true;
            Record(waitStatus_);
        }
        return got;
    }

    void Record(int status)
    {
        ended_ = true;
        waitStatus_ = status;
        end_ = std::chrono::steady_clock::now();
    }

    RunOptions options_;
    pid_t child_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool ended_ = false;
    bool timedOut_ = false;
    bool lost_ = false; // no wait could tell its end
    int waitStatus_ = 0;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point end_;
};

inline ProgramRun RunProgram(std::vector<std::string> words, RunOptions options = {})
{
    RunningProgram program(std::move(words), std::move(options));
    return program.Finish();
}

} // namespace testkit
