// Times cartwerk-cli convert, the real executable, beside cp of the same
// page-cached files: swap-pairs, z64 -> n64 and v64 -> n64 of 16 MiB and
// 1 GiB, the output on this disk and on tmpfs. Prints the medians with their
// spread, the ratios against their targets and the command's peak resident
// memory.
//
//   convert_cli_bench --cli PATH [--dir DIR] [--tmpfs DIR] [--runs N] [--big-mib M]
//   convert_cli_bench write-alone OUT SIZE   the floor below (one run)
//
// How like is compared with like. Every contender is a process started the
// same way and timed from its start to its exit, less what starting an
// empty program takes; the command's own start-up (Qt's included) counts.
// Every run writes onto a fresh name, as cp and the command both do when
// there is no file yet: the previous output is deleted and then sync runs.
// On ext4 mounted with discard the blocks of a deleted file are trimmed when
// the journal commits, and sync makes that happen between the runs rather
// than inside the next one; an output deleted before it was written back
// leaves no writeback behind either. Nothing flushes the output inside a
// run, as cp does not. A short pause follows. The contenders take turns, a
// different one first in each round, so that a drift of the shared machine
// (other programs, the kernel's free memory) reaches each alike; the spread
// printed beside each median says how much the runs varied.
//
// One more contender reads nothing and changes nothing: it writes the same
// number of bytes from one small buffer, in the pieces the command writes,
// into room set aside as the command sets it aside. It is what getting the
// bytes into a file costs on that file system at all, the floor under any
// conversion that writes its output through the page cache.

#include "ConvertBenchTools.h"
#include "Timing.h"
#include "testkit/FileBytes.h"

#include <cstdio>
#include <map>
#include <string>
#include <sys/ptrace.h>
#include <sys/utsname.h>
#include <vector>

namespace {

using bench::Die;
using bench::Median;
using bench::Percentile;

struct Contender {
    const char* label;
    std::vector<std::string> args; // IN_Z, IN_V and OUT stand for the files
};

struct Place {
    const char* label;
    std::string directory;
};

struct Size {
    std::string label;
    std::uint64_t bytes;
    int runs;
};

struct Inputs {
    std::string z64; // random bytes behind a big-endian first word
    std::string v64; // the same behind a byte-swapped one
    std::uint64_t size = 0;
};

std::vector<std::string> Filled(const std::vector<std::string>& args, const Inputs& in, const std::string& out)
{
    std::vector<std::string> filled;
    for (const std::string& arg : args) {
        filled.push_back(arg == "IN_Z"   ? in.z64
                         : arg == "IN_V" ? in.v64
                         : arg == "OUT"  ? out
                         : arg == "SIZE" ? std::to_string(in.size)
                                         : arg);
    }
    return filled;
}

// The floor: size bytes from one buffer of the command's piece size into a
// new file, with the room set aside first.
int WriteAlone(const std::string& path, std::uint64_t size)
{
    constexpr std::size_t Piece = 128 << 10;
    std::vector<unsigned char> piece(Piece, 0x5A);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        Die("cannot create " + path);
    ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size));
    for (std::uint64_t done = 0; done < size;) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(Piece, size - done));
        const ssize_t put = ::pwrite(fd, piece.data(), count, static_cast<off_t>(done));
        if (put <= 0)
            Die("cannot write " + path);
        done += static_cast<std::uint64_t>(put);
    }
    return ::close(fd) == 0 ? 0 : 2;
}

void MakeImage(const std::string& path, std::uint64_t size, const unsigned char (&firstWord)[4])
{
    bench::MakeInput(path, size);
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0 || ::pwrite(fd, firstWord, 4, 0) != 4)
        Die("cannot write " + path);
    ::close(fd);
    bench::WarmCache(path);
}

// Whether out holds in with byte i taken from i ^ mask in every whole word:
// 1 swaps pairs, 3 reverses words, 2 swaps halves.
bool IsChanged(const std::string& in, const std::string& out, std::size_t mask)
{
    if (in.size() != out.size())
        return false;
    const std::size_t whole = in.size() & ~std::size_t{3};
    for (std::size_t i = 0; i < whole; ++i) {
        if (out[i] != in[i ^ mask])
            return false;
    }
    return in.compare(whole, std::string::npos, out, whole, std::string::npos) == 0;
}

// One run's wall time in ms; a run that fails ends the benchmark.
double Timed(const std::vector<std::string>& words)
{
    const testkit::ProgramRun run = testkit::RunProgram(words, bench::Discarding());
    if (run.status != 0)
        Die("failed: " + words[0] + " " + (words.size() > 1 ? words[1] : ""));
    return run.ms;
}

// The peak resident memory of one run of a program, its own alone: the
// program is traced and stopped as it exits, while its status still shows
// the peak of its own memory. (A spawned child's ru_maxrss would also count
// the peak of the process that spawned it, taken over at exec.)
long PeakRssOfRun(const std::vector<std::string>& args)
{
    testkit::RunOptions options;
    options.out = options.err = testkit::Stream::Inherited;
    options.traced = true;
    testkit::RunningProgram program(args, options);
    const pid_t child = program.Pid();
    long peak = -1;
    int status = program.WaitForChange(); // stopped at its exec
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT));
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    while (!program.Ended() && WIFSTOPPED(status = program.WaitForChange())) {
        int pass = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            peak = bench::PeakRssKiBIn("/proc/" + std::to_string(child) + "/status");
        else
            pass = WSTOPSIG(status);
        ::ptrace(PTRACE_CONT, child, nullptr, reinterpret_cast<void*>(static_cast<long>(pass)));
    }
    if (program.Finish().status != 0)
        Die("failed: " + args[0]);
    return peak;
}

int Run(const std::string& cli, const std::string& diskDir, const std::string& tmpfsDir, int runs,
        std::uint64_t bigBytes)
{
    const std::vector<Contender> contenders = {
        {"cp", {"cp", "IN_Z", "OUT"}},
        {"cp of the .v64", {"cp", "IN_V", "OUT"}},
        {"swap-pairs", {cli, "convert", "--to", "swap-pairs", "-o", "OUT", "IN_Z"}},
        {"z64 -> n64", {cli, "convert", "--to", "n64", "-o", "OUT", "IN_Z"}},
        {"v64 -> n64", {cli, "convert", "--to", "n64", "-o", "OUT", "IN_V"}},
        {"writing alone", {bench::SelfPath(), "write-alone", "OUT", "SIZE"}},
    };
    const std::vector<Place> places = {{"disk", diskDir}, {"tmpfs", tmpfsDir}};
    const std::string bigLabel = bigBytes == (1ull << 30) ? "1 GiB" : std::to_string(bigBytes >> 20) + " MiB";
    const std::vector<Size> sizes = {{"16 MiB", 16ull << 20, runs * 3}, {bigLabel, bigBytes, runs}};

    struct utsname system {};
    ::uname(&system);
    std::printf("cartwerk-cli convert beside cp (%s; Linux %s)\n", bench::CpuName().c_str(), system.release);
    std::printf("inputs and disk output in %s (%s), tmpfs output in %s (%s)\n", diskDir.c_str(),
                bench::FileSystemName(diskDir).c_str(), tmpfsDir.c_str(), bench::FileSystemName(tmpfsDir).c_str());

    std::vector<double> empty;
    for (int i = 0; i < 31; ++i)
        empty.push_back(Timed({"true"}));
    const double spawnMs = Median(empty);

    static constexpr unsigned char big[4] = {0x80, 0x37, 0x12, 0x40};
    static constexpr unsigned char swapped[4] = {0x37, 0x80, 0x40, 0x12};
    // results[size][place][contender], peaks[size][place]
    std::map<std::string, std::map<std::string, std::map<std::string, std::vector<double>>>> results;
    std::map<std::string, std::map<std::string, long>> peaks;
    for (const Size& size : sizes) {
        const Inputs in{diskDir + "/in-" + std::to_string(size.bytes) + ".z64",
                        diskDir + "/in-" + std::to_string(size.bytes) + ".v64", size.bytes};
        MakeImage(in.z64, size.bytes, big);
        MakeImage(in.v64, size.bytes, swapped);
        ::sync();
        for (const Place& place : places) {
            const std::string output = place.directory + "/out.bin";
            if (size.bytes == (16ull << 20)) {
                // Once: each conversion writes what it should.
                const std::string inZ = testkit::ReadFile(in.z64), inV = testkit::ReadFile(in.v64);
                const struct {
                    std::size_t contender;
                    const std::string& input;
                    std::size_t mask;
                } checks[] = {{2, inZ, 1}, {3, inZ, 3}, {4, inV, 2}};
                for (const auto& check : checks) {
                    ::unlink(output.c_str());
                    Timed(Filled(contenders[check.contender].args, in, output));
                    if (!IsChanged(check.input, testkit::ReadFile(output), check.mask))
                        Die(std::string(contenders[check.contender].label) + " wrote wrong bytes");
                }
            }
            for (int run = 0; run < size.runs; ++run) {
                for (std::size_t i = 0; i < contenders.size(); ++i) {
                    const Contender& c = contenders[(i + static_cast<std::size_t>(run)) % contenders.size()];
                    ::unlink(output.c_str());
                    ::sync();
                    std::this_thread::sleep_for(std::chrono::milliseconds(size.bytes > (64u << 20) ? 150 : 10));
                    const double ms = Timed(Filled(c.args, in, output));
                    if (bench::FileSizeOf(output) != size.bytes)
                        Die(std::string(c.label) + " wrote " + std::to_string(bench::FileSizeOf(output)) + " bytes");
                    results[size.label][place.label][c.label].push_back(ms - spawnMs);
                }
            }
            ::unlink(output.c_str());
            ::sync();
            peaks[size.label][place.label] = PeakRssOfRun(Filled(contenders[2].args, in, output));
            ::unlink(output.c_str());
        }
        ::unlink(in.z64.c_str());
        ::unlink(in.v64.c_str());
    }

    std::printf("\nTime in ms: median [25th-75th percentile] (16 MiB: %d runs, %s: %d runs; page cache warm;\n"
                "start to exit, less %.2f ms for starting an empty program; every run onto a fresh name)\n\n",
                sizes[0].runs, bigLabel.c_str(), sizes[1].runs, spawnMs);
    std::printf("%-16s", "");
    for (const Place& place : places)
        for (const Size& size : sizes)
            std::printf(" %22s", (size.label + " " + place.label).c_str());
    std::printf("\n");
    double widest = 0;
    for (const Contender& c : contenders) {
        std::printf("%-16s", c.label);
        for (const Place& place : places) {
            for (const Size& size : sizes) {
                const auto& ms = results[size.label][place.label][c.label];
                const double low = Percentile(ms, 0.25), high = Percentile(ms, 0.75), middle = Median(ms);
                widest = std::max(widest, (high - low) / middle);
                char cell[64];
                std::snprintf(cell, sizeof cell, "%.1f [%.1f-%.1f]", middle, low, high);
                std::printf(" %22s", cell);
            }
        }
        std::printf("\n");
    }
    std::printf("The widest spread (75th less 25th percentile) was %.0f %% of its median.\n", widest * 100);
    const auto floorShare = [&](const Place& place) {
        return Median(results[sizes[1].label][place.label]["writing alone"])
               / Median(results[sizes[1].label][place.label]["cp"]);
    };
    std::printf("Writing alone, the floor, takes %.2f of cp's time (%s) on the disk and %.2f on tmpfs.\n",
                floorShare(places[0]), bigLabel.c_str(), floorShare(places[1]));

    std::printf("\n%-34s %8s %8s %10s\n", "Ratio (median / median)", "16 MiB", bigLabel.c_str(), "target");
    const bench::RatioRow ratios[] = {
        {"swap-pairs", "cp", "disk", 0.50},
        {"swap-pairs", "cp", "tmpfs", 1.00},
        {"z64 -> n64", "cp", "disk", 1.00},
        {"z64 -> n64", "cp", "tmpfs", 1.00},
        {"v64 -> n64", "cp of the .v64", "disk", 1.00},
        {"v64 -> n64", "cp of the .v64", "tmpfs", 1.00},
    };
    bool allMet = true;
    for (const auto& row : ratios) {
        const auto ratio = [&](const Size& size) {
            return Median(results[size.label][row.place][row.ours]) / Median(results[size.label][row.place][row.tool]);
        };
        const double small = ratio(sizes[0]), large = ratio(sizes[1]);
        // The targets are set for the large file; a small one is mostly start-up.
        const bool met = large <= row.target;
        allMet = allMet && met;
        const std::string label = std::string(row.ours) + " / " + row.tool + ", " + row.place;
        std::printf("%-34s %8.2f %8.2f   <= %.2f %s\n", label.c_str(), small, large, row.target,
                    met ? "met" : "MISSED");
    }

    std::printf("\n%-34s %8s %8s\n", "Peak resident memory, KiB", "16 MiB", bigLabel.c_str());
    for (const Place& place : places) {
        const std::string label = std::string("swap-pairs, ") + place.label;
        std::printf("%-34s %8ld %8ld\n", label.c_str(), peaks[sizes[0].label][place.label],
                    peaks[sizes[1].label][place.label]);
    }
    return allMet ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::string(argv[1]) == "write-alone")
        return WriteAlone(argv[2], std::strtoull(argv[3], nullptr, 10));
    const bench::RunOptions options = bench::ParseRunOptions(argc, argv, 1, ".", 7);
    if (options.cli.empty())
        Die("usage: convert_cli_bench --cli PATH [--dir DIR] [--tmpfs DIR] [--runs N] [--big-mib M]");
    return Run(options.cli, options.diskDir, options.tmpfsDir, options.runs, options.bigMiB << 20);
}
