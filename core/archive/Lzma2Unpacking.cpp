/*
 * Unpacks independent LZMA2 runs on several threads and gives their bytes to one reader in run
 * order. Helpers from the worker pool take run indexes in turn, and a RunDecoder makes pieces that
 * are queued per run under one mutex. The reader empties the queue of the run at the head, moves
 * on once that run is done, and decodes the head run itself if nobody has taken it. Failures are
 * stored with their run and thrown only when the reader gets there.
 */
#include "core/archive/Lzma2Unpacking.h"

#include "core/archive/RawLzma.h"
#include "core/files/FileError.h"
#include "core/threads/WorkerPool.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace core {

namespace {

constexpr std::size_t ReadBytes = std::size_t{256} << 10;
constexpr std::size_t MaxSpare = 8;
constexpr std::uint64_t LeastDictionary = 4096; // liblzma's

// Kept as a value because a helper finds it and the reader throws it later. A systemCode other
// than 0 is thrown as a system error on the archive's path, otherwise cause is thrown under the
// member's name.
struct Failure {
    FileCause cause = FileCause::ArchiveDamaged;
    int systemCode = 0;
};

// One run's unpacking, a piece at a time. The run ends where the next
// begins: an end mark of its own ends it.
class RunDecoder {
public:
    RunDecoder(const ArchiveFile& file, const Lzma2Segment& segment)
        : file_(file), segment_(segment), decoder_(segment.dictionary, segment.unpackSize), input_(ReadBytes)
    {
    }

    enum class Step { Piece, End, Failed };
    // Unpacks up to PieceBytes into piece (resized to what it holds).
    Step Next(std::vector<unsigned char>& piece, Failure& failure)
    {
        piece.resize(Lzma2Unpacking::PieceBytes);
        // A decoder that could not be set up is reported as lack of memory, not as damage.
        if (!decoder_.Ready()) {
            piece.clear();
            failure = {FileCause::Other, ENOMEM};
            return Step::Failed;
        }
        unsigned char* out = piece.data();
        std::size_t outLeft = piece.size();
        RawLzmaDecoder::Step step = RawLzmaDecoder::Step::More;
        while (outLeft > 0 && step == RawLzmaDecoder::Step::More) {
            // Input is read only up to packSize, so bytes of the following run never reach this
            // decoder. Once they are used up, the one-byte end mark is fed in, once, to bring the
            // decoder to its end.
            if (inLeft_ == 0 && read_ < segment_.packSize) {
                const std::size_t want =
                    static_cast<std::size_t>(std::min<std::uint64_t>(input_.size(), segment_.packSize - read_));
                std::size_t got = 0;
                try {
                    got = file_.ReadAt(input_.data(), want, segment_.packOffset + read_);
                } catch (const FileError& error) {
                    piece.resize(piece.size() - outLeft);
                    // EIO stands in where the error has no code, since 0 would make the reader
                    // blame the member instead of the archive.
                    failure = {error.cause(), error.systemCode() != 0 ? error.systemCode() : EIO};
                    return Step::Failed;
                }
                // Leaving here with room in the piece and the step still More is what the check
                // below turns into a failure.
                if (got != want) // cut since it was framed
                    break;
                read_ += got;
                in_ = input_.data();
                inLeft_ = got;
            } else if (inLeft_ == 0 && !markGiven_) {
                markGiven_ = true;
                in_ = &EndMark;
                inLeft_ = 1;
            }
            const std::size_t before = inLeft_ + outLeft;
            step = decoder_.Code(in_, inLeft_, out, outLeft);
            // A call that neither takes input nor gives output would repeat forever, so it counts
            // as damage.
            if (step == RawLzmaDecoder::Step::More && inLeft_ + outLeft == before)
                step = RawLzmaDecoder::Step::Damaged;
        }
        // Trimmed before the checks, so the bytes unpacked ahead of a failure still reach the
        // reader.
        piece.resize(piece.size() - outLeft);
        produced_ += piece.size();
        failure = {FileCause::ArchiveDamaged, 0};
        if (produced_ > segment_.unpackSize || step == RawLzmaDecoder::Step::Damaged
            || (outLeft > 0 && step == RawLzmaDecoder::Step::More))
            return Step::Failed;
        if (step == RawLzmaDecoder::Step::End)
            return produced_ == segment_.unpackSize ? Step::End : Step::Failed;
        // A full piece ends the call even if it holds the run's last byte; the end is then found
        // by the next call, whose piece may be empty.
        return Step::Piece;
    }

private:
    static constexpr unsigned char EndMark = 0x00;

    const ArchiveFile& file_;
    const Lzma2Segment& segment_;
    RawLzmaDecoder decoder_;
    std::vector<unsigned char> input_;
    std::uint64_t read_ = 0;
    bool markGiven_ = false;
    const unsigned char* in_ = nullptr;
    std::size_t inLeft_ = 0;
    std::uint64_t produced_ = 0;
};

// The cores, the dictionary memory and the number of runs each cap the helpers. With 64 MiB
// dictionaries and runs at least that long, 1 GiB allows 16; on 8 cores with 40 runs the result is
// 8. A dictionary counts for no more than its run unpacks to.
unsigned HelpersFor(const std::vector<Lzma2Segment>& segments)
{
    std::uint64_t dictionary = LeastDictionary;
    for (const Lzma2Segment& segment : segments)
        dictionary = std::max(dictionary, std::min<std::uint64_t>(segment.dictionary, segment.unpackSize));
    const std::uint64_t byMemory = std::max<std::uint64_t>(1, Lzma2Unpacking::MaxDictionaryBytes / dictionary);
    return static_cast<unsigned>(std::min<std::uint64_t>({MachineCores(), byMemory, segments.size()}));
}

} // namespace

// What the pool's helpers and the reader share. A helper may come after
// the unpacking has ended: it then takes no run.
class Lzma2Unpacking::Runs final : public SharedWork {
public:
    Runs(std::shared_ptr<const ArchiveFile> file, std::vector<Lzma2Segment> segments)
        : file_(std::move(file)), segments_(std::move(segments)), outputs_(segments_.size())
    {
    }

    const std::vector<Lzma2Segment>& Segments() const noexcept { return segments_; }

    void Help() override
    {
        {
            // Testing stop_ and raising busy_ under one lock means that Stop either waits for this
            // helper or the helper sees stop_ and leaves.
            const std::lock_guard lock(mutex_);
            if (stop_)
                return;
            ++busy_;
        }
        for (std::optional<std::size_t> index = Take(); index; index = Take())
            Unpack(*index);
        const std::lock_guard lock(mutex_);
        if (--busy_ == 0)
            idle_.notify_all();
    }

    // Lets no helper start a run and waits for those that unpack one.
    void Stop()
    {
        std::unique_lock lock(mutex_);
        stop_ = true;
        // Helpers waiting for room must wake to see stop_, or busy_ would not fall to zero.
        room_.notify_all();
        idle_.wait(lock, [this] { return busy_ == 0; });
    }

    bool Next(std::vector<unsigned char>& current, Piece& piece, const std::string& memberName)
    {
        std::unique_lock lock(mutex_);
        // The reader is finished with the last piece once it asks again, so its buffer goes back
        // for a helper to fill.
        if (current.capacity() > 0 && spare_.size() < MaxSpare)
            spare_.push_back(std::move(current));
        current = {};
        for (;;) {
            if (head_ == segments_.size())
                return false;
            Output& output = outputs_[head_];
            // Queued pieces come before the done flag, so a failed run first gives up its good
            // bytes.
            if (!output.pieces.empty()) {
                current = std::move(output.pieces.front());
                output.pieces.pop_front();
                output.buffered -= current.size();
                buffered_ -= current.size();
                piece = {current.data(), current.size(), head_};
                room_.notify_all();
                return true;
            }
            if (output.done) {
                // head_ stays on a failed run, so a further call throws the same failure again.
                if (output.failure) {
                    if (output.failure->systemCode != 0)
                        ThrowSystemError(output.failure->systemCode, file_->Path());
                    throw FileError(output.failure->cause, memberName);
                }
                ++head_;
                // The new head run is now measured by its own limit, so a helper that was held
                // back by the total may go on.
                room_.notify_all();
                continue;
            }
            // Every thread of the pool busy elsewhere: the reader takes the run.
            if (nextToStart_ == head_) {
                ++nextToStart_;
                readersRun_.emplace(*file_, segments_[head_]);
                readerIndex_ = head_;
            }
            if (readersRun_ && readerIndex_ == head_) {
                // Unpacked without the lock so that helpers can go on queuing their pieces; only
                // the reader touches readersRun_.
                lock.unlock();
                std::vector<unsigned char> made;
                Failure failure;
                const RunDecoder::Step step = readersRun_->Next(made, failure);
                lock.lock();
                if (!made.empty())
                    PushLocked(head_, std::move(made));
                if (step != RunDecoder::Step::Piece) {
                    FinishLocked(head_, step == RunDecoder::Step::Failed ? std::optional(failure) : std::nullopt);
                    readersRun_.reset();
                }
                continue;
            }
            // Needs no condition of its own, as the loop looks at the whole state again after each
            // wake.
            ready_.wait(lock);
        }
    }

private:
    struct Output {
        std::deque<std::vector<unsigned char>> pieces;
        std::uint64_t buffered = 0;
        bool done = false;
        std::optional<Failure> failure;
    };

    // Gives out each run once and in order; the reader moves the same counter when it takes a run
    // itself.
    std::optional<std::size_t> Take()
    {
        const std::lock_guard lock(mutex_);
        if (stop_ || nextToStart_ == segments_.size())
            return std::nullopt;
        return nextToStart_++;
    }

    bool WaitForRoom(std::size_t index)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] {
            // The head run is exempt from the total. Otherwise later runs could fill MaxAheadBytes
            // while the reader waits for a head run that may not unpack. The limit is tested
            // before a piece is made, so a head run with 15.5 MiB ready may still grow to 16.5
            // MiB.
            return stop_ || (index == head_ ? outputs_[index].buffered < HeadAheadBytes : buffered_ < MaxAheadBytes);
        });
        return !stop_;
    }

    // The caller holds mutex_, here and in FinishLocked. Both byte counts rise with the queue and
    // fall again in Next.
    void PushLocked(std::size_t index, std::vector<unsigned char> made)
    {
        outputs_[index].buffered += made.size();
        buffered_ += made.size();
        outputs_[index].pieces.push_back(std::move(made));
        ready_.notify_all();
    }

    void FinishLocked(std::size_t index, std::optional<Failure> failure)
    {
        outputs_[index].done = true;
        outputs_[index].failure = failure;
        ready_.notify_all();
    }

    void Unpack(std::size_t index)
    {
        RunDecoder run(*file_, segments_[index]);
        for (;;) {
            // Stopped runs are left without a done mark, as Stop is called only when the reader is
            // going away.
            if (!WaitForRoom(index))
                return;
            std::vector<unsigned char> made;
            {
                const std::lock_guard lock(mutex_);
                if (!spare_.empty()) {
                    made = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            Failure failure;
            const RunDecoder::Step step = run.Next(made, failure);
            // The last piece and the done mark are set under one lock, so the reader sees them
            // together.
            const std::lock_guard lock(mutex_);
            if (!made.empty())
                PushLocked(index, std::move(made));
            if (step != RunDecoder::Step::Piece)
                return FinishLocked(index, step == RunDecoder::Step::Failed ? std::optional(failure) : std::nullopt);
        }
    }

    std::shared_ptr<const ArchiveFile> file_;
    // Unchanged after construction, so it is read without the lock, and decoders may keep
    // references into it.
    std::vector<Lzma2Segment> segments_;
    std::mutex mutex_;
    std::condition_variable room_;  // for the helpers: a piece was read, or the end
    std::condition_variable ready_; // for the reader: a piece was unpacked
    std::condition_variable idle_;  // for Stop: no helper unpacks
    std::vector<Output> outputs_;
    std::size_t head_ = 0;        // the run being read
    std::size_t nextToStart_ = 0; // the next run to take
    std::uint64_t buffered_ = 0;  // unpacked and not yet read, all runs
    unsigned busy_ = 0;
    bool stop_ = false;
    std::vector<std::vector<unsigned char>> spare_;
    // The run the reader unpacks itself, and which it is.
    std::optional<RunDecoder> readersRun_;
    std::size_t readerIndex_ = 0;
};

Lzma2Unpacking::Lzma2Unpacking(std::shared_ptr<const ArchiveFile> file, std::vector<Lzma2Segment> segments)
    : runs_(std::make_shared<Runs>(std::move(file), std::move(segments)))
{
}

Lzma2Unpacking::~Lzma2Unpacking()
{
    if (started_)
        WorkerPool::Shared().Withdraw(*runs_);
    // Waits for the helpers still unpacking. A helper that comes later shares ownership of the
    // runs, finds stop_ set and returns.
    runs_->Stop();
}

const std::vector<Lzma2Segment>& Lzma2Unpacking::Segments() const noexcept { return runs_->Segments(); }

bool Lzma2Unpacking::Next(Piece& piece, const std::string& memberName)
{
    if (!started_) {
        started_ = true;
        // Without runs nothing is offered, and Next returns false at once.
        if (!runs_->Segments().empty())
            WorkerPool::Shared().Offer(runs_, HelpersFor(runs_->Segments()));
    }
    return runs_->Next(current_, piece, memberName);
}

} // namespace core
