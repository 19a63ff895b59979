#include "core/patch/BpsWriter.h"

#include "core/patch/BeatFrame.h"
#include "core/patch/BeatWriter.h"
#include "core/patch/BpsPatch.h"
#include "core/patch/ByteRuns.h"
#include "core/patch/SourceIndex.h"
#include "core/threads/PooledJob.h"

#include <algorithm>

namespace core {

namespace {

// How far ahead a change is looked past for the source to come back at
// the same offset, or along the last copy: most changes of an image hack
// are that short, and need no lookup.
constexpr std::size_t Resume = 64;
// How many equal bytes count as the source coming back there.
constexpr std::size_t Resumed = 8;
// A run of one byte this long is a TargetCopy of the byte before it.
constexpr std::size_t ShortestRun = 32;
// In new data that nothing matches, lookups come at growing distances, at
// most this far apart; a match they jump over is found from within and
// followed back to its start.
constexpr std::size_t LongestLookupStep = 4096;

class Encoder {
public:
    Encoder(std::span<const unsigned char> source, std::span<const unsigned char> target)
        : source_(source), target_(target), index_(source), patch_("BPS1")
    {
        patch_.Number(source.size());
        patch_.Number(target.size());
        patch_.Number(0); // no metadata
    }

    void Encode(const PatchProgress& progress)
    {
        const std::size_t m = target_.size();
        std::size_t nextLookup = 0;
        std::size_t step = Resume;
        std::size_t told = 0;
        while (at_ < m) {
            if (progress && at_ - told >= (std::size_t{1} << 22)) {
                progress(at_, m);
                told = at_;
            }
            const bool pending = literal_ < at_;
            const std::size_t same = SameOffset(at_, m);
            if (same >= (pending ? 4u : 1u)) {
                Emit(BpsAction::SourceRead, same);
                continue;
            }
            if (const std::size_t along = AlongCopy(at_, m); along >= 4) {
                SourceCopy(static_cast<std::size_t>(static_cast<std::int64_t>(at_) + *copyDelta_), along);
                continue;
            }
            if (const std::size_t run = Run(at_, m); run >= ShortestRun) {
                Copy(BpsAction::TargetCopy, at_ - 1, run, targetOffset_);
                continue;
            }
            const std::size_t back = ComesBack(at_, m);
            if (back < at_ + Resume && back < m) {
                at_ = back; // the bytes before are new
                continue;
            }
            if (at_ >= nextLookup) {
                if (const auto found = index_.Find(target_, at_)) {
                    std::size_t from = static_cast<std::size_t>(found->source);
                    std::size_t length = static_cast<std::size_t>(found->length);
                    // The bytes the lookups jumped over, back to the start.
                    while (at_ > literal_ && from > 0 && source_[from - 1] == target_[at_ - 1]) {
                        --at_;
                        --from;
                        ++length;
                    }
                    SourceCopy(from, length);
                    step = Resume;
                    continue;
                }
                nextLookup = at_ + step;
                step = std::min(step * 2, LongestLookupStep);
            }
            at_ = std::min(m, at_ + Resume);
        }
        FlushLiteral();
        if (progress)
            progress(m, m);
    }

    std::vector<unsigned char> Finish(std::uint32_t sourceCrc, std::uint32_t targetCrc)
    {
        return patch_.Finish(sourceCrc, targetCrc);
    }

private:
    std::size_t SameOffset(std::size_t at, std::size_t m) const
    {
        if (at >= source_.size())
            return 0;
        return MatchLength(source_.data() + at, target_.data() + at, std::min(source_.size(), m) - at);
    }

    std::size_t AlongCopy(std::size_t at, std::size_t m) const
    {
        if (!copyDelta_)
            return 0;
        const std::int64_t from = static_cast<std::int64_t>(at) + *copyDelta_;
        if (from < 0 || static_cast<std::uint64_t>(from) >= source_.size())
            return 0;
        const auto s = static_cast<std::size_t>(from);
        return MatchLength(source_.data() + s, target_.data() + at, std::min(source_.size() - s, m - at));
    }

    std::size_t Run(std::size_t at, std::size_t m) const
    {
        if (at == 0)
            return 0;
        const unsigned char byte = target_[at - 1];
        std::size_t n = 0;
        while (at + n < m && target_[at + n] == byte)
            ++n;
        return n;
    }

    // The first place after at, within Resume bytes, where the source comes
    // back at the same offset or along the last copy; at + Resume if none.
    std::size_t ComesBack(std::size_t at, std::size_t m) const
    {
        const std::size_t last = std::min(at + Resume, m);
        for (std::size_t j = at + 1; j < last; ++j) {
            const std::size_t reach = std::min(Resumed, m - j);
            if (reach < Resumed)
                break;
            if (j + Resumed <= source_.size()
                && MatchLength(source_.data() + j, target_.data() + j, Resumed) == Resumed)
                return j;
            if (copyDelta_) {
                const std::int64_t from = static_cast<std::int64_t>(j) + *copyDelta_;
                if (from >= 0 && static_cast<std::uint64_t>(from) + Resumed <= source_.size()
                    && MatchLength(source_.data() + from, target_.data() + j, Resumed) == Resumed)
                    return j;
            }
        }
        return at + Resume;
    }

    void Action(BpsAction action, std::size_t length)
    {
        patch_.Number((std::uint64_t{length} - 1) << 2 | static_cast<unsigned>(action));
    }

    static std::uint64_t Relative(std::uint64_t to, std::uint64_t from)
    {
        return to >= from ? (to - from) << 1 : (from - to) << 1 | 1;
    }

    void FlushLiteral()
    {
        if (literal_ < at_) {
            Action(BpsAction::TargetRead, at_ - literal_);
            patch_.Bytes(target_.subspan(literal_, at_ - literal_));
        }
        literal_ = at_;
    }

    void Emit(BpsAction action, std::size_t length)
    {
        FlushLiteral();
        Action(action, length);
        at_ += length;
        literal_ = at_;
    }

    // A copy from the source, or from earlier in the target, at an offset
    // said relative to where the last copy of its kind ended.
    void Copy(BpsAction action, std::size_t from, std::size_t length, std::uint64_t& lastEnd)
    {
        FlushLiteral();
        Action(action, length);
        patch_.Number(Relative(from, lastEnd));
        lastEnd = from + length;
        at_ += length;
        literal_ = at_;
    }

    void SourceCopy(std::size_t from, std::size_t length)
    {
        copyDelta_ = static_cast<std::int64_t>(from) - static_cast<std::int64_t>(at_);
        Copy(BpsAction::SourceCopy, from, length, sourceOffset_);
    }

    std::span<const unsigned char> source_;
    std::span<const unsigned char> target_;
    SourceIndex index_;
    BeatWriter patch_;
    std::size_t at_ = 0;      // the next target byte to say
    std::size_t literal_ = 0; // where the new bytes not yet said begin
    std::uint64_t sourceOffset_ = 0;
    std::uint64_t targetOffset_ = 0;
    std::optional<std::int64_t> copyDelta_; // the last SourceCopy's source offset less its target offset
};

} // namespace

std::vector<unsigned char> MakeBpsPatch(std::span<const unsigned char> source, std::span<const unsigned char> target,
                                        const PatchProgress& progress)
{
    // The CRC-32s on threads of the pool while the actions are found.
    PooledJob<std::uint32_t> sourceCrc([source] { return Crc32Of(source); });
    PooledJob<std::uint32_t> targetCrc([target] { return Crc32Of(target); });
    Encoder encoder(source, target);
    encoder.Encode(progress);
    const std::uint32_t sourceSum = sourceCrc.Take();
    return encoder.Finish(sourceSum, targetCrc.Take());
}

} // namespace core
