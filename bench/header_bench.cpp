// Times the header editor's two handlers on a 16 MiB image, through the real
// main window on the offscreen platform.
//   build/bench/header_bench [runs]

#include "ui/AppLook.h"
#include "ui/Main.h"
#include "ui/FileListBox.h"
#include "ui/ProgressBar.h"
#include "ui/SpinEdit.h"
#include "ui/StringListView.h"
#include "ui/Windows.h"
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
std::unique_ptr<TWindows> windows;

double MedianMicroseconds(std::vector<qint64> nanoseconds)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return static_cast<double>(nanoseconds[nanoseconds.size() / 2]) / 1000.0;
}

template <typename Handler>
std::vector<qint64> Time(int runs, Handler&& handler)
{
    std::vector<qint64> samples;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        handler();
        samples.push_back(clock.nsecsElapsed());
    }
    return samples;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ApplyCartwerkLook(application);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    QTemporaryDir dir;
    QFile image(dir.filePath(QStringLiteral("BENCH.V64")));
    if (!image.open(QIODevice::WriteOnly) || !image.resize(16'777'216))
        return 1;
    image.close();

    windows = std::make_unique<TWindows>();
    windows->HauptF().show();
    testkit::FindControl<TFileListBox>(windows->HauptF(), "FileListBox1")->ShowDirectory(dir.path().toStdString());
    testkit::FindControl<TFileListBox>(windows->HauptF(), "FileListBox1")->setCurrentRow(0);

    const auto load = Time(runs, [] { windows->HauptF().FileListBox1DblClick(); });
    const auto change = Time(runs, [] { windows->HauptF().Button2Click(); });
    std::printf("16 MiB image, %d runs each (median / max)\n", runs);
    std::printf("  header load  (FileListBox1DblClick): %8.1f us / %8.1f us\n",
                MedianMicroseconds(load), static_cast<double>(*std::max_element(load.begin(), load.end())) / 1000.0);
    std::printf("  header write (Button2Click):         %8.1f us / %8.1f us\n",
                MedianMicroseconds(change), static_cast<double>(*std::max_element(change.begin(), change.end())) / 1000.0);
    windows.reset();
    return 0;
}
