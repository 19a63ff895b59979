// Every image of an archive read on one pass, through the real
// cartwerk-cli, beside the standard tools, in turns, in one run:
//   1. a zip of 10,000 small images: `cartwerk-cli info --no-hash ZIP`
//      beside `unzip -l ZIP`, which only lists it (target: under 2 s), and
//      `cartwerk-cli info ZIP` (every image hashed) beside `unzip -tq ZIP`,
//      which reads every image and checks its CRC-32;
//   2. a solid 7z of 40 images of 16 MiB in one LZMA stream (`7z a -m0=LZMA
//      -mx=1`): `cartwerk-cli info` (every image unpacked and hashed) and
//      `info --no-hash` beside `7z t`, which unpacks and checks all of it
//      (target: within 2 x `7z t`);
//   3. the same images as `7z a` packs them by default (LZMA2 in blocks,
//      which 7z unpacks on all cores, and so does cartwerk-cli without
//      libarchive), the same beside `7z t` (target: within 2 x).
// It needs unzip and 7z (scripts/install-deps.sh installs them).
//   build/bench/archive_pass_bench [runs]

#include "BenchImages.h"
#include "Timing.h"
#include "testkit/FileBytes.h"

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/HandMadeArchives.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using testarchive::Bytes;

constexpr std::size_t ImageBytes = std::size_t{16} << 20;

double MiB(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return static_cast<double>(st.st_size) / (1 << 20);
}

void Line(const char* what, const std::vector<double>& samples)
{
    std::printf("  %-46s %9.1f ms   (fastest %.1f, slowest %.1f)\n", what, bench::Median(samples),
                *std::min_element(samples.begin(), samples.end()), bench::Most(samples));
}

// Runs each command once a round, in turns, so that the machine's other
// work falls on all of them alike.
std::vector<std::vector<double>> InTurns(int runs, const std::vector<std::vector<std::string>>& commands)
{
    std::vector<std::vector<double>> samples(commands.size());
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const testkit::ProgramRun result = testkit::RunProgram(commands[i], bench::Discarding());
            if (result.status != 0) {
                std::fprintf(stderr, "%s failed (%d)\n", commands[i][0].c_str(), result.status);
                std::exit(1);
            }
            samples[i].push_back(result.ms);
        }
    }
    return samples;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string cli = CARTWERK_CLI;
    QTemporaryDir dir;
    const std::string base = dir.path().toStdString();

    // 1. Ten thousand small images in one zip.
    const std::string many = base + "/many.zip";
    {
        std::vector<testarchive::ZipEntry> entries;
        Bytes image = testbytes::Bootable6102Image("SMALL               ", "NCWE");
        image.resize(4096);
        for (int i = 0; i < 10000; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "g%05d.z64", i);
            image[0x3F] = static_cast<unsigned char>(i);
            entries.push_back(testarchive::StoredEntry(name, image));
        }
        testkit::WriteFile(many, testarchive::ZipByHand(entries));
    }
    std::printf("A zip of 10,000 images of 4 KiB, %.1f MiB, %d runs in turns, median\n", MiB(many), runs);
    const auto zip =
        InTurns(std::max(runs, 5),
                {{"unzip", "-l", many}, {cli, "info", "--no-hash", many}, {"unzip", "-tq", many}, {cli, "info", many}});
    Line("unzip -l ZIP", zip[0]);
    Line("cartwerk-cli info --no-hash ZIP", zip[1]);
    std::printf("  info --no-hash / unzip -l                      %9.2f      target: under 2000 ms\n",
                bench::Median(zip[1]) / bench::Median(zip[0]));
    Line("unzip -tq ZIP", zip[2]);
    Line("cartwerk-cli info ZIP", zip[3]);
    std::printf("  info / unzip -tq                               %9.2f\n",
                bench::Median(zip[3]) / bench::Median(zip[2]));

    // 2. and 3. Forty images of 16 MiB in a solid 7z.
    const std::string images = base + "/images";
    QDir().mkpath(QString::fromStdString(images));
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/%02d.z64", i);
        testkit::WriteFile(images + name, bench::BenchImage(ImageBytes, static_cast<std::uint64_t>(i) + 1));
    }
    const std::string lzma = base + "/lzma.7z";
    const std::string lzma2 = base + "/lzma2.7z";
    if (testkit::RunProgram({"7z", "a", "-bd", "-m0=LZMA", "-mx=1", "-ms=on", lzma, images}, bench::Discarding()).status
            != 0
        || testkit::RunProgram({"7z", "a", "-bd", lzma2, images}, bench::Discarding()).status != 0) {
        std::fprintf(stderr, "7z a failed: scripts/install-deps.sh installs p7zip-full\n");
        return 1;
    }
    for (const auto& [path, what] : {std::pair{lzma, "one LZMA stream (7z a -m0=LZMA -mx=1)"},
                                     std::pair{lzma2, "LZMA2 in blocks (7z a, its default)"}}) {
        std::printf("A solid 7z of 40 images of 16 MiB (640 MiB), %s, %.1f MiB, %d runs in turns\n", what, MiB(path),
                    runs);
        const auto seven = InTurns(runs, {{"7z", "t", path}, {cli, "info", path}, {cli, "info", "--no-hash", path}});
        Line("7z t 7Z", seven[0]);
        Line("cartwerk-cli info 7Z (every image hashed)", seven[1]);
        Line("cartwerk-cli info --no-hash 7Z", seven[2]);
        std::printf("  info / 7z t                                    %9.2f      target <= 2.00\n",
                    bench::Median(seven[1]) / bench::Median(seven[0]));
        std::printf("  info --no-hash / 7z t                          %9.2f\n",
                    bench::Median(seven[2]) / bench::Median(seven[0]));
    }
    return 0;
}
