// Times the byte-pair conversion beside cp and dd on the same page-cached
// files, and measures SwapPairs in memory and the peak resident memory.
//
//   convert_bench run [--dir DIR] [--tmpfs DIR] [--runs N] [--big-mib M]
//       the whole comparison (bench/run-convert.sh calls this); files are
//       made in DIR (default: beside this program), outputs go to DIR and to
//       the tmpfs directory (default /dev/shm)
//   convert_bench core IN OUT   one conversion through the core loop and the
//                               checked file layer; prints its nanoseconds
//   convert_bench ui IN OUT     one conversion through MainWindow::convertSelection
//                               on the offscreen platform; prints its nanoseconds
//   convert_bench swap          SwapPairs in memory, every kernel
//   convert_bench progress SIZE the progress bar alone: the SetPosition calls
//                               of a conversion of SIZE bytes
//
// Every timed conversion runs in a child process of its own, so that its peak
// resident memory is its own. Our two paths report the time from
// the input open to the output close from inside the child; cp and dd are
// timed from spawn to exit, less the time of spawning an empty program.

#include "ConvertBenchTools.h"
#include "texts/FailureTexts.h"
#include "Timing.h"
#include "core/image/Blocks.h"
#include "core/files/CheckedFile.h"
#include "core/image/Convert.h"
#include "core/files/ReplacementFile.h"
#include "core/image/SwapKernels.h"
#include "ui/qt/AppLook.h"
#include "ui/windows/MainWindow.h"
#include "ui/widgets/FileListBox.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StringListView.h"
#include "ui/qt/TextCodec.h"
#include "ui/windows/ProgramWindows.h"
#include "testkit/FindControl.h"
#include "testkit/ScratchSettings.h"

#include "testkit/PaintCounter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>
#include <QEvent>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::ChildResult;
using bench::Clock;
using bench::CpuName;
using bench::Die;
using bench::FileSizeOf;
using bench::FileSystemName;
using bench::MakeInput;
using bench::NanosecondsSince;
using bench::SameBytes;
using bench::Spawn;
using bench::WarmCache;

// The program's windows, and their controls by name.
std::unique_ptr<ProgramWindows> windows;

// The peak resident memory of this process image alone. (ru_maxrss of a
// spawned child also counts the spawning process's peak, taken over at exec.)
long PeakRssKiB() { return bench::PeakRssKiBIn("/proc/self/status"); }

// ---- the children -------------------------------------------------------
// Each prints "<nanoseconds> <peak KiB>".

void Report(std::int64_t ns) { std::printf("%lld %ld\n", static_cast<long long>(ns), PeakRssKiB()); }

int RunCore(const std::string& in, const std::string& out)
{
    volatile std::uint64_t seen = 0;
    const auto start = Clock::now();
    auto input = core::CheckedFile::OpenExisting(in);
    auto output = core::ReplacementFile::Create(out);
    core::ConvertBlocks(input, output.File(), [&seen](std::uint64_t total) { seen = total; });
    input.Close();
    output.Commit();
    const std::int64_t ns = NanosecondsSince(start);
    if (seen != FileSizeOf(in))
        Die("the core loop did not convert " + in);
    Report(ns);
    return 0;
}

void StartWindows(QApplication& application)
{
    ApplyCartwerkLook(application);
    windows = std::make_unique<ProgramWindows>();
    windows->mainWindow().show();
    testkit::FindControl<QTabWidget>(windows->mainWindow(), "pages")
        ->setCurrentWidget(testkit::FindControl<QWidget>(windows->mainWindow(), "converterPage"));
    QApplication::processEvents(); // the first paint, before anything is timed
}

// The window's Convert, with "Write as" at the given row (0: the pair swap;
// 3: little-endian, every word reversed from the .z64 input).
int RunUi(int argc, char* argv[], const std::string& in, const std::string& out, int writeAs)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    StartWindows(application);

    const std::string path = std::filesystem::absolute(in).string();
    const std::string directory = path.substr(0, path.find_last_of('/'));
    const std::string name = path.substr(path.find_last_of('/') + 1);
    testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->ShowDirectory(directory);
    const auto items = testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")
                           ->findItems(PathToQt(name), Qt::MatchExactly);
    if (items.isEmpty())
        Die("no entry " + name + " in the file list");
    testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->setCurrentItem(items.first());
    testkit::FindControl<QComboBox>(windows->mainWindow(), "writeAsCombo")->setCurrentIndex(writeAs);
    testkit::FindControl<QLineEdit>(windows->mainWindow(), "outputPathEdit")->setText(PathToQt(out));
    // As after the header load of an image: the bar runs from 0 to the size,
    // so it really moves during the conversion.
    const std::uint64_t size = FileSizeOf(in);
    testkit::FindControl<ProgressBar>(windows->mainWindow(), "progressBar")->SetMaximum(size);
    QApplication::processEvents();

    // A message box would wait for a click for ever; close it and fail.
    bool boxShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&boxShown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    watch.start(10);

    const auto start = Clock::now();
    windows->mainWindow().convertSelection();
    const std::int64_t ns = NanosecondsSince(start);
    watch.stop();
    const bool whole = testkit::FindControl<ProgressBar>(windows->mainWindow(), "progressBar")->Position() == size;
    windows.reset();
    if (boxShown || !whole)
        Die("Button1Click did not convert " + in);
    Report(ns);
    return 0;
}

// The progress bar alone: the SetPosition calls of a conversion of the given
// size, with no file work between them, after SetMaximum(size) as a header
// load sets it. Prints calls, paints and the best time of three.
int RunProgress(int argc, char* argv[], std::uint64_t size)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    StartWindows(application);
    ProgressBar* bar = testkit::FindControl<ProgressBar>(windows->mainWindow(), "progressBar");
    PaintCounter counter;
    bar->installEventFilter(&counter);
    std::int64_t best = INT64_MAX;
    std::uint64_t calls = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        bar->SetMaximum(size);
        bar->SetPosition(0);
        QApplication::processEvents();
        counter.paints = 0;
        calls = 0;
        const auto start = Clock::now();
        std::uint64_t total = 0;
        std::uint64_t n;
        do {
            n = std::min<std::uint64_t>(core::BlockSize, size - total);
            total += n;
            bar->SetPosition(total);
            ++calls;
        } while (n == core::BlockSize);
        best = std::min(best, NanosecondsSince(start));
    }
    std::printf("%llu %d %lld\n", static_cast<unsigned long long>(calls), counter.paints, static_cast<long long>(best));
    windows.reset();
    return 0;
}

// GB/s of SwapPairs on full blocks in hot buffers, best of three tries.
double SwapRate(const core::SwapKernel& kernel)
{
    const auto blocks = core::NewBlocks();
    for (std::size_t i = 0; i < core::BlockSize; ++i)
        blocks->in[i] = static_cast<unsigned char>(i * 131 + 7);
    double best = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::uint64_t bytes = 0;
        const auto start = Clock::now();
        std::int64_t ns = 0;
        do {
            for (int i = 0; i < 1000; ++i) {
                core::SwapPairsWith(kernel, *blocks, core::BlockSize);
                asm volatile("" : : "r"(blocks->out) : "memory");
            }
            bytes += 1000 * core::BlockSize;
            ns = NanosecondsSince(start);
        } while (ns < 300'000'000);
        best = std::max(best, static_cast<double>(bytes) / static_cast<double>(ns));
    }
    return best;
}

int RunSwap()
{
    std::printf("SwapPairs in memory, 64000-byte blocks in hot buffers (%s):\n", CpuName().c_str());
    const auto& kernels = core::UsableSwapKernels();
    for (std::size_t i = 0; i < kernels.size(); ++i)
        std::printf("  %-9s %6.1f GB/s%s\n", kernels[i].name, SwapRate(kernels[i]),
                    i == 0 ? "   <- SwapPairs uses this" : "");
    return 0;
}

// ---- the driver ---------------------------------------------------------

// A contender's argument with "IN" or "OUT" (alone or after "=") filled in.
std::string Fill(const std::string& arg, const std::string& in, const std::string& out)
{
    for (const auto& [mark, path] : {std::pair<std::string, const std::string&>{"IN", in}, {"OUT", out}}) {
        if (arg == mark || (arg.size() > mark.size() && arg.ends_with("=" + mark)))
            return arg.substr(0, arg.size() - mark.size()) + path;
    }
    return arg;
}

using bench::Median;

struct Contender {
    const char* label;
    bool ours;
    std::vector<std::string> args; // "IN" and "OUT" stand for the two files
};

struct Place {
    const char* label;
    std::string directory;
};

struct Size {
    const char* label;
    std::uint64_t bytes;
    int runs;
};

struct Samples {
    std::vector<double> ms;
    long peakRssKiB = 0;
};

void MarkAsBigEndianImage(const std::string& path)
{
    static constexpr unsigned char firstWord[4] = {0x80, 0x37, 0x12, 0x40};
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0 || ::pwrite(fd, firstWord, 4, 0) != 4)
        Die("cannot write " + path);
    ::close(fd);
}

int RunAll(const std::string& self, const std::string& diskDir, const std::string& tmpfsDir, int runs,
           std::uint64_t bigBytes)
{
    const std::vector<Contender> contenders = {
        {"cp", false, {"cp", "IN", "OUT"}},
        {"dd bs=64000", false, {"dd", "if=IN", "of=OUT", "bs=64000", "status=none"}},
        {"dd bs=64000 conv=swab", false, {"dd", "if=IN", "of=OUT", "bs=64000", "conv=swab", "status=none"}},
        {"ours: core loop", true, {self, "core", "IN", "OUT"}},
        {"ours: Button1Click", true, {self, "ui", "IN", "OUT"}},
        {"ours: Button1Click .n64", true, {self, "ui-n64", "IN", "OUT"}},
    };
    const std::vector<Place> places = {{"disk", diskDir}, {"tmpfs", tmpfsDir}};
    const std::string bigLabel = bigBytes == (1ull << 30) ? "1 GiB" : std::to_string(bigBytes >> 20) + " MiB";
    const std::vector<Size> sizes = {{"16 MiB", 16ull << 20, runs * 3}, {bigLabel.c_str(), bigBytes, runs}};

    struct utsname system {};
    ::uname(&system);
    std::printf("Conversion beside cp and dd (%s; Linux %s)\n", CpuName().c_str(), system.release);
    std::printf("input and disk output in %s (%s), tmpfs output in %s (%s)\n", diskDir.c_str(),
                FileSystemName(diskDir).c_str(), tmpfsDir.c_str(), FileSystemName(tmpfsDir).c_str());

    // What spawning a program costs by itself, taken off the tools' times.
    std::vector<double> empty;
    for (int i = 0; i < 31; ++i)
        empty.push_back(static_cast<double>(Spawn({"true"}).wallNs) / 1e6);
    const double spawnMs = Median(empty);

    // results[size][place][contender]
    std::map<std::string, std::map<std::string, std::map<std::string, Samples>>> results;
    for (const Size& size : sizes) {
        const std::string input = diskDir + "/in-" + std::to_string(size.bytes) + ".bin";
        MakeInput(input, size.bytes);
        MarkAsBigEndianImage(input); // so that Write as may take it to any order
        WarmCache(input);
        for (const Place& place : places) {
            const std::string output = place.directory + "/out.bin";
            for (int run = 0; run < size.runs; ++run) {
                for (std::size_t i = 0; i < contenders.size(); ++i) {
                    // A different contender goes first in each round.
                    const Contender& c = contenders[(i + static_cast<std::size_t>(run)) % contenders.size()];
                    std::vector<std::string> args;
                    for (const std::string& arg : c.args)
                        args.push_back(Fill(arg, input, output));
                    ::unlink(output.c_str());
                    std::this_thread::sleep_for(std::chrono::milliseconds(size.bytes > (64u << 20) ? 150 : 10));
                    const ChildResult r = Spawn(args);
                    if (FileSizeOf(output) != size.bytes)
                        Die(std::string(c.label) + " wrote " + std::to_string(FileSizeOf(output)) + " bytes");
                    Samples& s = results[size.label][place.label][c.label];
                    if (c.ours) {
                        char* rest = nullptr;
                        s.ms.push_back(std::strtod(r.output.c_str(), &rest) / 1e6);
                        s.peakRssKiB = std::max(s.peakRssKiB, std::strtol(rest, nullptr, 10));
                    } else {
                        s.ms.push_back(static_cast<double>(r.wallNs) / 1e6 - spawnMs);
                    }
                    if (run == 0 && size.bytes == (16ull << 20) && std::strcmp(c.label, "ours: core loop") == 0) {
                        // Once: our bytes are dd's swapped bytes.
                        const std::string reference = place.directory + "/reference.bin";
                        Spawn({"dd", "if=" + input, "of=" + reference, "bs=64000", "conv=swab", "status=none"});
                        if (!SameBytes(output, reference))
                            Die("our output differs from dd conv=swab");
                        ::unlink(reference.c_str());
                    }
                }
            }
            ::unlink(output.c_str());
        }
        ::unlink(input.c_str());
    }

    std::printf("\nTime in ms, median (16 MiB: %d runs, %s: %d runs; page cache warm; tools less %.2f ms for\n"
                "spawning an empty program; ours from the input open to the output close)\n\n",
                runs * 3, bigLabel.c_str(), runs, spawnMs);
    std::printf("%-24s", "");
    for (const Place& place : places)
        for (const Size& size : sizes)
            std::printf(" %14s", (std::string(size.label) + " " + place.label).c_str());
    std::printf("\n");
    for (const Contender& c : contenders) {
        std::printf("%-24s", c.label);
        for (const Place& place : places)
            for (const Size& size : sizes)
                std::printf(" %14.1f", Median(results[size.label][place.label][c.label].ms));
        std::printf("\n");
    }

    auto ratio = [&](const char* size, const char* place, const char* ours, const char* tool) {
        return Median(results[size][place][ours].ms) / Median(results[size][place][tool].ms);
    };
    std::printf("\n%-48s %8s %8s %10s\n", "Ratio (median / median)", "16 MiB", bigLabel.c_str(), "target");
    const bench::RatioRow ratios[] = {
        {"ours: core loop", "dd bs=64000 conv=swab", "disk", 0.85},
        {"ours: Button1Click", "dd bs=64000 conv=swab", "disk", 0.85},
        {"ours: core loop", "dd bs=64000", "disk", 1.00},
        {"ours: Button1Click", "dd bs=64000", "disk", 1.00},
        {"ours: core loop", "cp", "tmpfs", 1.15},
        {"ours: Button1Click", "cp", "tmpfs", 1.15},
        {"ours: Button1Click .n64", "dd bs=64000 conv=swab", "disk", 0.85},
        {"ours: Button1Click .n64", "cp", "tmpfs", 1.15},
    };
    for (const auto& row : ratios) {
        const double small = ratio(sizes[0].label, row.place, row.ours, row.tool);
        const double big = ratio(sizes[1].label, row.place, row.ours, row.tool);
        const std::string label = std::string(row.ours + 6) + " / " + row.tool + ", " + row.place;
        std::printf("%-48s %8.2f %8.2f   <= %.2f %s\n", label.c_str(), small, big, row.target,
                    small <= row.target && big <= row.target ? "met" : "MISSED");
    }

    std::printf("\n%-44s %8s %8s %10s\n", "Peak resident memory (VmHWM), KiB", "16 MiB", bigLabel.c_str(), "growth");
    for (const Contender& c : contenders) {
        if (!c.ours)
            continue;
        long small = 0, big = 0;
        for (const Place& place : places) {
            small = std::max(small, results[sizes[0].label][place.label][c.label].peakRssKiB);
            big = std::max(big, results[sizes[1].label][place.label][c.label].peakRssKiB);
        }
        const std::string label = std::string(c.label + 6) + " (most of any run)";
        std::printf("%-44s %8ld %8ld %8ld   <= 1024 KiB %s\n", label.c_str(), small, big, big - small,
                    big - small <= 1024 ? "met" : "MISSED");
    }

    // What the progress bar costs by itself: the same SetPosition calls with
    // no file work between them, the bar moving from 0 to full.
    std::printf("\nProgress bar alone (Button1Click's SetPosition calls, no file work):\n");
    for (const Size& size : sizes) {
        const ChildResult r = Spawn({self, "progress", std::to_string(size.bytes)});
        unsigned long long calls = 0, ns = 0;
        int paints = 0;
        std::sscanf(r.output.c_str(), "%llu %d %llu", &calls, &paints, &ns);
        const double ui = Median(results[size.label]["disk"]["ours: Button1Click"].ms);
        std::printf("  %-7s %6llu calls, %3d paints, %6.2f ms = %4.1f%% of Button1Click on disk\n", size.label, calls,
                    paints, static_cast<double>(ns) / 1e6, static_cast<double>(ns) / 1e4 / ui);
    }

    std::printf("\n");
    std::fflush(stdout);
    RunSwap();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::string mode = argc > 1 ? argv[1] : "run";
    try {
        if (mode == "core" && argc == 4)
            return RunCore(argv[2], argv[3]);
        if (mode == "ui" && argc == 4)
            return RunUi(argc, argv, argv[2], argv[3], 0);
        if (mode == "ui-n64" && argc == 4)
            return RunUi(argc, argv, argv[2], argv[3], 3);
        if (mode == "swap")
            return RunSwap();
        if (mode == "progress" && argc == 3)
            return RunProgress(argc, argv, std::strtoull(argv[2], nullptr, 10));
    } catch (const std::exception& failure) {
        Die(texts::FailureMessage(failure).toStdString());
    }
    if (mode != "run") {
        std::fprintf(stderr, "usage: convert_bench [run [--dir DIR] [--tmpfs DIR] [--runs N] [--big-mib M]]"
                             " | core IN OUT | ui IN OUT | ui-n64 IN OUT | swap | progress SIZE\n");
        return 2;
    }

    const std::string self = bench::SelfPath();
    const bench::RunOptions options = bench::ParseRunOptions(argc, argv, 2, self.substr(0, self.find_last_of('/')), 5);
    if (FileSystemName(options.diskDir) == "tmpfs")
        std::fprintf(stderr, "convert_bench: warning: %s is on tmpfs, not on a disk\n", options.diskDir.c_str());
    return RunAll(self, options.diskDir, options.tmpfsDir, options.runs, options.bigMiB << 20);
}
