/*
 * Applies a UPS patch by copying the source into the output and XORing the changed runs over it.
 * ReadBeatFrame supplies the sizes, checksums and bounds of the body when the patch is
 * constructed; Apply then walks the body and compares the result with the target's CRC-32.
 */
#include "core/patch/UpsPatch.h"

#include "core/patch/BeatFrame.h"
#include "core/patch/LargeBuffer.h"

#include <algorithm>

namespace core {

namespace {

class UpsPatch final : public Patch {
public:
    // The base takes the bytes and name first, so Bytes() and Name() are ready when the frame is
    // read from them.
    UpsPatch(std::vector<unsigned char> bytes, std::string name)
        : Patch(PatchFormat::Ups, std::move(name), std::move(bytes)), frame_(ReadBeatFrame(Bytes(), Name()))
    {
    }

    PatchSource Source() const override { return {frame_.sourceSize, frame_.sourceCrc, std::nullopt}; }

    std::uint64_t TargetSize(std::uint64_t) const override { return frame_.targetSize; }

    PatchOutput Apply(std::span<const unsigned char> source, const PatchProgress& progress) const override
    {
        const std::uint64_t size = frame_.targetSize;
        PatchOutput output;
        // The loop below writes changed bytes only, so kept bytes past the source's end stay as
        // they are here and must be zero.
        ResizeLarge(output.bytes, size);
        // Past the source's end the source reads as zeros.
        std::copy_n(source.begin(), std::min<std::uint64_t>(size, source.size()), output.bytes.begin());
        const auto sourceByte = [&](std::uint64_t at) -> unsigned char { return at < source.size() ? source[at] : 0; };
        const std::span<const unsigned char> patch = Bytes();
        // Stops at the body's end, so the checksums behind it are not read as runs.
        PatchBytes in(patch.first(frame_.bodyEnd), Name());
        in.Skip(frame_.bodyStart);
        std::uint64_t at = 0;
        while (!in.AtEnd()) {
            const std::size_t runStart = in.Offset();
            const std::uint64_t keep = in.BeatNumber();
            // After a run that changes the last byte, at is size + 1; the min keeps the
            // subtraction from wrapping.
            if (keep > size - std::min(at, size))
                in.FailAt(PatchCause::OffsetPastEnd, runStart);
            at += keep;
            for (;;) {
                const unsigned char x = in.Byte();
                if (x == 0)
                    break;
                if (at >= size)
                    in.FailAt(PatchCause::OffsetPastEnd, in.Offset() - 1);
                // With at 0, a count of 4 and the bytes 01 02 00, offsets 4 and 5 change, 6 is
                // kept and at ends as 7.
                output.bytes[at] = x ^ sourceByte(at);
                ++at;
            }
            ++at; // the zero byte stands for a byte kept
            if (progress)
                progress(std::min(at, size), size);
        }
        if (Crc32Of(output.bytes) != frame_.targetCrc)
            FailPatch(PatchCause::TargetChecksum, Name());
        output.checked = true;
        return output;
    }

private:
    BeatFrame frame_;
};

} // namespace

std::unique_ptr<Patch> ReadUpsPatch(std::vector<unsigned char> bytes, std::string name)
{
    return std::make_unique<UpsPatch>(std::move(bytes), std::move(name));
}

} // namespace core
