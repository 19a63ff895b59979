// The command line's figures, each beside the tool it is measured against,
// in one run (page cache warm, medians of the runs):
//   1. cartwerk-cli info --json, hashes included, over 1,000 images of
//      16 MiB, beside md5sum over the same files;
//   2. cartwerk-cli info --json --no-hash over 10,000 images.
// The 1,000 and 10,000 names are hard links to 63 distinct images (1 GiB, a
// third of them in each byte order), so that the page cache holds them all
// on a machine that others share: every name is still opened, read and
// hashed whole.
//   build/bench/cli_bench [runs] [files] [names without hashes]
// BENCH_DIR (default: the system's temporary directory) is where they go.

#include "ProgramRun.h"
#include "Timing.h"

#include "core/image/ByteOrder.h"
#include "testkit/CartridgeBytes.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t ImageBytes = 16u << 20;
constexpr int Distinct = 63; // 21 in each order

[[noreturn]] void Die(const std::string& why)
{
    std::fprintf(stderr, "cli_bench: %s\n", why.c_str());
    std::exit(1);
}

// A bootable 6102 image whose every byte past the boot code differs from
// the other images'.
testbytes::Bytes Image(int number)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK BENCH      ", "NCWE");
    const std::size_t start = image.size();
    image.resize(ImageBytes);
    std::uint32_t x = 2654435761u * static_cast<std::uint32_t>(number + 1);
    for (std::size_t i = start; i < image.size(); ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        image[i] = static_cast<unsigned char>(x);
    }
    return image;
}

void WriteFile(const std::string& path, const testbytes::Bytes& bytes)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::close(fd) != 0)
        Die("cannot write " + path);
}

// The wall time of one run of a program in the directory; it must succeed.
double RunMs(const std::string& directory, const std::vector<std::string>& words)
{
    const bench::ProgramRun run = bench::RunProgram(words, directory);
    if (run.status != 0)
        Die(words.front() + " ended with " + std::to_string(run.status));
    return run.ms;
}

std::vector<std::string> Names(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "n%d.%s", i, i % 3 == 0 ? "z64" : i % 3 == 1 ? "v64" : "n64");
        names.emplace_back(name);
    }
    return names;
}

std::vector<std::string> Words(std::vector<std::string> words, const std::vector<std::string>& names)
{
    words.insert(words.end(), names.begin(), names.end());
    return words;
}

void PrintSamples(const char* what, const std::vector<double>& ms)
{
    std::printf("  %-44s median %8.1f ms   fastest %8.1f   slowest %8.1f\n", what, bench::Median(ms),
                *std::min_element(ms.begin(), ms.end()), bench::Most(ms));
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 9;
    const int files = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int quickFiles = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000;
    const QString base = qEnvironmentVariable("BENCH_DIR", QDir::tempPath());
    QTemporaryDir scratch(base + QStringLiteral("/cartwerk-cli-bench-XXXXXX"));
    if (!scratch.isValid())
        Die("cannot make a directory in " + base.toStdString());
    const std::string dir = scratch.path().toStdString();

    // The distinct images, named by the order each is stored in, and the
    // names that lead to them.
    std::vector<std::string> distinct;
    const core::ByteOrder orders[] = {core::ByteOrder::BigEndian, core::ByteOrder::ByteSwapped, core::ByteOrder::LittleEndian};
    for (int i = 0; i < Distinct; ++i) {
        distinct.push_back(dir + "/d" + std::to_string(i));
        WriteFile(distinct.back(), testbytes::InOrder(Image(i), orders[i % 3]));
    }
    const std::vector<std::string> names = Names(std::max(files, quickFiles));
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Each name leads to an image stored in the order its extension says.
        const std::size_t image = (i % 3) + 3 * ((i / 3) % (Distinct / 3));
        if (::link(distinct[image].c_str(), (dir + "/" + names[i]).c_str()) != 0)
            Die("cannot link " + names[i]);
    }
    const std::vector<std::string> hashed(names.begin(), names.begin() + files);
    const std::vector<std::string> quick(names.begin(), names.begin() + quickFiles);
    RunMs(dir, Words({"cat"}, std::vector<std::string>(distinct.begin(), distinct.end()))); // into the page cache

    const std::vector<std::string> md5sum = Words({"md5sum"}, hashed);
    const std::vector<std::string> info = Words({CARTWERK_CLI, "info", "--json"}, hashed);
    const std::vector<std::string> noHash = Words({CARTWERK_CLI, "info", "--json", "--no-hash"}, quick);
    RunMs(dir, info); // once before, so that the first run measured finds what the later ones find
    std::vector<double> tool, ours, ratios, fast;
    for (int run = 0; run < runs; ++run) {
        // In turns, so that what others do on the machine meanwhile falls on both.
        tool.push_back(RunMs(dir, md5sum));
        ours.push_back(RunMs(dir, info));
        ratios.push_back(ours.back() / tool.back());
        fast.push_back(RunMs(dir, noHash));
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("cartwerk-cli on %u cores, %d runs, page cache warm\n", std::max(1u, std::thread::hardware_concurrency()), runs);
    std::printf("\n%d images of 16 MiB (a third each .z64, .v64, .n64), hashes included\n", files);
    PrintSamples("md5sum", tool);
    PrintSamples("cartwerk-cli info --json", ours);
    std::printf("  ratio of the medians %.3f   (the runs' own ratios: %.3f to %.3f)   target < 1\n",
                bench::Median(ours) / bench::Median(tool), ratios.front(), ratios.back());
    std::printf("\n%d images of 16 MiB, --no-hash\n", quickFiles);
    PrintSamples("cartwerk-cli info --json --no-hash", fast);
    std::printf("  target < 1000 ms\n");
    return 0;
}
