#include "core/archive/Lzma2Unpacking.h"

#include "core/archive/RawLzma.h"

#include <algorithm>
#include <cerrno>

namespace core {

namespace {

constexpr std::size_t ReadBytes = std::size_t{256} << 10;
constexpr std::size_t MaxSpare = 8;

std::size_t ThreadsFor(const std::vector<Lzma2Segment>& segments)
{
    std::uint64_t dictionary = 4096; // liblzma's least
    for (const Lzma2Segment& segment : segments)
        dictionary = std::max(dictionary, std::min<std::uint64_t>(segment.dictionary, segment.unpackSize));
    const std::size_t byMemory = static_cast<std::size_t>(std::max<std::uint64_t>(1, Lzma2Unpacking::MaxDictionaryBytes / dictionary));
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({cores, byMemory, segments.size()});
}

} // namespace

Lzma2Unpacking::Lzma2Unpacking(std::shared_ptr<const ArchiveFile> file, std::vector<Lzma2Segment> segments)
    : file_(std::move(file)), segments_(std::move(segments)), outputs_(segments_.size())
{
}

Lzma2Unpacking::~Lzma2Unpacking()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    room_.notify_all();
    threads_.clear(); // joins
}

void Lzma2Unpacking::Start()
{
    const std::size_t count = ThreadsFor(segments_);
    for (std::size_t t = 0; t < count; ++t)
        threads_.emplace_back([this] { Work(); });
}

void Lzma2Unpacking::Work()
{
    for (;;) {
        std::size_t index = 0;
        {
            const std::lock_guard lock(mutex_);
            if (stop_ || nextToStart_ == segments_.size())
                return;
            index = nextToStart_++;
        }
        Unpack(index);
    }
}

bool Lzma2Unpacking::WaitForRoom(std::size_t index)
{
    std::unique_lock lock(mutex_);
    room_.wait(lock, [&] {
        return stop_ || (index == head_ ? outputs_[index].buffered < HeadAheadBytes : buffered_ < MaxAheadBytes);
    });
    return !stop_;
}

void Lzma2Unpacking::Push(std::size_t index, std::vector<unsigned char> piece)
{
    {
        const std::lock_guard lock(mutex_);
        outputs_[index].buffered += piece.size();
        buffered_ += piece.size();
        outputs_[index].pieces.push_back(std::move(piece));
    }
    ready_.notify_all();
}

void Lzma2Unpacking::Finish(std::size_t index, std::optional<FileCause> failure, int systemCode)
{
    {
        const std::lock_guard lock(mutex_);
        outputs_[index].done = true;
        outputs_[index].failure = failure;
        outputs_[index].systemCode = systemCode;
    }
    ready_.notify_all();
}

void Lzma2Unpacking::Unpack(std::size_t index)
{
    const Lzma2Segment& segment = segments_[index];
    RawLzmaDecoder decoder(segment.dictionary, segment.unpackSize);
    if (!decoder.Ready())
        return Finish(index, FileCause::Other, ENOMEM);
    std::vector<unsigned char> input(ReadBytes);
    // The run ends where the next begins: an end mark of its own ends it.
    static const unsigned char EndMark = 0x00;
    std::uint64_t read = 0;
    bool markGiven = false;
    const unsigned char* in = nullptr;
    std::size_t inLeft = 0;
    std::uint64_t produced = 0;
    for (;;) {
        if (!WaitForRoom(index))
            return;
        std::vector<unsigned char> piece;
        {
            const std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                piece = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        piece.resize(PieceBytes);
        unsigned char* out = piece.data();
        std::size_t outLeft = piece.size();
        RawLzmaDecoder::Step step = RawLzmaDecoder::Step::More;
        while (outLeft > 0 && step == RawLzmaDecoder::Step::More) {
            if (inLeft == 0 && read < segment.packSize) {
                const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(input.size(), segment.packSize - read));
                std::size_t got = 0;
                try {
                    got = file_->ReadAt(input.data(), want, segment.packOffset + read);
                } catch (const FileError& failure) {
                    return Finish(index, failure.cause(), failure.systemCode() != 0 ? failure.systemCode() : EIO);
                }
                if (got != want)
                    return Finish(index, FileCause::ArchiveDamaged); // the file was cut since it was framed
                read += got;
                in = input.data();
                inLeft = got;
            } else if (inLeft == 0 && !markGiven) {
                markGiven = true;
                in = &EndMark;
                inLeft = 1;
            }
            const std::size_t before = inLeft + outLeft;
            step = decoder.Code(in, inLeft, out, outLeft);
            if (step == RawLzmaDecoder::Step::More && inLeft + outLeft == before)
                step = RawLzmaDecoder::Step::Damaged;
        }
        const std::size_t used = piece.size() - outLeft;
        piece.resize(used);
        produced += used;
        if (used > 0)
            Push(index, std::move(piece));
        if (produced > segment.unpackSize || step == RawLzmaDecoder::Step::Damaged)
            return Finish(index, FileCause::ArchiveDamaged);
        if (step == RawLzmaDecoder::Step::End)
            return Finish(index, produced == segment.unpackSize ? std::nullopt : std::optional(FileCause::ArchiveDamaged));
    }
}

bool Lzma2Unpacking::Next(Piece& piece, const std::string& memberName)
{
    std::unique_lock lock(mutex_);
    if (!started_) {
        started_ = true;
        lock.unlock();
        Start();
        lock.lock();
    }
    if (current_.capacity() > 0 && spare_.size() < MaxSpare)
        spare_.push_back(std::move(current_));
    current_ = {};
    for (;;) {
        if (head_ == segments_.size())
            return false;
        Output& output = outputs_[head_];
        if (!output.pieces.empty()) {
            current_ = std::move(output.pieces.front());
            output.pieces.pop_front();
            output.buffered -= current_.size();
            buffered_ -= current_.size();
            piece = {current_.data(), current_.size(), head_};
            lock.unlock();
            room_.notify_all();
            return true;
        }
        if (output.done) {
            if (output.failure) {
                if (output.systemCode != 0)
                    ThrowSystemError(output.systemCode, file_->Path());
                throw FileError(*output.failure, memberName);
            }
            ++head_;
            room_.notify_all();
            continue;
        }
        ready_.wait(lock);
    }
}

} // namespace core
