// Times the header editor's two handlers on a 16 MiB image, through the real
// main window on the offscreen platform.
//   build/bench/header_bench [runs]

#include "testkit/ScratchSettings.h"
#include "Timing.h"

#include "ui/qt/AppLook.h"
#include "ui/windows/MainWindow.h"
#include "ui/widgets/FileListBox.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StringListView.h"
#include "ui/windows/ProgramWindows.h"
#include "testkit/FindControl.h"

#include <QApplication>

#include <memory>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The program's windows, and their controls by name.
std::unique_ptr<ProgramWindows> windows;

} // namespace

int main(int argc, char* argv[])
{
    // Qt reads this when the QApplication is constructed, so it has to be set first; later it
    // would have no effect and a display would be needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    ApplyCartwerkLook(application);
    // Text that is not a number gives 0 from atoi, which is raised to 1, so there is a sample to
    // take the median of.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    QTemporaryDir dir;
    QFile image(dir.filePath(QStringLiteral("BENCH.V64")));
    // Growing the empty file to 16 * 1024 * 1024 bytes fills it with zeros without writing a
    // buffer.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(16'777'216))
        return 1;
    image.close();

    windows = std::make_unique<ProgramWindows>();
    windows->mainWindow().show();
    testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->ShowDirectory(dir.path().toStdString());
    // The directory holds just this image, so it is row 0.
    testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->setCurrentRow(0);

    const auto load = bench::SamplesMs(runs, [] { windows->mainWindow().loadSelection(); });
    // Timed after all the loads, so the window has been through loadSelection before the first
    // write.
    const auto change = bench::SamplesMs(runs, [] { windows->mainWindow().writeHeader(); });
    std::printf("16 MiB image, %d runs each (median / max)\n", runs);
    // Samples are in milliseconds: 0.25 prints as 250.0 us.
    std::printf("  header load  (FileListBox1DblClick): %8.1f us / %8.1f us\n", bench::Median(load) * 1000,
                bench::Most(load) * 1000);
    std::printf("  header write (Button2Click):         %8.1f us / %8.1f us\n", bench::Median(change) * 1000,
                bench::Most(change) * 1000);
    // The pointer is global and would outlive the local QApplication, but widgets must be
    // destroyed before it.
    windows.reset();
    return 0;
}
