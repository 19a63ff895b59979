// The dump databases' costs, on files generated here (no real database):
//   1. loading a mupen64plus.ini and a Logiqx DAT of 100,000 entries each
//      (read, parsed, indexed: what the windows wait for on their worker),
//      and the densest files the limits let through, each beside `cat` of
//      the file (and `xmllint --stream` of a DAT), with the peak memory it
//      takes, in a process of its own, beside the file's size;
//   2. matching a file's hashes against them;
//   3. the hash cache: the hashes of 1,000 unchanged files looked up again,
//      in the same run and after a reopen, beside hashing them anew and
//      beside md5sum over the same files.
//   build/bench/database_bench [runs]
//   build/bench/database_bench --peak FILE   (the memory of one load alone)

#include "Timing.h"

#include "core/database/DatabaseFiles.h"
#include "core/database/DatabaseInput.h"
#include "core/database/LogiqxDat.h"
#include "core/hashes/KnownHashes.h"
#include "testkit/FileBytes.h"
#include "testkit/PeakMemory.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Spends one draw of the generator per digit and keeps its low four bits, so Hex(random, 32)
// advances the generator by 32 draws. Adding or dropping a call therefore changes every later hash
// in the file being written.
std::string Hex(std::mt19937_64& random, int digits)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (char& c : text)
        c = Digits[random() & 15];
    return text;
}

// Sections like the real file's: a GoodName with its marks, the CRC pair,
// the emulator's settings, and a third of them inheriting from the entry
// before through RefMD5.
void WriteIni(const std::string& path, int entries)
{
    // A fixed seed gives the same hashes, and so the same file, in every run, which keeps timings
    // comparable. WriteDat and the matching step use other seeds, so the three draw different
    // hashes.
    std::mt19937_64 random(1);
    std::ofstream out(path);
    out << "; Generated for the benchmark\n\n";
    static const char* const Marks[] = {" [!]", " [b1]", " [t1]", " [h1C]", " [o1]", ""};
    std::string previous;
    for (int i = 0; i < entries; ++i) {
        const std::string md5 = Hex(random, 32);
        out << '[' << md5 << "]\nGoodName=Generated Game " << i << " (U)" << Marks[i % 6] << "\nCRC=" << Hex(random, 8)
            << ' ' << Hex(random, 8) << '\n';
        // Entries 2, 5, 8 and so on refer back. The entry before them has i % 3 == 1 and carries
        // its own settings, so a reference is always one step long, and previous is already filled
        // when it is first used.
        if (i % 3 == 2)
            out << "RefMD5=" << previous << '\n';
        else
            out << "SaveType=Eeprom 4KB\nStatus=3\nPlayers=4\nRumble=Yes\nMempak=Yes\nCountPerOp=1\n";
        out << '\n';
        previous = md5;
    }
}

// Games as No-Intro writes them, with a description and one rom each.
void WriteDat(const std::string& path, int entries)
{
    std::mt19937_64 random(2);
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile PUBLIC \"-//Logiqx//DTD ROM Management Datafile//EN\" "
           "\"http://www.logiqx.com/Dats/datafile.dtd\">\n<datafile>\n\t<header>\n\t\t<name>Generated - Console "
           "(BigEndian)</name>\n\t\t<description>Generated - Console (BigEndian)</description>\n\t</header>\n";
    for (int i = 0; i < entries; ++i) {
        const std::string name = "Generated Game " + std::to_string(i) + " (Europe) (En,Fr,De,Es,It)";
        out << "\t<game name=\"" << name << "\">\n\t\t<description>" << name << "</description>\n\t\t<rom name=\""
            << name << ".z64\" size=\"" << (8u << 20) * static_cast<unsigned>(1 + i % 4) << "\" crc=\""
            << Hex(random, 8) << "\" md5=\"" << Hex(random, 32) << "\" sha1=\"" << Hex(random, 40)
            << "\" status=\"verified\"/>\n\t</game>\n";
    }
    out << "</datafile>\n";
}

// Sections of the least an ini entry can be: the MD5 alone.
void WriteDenseIni(const std::string& path, int entries)
{
    std::mt19937_64 random(4);
    std::ofstream out(path);
    for (int i = 0; i < entries; ++i)
        out << '[' << Hex(random, 32) << "]\n";
}

// One game of the longest name the limits let through, its roms known by
// their size and CRC-32 alone: the most entries, and the most name, a byte
// of DAT can hold.
void WriteDenseDat(const std::string& path, int roms, std::size_t nameBytes)
{
    std::mt19937_64 random(5);
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<datafile>\n<header><name>Dense</name></header>\n<game name=\""
        << std::string(nameBytes, 'N') << "\">\n";
    for (int i = 0; i < roms; ++i)
        out << "<rom size=\"" << i << "\" crc=\"" << Hex(random, 8) << "\"/>\n";
    out << "</game>\n</datafile>\n";
}

std::uint64_t FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<std::uint64_t>(in.tellg());
}

// --peak FILE: what one load of the file adds to the peak resident memory
// of a process that did nothing before, in bytes, and what it gave.
int PrintPeak(const std::string& path)
{
    core::LoadedDatabases loaded;
    const auto peak = testkit::PeakGrowthBytes([&] { loaded = core::LoadDatabases({path}); });
    std::printf("%llu %zu %zu\n", static_cast<unsigned long long>(peak.value_or(0)), loaded.index.EntryCount(),
                loaded.failures.size());
    return peak ? 0 : 1;
}

struct Peak {
    double mib = 0;
    std::size_t entries = 0;
    bool refused = false;
};

Peak PeakOf(const std::string& self, const std::string& path)
{
    Peak peak;
    const testkit::ProgramRun child = testkit::RunProgram({self, "--peak", path});
    unsigned long long bytes = 0;
    std::size_t failures = 0;
    if (std::sscanf(child.out.c_str(), "%llu %zu %zu", &bytes, &peak.entries, &failures) == 3) {
        peak.mib = static_cast<double>(bytes) / (1 << 20);
        peak.refused = failures > 0;
    }
    return peak;
}

double ToolMs(int runs, const std::vector<std::string>& words)
{
    return bench::Median(bench::SamplesMs(runs, [&] { testkit::RunProgram(words, bench::Discarding()); }));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::string(argv[1]) == "--peak")
        return PrintPeak(argv[2]);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    const std::string self = "/proc/" + std::to_string(::getpid()) + "/exe";
    const QByteArray where = qgetenv("BENCH_DIR");
    QTemporaryDir dir((where.isEmpty() ? QDir::tempPath() : QString::fromLocal8Bit(where))
                      + QStringLiteral("/database-bench-XXXXXX"));
    const std::string root = dir.path().toStdString();
    constexpr int Entries = 100000;

    // 1. Loading.
    const std::string ini = root + "/generated.ini";
    const std::string dat = root + "/generated.dat";
    WriteIni(ini, Entries);
    WriteDat(dat, Entries);
    const std::string denseIni = root + "/dense.ini";
    const std::string denseDat = root + "/dense.dat";
    const std::string longNames = root + "/long-names.dat";
    const std::string overLong = root + "/over-long.dat";
    WriteDenseIni(denseIni, 200000);
    WriteDenseDat(denseDat, 200000, core::MaxEntryNameBytes);
    WriteDenseDat(longNames, 8000, core::MaxEntryNameBytes);
    WriteDenseDat(overLong, 8000, 100000); // one name of 100 KB: refused
    const bool xmllint = testkit::RunProgram({"xmllint", "--version"}, bench::Discarding({}, true)).status == 0;
    std::printf("Loading a database (read, parsed, indexed), %d runs, median, beside cat of the file%s;\n"
                "peak memory of one load in a process of its own, beside the file's size\n",
                runs, xmllint ? " and xmllint --stream --noout of a DAT" : "");
    std::printf("  %-34s %9s %9s %9s %9s %9s %9s %7s\n", "", "file", "entries", "load", "cat", "xmllint", "memory",
                "ratio");
    const struct {
        const char* label;
        std::string path;
        bool xml;
    } databases[] = {
        {"mupen64plus.ini, 100,000 entries", ini, false},  {"Logiqx DAT, 100,000 games", dat, true},
        {"ini of 200,000 bare sections", denseIni, false}, {"DAT, 200,000 roms, 1 KiB name", denseDat, true},
        {"DAT, 8,000 roms, 1 KiB name", longNames, true},  {"DAT, 8,000 roms, 100 KB name", overLong, true},
    };
    for (const auto& file : databases) {
        core::LoadDatabases({file.path}); // the page cache holds it
        std::size_t entries = 0;
        const auto samples =
            bench::SamplesMs(runs, [&] { entries = core::LoadDatabases({file.path}).index.EntryCount(); });
        const double cat = ToolMs(runs, {"cat", file.path});
        const double lint = file.xml && xmllint ? ToolMs(runs, {"xmllint", "--stream", "--noout", file.path}) : 0;
        const Peak peak = PeakOf(self, file.path);
        const double mib = static_cast<double>(FileBytes(file.path)) / (1 << 20);
        char lintText[16] = "";
        if (lint > 0)
            std::snprintf(lintText, sizeof lintText, "%6.1f ms", lint);
        std::printf("  %-34s %5.1f MiB %9zu %6.1f ms %6.1f ms %9s %5.1f MiB %6.1f x%s\n", file.label, mib, entries,
                    bench::Median(samples), cat, lintText, peak.mib, peak.mib / mib, peak.refused ? "  (refused)" : "");
    }
    std::printf("  target < 200 ms for 100,000 entries\n");
    // The DAT on one thread, as it is read where it cannot be split.
    const auto onePiece = bench::SamplesMs(runs, [&] {
        core::DatParser parser(dat);
        std::ifstream in(dat, std::ios::binary);
        std::vector<char> block(64u << 10);
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
            parser.Feed(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
        core::DumpIndex index;
        index.Add(parser.Finish());
    });
    std::printf("  the 100,000 games' DAT parsed in one piece, for comparison %7.1f ms\n", bench::Median(onePiece));
    const auto both = bench::SamplesMs(runs, [&] { core::LoadDatabases({ini, dat}); });
    std::printf("  the ini and the DAT of 100,000 at once                      %7.1f ms\n\n", bench::Median(both));

    // 2. Matching.
    const core::LoadedDatabases loaded = core::LoadDatabases({ini, dat});
    std::mt19937_64 random(3);
    std::vector<core::DumpHashes> files(100000);
    for (core::DumpHashes& file : files) {
        file.size = 8u << 20;
        for (auto& b : file.bigEndian.md5)
            b = static_cast<std::uint8_t>(random());
        file.bigEndian.crc32 = static_cast<std::uint32_t>(random());
    }
    std::size_t matched = 0;
    const auto matching = bench::SamplesMs(runs, [&] {
        for (const core::DumpHashes& file : files)
            matched += loaded.index.Match(file).size();
    });
    std::printf("Matching a file against both (200,000 entries): %.3f us a file\n",
                bench::Median(matching) * 1000 / static_cast<double>(files.size()));

    // 3. The cache.
    constexpr int Files = 1000;
    const std::string images = root + "/images";
    QDir().mkpath(QString::fromStdString(images));
    std::vector<std::string> paths;
    std::vector<std::string> md5sum = {"md5sum"};
    const std::string bytes(256u << 10, '\x5A');
    for (int i = 0; i < Files; ++i) {
        paths.push_back(images + "/image" + std::to_string(i) + ".z64");
        testkit::WriteFile(paths.back(), bytes + std::to_string(i));
        md5sum.push_back(paths.back());
    }
    ::usleep(20000); // past the clock's tick: every file is settled
    const std::string cachePath = root + "/cache/hashes.sqlite";
    const auto lookAll = [&](core::HashCache* cache) {
        int fromCache = 0;
        for (const std::string& path : paths)
            fromCache += core::HashesOf(cache, path, core::ByteOrder::BigEndian)->fromCache ? 1 : 0;
        return fromCache;
    };
    int hits = 0;
    double first = 0;
    {
        core::HashCache cache(cachePath);
        first = bench::SamplesMs(1, [&] { lookAll(&cache); })[0];
        const auto again = bench::SamplesMs(runs, [&] { hits = lookAll(&cache); });
        std::printf("\nThe hashes of %d unchanged files of 256 KiB, looked up again, %d runs, median\n", Files, runs);
        std::printf("  first lookup (reads each file, both forms, keeps them) %8.1f ms\n", first);
        std::printf("  again, from the cache                                  %8.1f ms   %d of %d from the cache\n",
                    bench::Median(again), hits, Files);
    }
    const auto reopened = bench::SamplesMs(runs, [&] {
        core::HashCache cache(cachePath);
        hits = lookAll(&cache);
    });
    std::printf("  in a new run (the cache opened, then the lookups)      %8.1f ms   %d of %d from the cache\n",
                bench::Median(reopened), hits, Files);
    const auto uncached = bench::SamplesMs(std::max(3, runs / 3), [&] { lookAll(nullptr); });
    std::printf("  without a cache (reads every file)                     %8.1f ms\n", bench::Median(uncached));
    const auto tool =
        bench::SamplesMs(std::max(3, runs / 3), [&] { testkit::RunProgram(md5sum, bench::Discarding()); });
    std::printf("  md5sum over the same files                             %8.1f ms\n", bench::Median(tool));
    return 0;
}
