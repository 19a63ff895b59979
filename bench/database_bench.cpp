// The dump databases' costs, on files generated here (no real database):
//   1. loading a mupen64plus.ini and a Logiqx DAT of 100,000 entries each
//      (read, parsed, indexed: what the windows wait for on their worker);
//   2. matching a file's hashes against them;
//   3. the hash cache: the hashes of 1,000 unchanged files looked up again,
//      in the same run and after a reopen, beside hashing them anew and
//      beside md5sum over the same files.
//   build/bench/database_bench [runs]

#include "Timing.h"

#include "core/collection/KnownHashes.h"
#include "core/database/DatabaseFiles.h"
#include "core/database/LogiqxDat.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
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
        // The size cycles through 8, 16, 24 and 32 MiB: i = 3 gives 8 MiB * 4 = 33554432, which
        // still fits the unsigned arithmetic.
        out << "\t<game name=\"" << name << "\">\n\t\t<description>" << name << "</description>\n\t\t<rom name=\""
            << name << ".z64\" size=\"" << (8u << 20) * static_cast<unsigned>(1 + i % 4) << "\" crc=\"" << Hex(random, 8) << "\" md5=\""
            << Hex(random, 32) << "\" sha1=\"" << Hex(random, 40) << "\" status=\"verified\"/>\n\t</game>\n";
    }
    out << "</datafile>\n";
}

// Opening at the end makes tellg() the file's size, so nothing is read.
double FileMiB(const std::string& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    return static_cast<double>(in.tellg()) / (1 << 20);
}

// Wall time of one run of a program, from the fork to the end of the wait, its start-up included.
// The words are the program, looked up in PATH, and its arguments.
double RunMs(const std::vector<std::string>& words)
{
    return bench::SamplesMs(1, [&] {
        const pid_t child = ::fork();
        if (child == 0) {
            std::vector<char*> argv;
            for (const std::string& word : words)
                argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            // Only standard output is discarded, so that the program's lines do not land among the
            // printed results; its error messages still show. If exec fails, _exit ends the child
            // without flushing the stdio buffers it copied from the parent, which would print
            // pending text twice.
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::waitpid(child, nullptr, 0);
    })[0];
}

} // namespace

int main(int argc, char* argv[])
{
    // At least three runs: "2" gives 3, and so does a word that is no number, since atoi returns 0
    // for it.
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    // BENCH_DIR chooses the file system to measure on; unset or empty, the system's temporary
    // directory is used. Everything generated lies below dir, which removes it all when main
    // returns.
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
    std::printf("Loading a database of %d entries (read, parsed, indexed), %d runs, median\n", Entries, runs);
    for (const auto& [label, path] : {std::pair{"mupen64plus.ini", ini}, std::pair{"Logiqx DAT     ", dat}}) {
        core::LoadDatabases({path}); // the page cache holds it
        std::size_t entries = 0;
        // The loaded databases are a temporary that dies inside the lambda, so each sample also
        // includes freeing them.
        const auto samples = bench::SamplesMs(runs, [&] { entries = core::LoadDatabases({path}).index.EntryCount(); });
        std::printf("  %s %6.1f MiB %7zu entries  %7.1f ms (most %.1f)   target < 200 ms\n", label, FileMiB(path),
                    entries, bench::Median(samples), bench::Most(samples));
    }
    // The DAT on one thread, as it is read where it cannot be split.
    const auto onePiece = bench::SamplesMs(runs, [&] {
        core::DatParser parser(dat);
        std::ifstream in(dat, std::ios::binary);
        std::vector<char> block(64u << 10);
        // The last, shorter block makes read() fail, but gcount() is still above 0, so it is fed
        // too; the read after it gets 0 bytes and ends the loop. Only gcount() bytes are passed
        // on, as the rest of the block is left from the read before.
        while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0)
            parser.Feed(std::string_view(block.data(), static_cast<std::size_t>(in.gcount())));
        core::DumpIndex index;
        index.Add(parser.Finish());
    });
    std::printf("  the DAT parsed in one piece, for comparison %7.1f ms\n", bench::Median(onePiece));
    const auto both = bench::SamplesMs(runs, [&] { core::LoadDatabases({ini, dat}); });
    std::printf("  both at once                            %7.1f ms\n", bench::Median(both));

    // 2. Matching.
    const core::LoadedDatabases loaded = core::LoadDatabases({ini, dat});
    std::mt19937_64 random(3);
    std::vector<core::DumpHashes> files(100000);
    // Random MD5s practically never occur in the generated databases, so this measures almost only
    // lookups that find nothing.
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
    // Each sample covers all 100,000 files, so a median of 50 ms prints as 50 * 1000 / 100000 =
    // 0.5 us a file.
    std::printf("\nMatching a file against both (200,000 entries): %.3f us a file\n",
                bench::Median(matching) * 1000 / static_cast<double>(files.size()));

    // 3. The cache.
    constexpr int Files = 1000;
    const std::string images = root + "/images";
    QDir().mkpath(QString::fromStdString(images));
    std::vector<std::string> paths;
    // All paths go to a single md5sum process, so its start-up is paid once and not per file.
    std::vector<std::string> md5sum = {"md5sum"};
    const std::string bytes(256u << 10, '\x5A');
    for (int i = 0; i < Files; ++i) {
        paths.push_back(images + "/image" + std::to_string(i) + ".z64");
        // The number at the end makes each file's contents, and so its hashes, differ: image7 is
        // 262144 + 1 bytes long. The temporary stream closes at the end of the statement, so the
        // file is complete before the next one begins.
        std::ofstream(paths.back(), std::ios::binary) << bytes << i;
        md5sum.push_back(paths.back());
    }
    ::usleep(20000); // past the clock's tick: every file is settled
    const std::string cachePath = root + "/cache/hashes.sqlite";
    // One pass over all files, returning how many were answered from the cache; Files means every
    // one. A null cache is the uncached case measured further down.
    const auto lookAll = [&](core::HashCache* cache) {
        int fromCache = 0;
        for (const std::string& path : paths)
            fromCache += core::HashesOf(cache, path, core::ByteOrder::BigEndian)->fromCache ? 1 : 0;
        return fromCache;
    };
    int hits = 0;
    double first = 0;
    {
        // The block ends this cache's life before the same database file is opened again below.
        core::HashCache cache(cachePath);
        // One sample only: a second pass would find the hashes this one has stored and no longer
        // measure the reading.
        first = bench::SamplesMs(1, [&] { lookAll(&cache); })[0];
        const auto again = bench::SamplesMs(runs, [&] { hits = lookAll(&cache); });
        std::printf("\nThe hashes of %d unchanged files of 256 KiB, looked up again, %d runs, median\n", Files, runs);
        std::printf("  first lookup (reads each file, both forms, keeps them) %8.1f ms\n", first);
        std::printf("  again, from the cache                                  %8.1f ms   %d of %d from the cache\n",
                    bench::Median(again), hits, Files);
    }
    // Opening and closing the cache both fall inside the sample, as a new run would pay for them.
    const auto reopened = bench::SamplesMs(runs, [&] {
        core::HashCache cache(cachePath);
        hits = lookAll(&cache);
    });
    std::printf("  in a new run (the cache opened, then the lookups)      %8.1f ms   %d of %d from the cache\n",
                bench::Median(reopened), hits, Files);
    // These passes read every file, so they get a third of the runs, but at least three: 11 runs
    // give 3, 30 give 10.
    const auto uncached = bench::SamplesMs(std::max(3, runs / 3), [&] { lookAll(nullptr); });
    std::printf("  without a cache (reads every file)                     %8.1f ms\n", bench::Median(uncached));
    // The time RunMs returns is ignored here, as the enclosing sample already spans the whole
    // process.
    const auto tool = bench::SamplesMs(std::max(3, runs / 3), [&] { RunMs(md5sum); });
    std::printf("  md5sum over the same files                             %8.1f ms\n", bench::Median(tool));
    // The load target is only printed: missing it does not change the exit status.
    return 0;
}
