// An image inside a zip beside unzip -p, on the page cache, in one run:
//   1. the Cartridge window's facts of a 64 MiB image packed in a zip: the
//      archive listed, its one image opened and the start the window reads
//      (0x101000 bytes, more if the chip asks) unpacked and described;
//   2. the same facts of the image as a plain file: the window's own time;
//   3. the whole image unpacked, as the hashes read it;
//   4. unzip -p ZIP > /dev/null, which unpacks all of it; the Cartridge
//      window's hashes of the image in the zip and of the plain file;
//   5. the same through the real windows (offscreen): a selection of the
//      zip in the file list until the Cartridge window shows the image's
//      facts (the archive looked at and listed, the header editor's load of
//      the image, the window's fill), beside the selection of the plain
//      file, the hashes of each done before the next run.
// The facts should take no longer than unzip -p plus the plain file's
// facts, in the core and in the window.
//   build/bench/archive_bench [runs]

#include "BenchImages.h"
#include "Timing.h"
#include "testkit/FileBytes.h"

#include "core/archive/ArchiveReader.h"
#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/files/ByteSource.h"
#include "core/hashes/KnownHashes.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FindControl.h"
#include "testkit/ScratchSettings.h"
#include "ui/qt/AppLook.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/ProgramWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

using testarchive::Bytes;

constexpr std::size_t ImageBytes = std::size_t{64} << 20;

// What the Cartridge window does with an image inside an archive.
core::CartridgeFacts ArchiveFacts(const std::string& zip)
{
    const core::ArchiveReader reader = core::ArchiveReader::Open(zip);
    const std::vector<core::ArchiveMember> images = reader.Images();
    if (images.size() != 1)
        std::abort();
    const auto source = reader.OpenMember(images[0]);
    std::vector<unsigned char> start;
    core::ReadUpTo(*source, start, 0x101000);
    core::CartridgeImage image = core::CartridgeImageFromBytes(images[0].path, start, *images[0].size);
    const std::size_t needed = core::BytesToRead(image);
    if (needed > start.size()) {
        core::ReadUpTo(*source, start, needed);
        image = core::CartridgeImageFromBytes(images[0].path, std::move(start), *images[0].size);
    }
    return core::DescribeCartridge(image);
}

std::uint64_t ReadWhole(const std::string& zip)
{
    const core::ArchiveReader reader = core::ArchiveReader::Open(zip);
    const auto source = reader.OpenMember(reader.Images().at(0));
    std::vector<unsigned char> block(std::size_t{1} << 20);
    std::uint64_t total = 0;
    while (const std::size_t got = source->Read(block.data(), block.size()))
        total += got;
    return total;
}

std::string LoadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Each run a selection of the file, as a click in the list runs it, until
// the Cartridge window shows its facts (an archive's, read on the window's
// worker, once that has told its end); between runs, its hashes are let
// finish unmeasured, so that no run shares the cores with the one before.
std::vector<double> WindowSamples(ProgramWindows& windows, const std::string& path, int runs)
{
    MainWindow& main = windows.mainWindow();
    const auto* md5 = testkit::FindControl<QLineEdit>(windows.cartridgeWindow(), "md5");
    main.selectFile(path);
    std::vector<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        for (int wait = 0; wait < 2000 && md5->text().startsWith(QStringLiteral("computing")); ++wait) {
            QApplication::processEvents();
            ::usleep(1000);
        }
        clock.start();
        main.loadSelection();
        // An archive is read on the window's worker: until its end is told.
        while (main.archiveWorkRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    return samples;
}

void Line(const char* what, const std::vector<double>& samples)
{
    std::printf("  %-44s %8.2f ms   (fastest %.2f, slowest %.2f)\n", what, bench::Median(samples),
                *std::min_element(samples.begin(), samples.end()), bench::Most(samples));
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    ApplyCartwerkLook(application);
    const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 21;
    QTemporaryDir dir;
    const std::string plain = dir.filePath(QStringLiteral("BENCH.z64")).toStdString();
    const std::string zip = dir.filePath(QStringLiteral("BENCH.zip")).toStdString();
    const Bytes image = bench::BenchImage(ImageBytes, 7);
    testkit::WriteFile(plain, image);
    const Bytes packed = testarchive::Pack(testarchive::Packing::ZipDeflate, {{"BENCH.z64", image}});
    testkit::WriteFile(zip, packed);
    if (ReadWhole(zip) != image.size() || bench::RunMs({"unzip", "-p", zip}) < 0)
        return 1;
    std::printf("A 64 MiB image in a %.1f MiB zip (deflate), page cache warm, %d runs, median\n",
                static_cast<double>(packed.size()) / (1 << 20), runs);
    std::printf("  load average before: %s\n", LoadAverage().c_str());

    const auto facts = bench::SamplesMs(runs, [&] { ArchiveFacts(zip); });
    const auto plainFacts = bench::SamplesMs(runs, [&] { core::DescribeCartridge(core::ReadCartridgeImage(plain)); });
    const auto whole = bench::SamplesMs(runs, [&] { ReadWhole(zip); });
    const auto unzip = bench::SamplesMs(runs, [&] { bench::RunMs({"unzip", "-p", zip}); });
    const core::OfferedImages offered = core::ImagesOffered(zip);
    const core::ImageLocation packedImage = core::LocationOf(offered, offered.images.at(0));
    const int hashRuns = std::max(5, runs / 4);
    const auto hash = [](const auto& location) {
        if (!core::HashesOf(nullptr, location, core::ByteOrder::BigEndian, {}, core::AsStored::Hash)) {
            std::fprintf(stderr, "archive_bench: an image gave no hashes\n");
            std::exit(1);
        }
    };
    const auto packedHashes = bench::SamplesMs(hashRuns, [&] { hash(packedImage); });
    const auto plainHashes = bench::SamplesMs(hashRuns, [&] { hash(plain); });

    auto windows = std::make_unique<ProgramWindows>();
    windows->mainWindow().show();
    windows->cartridgeWindow().showWindow();
    QApplication::processEvents();
    const auto windowFacts = WindowSamples(*windows, zip, runs);
    const auto windowPlain = WindowSamples(*windows, plain, runs);
    windows.reset();

    Line("facts from the zip (list, open, start)", facts);
    Line("facts of the plain file", plainFacts);
    Line("the whole image unpacked (what hashes read)", whole);
    Line("unzip -p ZIP > /dev/null", unzip);
    const double budget = bench::Median(unzip) + bench::Median(plainFacts);
    std::printf("  facts / (unzip -p + plain facts)             %8.3f      target <= 1.00\n",
                bench::Median(facts) / budget);
    std::printf("  whole image / unzip -p                       %8.3f\n", bench::Median(whole) / bench::Median(unzip));
    Line("hashes of the image in the zip", packedHashes);
    Line("hashes of the plain file", plainHashes);
    std::printf("The window: a selection until the Cartridge window shows the facts\n");
    Line("the zip selected", windowFacts);
    Line("the plain file selected", windowPlain);
    std::printf("  zip / (unzip -p + plain file selected)       %8.3f      target <= 1.00\n",
                bench::Median(windowFacts) / (bench::Median(unzip) + bench::Median(windowPlain)));
    std::printf("  load average after:  %s\n", LoadAverage().c_str());
    return 0;
}
