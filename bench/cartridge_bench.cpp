// The Cartridge window's costs, through the real windows on the offscreen
// platform, beside what they are measured against:
//   1. what filling the window adds to a header load of a 64 MiB image;
//   2. a step through a directory of 1,000 images with the arrow key (the
//      load, the window's fill and the start of the next hashing);
//   3. hashing a 64 MiB image (MD5 and SHA-1, in big-endian order and as
//      stored) beside md5sum and sha1sum run one after the other.
//   build/bench/cartridge_bench [runs]

#include "testkit/ScratchSettings.h"
#include "Timing.h"

#include "core/hashes/KnownHashes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FindControl.h"
#include "ui/qt/AppLook.h"
#include "ui/widgets/FileListBox.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/ProgramWindows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::unique_ptr<ProgramWindows> windows;

// A 6102 image of the given size: the header and code at its start, the
// rest sparse unless filled is asked for.
void WriteImage(const std::string& path, std::uint64_t size, bool filled, core::ByteOrder order)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("CARTWERK BENCH      ", "NCWE");
    if (filled) {
        const std::size_t start = image.size();
        image.resize(static_cast<std::size_t>(size));
        for (std::size_t i = start; i < image.size(); ++i)
            image[i] = static_cast<unsigned char>(i * 2654435761u >> 24);
    }
    image = testbytes::InOrder(image, order);
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, image.data(), image.size()) != static_cast<ssize_t>(image.size())
        || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
    ::close(fd);
}

void Settle()
{
    // Until the hasher has told its result: nothing of one measurement
    // runs on into the next.
    for (int i = 0; i < 200; ++i) {
        QApplication::processEvents();
        const auto* md5 = testkit::FindControl<QLineEdit>(windows->cartridgeWindow(), "md5");
        if (!md5->text().startsWith(QStringLiteral("computing")))
            return;
        ::usleep(5000);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    ApplyCartwerkLook(application);
    const int runs = argc > 1 ? std::max(5, atoi(argv[1])) : 101;
    QTemporaryDir dir;
    windows = std::make_unique<ProgramWindows>();
    MainWindow& main = windows->mainWindow();
    CartridgeWindow& cartridge = windows->cartridgeWindow();
    main.show();
    QApplication::processEvents();

    // 1. The fill beside the whole load of a 64 MiB image.
    const std::string big = dir.filePath(QStringLiteral("BIG.v64")).toStdString();
    WriteImage(big, 64u << 20, true, core::ByteOrder::ByteSwapped);
    main.selectFile(big);
    Settle();
    const auto fillOnly = bench::SamplesMs(runs, [&] { cartridge.showFile(big); });
    const auto loadOnly = bench::SamplesMs(runs, [&] { main.loadSelection(); });
    std::printf("64 MiB image, %d runs, median\n", runs);
    std::printf("  header load with the Cartridge window's fill  %7.3f ms\n", bench::Median(loadOnly));
    std::printf("  the fill alone (all but the hashes)           %7.3f ms   target <= 2 ms\n", bench::Median(fillOnly));
    std::printf("  header load without it                        %7.3f ms\n",
                bench::Median(loadOnly) - bench::Median(fillOnly));
    Settle();

    // 2. Arrowing through 1,000 images.
    const QString many = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(many);
    for (int i = 0; i < 1000; ++i)
        WriteImage(QString(many + QStringLiteral("/IMAGE%1.v64").arg(i, 4, 10, QLatin1Char('0'))).toStdString(),
                   8u << 20, false, core::ByteOrder::ByteSwapped);
    main.browseDirectory(many.toStdString());
    auto* list = testkit::FindControl<FileListBox>(main, "fileList");
    list->setFocus();
    std::vector<double> steps;
    QElapsedTimer clock;
    for (int i = 0; i < 1000; ++i) {
        QKeyEvent press(QEvent::KeyPress, i == 0 ? Qt::Key_Home : Qt::Key_Down, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, i == 0 ? Qt::Key_Home : Qt::Key_Down, Qt::NoModifier);
        clock.start();
        QApplication::sendEvent(list, &press);
        QApplication::sendEvent(list, &release);
        QApplication::processEvents();
        steps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("\nArrowing through 1,000 images (load, fill, next hashing started)\n");
    std::printf("  per step: median %.3f ms, 99th percentile %.3f ms, most %.3f ms   target < 16 ms\n",
                bench::Median(steps), bench::Percentile(steps, 0.99), bench::Most(steps));
    std::printf("  the list ended at %s\n", qPrintable(list->SelectedName()));
    Settle();
    windows.reset();

    // 3. Hashing beside md5sum and sha1sum.
    const std::string bigZ64 = dir.filePath(QStringLiteral("BIG.z64")).toStdString();
    WriteImage(bigZ64, 64u << 20, true, core::ByteOrder::BigEndian);
    const std::string bigN64 = dir.filePath(QStringLiteral("BIG.n64")).toStdString();
    WriteImage(bigN64, 64u << 20, true, core::ByteOrder::LittleEndian);
    bench::RunMs({"cat", big, bigZ64, bigN64}); // the page cache holds them all
    const int hashRuns = std::max(5, runs / 10);
    const auto tools = bench::SamplesMs(hashRuns, [&] {
        bench::RunMs({"md5sum", big});
        bench::RunMs({"sha1sum", big});
    });
    // What the window hashes, without the cache: every run reads the file.
    const auto hash = [](const std::string& path, core::ByteOrder order) {
        if (!core::HashesOf(nullptr, path, order, {}, core::AsStored::Hash)) {
            std::fprintf(stderr, "cartridge_bench: no hashes of %s\n", path.c_str());
            std::exit(1);
        }
    };
    const auto ours = bench::SamplesMs(hashRuns, [&] { hash(big, core::ByteOrder::ByteSwapped); });
    const auto oursSame = bench::SamplesMs(hashRuns, [&] { hash(bigZ64, core::ByteOrder::BigEndian); });
    const auto oursThree = bench::SamplesMs(hashRuns, [&] { hash(bigN64, core::ByteOrder::LittleEndian); });
    std::printf("\nHashing a 64 MiB image, %d runs, median\n", hashRuns);
    std::printf("  md5sum, then sha1sum                        %8.1f ms\n", bench::Median(tools));
    std::printf("  ours, .v64: both forms, one read            %8.1f ms   ratio %.2f   target <= 1.00\n",
                bench::Median(ours), bench::Median(ours) / bench::Median(tools));
    std::printf("  ours, .z64: both forms, one read            %8.1f ms   ratio %.2f\n", bench::Median(oursSame),
                bench::Median(oursSame) / bench::Median(tools));
    std::printf("  ours, .n64: both forms and as stored        %8.1f ms   ratio %.2f\n", bench::Median(oursThree),
                bench::Median(oursThree) / bench::Median(tools));
    return 0;
}
