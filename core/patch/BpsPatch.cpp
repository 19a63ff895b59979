/*
 * Rebuilds a target from a source by running the patch's actions. The constructor reads the frame
 * and skips the metadata to find where the actions start; Apply then runs them in order, each
 * writing right after the one before. The two copy offsets carry over from one copy to the next,
 * so no action can be skipped or reordered. The result is handed over only when it has the full
 * size and the target's CRC-32.
 */
#include "core/patch/BpsPatch.h"

#include "core/patch/BeatFrame.h"
#include "core/patch/ByteRuns.h"
#include "core/patch/LargeBuffer.h"

#include <algorithm>
#include <cstring>

namespace core {

namespace {

// Moves a copy's offset by a signed distance (the low bit the sign), within
// [0, limit]; anything else is past the end.
std::uint64_t Moved(PatchBytes& in, std::uint64_t offset, std::uint64_t limit, std::size_t actionStart)
{
    // The sign is the low bit: 6 moves forward by 3, 7 moves back by 3. The forward test
    // subtracts, so offset must not be above limit; both callers keep to that.
    const std::uint64_t coded = in.BeatNumber();
    const std::uint64_t distance = coded >> 1;
    if (coded & 1) {
        if (distance > offset)
            in.FailAt(PatchCause::OffsetPastEnd, actionStart);
        return offset - distance;
    }
    if (distance > limit - offset)
        in.FailAt(PatchCause::OffsetPastEnd, actionStart);
    return offset + distance;
}

class BpsPatch final : public Patch {
public:
    BpsPatch(std::vector<unsigned char> bytes, std::string name)
        : Patch(PatchFormat::Bps, std::move(name), std::move(bytes)), frame_(ReadBeatFrame(Bytes(), Name()))
    {
        PatchBytes in(Bytes().first(frame_.bodyEnd), Name());
        in.Skip(frame_.bodyStart);
        const std::uint64_t metadata = in.BeatNumber();
        // Compared in 64 bits before the cast below, which could cut a larger number short.
        if (metadata > in.Left())
            in.Fail(PatchCause::Truncated);
        in.Skip(static_cast<std::size_t>(metadata));
        actionsStart_ = in.Offset();
    }

    PatchSource Source() const override { return {frame_.sourceSize, frame_.sourceCrc, std::nullopt}; }

    std::uint64_t TargetSize(std::uint64_t) const override { return frame_.targetSize; }

    PatchOutput Apply(std::span<const unsigned char> source, const PatchProgress& progress) const override
    {
        const std::uint64_t size = frame_.targetSize;
        PatchOutput output;
        ResizeLarge(output.bytes, size);
        unsigned char* target = output.bytes.data();
        PatchBytes in(Bytes().first(frame_.bodyEnd), Name());
        in.Skip(actionsStart_);
        std::uint64_t at = 0;
        std::uint64_t sourceOffset = 0;
        std::uint64_t targetOffset = 0;
        std::uint64_t told = 0;
        while (!in.AtEnd()) {
            const std::size_t actionStart = in.Offset();
            const std::uint64_t coded = in.BeatNumber();
            // The length is stored less one, above the two action bits: 13 is a TargetRead (1) of
            // 3 + 1 = 4 bytes.
            const std::uint64_t length = (coded >> 2) + 1;
            // at never passes size, so the subtraction can't wrap.
            if (length > size - at)
                in.FailAt(PatchCause::OffsetPastEnd, actionStart);
            switch (static_cast<BpsAction>(coded & 3)) {
            case BpsAction::SourceRead:
                if (at + length > source.size())
                    in.FailAt(PatchCause::OffsetPastEnd, actionStart);
                std::memcpy(target + at, source.data() + at, length);
                break;
            case BpsAction::TargetRead: std::memcpy(target + at, in.Take(length).data(), length); break;
            case BpsAction::SourceCopy:
                sourceOffset = Moved(in, sourceOffset, source.size(), actionStart);
                if (length > source.size() - sourceOffset)
                    in.FailAt(PatchCause::OffsetPastEnd, actionStart);
                std::memcpy(target + at, source.data() + sourceOffset, length);
                sourceOffset += length;
                break;
            case BpsAction::TargetCopy:
                targetOffset = Moved(in, targetOffset, at, actionStart);
                // The first byte copied must already be written, so a TargetCopy can't be the
                // first action.
                if (targetOffset >= at)
                    in.FailAt(PatchCause::OffsetPastEnd, actionStart);
                // The length may reach past at: from at - 1 it repeats the last byte, so the
                // ranges overlap and memcpy would not do.
                RepeatEarlier(target, targetOffset, at, length);
                targetOffset += length;
                break;
            }
            at += length;
            if (progress && at - told >= (std::uint64_t{1} << 20)) {
                progress(at, size);
                told = at;
            }
        }
        // Actions that stop early would leave the rest of the target unwritten.
        if (at != size)
            in.Fail(PatchCause::Truncated);
        if (Crc32Of(output.bytes) != frame_.targetCrc)
            FailPatch(PatchCause::TargetChecksum, Name());
        if (progress)
            progress(size, size);
        output.checked = true;
        return output;
    }

private:
    BeatFrame frame_;
    std::size_t actionsStart_ = 0;
};

} // namespace

std::unique_ptr<Patch> ReadBpsPatch(std::vector<unsigned char> bytes, std::string name)
{
    // The actions are not looked at until Apply, so a bad one fails there and not here.
    return std::make_unique<BpsPatch>(std::move(bytes), std::move(name));
}

} // namespace core
