// The windows' worker where the newest job wins (the hasher, the database
// loader): a new job cancels the one that runs and takes the place of one
// that waits, only the newest one's outcome is told, on the window's
// thread, and nothing is told once the worker is gone.

#include "ui/qt/NewestJobWorker.h"

#include "core/archive/ArchiveWatch.h"
#include "core/files/FileError.h"

#include <QApplication>
#include <QObject>
#include <QTest>
#include <QThread>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using namespace std::chrono_literals;

class NewestJobWorkerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNewestJobAloneIsToldOnTheReceiversThread();
    void aCancelledJobTellsNothing();
    void aNewJobOrACancelStopsTheArchiveThatRuns();
    void theWorkerWaitsForItsJobAndTellsNothingOnceGone();
};

void NewestJobWorkerTest::theNewestJobAloneIsToldOnTheReceiversThread()
{
    QObject receiver;
    NewestJobWorker worker(&receiver);
    std::latch running(1);
    std::latch release(1);
    std::atomic<bool> firstSawCancel{false};
    std::atomic<bool> waitingRan{false};
    int told = 0;
    QThread* toldOn = nullptr;

    const std::uint64_t first = worker.Start([&](std::uint64_t, const std::function<bool()>& cancelled) {
        running.count_down();
        release.wait();
        firstSawCancel = cancelled();
        return NewestJobWorker::Outcome([&] { told += 1; });
    });
    running.wait();
    const std::uint64_t waiting = worker.Start([&](std::uint64_t, const std::function<bool()>&) {
        waitingRan = true;
        return NewestJobWorker::Outcome([&] { told += 10; });
    });
    std::atomic<bool> newestSawCancel{false};
    std::uint64_t toldNumber = 0;
    const std::uint64_t newest = worker.Start([&](std::uint64_t number, const std::function<bool()>& cancelled) {
        newestSawCancel = cancelled();
        return NewestJobWorker::Outcome([&, number] {
            toldNumber = number;
            told += 100;
            toldOn = QThread::currentThread();
        });
    });
    QVERIFY(first < waiting && waiting < newest);
    release.count_down();
    QTRY_COMPARE(told, 100);
    QTest::qWait(50);
    QCOMPARE(told, 100);
    QCOMPARE(toldNumber, newest);
    QVERIFY(firstSawCancel);
    QVERIFY(!newestSawCancel);
    QVERIFY(!waitingRan);
    QCOMPARE(toldOn, receiver.thread());
}

void NewestJobWorkerTest::aCancelledJobTellsNothing()
{
    QObject receiver;
    NewestJobWorker worker(&receiver);
    std::latch running(1);
    std::latch release(1);
    bool told = false;
    worker.Start([&](std::uint64_t, const std::function<bool()>&) {
        running.count_down();
        release.wait();
        return NewestJobWorker::Outcome([&] { told = true; });
    });
    running.wait();
    worker.Cancel();
    release.count_down();
    QTest::qWait(100);
    QVERIFY(!told);
}

// A job deep in a solid archive asks nobody whether it is cancelled: the
// archive's blocks stop it (FileError(Cancelled), see ArchiveWatch) when a
// newer job starts or the worker is cancelled, and never those of the
// next job.
void NewestJobWorkerTest::aNewJobOrACancelStopsTheArchiveThatRuns()
{
    QObject receiver;
    NewestJobWorker worker(&receiver);
    // Unpacks blocks until they stop it; "ran on" when they never did.
    const auto unpack = [](std::atomic<int>& ended) {
        return [&ended](std::uint64_t, const std::function<bool()>&) -> NewestJobWorker::Outcome {
            const auto until = std::chrono::steady_clock::now() + 5s;
            try {
                while (std::chrono::steady_clock::now() < until)
                    core::WatchArchiveBlock("solid.7z");
                ended = 2; // ran on
            } catch (const core::FileError& error) {
                ended = error.cause() == core::FileCause::Cancelled ? 1 : 3;
            }
            return {};
        };
    };
    for (const bool byCancel : {false, true}) {
        std::atomic<int> first{0};
        std::atomic<int> next{0};
        worker.Start(unpack(first));
        QTest::qWait(20);
        QCOMPARE(first.load(), 0);
        if (byCancel)
            worker.Cancel();
        else
            worker.Start(unpack(next));
        QTRY_COMPARE_WITH_TIMEOUT(first.load(), 1, 30000);
        if (!byCancel) {
            QTest::qWait(20);
            QCOMPARE(next.load(), 0); // still unpacking, stopped by nobody
            worker.Cancel();
            QTRY_COMPARE_WITH_TIMEOUT(next.load(), 1, 30000);
        }
    }
}

void NewestJobWorkerTest::theWorkerWaitsForItsJobAndTellsNothingOnceGone()
{
    QObject receiver;
    std::atomic<bool> ended{false};
    bool told = false;
    {
        NewestJobWorker worker(&receiver);
        std::latch running(1);
        worker.Start([&](std::uint64_t, const std::function<bool()>&) {
            running.count_down();
            std::this_thread::sleep_for(50ms);
            ended = true;
            return NewestJobWorker::Outcome([&] { told = true; });
        });
        running.wait();
    }
    QVERIFY(ended);
    QTest::qWait(50);
    QVERIFY(!told);
}

QTEST_MAIN(NewestJobWorkerTest)
#include "newest_job_worker_test.moc"
