// Times cartwerk-cli patch and make-patch, the real executable, beside
// Debian's xdelta3 on the same change of a 64 MiB image: 1 % of its bytes
// new, in runs of 1 to 64 at places spread over the whole image, and a block
// of 1 MiB moved from 10 MiB to 40 MiB. Prints the medians, the ratios and
// the patches' sizes.
//
//   patch_bench --cli PATH [--dir DIR] [--runs N]
//
// Applying: xdelta3 -d with its own patch, against the command with the same
// xdelta patch and with make-patch's BPS of the same change. Making:
// xdelta3 -e (its default settings, LZMA where it has it) against make-patch
// (BPS). Every contender is a process timed from its start to its exit, on
// page-cached files, and writes onto a fresh name (the output of the run
// before is deleted, then sync runs). The contenders take turns, a different
// one first in each round, so that a drift of the shared machine reaches each
// alike.

#include "Timing.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using bench::Median;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "patch_bench: %s\n", why.c_str());
    std::exit(2);
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The image: the boot word, then random bytes; and the change.
void MakeImages(const std::string& source, const std::string& target)
{
    constexpr std::size_t Size = std::size_t{64} << 20;
    std::mt19937_64 random(64);
    std::string image(Size, '\0');
    for (std::size_t i = 0; i < Size; i += 8) {
        const std::uint64_t word = random();
        image.replace(i, 8, reinterpret_cast<const char*>(&word), 8);
    }
    image.replace(0, 4, "\x80\x37\x12\x40", 4);
    std::string changed = image;
    std::size_t newBytes = 0;
    while (newBytes < Size / 100) {
        const std::size_t length = 1 + random() % 64;
        const std::size_t at = 0x1000 + random() % (Size - 0x1000 - length);
        for (std::size_t k = 0; k < length; ++k)
            changed[at + k] = static_cast<char>(random());
        newBytes += length;
    }
    const std::string block = changed.substr(10u << 20, 1u << 20);
    changed.erase(10u << 20, 1u << 20);
    changed.insert(40u << 20, block);
    Write(source, image);
    Write(target, changed);
}

struct Contender {
    const char* label;
    std::vector<std::string> words;
    std::string output; // deleted before each run
    std::vector<double> ms;
};

double RunOnce(Contender& contender)
{
    std::filesystem::remove(contender.output);
    std::system("sync");
    const testkit::ProgramRun run = testkit::RunProgram(contender.words, bench::Discarding());
    if (run.status != 0)
        Fail(std::string(contender.label) + " failed");
    return run.ms;
}

void Rounds(std::vector<Contender>& contenders, int runs)
{
    for (int round = 0; round < runs; ++round) {
        for (std::size_t k = 0; k < contenders.size(); ++k) {
            Contender& contender = contenders[(k + static_cast<std::size_t>(round)) % contenders.size()];
            contender.ms.push_back(RunOnce(contender));
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::string cli;
    std::string dir = std::filesystem::temp_directory_path().string();
    int runs = 9;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--cli")
            cli = argv[i + 1];
        else if (option == "--dir")
            dir = argv[i + 1];
        else if (option == "--runs")
            runs = std::atoi(argv[i + 1]);
    }
    if (cli.empty())
        Fail("--cli PATH is needed");
    const std::string work = dir + "/cartwerk-patch-bench";
    std::filesystem::create_directories(work);
    const std::string source = work + "/source.z64", target = work + "/target.z64";
    MakeImages(source, target);
    const std::string xdelta = work + "/change.xdelta", bps = work + "/change.bps";
    if (testkit::RunProgram({"xdelta3", "-e", "-f", "-s", source, target, xdelta}, bench::Discarding()).status != 0)
        Fail("xdelta3 -e failed (scripts/install-deps.sh installs xdelta3)");
    if (testkit::RunProgram({cli, "make-patch", "--force", "-o", bps, source, target}, bench::Discarding()).status != 0)
        Fail("make-patch failed");

    std::vector<Contender> applying = {
        {"xdelta3 -d, its own patch",
         {"xdelta3", "-d", "-f", "-s", source, xdelta, work + "/out-x.z64"},
         work + "/out-x.z64",
         {}},
        {"patch, the xdelta patch",
         {cli, "patch", "-o", work + "/out-cx.z64", source, xdelta},
         work + "/out-cx.z64",
         {}},
        {"patch, the BPS patch", {cli, "patch", "-o", work + "/out-cb.z64", source, bps}, work + "/out-cb.z64", {}},
    };
    std::vector<Contender> making = {
        {"xdelta3 -e", {"xdelta3", "-e", "-f", "-s", source, target, work + "/made.xdelta"}, work + "/made.xdelta", {}},
        {"make-patch (BPS)", {cli, "make-patch", "-o", work + "/made.bps", source, target}, work + "/made.bps", {}},
    };
    Rounds(applying, runs);
    Rounds(making, runs);
    const std::string expected = Read(target);
    for (const Contender& contender : applying) {
        if (Read(contender.output) != expected)
            Fail(std::string(contender.label) + " made another image");
    }

    std::printf("A 64 MiB image, 1 %% of its bytes new in runs of 1 to 64, a 1 MiB block moved; %d runs, medians\n\n",
                runs);
    std::printf("| applying | median | fastest | slowest | ratio to xdelta3 -d |\n|---|---|---|---|---|\n");
    const double xd = Median(applying[0].ms);
    for (const Contender& contender : applying)
        std::printf("| %s | %.1f ms | %.1f ms | %.1f ms | %.2f x |\n", contender.label, Median(contender.ms),
                    bench::Percentile(contender.ms, 0), bench::Most(contender.ms), Median(contender.ms) / xd);
    std::printf("\n| making | median | fastest | slowest | ratio to xdelta3 -e | patch |\n|---|---|---|---|---|---|\n");
    const double xe = Median(making[0].ms);
    const auto xdeltaSize = std::filesystem::file_size(work + "/made.xdelta");
    const auto bpsSize = std::filesystem::file_size(work + "/made.bps");
    for (const Contender& contender : making) {
        const auto size = std::filesystem::file_size(contender.output);
        std::printf("| %s | %.1f ms | %.1f ms | %.1f ms | %.2f x | %llu bytes (%.3f x xdelta3's) |\n", contender.label,
                    Median(contender.ms), bench::Percentile(contender.ms, 0), bench::Most(contender.ms),
                    Median(contender.ms) / xe, static_cast<unsigned long long>(size),
                    static_cast<double>(size) / static_cast<double>(xdeltaSize));
    }
    std::printf("\nmake-patch's BPS is %.3f x the size of xdelta3's patch; ",
                static_cast<double>(bpsSize) / static_cast<double>(xdeltaSize));
    std::printf(
        "applying takes %.2f x (xdelta) and %.2f x (BPS) the time of xdelta3 -d; making %.2f x that of xdelta3 -e.\n",
        Median(applying[1].ms) / xd, Median(applying[2].ms) / xd, Median(making[1].ms) / xe);
    std::filesystem::remove_all(work);
    return 0;
}
