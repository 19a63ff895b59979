// Shows the About window of the real program on the current display and
// measures its credits while they scroll: the rate at which the credits move
// (ticks counted as the first credit line's moves by one step), the
// number of paint events, and the processor time the program spends, from
// /proc/self/stat.
//   build/bench/about_bench [seconds] [wide]
// Run it under a display (e.g. Xvfb with a window manager); with the
// offscreen platform the painting is not what a screen costs.

#include "testkit/ScratchSettings.h"
#include "ui/widgets/CreditsScroller.h"
#include "ui/windows/AboutWindow.h"
#include "ui/qt/AppLook.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/ProgramWindows.h"
#include "testkit/FindControl.h"

#include <QApplication>
#include <QLabel>

#include <memory>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMoveEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// The program's windows, and their controls by name.
std::unique_ptr<ProgramWindows> windows;

// Processor time of this process so far (user + system), in seconds.
double ProcessorSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the parenthesised command: utime is the 14th field
    // of the line, stime the 15th.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) / ticks;
}

// Counts the events of one type a widget receives.
class Counter : public QObject {
public:
    explicit Counter(QEvent::Type type) : type_(type) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Counts the ticks that move a widget up by the box's step. A tick in which
// the widget wraps moves it twice: up with the others, then down below the
// tail; only the first move is a tick.
class TickCounter : public QObject {
public:
    explicit TickCounter(int step) : step_(step) {}
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move) {
            const auto* move = static_cast<QMoveEvent*>(event);
            if (move->oldPos().y() - move->pos().y() == step_)
                ++count;
        }
        return false;
    }

private:
    int step_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const testkit::ScratchSettings settings; // never the user's own
    ApplyCartwerkLook(application);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const bool wide = argc > 2 && QByteArray(argv[2]) == "wide";

    windows = std::make_unique<ProgramWindows>();
    windows->mainWindow().show();
    windows->mainWindow().showAbout();
    if (wide)
        windows->aboutWindow().showMemberPanel();

    TickCounter moves(testkit::FindControl<CreditsScroller>(windows->aboutWindow(), "credits")->scrollStep());
    Counter paints(QEvent::Paint);
    testkit::FindControl<QLabel>(windows->aboutWindow(), "useLine")->installEventFilter(&moves);
    testkit::FindControl<CreditsScroller>(windows->aboutWindow(), "credits")->clientArea()->installEventFilter(&paints);

    QElapsedTimer clock;
    double cpuAtStart = 0;
    // Let the windows settle for a second, then measure.
    QTimer::singleShot(1000, [&] {
        moves.count = 0;
        paints.count = 0;
        cpuAtStart = ProcessorSeconds();
        clock.start();
    });
    QTimer::singleShot(1000 + seconds * 1000, [&] {
        const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        const double cpu = ProcessorSeconds() - cpuAtStart;
        const int step = testkit::FindControl<CreditsScroller>(windows->aboutWindow(), "credits")->scrollStep();
        std::printf("window %dx%d (frame %dx%d)\n", windows->aboutWindow().width(), windows->aboutWindow().height(),
                    windows->aboutWindow().frameGeometry().width(), windows->aboutWindow().frameGeometry().height());
        std::printf("timer setting %d ms, runs every %d ms\n",
                    testkit::FindControl<CreditsScroller>(windows->aboutWindow(), "credits")->interval(),
                    testkit::FindControl<CreditsScroller>(windows->aboutWindow(), "credits")->tickPeriod());
        std::printf("%.2f s: %d ticks, %.1f ticks/s, %.1f pixels/s, %.1f paints/s\n", elapsed, moves.count,
                    moves.count / elapsed, moves.count * step / elapsed, paints.count / elapsed);
        std::printf("processor time %.3f s, %.2f %% of one core\n", cpu, 100.0 * cpu / elapsed);
        QCoreApplication::exit(0);
    });
    const int code = application.exec();
    windows.reset();
    return code;
}
