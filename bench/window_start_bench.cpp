// How long the real program takes from its start to its main window on the
// screen, mapped by the window manager and painted, with a directory of
// 20,000 files given on its command line, beside the same start on an empty
// directory and beside xmessage, the plainest X program there is, in turns
// in one run. Needs an X display with a window manager (Xvfb and openbox:
// bench/run-window-start.sh starts both).
//   build/bench/window_start_bench [runs] [files]
// The window counts as painted once its pixels are no longer all alike (an
// unpainted X window shows one colour). BENCH_DIR (default: the system's
// temporary directory) is where the files go.

#include "Timing.h"

#include <QDir>
#include <QTemporaryDir>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void Die(const std::string& why)
{
    std::fprintf(stderr, "window_start_bench: %s\n", why.c_str());
    std::exit(1);
}

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<Window> ClientList(Display* display)
{
    static const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Window> windows;
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data)
            == Success
        && data) {
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
        XFree(data);
    }
    return windows;
}

std::string NameOf(Display* display, Window window)
{
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) && name) {
        text = name;
        XFree(name);
    }
    return text;
}

// Whether the window shows more than one colour, on a grid over it.
bool Painted(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const unsigned long first = XGetPixel(image, 0, 0);
    bool different = false;
    for (int y = 0; y < attributes.height && !different; y += 7) {
        for (int x = 0; x < attributes.width && !different; x += 7)
            different = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return different;
}

struct Start {
    double mapped = 0;
    double painted = 0;
};

// Starts the program and waits for its window of that name to be managed,
// mapped and painted; then ends it.
Start TimeStart(Display* display, const std::vector<std::string>& words, const std::string& title)
{
    const std::vector<Window> before = ClientList(display);
    const Clock::time_point start = Clock::now();
    testkit::RunningProgram program(words, bench::Discarding({}, true));
    Start times;
    Window found = None;
    while (MsSince(start) < 10000) {
        if (found == None) {
            for (const Window window : ClientList(display)) {
                if (std::find(before.begin(), before.end(), window) == before.end() && NameOf(display, window) == title)
                    found = window;
            }
        }
        if (found != None) {
            XWindowAttributes attributes{};
            if (times.mapped == 0 && XGetWindowAttributes(display, found, &attributes)
                && attributes.map_state == IsViewable)
                times.mapped = MsSince(start);
            if (times.mapped > 0 && Painted(display, found)) {
                times.painted = MsSince(start);
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    ::kill(program.Pid(), SIGTERM);
    program.Finish();
    if (times.painted == 0)
        Die(words.front() + ": no painted window \"" + title + "\" within 10 s");
    // The window manager takes its time to forget the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    return times;
}

void Print(const char* what, const std::vector<Start>& starts)
{
    std::vector<double> mapped, painted;
    for (const Start& start : starts) {
        mapped.push_back(start.mapped);
        painted.push_back(start.painted);
    }
    std::printf("  %-34s mapped %6.1f ms   painted: median %6.1f ms   fastest %6.1f   slowest %6.1f\n", what,
                bench::Median(mapped), bench::Median(painted), *std::min_element(painted.begin(), painted.end()),
                bench::Most(painted));
}

double MedianPainted(const std::vector<Start>& starts)
{
    std::vector<double> painted;
    for (const Start& start : starts)
        painted.push_back(start.painted);
    return bench::Median(painted);
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const int files = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Die("no X display (run bench/run-window-start.sh)");
    const QString base = qEnvironmentVariable("BENCH_DIR", QDir::tempPath());
    QTemporaryDir scratch(base + QStringLiteral("/cartwerk-start-bench-XXXXXX"));
    if (!scratch.isValid())
        Die("cannot make a directory in " + base.toStdString());
    const std::string dir = scratch.path().toStdString();
    const std::string many = dir + "/many";
    const std::string empty = dir + "/empty";
    QDir().mkpath(QString::fromStdString(many));
    QDir().mkpath(QString::fromStdString(empty));
    for (int i = 0; i < files; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/Some Game %05d (U) [!].z64", i);
        const int fd = ::open((many + name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0 || ::close(fd) != 0)
            Die("cannot make the files");
    }
    // The program's own settings, cache and databases: nothing of the user's.
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(variable, (dir + "/" + variable).c_str(), 1);
    const std::string program = CARTWERK_PROGRAM;
    const std::string title = "Cartwerk by Quorbel";

    TimeStart(display, {program, many}, title); // once before, for what a first start loads from disk
    std::vector<Start> withMany, withNone, xmessage;
    for (int run = 0; run < runs; ++run) {
        // In turns, so that what others do on the machine meanwhile falls on all three.
        withMany.push_back(TimeStart(display, {program, many}, title));
        withNone.push_back(TimeStart(display, {program, empty}, title));
        xmessage.push_back(TimeStart(display, {"xmessage", "Cartwerk"}, "xmessage"));
    }
    std::printf("The main window's start on %s, %d runs, from the start to the window on the screen\n",
                DisplayString(display), runs);
    Print(("cartwerk DIR, " + std::to_string(files) + " files").c_str(), withMany);
    Print("cartwerk DIR, an empty directory", withNone);
    Print("xmessage", xmessage);
    std::printf("  %d files: %.1f ms (target <= 120 ms), %.2f x the start on an empty directory, %.2f x xmessage\n",
                files, MedianPainted(withMany), MedianPainted(withMany) / MedianPainted(withNone),
                MedianPainted(withMany) / MedianPainted(xmessage));
    XCloseDisplay(display);
    return 0;
}
