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

#include "LinkedImages.h"
#include "Timing.h"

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

[[noreturn]] void Die(const std::string& why) { bench::Die("cli_bench", why); }

double RunMs(const std::string& directory, const std::vector<std::string>& words)
{
    return bench::SucceedingRunMs("cli_bench", directory, words);
}

std::vector<std::string> Words(const std::vector<std::string>& words, const std::vector<std::string>& names)
{
    return bench::WithNames(words, names);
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
    const std::vector<std::string> distinct = bench::WriteDistinctImages(dir);
    const std::vector<std::string> names = bench::LinkNames(std::max(files, quickFiles));
    bench::LinkNamesTo("cli_bench", distinct, dir, names);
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
    std::printf("cartwerk-cli on %u cores, %d runs, page cache warm\n",
                std::max(1u, std::thread::hardware_concurrency()), runs);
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
