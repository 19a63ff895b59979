// Times the string search beside GNU strings on the same page-cached files:
// the core scan over the checked file layer, and the whole "&Search"
// handler (list filled, export on) through the real windows on the
// offscreen platform. Then a search that reports a million lines, with and
// without the list, and scrolling through that list afterwards.
//   bench/run-search.sh [runs]      (or build/bench/search_bench [runs])

#include "testkit/ScratchSettings.h"
#include "Timing.h"
#include "testkit/FileBytes.h"

#include "core/files/CheckedFile.h"
#include "core/files/ReplacementFile.h"
#include "core/plaintext/TextWriter.h"
#include "core/strings/StringScan.h"
#include "core/strings/StringSearch.h"
#include "testkit/FindControl.h"
#include "ui/qt/AppLook.h"
#include "ui/qt/TextCodec.h"
#include "ui/widgets/FileListBox.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/SpinEdit.h"
#include "ui/widgets/StringListView.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/ProgramWindows.h"
#include "ui/windows/StringsWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The program's windows, and their controls by name.
std::unique_ptr<ProgramWindows> windows;

// Figures drawn from one set of samples. The tables and ratios use the median, so that a single
// slow run does not move them.
struct Timing {
    double median = 0; // milliseconds
    double best = 0;
};

// Calls work once untimed, then hands it to SamplesMs for the timed runs. The number of runs must
// be at least 1, which main sees to by clamping: min_element on an empty vector gives end(), which
// must not be dereferenced.
Timing Time(int runs, const std::function<void()>& work)
{
    work(); // once to warm the page cache and the code
    const std::vector<double> samples = bench::SamplesMs(runs, work);
    return {bench::Median(samples), *std::min_element(samples.begin(), samples.end())};
}

// A small fast generator, so that making a gibibyte takes no time to speak of.
struct XorShift {
    // Must not be zero: every step of Next maps zero to zero, so the generator would then return
    // zeros for good. The fixed start makes the files the same each time.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    std::uint64_t Next()
    {
        // Each of the three steps can be undone, so a state other than zero never turns into zero.
        // The new state is also the result.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
};

// Writes whole words of 8 bytes and leaves a rest of fewer than 8 bytes as it was; both callers
// pass 16 MiB, which leaves no rest. The generator comes by reference, so that the next call goes
// on in the sequence instead of repeating it.
void Fill(std::string& bytes, XorShift& random)
{
    for (std::size_t i = 0; i + 8 <= bytes.size(); i += 8) {
        const std::uint64_t word = random.Next();
        std::memcpy(bytes.data() + i, &word, 8);
    }
}

// A 16 MiB image: random bytes with some thousands of text runs in them.
bool MakeImage(const QString& path)
{
    XorShift random;
    std::string bytes(std::size_t{16} << 20, '\0');
    Fill(bytes, random);
    static const char* const words[] = {"Player", "Start", "GAME OVER", "Continue?", "Press Start",
                                        "Level",  "Score", "Nintendo",  "Options",   "Sound Test"};
    // A later text may land on an earlier one, so the file can hold fewer than 4000 whole texts. A
    // single word of five letters, such as "Start", is also below the minimum of 6 used in the
    // timings.
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        const int count = 1 + static_cast<int>(random.Next() % 4);
        for (int w = 0; w < count; ++w)
            text += std::string(w ? " " : "") + words[random.Next() % std::size(words)];
        // Leaves room for the text and a zero byte on either side. With the longest text, four
        // times "Press Start" and three spaces, 47 bytes, the last place is size - 50, and the
        // closing zero lands on size - 2.
        const std::size_t at = random.Next() % (bytes.size() - text.size() - 2);
        // The zero bytes before and after keep printable random bytes next to the text from
        // joining its run. The replacement is as long as what it replaces, so the image keeps its
        // size.
        bytes[at] = '\0';
        bytes.replace(at + 1, text.size(), text);
        bytes[at + 1 + text.size()] = '\0';
    }
    return testkit::TryWriteFile(path, bytes);
}

// Writes the file in pieces of 16 MiB, so that 1 GiB never has to be in memory at once: 64 pieces
// here. A size that is no multiple of 16 MiB would be rounded up to the next one.
bool MakeRandom(const QString& path, std::uint64_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    XorShift random;
    // Another start than MakeImage's, so that this file does not begin with the same random bytes
    // as the image.
    random.state = 12345;
    std::string chunk(std::size_t{16} << 20, '\0');
    for (std::uint64_t done = 0; done < size; done += chunk.size()) {
        Fill(chunk, random);
        // A short write counts as a failure, just as the -1 of an error does.
        if (file.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size()))
            return false;
    }
    return true;
}

// Searches the whole file (-a) for runs of at least 6 characters, the same minimum the timed
// searches of the image use. A failure is noted on stderr and the benchmark goes on.
void RunStrings(const QString& file, const QString& output)
{
    testkit::RunOptions options;
    options.outFile = QFile::encodeName(output).toStdString();
    if (testkit::RunProgram({"strings", "-a", "-n", "6", QFile::encodeName(file).toStdString()}, options).status != 0)
        std::fprintf(stderr, "strings failed on %s\n", qPrintable(file));
}

// The core scan over the checked file layer; lines are formatted and counted.
std::uint64_t CoreScan(const std::string& path, bool flip, std::int32_t minimum)
{
    // Counted by the scanner's callback, which holds a reference to it, so the number is to be
    // read after ScanImage has returned.
    std::uint64_t lines = 0;
    core::StringScanner scanner(core::AllowedChars::Build(false, false), minimum, [&](std::string_view) { ++lines; });
    core::CheckedFile image = core::CheckedFile::OpenExisting(path);
    core::ScanImage(image, flip ? core::OrderChange::SwapPairs : core::OrderChange::None, scanner);
    image.Close();
    return lines;
}

// The same search writing the export only, without the list.
void ExportOnly(const std::string& path, const std::string& exportPath, std::int32_t minimum)
{
    core::CheckedFile image = core::CheckedFile::OpenExisting(path);
    core::ReplacementFile out = core::ReplacementFile::Create(exportPath);
    core::TextWriter text(out.File());
    // The callback writes through a reference to text, so text has to be declared before the
    // scanner and outlive it.
    core::StringScanner scanner(core::AllowedChars::Build(false, false), minimum,
                                [&](std::string_view line) { text.WriteLine(line); });
    core::ScanImage(image, core::OrderChange::None, scanner);
    image.Close();
    // The writer is flushed before the commit, so that no line is still waiting in it when the
    // file is put in place.
    text.Flush();
    out.Commit();
}

// Makes the named file the current one, for the Search calls that follow. The directory has to be
// shown first, since the name is looked up among the items of the list. A name that is not found
// leaves the current item as it is.
void Select(const QString& directory, const QString& name)
{
    testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->ShowDirectory(PathFromQt(directory));
    const auto items =
        testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->findItems(name, Qt::MatchExactly);
    if (!items.isEmpty())
        testkit::FindControl<FileListBox>(windows->mainWindow(), "fileList")->setCurrentItem(items.first());
}

// Sets the controls as a person would and then starts the search from the main window, so its time
// includes setting them. The file is the one that Select made current beforehand.
void Search(bool flip, const QString& minimum, const QString& exportName)
{
    testkit::FindControl<QCheckBox>(windows->mainWindow(), "byteFlipCheck")->setChecked(flip);
    testkit::FindControl<SpinEdit>(windows->mainWindow(), "minimumLengthSpin")->SetText(minimum);
    testkit::FindControl<QLineEdit>(windows->mainWindow(), "exportPathEdit")->setText(exportName);
    windows->mainWindow().searchStrings();
}

// How many times longer the first time is than the second: 120 ms against 40 ms gives 3. A second
// time of zero gives 0 rather than a division by zero.
double Ratio(double slow, double fast) { return fast > 0 ? slow / fast : 0; }

// The offscreen platform's notes about what it cannot do are no figures.
void QuietPlatformNotes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtWarningMsg || !message.startsWith(QStringLiteral("This plugin does not support")))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // Has to be set before the QApplication is made, because its constructor chooses the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    qInstallMessageHandler(QuietPlatformNotes);
    ApplyCartwerkLook(application);
    // A word that is no number gives 0 from atoi and so becomes one run. The 1 GiB file gets a
    // third of the runs, 3 of 9, but at least one.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const int bigRuns = std::max(1, runs / 3);

    const QByteArray where = qgetenv("BENCH_DIR");
    QTemporaryDir dir(where.isEmpty() ? QDir::tempPath() + QStringLiteral("/search-bench-XXXXXX")
                                      : QString::fromLocal8Bit(where) + QStringLiteral("/search-bench-XXXXXX"));
    const QString image = dir.filePath(QStringLiteral("IMAGE.V64"));
    const QString random = dir.filePath(QStringLiteral("RANDOM.BIN"));
    const QString million = dir.filePath(QStringLiteral("ZEROS.BIN"));
    const QString out = dir.filePath(QStringLiteral("strings.out"));
    const QString null = QStringLiteral("/dev/null");
    // The files are made in this order and the first failure stops the rest. The million zero
    // bytes are for the search with minimum 0, which reports a line for each.
    if (!MakeImage(image) || !MakeRandom(random, std::uint64_t{1} << 30)
        || !testkit::TryWriteFile(million, std::string(1'000'000, '\0'))) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(dir.path()));
        return 1;
    }

    // Made after the QApplication, which widgets need, and after the scratch settings are in
    // place.
    windows = std::make_unique<ProgramWindows>();
    windows->mainWindow().show();
    Select(dir.path(), QStringLiteral("IMAGE.V64"));
    // A first search shows the Strings window; taking the events once then
    // puts it on screen, so that every timed search paints it as a person
    // would see it.
    Search(true, QStringLiteral("6"), QString());
    // Handling events can post new ones, so one pass might not bring the window all the way to the
    // screen.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();

    std::printf("Search speed (median of %d runs, %d for 1 GiB; page-cached files; %s)\n", runs, bigRuns,
                core::Supports(core::ScanMethod::Avx2) ? "AVX2 scan" : "scan without AVX2");
    std::printf("%-30s %12s %12s %8s\n", "file", "strings ms", "core ms", "ratio");
    struct File {
        const char* name;
        QString path;
        bool flip;
        int runs;
    };
    const File files[] = {{"16 MiB image", image, false, runs},
                          {"16 MiB image, Byte Flip", image, true, runs},
                          {"1 GiB random bytes", random, false, bigRuns}};
    std::uint64_t imageLines = 0;
    for (const File& f : files) {
        const std::string path = f.path.toStdString();
        // strings gets the file as it is stored even in the Byte Flip row, so there the core's
        // time includes the swapping and strings' does not.
        const Timing strings = Time(f.runs, [&] { RunStrings(f.path, null); });
        std::uint64_t lines = 0;
        const Timing scan = Time(f.runs, [&] { lines = CoreScan(path, f.flip, 6); });
        // Kept for the heading of the next table, which gives the count without Byte Flip.
        if (f.path == image && !f.flip)
            imageLines = lines;
        // Bytes / 1000 / milliseconds is the same as millions of bytes per second: 16,777,216
        // bytes in 10 ms print as 1678 MB/s.
        std::printf("%-30s %12.1f %12.1f %7.1fx   (%llu lines, %.0f MB/s)\n", f.name, strings.median, scan.median,
                    Ratio(strings.median, scan.median), static_cast<unsigned long long>(lines),
                    static_cast<double>(QFileInfo(f.path).size()) / 1e3 / scan.median);
    }

    std::printf("\nWhole \"&Search\" handler, list filled and export on, 16 MiB image (%llu lines)\n",
                static_cast<unsigned long long>(imageLines));
    std::printf("%-30s %12s %12s %8s\n", "", "strings>OUT", "Button3Click", "ratio");
    for (const bool flip : {false, true}) {
        // Here strings writes to a real file instead of /dev/null, because the handler beside it
        // writes its export as well.
        const Timing strings = Time(runs, [&] { RunStrings(image, out); });
        const Timing handler = Time(runs, [&] { Search(flip, QStringLiteral("6"), QStringLiteral("bench.txt")); });
        std::printf("%-30s %12.1f %12.1f %7.1fx\n", flip ? "Byte Flip on" : "Byte Flip off", strings.median,
                    handler.median, Ratio(strings.median, handler.median));
    }

    Select(dir.path(), QStringLiteral("ZEROS.BIN"));
    const std::string millionPath = million.toStdString();
    const std::string exportPath = dir.filePath(QStringLiteral("zeros.txt")).toStdString();
    // Taken in turns, so that both see the same state of the disk cache.
    std::vector<double> exportSamples, listSamples;
    const auto Take = [](std::vector<double>& samples, const std::function<void()>& work) {
        QElapsedTimer clock;
        clock.start();
        work();
        samples.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    };
    // One round more than is counted, since Figures drops the first: with 9 runs there are 28
    // rounds and 27 samples of each kind.
    for (int i = 0; i <= 3 * runs; ++i) {
        Take(exportSamples, [&] { ExportOnly(millionPath, exportPath, 0); });
        Take(listSamples, [&] { Search(false, QStringLiteral("0"), QStringLiteral("zeros.txt")); });
    }
    // Takes the samples by value, so that dropping the warm-up leaves the caller's vector alone.
    // At least three samples remain, as runs is at least 1.
    const auto Figures = [](std::vector<double> samples) {
        samples.erase(samples.begin()); // the warm-up
        return Timing{bench::Median(samples), *std::min_element(samples.begin(), samples.end())};
    };
    const Timing exportOnly = Figures(exportSamples);
    const Timing listAndExport = Figures(listSamples);
    std::printf("\nOne million lines (minimum 0 on 1,000,000 zero bytes; median of %d runs each, in turns)\n",
                3 * runs);
    std::printf("  export only (core scan + export):   %8.1f ms\n", exportOnly.median);
    std::printf("  Button3Click, list and export:      %8.1f ms  (%.2f x the export only)\n", listAndExport.median,
                Ratio(listAndExport.median, exportOnly.median));
    // Reads the list that the last Search left in the Strings window. The capacity is counted, so
    // room reserved but not filled is included.
    std::printf("  list memory: %.1f MB for %zu lines\n",
                static_cast<double>(windows->stringsWindow().lines().CapacityBytes()) / 1e6,
                windows->stringsWindow().lines().Count());

    // Scrolling afterwards: each step is one event and one repaint.
    QListView* list = testkit::FindControl<StringListView>(windows->stringsWindow(), "linesView");
    list->setFocus();
    std::vector<double> steps;
    QElapsedTimer clock;
    // Times the action together with its painting: repaint() paints at once, whereas update()
    // would leave the painting to a later event, outside the clock.
    const auto step = [&](const std::function<void()>& action) {
        clock.start();
        action();
        list->viewport()->repaint();
        steps.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    };
    // Two steps a round, 100 in all. The keys alternate between End and Page Down, and the scroll
    // bar then jumps to i fiftieths of its range, so each End starts from another place.
    for (int i = 0; i < 50; ++i) {
        step([&] {
            QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_PageDown : Qt::Key_End, Qt::NoModifier);
            QCoreApplication::sendEvent(list, &key);
        });
        // Multiplied before it is divided, as i / 50 alone would be 0 in whole numbers. With a
        // maximum of 999,950, round 25 goes to 499,975.
        step([&] { list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() * i / 50); });
    }
    // Sorting puts the median at the middle index, the upper of the two middle values for 100
    // steps, and the slowest step at the end.
    std::sort(steps.begin(), steps.end());
    std::printf("  scrolling that list: %zu steps, median %.2f ms, slowest %.2f ms per step\n", steps.size(),
                steps[steps.size() / 2], steps.back());
    // The pointer is a global and would otherwise outlive main, destroying the widgets after the
    // QApplication is gone.
    windows.reset();
    return 0;
}
