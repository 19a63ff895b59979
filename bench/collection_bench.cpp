// The Collection's figures, each beside the tool it is measured against,
// in turns in one run (page cache warm, medians of the runs):
//   1. a first scan of 1,000 images of 16 MiB, every name read whole and
//      hashed (both forms, CRC-32, MD5 and SHA-1) and looked up in the
//      system's databases, beside md5sum over the same files; and what the
//      hash cache's writes of a first scan add to it;
//   2. a second scan of the same, the cache warm, in the program and as
//      cartwerk-cli ls (a process that opens the cache and loads the
//      databases first), beside md5sum;
//   3. the Collection window listing 20,000 files with their header columns
//      (on the offscreen platform), beside head reading the same first bytes
//      of each file.
// The names are hard links to 63 distinct images (see LinkedImages.h): a
// cache keyed by the file would find most names of a first scan, so the
// first scan runs without one, and the cost of its writes is measured on
// its own, 1,000 files' rows stored into a new cache.
//   build/bench/collection_bench [runs] [images] [listed files]
// BENCH_DIR (default: the system's temporary directory) is where they go.

#include "LinkedImages.h"
#include "Timing.h"

#include "core/collection/CollectionScan.h"
#include "core/database/DatabaseFiles.h"
#include "testkit/FindControl.h"
#include "testkit/ScratchSettings.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/DumpDatabases.h"
#include "ui/windows/CollectionWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* Program = "collection_bench";

double RunMs(const std::string& directory, const std::vector<std::string>& words)
{
    return bench::SucceedingRunMs(Program, directory, words);
}

std::vector<std::string> Words(const std::vector<std::string>& words, const std::vector<std::string>& names)
{
    return bench::WithNames(words, names);
}

void PrintSamples(const char* what, const std::vector<double>& ms)
{
    std::printf("  %-46s median %8.1f ms   fastest %8.1f   slowest %8.1f\n", what, bench::Median(ms),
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

// A whole scan of the directory in the program, as the window starts one.
double ScanMs(const std::string& directory, core::HashCache* cache, const std::shared_ptr<const core::DumpIndex>& index)
{
    QElapsedTimer clock;
    clock.start();
    core::CollectionScan::Settings settings;
    settings.folders = {{directory, false}};
    if (cache)
        settings.cache = [cache] { return cache; };
    settings.index = index;
    core::CollectionScan scan(std::move(settings));
    scan.Wait();
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    for (const core::CollectionRow& row : scan.Rows()) {
        if (!row.hashes)
            bench::Die(Program, row.name + " was not hashed");
    }
    return ms;
}

// What a first scan's cache writes cost: a row per file, stored from all
// cores into a new cache file.
double CacheWritesMs(const std::string& path, int files)
{
    std::remove(path.c_str());
    core::HashCache cache(path);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::jthread> workers;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned w = 0; w < cores; ++w) {
        workers.emplace_back([&, w] {
            for (int i = static_cast<int>(w); i < files; i += static_cast<int>(cores)) {
                const core::FileStamp stamp{1, static_cast<std::uint64_t>(i) + 1, 16u << 20, 1'700'000'000'000'000'000,
                                            1'700'000'000'000'000'000};
                core::DumpHashes hashes;
                hashes.size = stamp.size;
                hashes.bigEndian.crc32 = static_cast<std::uint32_t>(i);
                if (!cache.Find(stamp, core::ByteOrder::BigEndian))
                    cache.Store(stamp, core::ByteOrder::BigEndian, hashes);
            }
        });
    }
    workers.clear();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// The longest the window's thread was busy at once while it scanned: how
// long a click would have waited at worst.
double longestBusyMs = 0;

void TakeEvents(int maximumMs)
{
    QElapsedTimer busy;
    busy.start();
    QApplication::processEvents(QEventLoop::AllEvents, maximumMs);
    longestBusyMs = std::max(longestBusyMs, static_cast<double>(busy.nsecsElapsed()) / 1e6);
}

// The window, shown, from the directory given until every row shows its
// header columns.
double ListMs(CollectionWindow& window, const std::string& directory, std::size_t files)
{
    auto* view = testkit::FindControl<QTableView>(window, "Table");
    const auto* model =
        qobject_cast<const CollectionModel*>(qobject_cast<const CollectionFilterModel*>(view->model())->sourceModel());
    QElapsedTimer clock;
    clock.start();
    window.FollowDirectory(directory);
    for (;;) {
        TakeEvents(1);
        if (static_cast<std::size_t>(model->rowCount()) == files) {
            bool all = true;
            for (int row = model->rowCount() - 1; row >= 0 && all; --row)
                all = model->Row(row).stage != core::RowStage::Listed;
            if (all)
                break;
        }
        if (clock.elapsed() > 60000)
            bench::Die(Program, "the window did not list the files within a minute");
    }
    view->viewport()->repaint(); // and the rows in view are painted
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    while (window.Scanning()) // the hashes, from the cache, before the next run
        TakeEvents(10);
    window.FollowDirectory("/");
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const testkit::ScratchSettings settings; // the program's cache and databases are the benchmark's own
    QApplication application(argc, argv);
    ApplyCartwerkLook(application);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    const int images = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1000;
    const int listed = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20000;
    const QString base = qEnvironmentVariable("BENCH_DIR", QDir::tempPath());
    QTemporaryDir scratch(base + QStringLiteral("/cartwerk-collection-bench-XXXXXX"));
    if (!scratch.isValid())
        bench::Die(Program, "cannot make a directory in " + base.toStdString());
    const std::string dir = scratch.path().toStdString();
    const std::string imagesDir = dir + "/images";
    const std::string listedDir = dir + "/listed";
    QDir().mkpath(QString::fromStdString(imagesDir));
    QDir().mkpath(QString::fromStdString(listedDir));
    const std::vector<std::string> distinct = bench::WriteDistinctImages(dir);
    const std::vector<std::string> names = bench::LinkNames(images);
    bench::LinkNamesTo(Program, distinct, imagesDir, names);
    const std::vector<std::string> listedNames = bench::LinkNames(listed);
    bench::LinkNamesTo(Program, distinct, listedDir, listedNames);
    RunMs(dir, Words({"cat"}, distinct)); // into the page cache

    // The system's databases, as the window has them.
    auto loaded = std::make_shared<const core::LoadedDatabases>(core::LoadDatabases());
    const std::shared_ptr<const core::DumpIndex> index(loaded, &loaded->index);
    const std::string cachePath = dir + "/cache/hashes.sqlite";
    core::HashCache warm(dir + "/warm.sqlite");
    ScanMs(imagesDir, &warm, index); // fills the cache, and the first run finds what the later ones find
    const std::vector<std::string> md5sum = Words({"md5sum"}, names);
    const std::vector<std::string> ls = {CARTWERK_CLI, "ls", "--csv", imagesDir};
    RunMs(dir, ls); // the command's own cache, filled
    const std::vector<std::string> head = Words({"head", "-q", "-c", std::to_string(0x101000)}, listedNames);

    DumpDatabases databases;
    CollectionWindow window(databases);
    window.FollowDirectory("/");
    window.show();
    ListMs(window, listedDir, listedNames.size()); // the listed files' hashes into the window's cache
    longestBusyMs = 0;

    std::vector<double> tool, first, writes, second, command, heads, listing;
    for (int run = 0; run < runs; ++run) {
        // In turns, so that what others do on the machine meanwhile falls on all.
        tool.push_back(RunMs(imagesDir, md5sum));
        first.push_back(ScanMs(imagesDir, nullptr, index));
        writes.push_back(CacheWritesMs(cachePath, images));
        second.push_back(ScanMs(imagesDir, &warm, index));
        command.push_back(RunMs(dir, ls));
        heads.push_back(RunMs(listedDir, head));
        listing.push_back(ListMs(window, listedDir, listedNames.size()));
    }
    std::printf("The Collection on %u cores, %d runs, page cache warm\n",
                std::max(1u, std::thread::hardware_concurrency()), runs);
    std::printf("\n%d images of 16 MiB (a third each .z64, .v64, .n64), a first scan\n", images);
    PrintSamples("md5sum", tool);
    PrintSamples("scan, every name read whole and hashed", first);
    PrintSamples("the cache's writes of a first scan", writes);
    std::vector<double> firstWithWrites;
    for (int run = 0; run < runs; ++run)
        firstWithWrites.push_back(first[static_cast<std::size_t>(run)] + writes[static_cast<std::size_t>(run)]);
    PrintRatio(firstWithWrites, tool, "(the scan and the writes, beside md5sum; target < 1)");
    std::printf("\nthe same, a second scan (the cache warm)\n");
    PrintSamples("scan in the program", second);
    PrintSamples("cartwerk-cli ls --csv", command);
    PrintRatio(second, tool, "(the scan beside md5sum; target < 1000 ms)");
    std::printf("\n%d files listed with their header columns in the Collection window\n", listed);
    PrintSamples("head -q -c 1052672, the same first bytes", heads);
    PrintSamples("the window, until every row has its header", listing);
    PrintRatio(listing, heads, "(target < 2000 ms)");
    std::printf("  the longest the window was busy at once, listing and hashing: %.1f ms\n", longestBusyMs);
    return 0;
}
