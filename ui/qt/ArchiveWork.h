#pragma once

#include "core/threads/WorkerPool.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

// Runs what reads an archive (its listing, the start of an image inside
// it, a whole conversion or search of one) on a thread of its own, one job
// at a time, so that the windows stay painted and take Escape while a
// solid archive unpacks: all its files before the one wanted are one stream
// with it. While a job runs its progress is told once a frame: how far its
// reading has come into the archive, or, once the job tells its own (a
// conversion's bytes written), that. Its end is told on the window's thread.
class ArchiveWork : public QObject {
    Q_OBJECT

public:
    struct State;

    // What a job's body may do on its thread.
    class Job {
    public:
        explicit Job(ArchiveWork& work, std::shared_ptr<State> state) : work_(work), state_(std::move(state)) {}
        // From now on this is the progress told, in place of the reading's.
        void Report(std::uint64_t done, std::uint64_t total) noexcept;
        // Runs call on the window's thread, in the order posted, before the
        // end is told; never once the job was dropped.
        void Post(std::function<void()> call);

    private:
        ArchiveWork& work_;
        std::shared_ptr<State> state_;
    };
    using Body = std::function<void(Job&)>;
    // nullptr when the body returned, else what it threw: FileError with the
    // cause Cancelled after Cancel (or, where the body took no reading of
    // an archive after Cancel, whatever it came to).
    using End = std::function<void(std::exception_ptr failure)>;

    explicit ArchiveWork(QObject* parent = nullptr);
    // Cancels every job and waits for them.
    ~ArchiveWork() override;

    // Starts the body on a thread of the work's own. A job must not be running.
    void Start(Body body, End end);
    // A job was started and its end is not told yet.
    bool Running() const noexcept { return static_cast<bool>(current_); }
    // Stops the job at its next read of the archive; its end follows.
    void Cancel();
    // Cancels the job and forgets it: its end is never told, and the next
    // job starts at once, whatever the thread of this one still does.
    void Drop();

    // Whether an end's failure is the cancel.
    static bool WasCancelled(const std::exception_ptr& failure);

Q_SIGNALS:
    // The progress, while a job runs and once more as it ends; own when it
    // is what the job reported of itself.
    void Progress(quint64 done, quint64 total, bool own);
    // A job ended and no other was started by its end.
    void Idle();

private:
    // Jobs at once: the one that runs and dropped ones that wind down, each
    // stopped at its next read of its archive.
    static constexpr unsigned MostJobs = 16;

    void Poll();
    void Finish(const std::shared_ptr<State>& state, std::exception_ptr failure);

    std::shared_ptr<State> current_;
    End end_;
    // Every job that may still run (a dropped one winds down), to cancel.
    std::vector<std::shared_ptr<State>> started_;
    QTimer poll_;
    quint64 toldDone_ = 0;
    quint64 toldTotal_ = 0;
    bool toldOwn_ = false;
    // Its threads stay for the next job: a selection's reading starts at
    // once. A job that runs while dropped ones wind down gets a thread of its
    // own. Last: its end waits for every job, before the rest is gone.
    core::WorkerPool threads_{MostJobs};
};
