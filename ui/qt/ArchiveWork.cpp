#include "ui/qt/ArchiveWork.h"

#include "core/archive/ArchiveWatch.h"
#include "core/files/FileError.h"
#include "ui/qt/ScreenMeasures.h"

#include <QMetaObject>

#include <atomic>
#include <stdexcept>

struct ArchiveWork::State {
    core::ArchiveWatch watch;
    std::atomic<bool> reported{false};
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> ended{false}; // the body has returned

    struct Told {
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        bool own = false;
    };
    // What to tell: the job's own progress once it gave one, else its reading's.
    Told Progress() const noexcept
    {
        if (reported.load())
            return {done.load(), total.load(), true};
        const core::ArchiveWatch::Reach reach = watch.Reached();
        return {reach.offset, reach.size, false};
    }
};

void ArchiveWork::Job::Report(std::uint64_t done, std::uint64_t total) noexcept
{
    state_->total.store(total);
    state_->done.store(done);
    state_->reported.store(true);
}

void ArchiveWork::Job::Post(std::function<void()> call)
{
    QMetaObject::invokeMethod(
        &work_,
        [work = &work_, state = state_, call = std::move(call)] {
            if (work->current_ == state)
                call();
        },
        Qt::QueuedConnection);
}

ArchiveWork::ArchiveWork(QObject* parent) : QObject(parent)
{
    poll_.setInterval(FrameInterval);
    connect(&poll_, &QTimer::timeout, this, &ArchiveWork::Poll);
}

namespace {

// One job handed to the work's threads.
class OneJob final : public core::SharedWork {
public:
    explicit OneJob(std::function<void()> run) : run_(std::move(run)) {}
    void Help() override { run_(); }

private:
    std::function<void()> run_;
};

} // namespace

ArchiveWork::~ArchiveWork()
{
    // threads_, destroyed first, waits for them.
    for (const std::shared_ptr<State>& state : started_)
        state->watch.Cancel();
}

void ArchiveWork::Start(Body body, End end)
{
    if (current_)
        throw std::logic_error("an archive job was started while another ran");
    std::erase_if(started_, [](const std::shared_ptr<State>& state) { return state->ended.load(); });
    auto state = std::make_shared<State>();
    current_ = state;
    end_ = std::move(end);
    toldDone_ = toldTotal_ = 0;
    toldOwn_ = false;
    started_.push_back(state);
    // A job that runs when another is dropped starts on a thread of its
    // own, whatever the dropped one still does there.
    threads_.Offer(std::make_shared<OneJob>([this, state, body = std::move(body)] {
                       std::exception_ptr failure;
                       {
                           const core::WatchedReading watched(state->watch);
                           Job job(*this, state);
                           try {
                               body(job);
                           } catch (...) {
                               failure = std::current_exception();
                           }
                       }
                       state->ended.store(true);
                       QMetaObject::invokeMethod(
                           this, [this, state, failure] { Finish(state, failure); }, Qt::QueuedConnection);
                   }),
                   1);
    poll_.start();
}

void ArchiveWork::Cancel()
{
    if (current_)
        current_->watch.Cancel();
}

void ArchiveWork::Drop()
{
    if (!current_)
        return;
    current_->watch.Cancel();
    current_.reset();
    end_ = nullptr;
    poll_.stop();
}

void ArchiveWork::Poll()
{
    if (!current_)
        return;
    const State::Told told = current_->Progress();
    if (told.done == toldDone_ && told.total == toldTotal_ && told.own == toldOwn_)
        return;
    toldDone_ = told.done;
    toldTotal_ = told.total;
    toldOwn_ = told.own;
    Q_EMIT Progress(told.done, told.total, told.own);
}

void ArchiveWork::Finish(const std::shared_ptr<State>& state, std::exception_ptr failure)
{
    if (state != current_)
        return; // dropped
    Poll();
    poll_.stop();
    current_.reset();
    const End end = std::move(end_);
    end_ = nullptr;
    end(failure);
    if (!current_)
        Q_EMIT Idle();
}

bool ArchiveWork::WasCancelled(const std::exception_ptr& failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const core::FileError& error) {
        return error.cause() == core::FileCause::Cancelled;
    } catch (...) {
        return false;
    }
}
