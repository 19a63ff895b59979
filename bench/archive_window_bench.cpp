// How long the main window's thread is held up while a solid 7z is
// selected in the real windows, from the click in the file list until the
// Cartridge window shows the facts of the image chosen. A timer on that
// thread ticks every millisecond; the longest gap between two of its ticks
// is the longest the windows went unpainted and took no input, Esc
// included. The archive: images of 16 MiB (40 unless told) as
// `7z a -m0=LZMA -mx=1 -ms=on` packs them, one LZMA stream, and the chooser
// answered with the last image, whose reading unpacks all before it. The
// Cartridge window stays hidden, so that no hashes run meanwhile. It needs
// 7z (scripts/install-deps.sh installs p7zip-full).
//   build/bench/archive_window_bench [images]          (QT_QPA_PLATFORM as set, offscreen if none)

#include "BenchImages.h"
#include "Timing.h"
#include "testkit/FileBytes.h"

#include "testkit/FindControl.h"
#include "testkit/ScratchSettings.h"
#include "ui/qt/AppLook.h"
#include "ui/windows/CartridgeWindow.h"
#include "ui/windows/ImageChooser.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::size_t ImageBytes = std::size_t{16} << 20;

// The gaps between the ticks of a timer on the window's thread.
class Heartbeat : public QObject {
public:
    Heartbeat()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, &Heartbeat::Beat);
        clock_.start();
        timer_.start();
    }
    void Beat()
    {
        const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        gaps_.push_back(now - last_);
        last_ = now;
    }
    // The longest gaps, longest first, up to now; at least three.
    std::vector<double> Longest()
    {
        Beat();
        std::vector<double> gaps = gaps_;
        gaps.resize(std::max<std::size_t>(gaps.size(), 3), 0.0);
        std::sort(gaps.rbegin(), gaps.rend());
        return gaps;
    }
    std::size_t Ticks() const { return gaps_.size(); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0;
    std::vector<double> gaps_;
};

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    ApplyCartwerkLook(application);
    const int count = argc > 1 ? std::max(2, std::atoi(argv[1])) : 40;

    QTemporaryDir dir;
    const std::string images = dir.filePath(QStringLiteral("images")).toStdString();
    QDir().mkpath(QString::fromStdString(images));
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/%02d.z64", i);
        testkit::WriteFile(images + name, bench::BenchImage(ImageBytes, static_cast<std::uint64_t>(i) + 1));
    }
    const std::string archive = dir.filePath(QStringLiteral("set.7z")).toStdString();
    if (testkit::RunProgram({"7z", "a", "-bd", "-m0=LZMA", "-mx=1", "-ms=on", archive, images}, bench::Discarding())
            .status
        != 0) {
        std::fprintf(stderr, "7z a failed: scripts/install-deps.sh installs p7zip-full\n");
        return 1;
    }
    struct stat st {};
    ::stat(archive.c_str(), &st);
    char last[32];
    std::snprintf(last, sizeof last, "%02d.z64", count - 1);
    const QString wanted = QStringLiteral("set.7z \u00BB images/") + QString::fromLatin1(last);

    auto windows = std::make_unique<ProgramWindows>();
    MainWindow& main = windows->mainWindow();
    main.show();
    const auto* status = testkit::FindControl<QLabel>(windows->cartridgeWindow(), "status");
    main.browseDirectory(dir.path().toStdString());
    QApplication::processEvents();

    // The chooser, as a user answers it: the last image.
    QTimer answer;
    double chosenAt = 0;
    QElapsedTimer clock;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<ImageChooser*>(QApplication::activeModalWidget());
        if (!chooser)
            return;
        auto* list = chooser->findChild<QListWidget*>(QStringLiteral("imageList"));
        list->setCurrentRow(list->count() - 1);
        chosenAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        chooser->accept();
    });
    answer.start(5);

    std::printf("A solid 7z of %d images of 16 MiB in one LZMA stream (7z a -m0=LZMA -mx=1 -ms=on), %.1f MiB,\n"
                "selected in the window, the last image chosen (QT_QPA_PLATFORM=%s)\n",
                count, static_cast<double>(st.st_size) / (1 << 20), qgetenv("QT_QPA_PLATFORM").constData());
    Heartbeat heartbeat;
    clock.start();
    QTimer::singleShot(0, [&] { main.selectFile(archive); });
    while (status->text() != wanted) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (clock.elapsed() > 30 * 60 * 1000) {
            std::fprintf(stderr, "the image never showed: %s\n", qPrintable(status->text()));
            return 1;
        }
    }
    const double total = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const std::vector<double> longest = heartbeat.Longest();
    std::printf("  from the click until the Cartridge window shows the image   %10.1f ms\n", total);
    std::printf("  of that, until the chooser was answered                      %10.1f ms\n", chosenAt);
    std::printf("  the window's thread held up at most                          %10.1f ms\n", longest.at(0));
    std::printf("  the next longest holds                                       %10.1f ms, %.1f ms\n", longest.at(1),
                longest.at(2));
    std::printf("  timer ticks meanwhile (one a millisecond when nothing holds)  %9zu\n", heartbeat.Ticks());
    std::fflush(stdout);
    windows.reset();
    return 0;
}
