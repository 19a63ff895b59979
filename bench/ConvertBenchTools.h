#pragma once

// What the conversion benchmarks share: a clock, spawning a contender and
// timing it, making and warming the input files, and naming the machine.

#include "testkit/ProgramRun.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline std::int64_t NanosecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// Ends the whole program with status 2, so callers need no error path after it; their local
// objects are not destroyed.
[[noreturn]] inline void Die(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, what.c_str());
    std::exit(2);
}

// A failed stat gives all ones rather than 0, which keeps it apart from an empty file.
inline std::uint64_t FileSizeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : ~std::uint64_t{0};
}

// /proc/cpuinfo repeats its block for each logical processor, so only the first value found for a
// key is kept.
inline std::string CpuName()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line, model, family, number;
    while (std::getline(cpuinfo, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        // Cuts the padding before the colon: in "model name\t: X" the colon is at 11, the last
        // character kept at 9, and the key is the 10 characters "model name".
        std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        // The value starts after the colon and one space. A line that ends at its colon has none,
        // and the length test keeps substr from throwing there.
        std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        if (key == "model name" && model.empty())
            model = value;
        else if (key == "cpu family" && family.empty())
            family = value;
        else if (key == "model" && number.empty())
            number = value;
    }
    std::string name = model.empty() ? "unknown processor" : model;
    if (!family.empty())
        name += " (family " + family + ", model " + number + ")";
    return name + ", " + std::to_string(std::thread::hardware_concurrency()) + " logical cores";
}

// The status is the raw word from waitpid, to be read with the W... macros, not an exit code.
struct ChildResult {
    std::int64_t wallNs = 0;
    std::string output;
    int status = 0;
};

// A run that must succeed: its wall time and its standard output.
inline ChildResult Spawn(const std::vector<std::string>& args)
{
    testkit::RunOptions options;
    options.err = testkit::Stream::Inherited;
    const testkit::ProgramRun run = testkit::RunProgram(args, options);
    if (run.status != 0)
        Die("failed: " + args[0] + " " + (args.size() > 1 ? args[1] : ""));
    return {static_cast<std::int64_t>(run.ms * 1e6), run.out, run.status};
}

// Gives "?" when statfs fails, and the type number in hex for a file system not listed here.
inline std::string FileSystemName(const std::string& path)
{
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0)
        return "?";
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53: return "ext4";
    case 0x01021994: return "tmpfs";
    case 0x58465342: return "xfs";
    case 0x9123683E: return "btrfs";
    case 0x794C7630: return "overlayfs";
    case 0x2FC12FC1: return "zfs";
    default: {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", static_cast<unsigned long>(fs.f_type));
        return hex;
    }
    }
}

// Random bytes, written a little at a time.
inline void MakeInput(const std::string& path, std::uint64_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        Die("cannot create " + path);
    // 131072 words of 8 bytes, a block of 1 MiB.
    std::vector<std::uint64_t> words(1 << 17);
    // The seed depends on the size alone, so the same size gives the same bytes in every run.
    std::uint64_t state = 0x9E3779B97F4A7C15ull ^ size;
    for (std::uint64_t done = 0; done < size;) {
        for (auto& word : words) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            word = state;
        }
        // The last block is cut to fit: 2.5 MiB is written as 1 MiB, 1 MiB and 524288 bytes.
        const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, words.size() * 8));
        if (std::fwrite(words.data(), 1, chunk, file) != chunk)
            Die("cannot write " + path);
        done += chunk;
    }
    std::fclose(file);
}

// Reads the file once so that every run finds it in the page cache.
inline void WarmCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    std::vector<char> buffer(1 << 20);
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
}

// Compares block by block; files of different length part at the first unequal gcount, before
// memcmp could look at leftover bytes.
inline bool SameBytes(const std::string& a, const std::string& b)
{
    std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
    std::vector<char> p(1 << 20), q(1 << 20);
    while (x && y) {
        x.read(p.data(), static_cast<std::streamsize>(p.size()));
        y.read(q.data(), static_cast<std::streamsize>(q.size()));
        if (x.gcount() != y.gcount() || std::memcmp(p.data(), q.data(), static_cast<std::size_t>(x.gcount())) != 0)
            return false;
    }
    // Two files of equal content reach their end in the same round. If just one could not be
    // opened, the loop is skipped and the answer is false.
    return !x && !y;
}

// The peak resident memory (VmHWM) in a /proc/.../status file, in KiB.
inline long PeakRssKiBIn(const std::string& statusPath)
{
    std::ifstream status(statusPath);
    std::string line;
    while (std::getline(status, line)) {
        // Searching from position 0 tests only the line's start. strtol then skips the padding
        // after the 6 characters and stops before the unit: "VmHWM:   5120 kB" gives 5120.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    // Also the answer when the status file could not be opened.
    return -1;
}

// One line of a ratio table: our median over the tool's, at one place.
struct RatioRow {
    const char* ours;
    const char* tool;
    const char* place;
    double target;
};

inline std::string SelfPath()
{
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        Die("cannot find this program");
    // readlink adds no terminating null, so the length comes from its return value.
    return std::string(path, static_cast<std::size_t>(n));
}

// What a whole comparison is asked for: --dir DIR (the disk), --tmpfs DIR,
// --runs N (of the large file; the small one gets three times as many),
// --big-mib M, and the command's path with --cli.
struct RunOptions {
    std::string diskDir;
    std::string tmpfsDir = "/dev/shm";
    int runs = 5;
    std::uint64_t bigMiB = 1024;
    std::string cli;
};

// Options are read as pairs of name and value from index first on; a repeated option keeps its
// last value. The diskDir and runs passed in replace the struct's defaults. Numbers have a floor:
// "--runs 0", or text that is no number, gives 1 run, and "--big-mib 4" gives 17.
inline RunOptions ParseRunOptions(int argc, char* argv[], int first, const std::string& diskDir, int runs)
{
    RunOptions options;
    options.diskDir = diskDir;
    options.runs = runs;
    for (int i = first; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--dir")
            options.diskDir = argv[i + 1];
        else if (option == "--tmpfs")
            options.tmpfsDir = argv[i + 1];
        else if (option == "--runs")
            options.runs = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--big-mib")
            options.bigMiB = std::max<std::uint64_t>(17, std::strtoull(argv[i + 1], nullptr, 10));
        else if (option == "--cli")
            options.cli = argv[i + 1];
        else
            Die("unknown option " + option);
    }
    return options;
}

} // namespace bench
