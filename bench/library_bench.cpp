// A zipped library's figures, each beside what it is measured against, in
// turns in one run (page cache warm, medians of the runs):
//   1. a folder of 1,000 zips, each one image of 8, 12 or 16 MiB packed by
//      deflate: until every row is listed with its header and named by its
//      zip's CRC-32 in a DAT of the set (no cache, so nothing is known
//      before); until every image is hashed too, beside
//      `unzip -p FILE | md5sum` over the same files one after another;
//   2. a second scan of the same, the cache warm, in the program and as
//      cartwerk-cli ls --csv (a process that opens the cache first);
//   3. Have / Miss of a DAT of 3,000 entries (written here, read as the
//      command reads it) against 10,000 hashed rows.
// The names are hard links to 63 distinct zips: the cache knows an archive
// by its device and inode, so the first scans run without one, and what
// the second finds was kept by a scan before the runs.
//   build/bench/library_bench [runs] [zips]
// BENCH_DIR (default: the system's temporary directory) is where they go.

#include "LinkedImages.h"
#include "testkit/ProgramRun.h"
#include "Timing.h"

#include "core/collection/CollectionScan.h"
#include "core/collection/HaveMiss.h"
#include "core/database/DatabaseFiles.h"
#include "core/hashes/KnownHashes.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/ScratchSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* Program = "library_bench";
constexpr int DistinctZips = 63;

// An image that packs as a real one does, to about half: runs of random
// bytes between stretches of a few repeated patterns with some noise, after
// a bootable header.
testbytes::Bytes PackableImage(int number)
{
    const std::size_t size = std::size_t{8 + 4 * static_cast<std::size_t>(number % 3)} << 20;
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK LIBRARY    ", "NCLE");
    std::uint32_t x = 2654435761u * static_cast<std::uint32_t>(number + 1);
    const auto next = [&] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    image.reserve(size);
    while (image.size() < size) {
        const bool random = next() % 2 == 0;
        const std::size_t run = std::min<std::size_t>(size - image.size(), 4096 + next() % 16384);
        const std::uint32_t pattern = next();
        for (std::size_t i = 0; i < run; ++i)
            image.push_back(
                static_cast<unsigned char>(random ? next() : (pattern >> (8 * (i % 4))) ^ (next() % 61 == 0)));
    }
    return image;
}

struct Library {
    std::vector<std::string> distinct;    // the zips
    std::vector<core::DumpHashes> hashes; // of each one's image
    std::vector<std::string> names;       // in the folder, each a link to a zip
};

Library MakeLibrary(const std::string& dir, const std::string& folder, int zips)
{
    Library library;
    std::vector<std::future<testarchive::Bytes>> packing;
    for (int i = 0; i < DistinctZips; ++i) {
        packing.push_back(std::async(std::launch::async, [i] {
            return testarchive::Pack(testarchive::Packing::ZipDeflate,
                                     {{"Library Game " + std::to_string(i) + ".z64", PackableImage(i)}});
        }));
    }
    for (int i = 0; i < DistinctZips; ++i) {
        library.distinct.push_back(dir + "/zip" + std::to_string(i) + ".zip");
        testkit::WriteFile(library.distinct.back(), packing[static_cast<std::size_t>(i)].get());
        const std::string image = dir + "/image" + std::to_string(i);
        testkit::WriteFile(image, PackableImage(i));
        library.hashes.push_back(core::HashesOf(nullptr, image, core::ByteOrder::BigEndian)->hashes);
        std::remove(image.c_str());
    }
    for (int i = 0; i < zips; ++i) {
        library.names.push_back(folder + "/game" + std::to_string(i) + ".zip");
        if (::link(library.distinct[static_cast<std::size_t>(i % DistinctZips)].c_str(), library.names.back().c_str())
            != 0)
            bench::Die(Program, "cannot link " + library.names.back());
    }
    return library;
}

// A Logiqx DAT of the given entries' hashes, as No-Intro writes one.
std::string DatText(const std::vector<core::DumpHashes>& hashes, const std::string& set)
{
    std::string text = "<?xml version=\"1.0\"?>\n<datafile>\n\t<header>\n\t\t<name>" + set + "</name>\n\t</header>\n";
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        const std::string name = "Library Game " + std::to_string(i) + " (Europe) (En,Fr,De)";
        const core::FormHashes& big = hashes[i].bigEndian;
        text += "\t<game name=\"" + name + "\">\n\t\t<description>" + name + "</description>\n\t\t<rom name=\"" + name
                + ".z64\" size=\"" + std::to_string(hashes[i].size) + "\" crc=\"" + core::Crc32Hex(big.crc32)
                + "\" md5=\"" + core::ToHex(big.md5) + "\" sha1=\"" + core::ToHex(big.sha1) + "\"/>\n\t</game>\n";
    }
    return text + "</datafile>\n";
}

std::shared_ptr<core::DumpIndex> IndexOf(const std::string& path)
{
    auto index = std::make_shared<core::DumpIndex>();
    index->Add(core::ReadDatabaseFile(path));
    return index;
}

struct ScanTimes {
    double identifiedMs = 0; // every row listed with its header and named
    double hashedMs = 0;     // every row done
};

// A whole scan, as the window starts one, taking its changes as a window
// does every millisecond.
ScanTimes Scan(const std::string& folder, core::HashCache* cache, const std::shared_ptr<const core::DumpIndex>& index,
               std::size_t zips)
{
    QElapsedTimer clock;
    clock.start();
    core::CollectionScan::Settings settings;
    settings.folders = {{folder, false}};
    if (cache)
        settings.cache = [cache] { return cache; };
    settings.index = index;
    core::CollectionScan scan(std::move(settings));
    ScanTimes times;
    std::size_t named = 0;
    for (;;) {
        const core::CollectionScan::Batch batch = scan.Changes();
        for (const auto& [at, row] : batch.rows)
            named += row.stage != core::RowStage::Listed && row.identity && row.identity->status;
        if (times.identifiedMs == 0 && batch.progress.listed && batch.progress.headersRead == batch.progress.files)
            times.identifiedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (batch.progress.finished)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    times.hashedMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::size_t hashed = 0;
    for (const core::CollectionRow& row : scan.Rows())
        hashed += row.hashes && row.identity && row.identity->status && !row.identity->fromStatedCrc;
    if (hashed != zips || named < zips)
        bench::Die(Program, "not every image was named and hashed");
    return times;
}

// unzip -p FILE | md5sum, over every file one after another.
double UnzipMs(const std::vector<std::string>& names)
{
    std::string script = "for f in \"$@\"; do unzip -p \"$f\" | md5sum; done >/dev/null";
    std::vector<std::string> words = {"sh", "-c", script, "sh"};
    words.insert(words.end(), names.begin(), names.end());
    return testkit::RunProgram(words).ms;
}

void PrintSamples(const char* what, const std::vector<double>& ms)
{
    std::printf("  %-52s median %9.1f ms   fastest %9.1f   slowest %9.1f\n", what, bench::Median(ms),
                *std::min_element(ms.begin(), ms.end()), bench::Most(ms));
}

void PrintRatio(const std::vector<double>& ours, const std::vector<double>& tool, const char* target)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size(); ++i)
        ratios.push_back(ours[i] / tool[i]);
    std::sort(ratios.begin(), ratios.end());
    std::printf("  ratio of the medians %.3f   (the runs' own ratios: %.3f to %.3f)   %s\n",
                bench::Median(ours) / bench::Median(tool), ratios.front(), ratios.back(), target);
}

// 10,000 hashed rows, every third of them one of the DAT's 3,000 entries,
// the rest in it nowhere.
std::vector<core::CollectionRow> HashedRows(const std::vector<core::DumpHashes>& entries, std::size_t count)
{
    std::vector<core::CollectionRow> rows(count);
    for (std::size_t i = 0; i < count; ++i) {
        core::CollectionRow& row = rows[i];
        row.folder = "/games";
        row.name = "game" + std::to_string(i) + ".z64";
        row.stage = core::RowStage::Done;
        row.facts = core::CartridgeFacts{};
        core::DumpHashes hashes = entries[(i / 3) % entries.size()];
        if (i % 3 != 0) {
            hashes.bigEndian.sha1[0] ^= static_cast<std::uint8_t>(1 + i % 255);
            hashes.bigEndian.md5[0] ^= 1;
            hashes.bigEndian.crc32 ^= 1;
        }
        row.hashes = hashes;
    }
    return rows;
}

} // namespace

int main(int argc, char* argv[])
{
    const testkit::ScratchSettings settings; // the command's cache and databases are the benchmark's own
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int zips = argc > 2 ? std::max(DistinctZips, std::atoi(argv[2])) : 1000;
    const QString base = qEnvironmentVariable("BENCH_DIR", QDir::tempPath());
    QTemporaryDir scratch(base + QStringLiteral("/cartwerk-library-bench-XXXXXX"));
    if (!scratch.isValid())
        bench::Die(Program, "cannot make a directory in " + base.toStdString());
    const std::string dir = scratch.path().toStdString();
    const std::string folder = dir + "/zipped";
    QDir().mkpath(QString::fromStdString(folder));
    const Library library = MakeLibrary(dir, folder, zips);
    const std::string datPath = dir + "/set.dat";
    std::ofstream(datPath) << DatText(library.hashes, "Library - Set (BigEndian)");
    const auto index = IndexOf(datPath);
    bench::RunMs(bench::WithNames({"cat"}, library.distinct)); // into the page cache
    std::uint64_t packed = 0;
    for (const std::string& zip : library.distinct)
        packed += static_cast<std::uint64_t>(QFileInfo(QString::fromStdString(zip)).size());
    std::uint64_t unpacked = 0;
    for (const core::DumpHashes& hashes : library.hashes)
        unpacked += hashes.size;

    core::HashCache warm(dir + "/warm.sqlite");
    Scan(folder, &warm, index, static_cast<std::size_t>(zips)); // fills the cache
    const std::vector<std::string> ls = {CARTWERK_CLI, "ls", "--csv", folder};
    bench::RunMs(ls); // the command's own cache, filled

    std::vector<double> tool, identified, hashed, second, command;
    for (int run = 0; run < runs; ++run) {
        // In turns, so that what others do on the machine meanwhile falls on all.
        tool.push_back(UnzipMs(library.names));
        const ScanTimes first = Scan(folder, nullptr, index, static_cast<std::size_t>(zips));
        identified.push_back(first.identifiedMs);
        hashed.push_back(first.hashedMs);
        second.push_back(Scan(folder, &warm, index, static_cast<std::size_t>(zips)).hashedMs);
        command.push_back(bench::RunMs(ls));
    }

    // Have / Miss: a DAT of 3,000 entries against 10,000 rows.
    std::vector<core::DumpHashes> entries;
    for (std::size_t i = 0; i < 3000; ++i) {
        core::DumpHashes hashes = library.hashes[i % library.hashes.size()];
        hashes.bigEndian.sha1[1] = static_cast<std::uint8_t>(i);
        hashes.bigEndian.sha1[2] = static_cast<std::uint8_t>(i >> 8);
        hashes.bigEndian.md5[1] = static_cast<std::uint8_t>(i);
        hashes.bigEndian.md5[2] = static_cast<std::uint8_t>(i >> 8);
        hashes.bigEndian.crc32 = static_cast<std::uint32_t>(0x10000000u + i);
        entries.push_back(hashes);
    }
    const std::string bigDat = dir + "/3000.dat";
    std::ofstream(bigDat) << DatText(entries, "Library - Large Set (BigEndian)");
    const std::vector<core::CollectionRow> rows = HashedRows(entries, 10000);
    std::size_t present = 0;
    const std::vector<double> compareOnly = bench::SamplesMs(
        std::max(runs, 11), [&] { present = core::CompareWithDatabase(IndexOf(bigDat), 0, rows).present; });
    const auto loadedIndex = IndexOf(bigDat);
    const std::vector<double> matchOnly = bench::SamplesMs(
        std::max(runs, 11), [&] { present = core::CompareWithDatabase(loadedIndex, 0, rows).present; });

    std::printf("A zipped library on %u cores, %d runs, page cache warm\n",
                std::max(1u, std::thread::hardware_concurrency()), runs);
    std::printf("\n%d zips (%d distinct, %.1f MiB packed of %.1f MiB: images of 8, 12 and 16 MiB), a first scan\n",
                zips, DistinctZips, static_cast<double>(packed) / (1 << 20), static_cast<double>(unpacked) / (1 << 20));
    PrintSamples("unzip -p FILE | md5sum, one file after another", tool);
    PrintSamples("every row listed, its header read, named by its CRC-32", identified);
    PrintSamples("every image hashed and looked up", hashed);
    PrintRatio(identified, std::vector<double>(identified.size(), 1000.0), "(named beside 1 s; target < 1)");
    PrintRatio(hashed, tool, "(hashed beside unzip | md5sum; target <= 0.5)");
    std::printf("\nthe same, a second scan (the cache warm)\n");
    PrintSamples("scan in the program", second);
    PrintSamples("cartwerk-cli ls --csv", command);
    PrintRatio(second, std::vector<double>(second.size(), 1000.0), "(beside 1 s; target < 1)");
    std::printf("\nHave / Miss of a DAT of 3,000 entries against 10,000 hashed rows (%zu present)\n", present);
    PrintSamples("the DAT read and the rows held against it", compareOnly);
    PrintSamples("the rows held against the DAT read before", matchOnly);
    PrintRatio(compareOnly, std::vector<double>(compareOnly.size(), 100.0), "(beside 100 ms; target < 1)");
    return 0;
}
