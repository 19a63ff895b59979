/*
 * Reads a VCDIFF patch and rebuilds the target window by window. The constructor parses the header
 * and walks the window frames to check them and add up the target's size, without decoding
 * sections. Apply reads the frames again, picks the segment each window copies from and lets
 * DecodeWindow run its instructions straight into the output. Windows are decoded in order,
 * because a later one may copy from an earlier one's output and the unpacking streams carry on
 * between them. The checksums gathered on the way are compared at the end.
 */
#include "core/patch/VcdiffPatch.h"

#include "core/patch/ByteRuns.h"
#include "core/patch/LargeBuffer.h"
#include "core/patch/LzmaSection.h"
#include "core/patch/PatchBytes.h"
#include "core/patch/PatchLimits.h"
#include "core/patch/VcdiffCodeTable.h"
#include "core/threads/ForEachIndex.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace core {

namespace {

constexpr std::size_t SignatureBytes = 4; // D6 C3 C4 and the version, 0

// The header's indicator.
constexpr unsigned Secondary = 0x01;
constexpr unsigned OwnCodeTable = 0x02;
constexpr unsigned AppHeader = 0x04; // xdelta3's
// A window's indicator.
constexpr unsigned FromSource = 0x01;
constexpr unsigned FromTarget = 0x02;
constexpr unsigned Adler32 = 0x04; // xdelta3's
// The delta's indicator: which sections the secondary compressor packed.
constexpr unsigned DataPacked = 0x01;
constexpr unsigned InstructionsPacked = 0x02;
constexpr unsigned AddressesPacked = 0x04;

// Windows whose checksums are summed at once, at most.
constexpr unsigned MostSumThreads = 8;

// xdelta3's numbers for its secondary compressors.
constexpr unsigned Djw = 1;
constexpr unsigned Lzma = 2;
constexpr unsigned Fgk = 16;

// What the sections of a window of n bytes can hold at most: every byte
// added, or a code and two sizes for every byte, or an address for every
// one. Beyond that a section is no window's.
std::uint64_t MostData(std::uint64_t n) { return n; }
// A code is one byte and a 64-bit number takes up to ten bytes of seven bits, hence 1 + 2 * 10 =
// 21. ReadFrame keeps n at 1 GiB or less, so the product cannot overflow; a window of 1000 bytes
// gets 21064.
std::uint64_t MostInstructions(std::uint64_t n) { return std::min<std::uint64_t>(MaxPatchedBytes, 21 * n + 64); }
std::uint64_t MostAddresses(std::uint64_t n) { return std::min<std::uint64_t>(MaxPatchedBytes, 10 * n + 64); }

// The address cache of RFC 3284, section 5.3.
class AddressCache {
public:
    // Turns a mode and what the address section holds for it into an address below or at here, or
    // a failure, except that near and same results may lie past here; DecodeWindow refuses those.
    std::uint64_t Decode(PatchBytes& addresses, unsigned mode, std::uint64_t here)
    {
        std::uint64_t address = 0;
        if (mode == 0) {
            address = addresses.VcdiffNumber();
        } else if (mode == 1) {
            // A distance back from the current position: with here at 500 and a stored 20, the
            // address is 480.
            const std::uint64_t back = addresses.VcdiffNumber();
            if (back > here)
                addresses.Fail(PatchCause::OffsetPastEnd);
            address = here - back;
        } else if (mode < 2 + VcdiffNearSlots) {
            const std::uint64_t step = addresses.VcdiffNumber();
            address = near_[mode - 2] + step;
            // An unsigned sum smaller than one of its addends has wrapped.
            if (address < step)
                addresses.Fail(PatchCause::OffsetPastEnd);
        } else {
            // A same mode stores one byte, the slot within its block of 256. Address 1300 was kept
            // in slot 1300 % 768 = 532, so mode 8 with byte 20 (512 + 20) brings it back.
            const unsigned slot = (mode - 2 - VcdiffNearSlots) * 256 + addresses.Byte();
            address = same_[slot];
        }
        // Both caches take in the address whatever its mode, as the encoder's did. Skipping an
        // update for one mode would make later near and same addresses come out wrong.
        near_[nextNear_] = address;
        nextNear_ = (nextNear_ + 1) % VcdiffNearSlots;
        same_[address % (VcdiffSameSlots * 256)] = address;
        return address;
    }

private:
    std::uint64_t near_[VcdiffNearSlots] = {};
    unsigned nextNear_ = 0;
    std::uint64_t same_[VcdiffSameSlots * 256] = {};
};

class VcdiffPatch final : public Patch {
public:
    VcdiffPatch(std::vector<unsigned char> bytes, std::string name)
        : Patch(PatchFormat::Vcdiff, std::move(name), std::move(bytes))
    {
        PatchBytes in(Bytes(), Name());
        in.Skip(SignatureBytes);
        const unsigned indicator = in.Byte();
        // An unknown bit could announce a field of unknown length, after which nothing could be
        // located.
        if (indicator & ~(Secondary | OwnCodeTable | AppHeader))
            in.Fail(PatchCause::Damaged);
        if (indicator & Secondary) {
            compressor_ = in.Byte();
            if (compressor_ == Djw || compressor_ == Fgk) {
                PatchError error(PatchCause::UnknownCompressor, Name());
                error.detail = compressor_ == Djw ? "DJW" : "FGK";
                throw error;
            }
            // Past this check compressor_ is Lzma; a declared compressor numbered 0 is refused
            // too, which leaves 0 free to mean that none was declared.
            if (compressor_ != Lzma) {
                PatchError error(PatchCause::UnknownCompressor, Name());
                error.detail = std::to_string(compressor_);
                throw error;
            }
        }
        if (indicator & OwnCodeTable)
            in.Fail(PatchCause::CodeTable);
        if (indicator & AppHeader) {
            // The application's header is skipped unread. Its length is compared as a 64-bit
            // number before it is narrowed to size_t.
            const std::uint64_t length = in.VcdiffNumber();
            if (length > in.Left())
                in.Fail(PatchCause::Truncated);
            in.Skip(static_cast<std::size_t>(length));
        }
        // Apply starts from here again, so the header is parsed just once.
        windowsStart_ = in.Offset();
        // The windows' frames, read through once so that a damaged patch
        // is refused before an image is read for it, and for the size of
        // what the patch makes.
        while (!in.AtEnd()) {
            const Frame frame = ReadFrame(in);
            // total_ never passes the limit, so the subtraction cannot wrap. Two windows of 600
            // MiB each pass ReadFrame, but the second is refused here because 424 MiB are left.
            if (frame.targetLength > MaxPatchedBytes - total_)
                FailPatch(PatchCause::TargetTooLarge, Name());
            total_ += frame.targetLength;
            // The sections are not looked into, so damage inside them shows only in Apply.
            in.Skip(frame.sectionsLength);
        }
    }

    // The patch states no size or checksum of its source, so a wrong image can show only while
    // windows are decoded or summed.
    PatchSource Source() const override { return {}; }

    std::uint64_t TargetSize(std::uint64_t) const override { return total_; }

    PatchOutput Apply(std::span<const unsigned char> source, const PatchProgress& progress) const override
    {
        PatchOutput output;
        // Sized once for all windows: segments and target point into this buffer, and growing it
        // later would leave them dangling.
        ResizeLarge(output.bytes, total_);
        PatchBytes in(Bytes(), Name());
        in.Skip(windowsStart_);
        std::uint64_t made = 0;
        std::uint64_t window = 0;
        bool everyChecked = true;
        std::vector<WindowSum> sums;
        // Lives as long as this call, so the streams carry on from window to window and a second
        // Apply starts them anew.
        Unpacking unpacking;
        while (!in.AtEnd()) {
            ++window;
            const Frame frame = ReadFrame(in);
            const std::span<const unsigned char> sections = in.Take(frame.sectionsLength);
            // The segment the window copies from: part of the source, or of
            // what the windows before made.
            std::span<const unsigned char> segment;
            // A window with neither bit has an empty segment and can copy only from what it has
            // made itself. With FromTarget, first(made) keeps the segment within bytes already
            // written.
            if (frame.indicator & (FromSource | FromTarget)) {
                const std::span<const unsigned char> from =
                    frame.indicator & FromSource ? source : std::span<const unsigned char>(output.bytes).first(made);
                // Written without a sum that could overflow: for 100 bytes, position 90 and length
                // 20, 20 is more than the 10 left.
                if (frame.segmentPosition > from.size() || frame.segmentLength > from.size() - frame.segmentPosition)
                    in.FailAt(PatchCause::OffsetPastEnd, frame.start);
                segment = from.subspan(frame.segmentPosition, frame.segmentLength);
            }
            unsigned char* target = output.bytes.data() + made;
            try {
                DecodeWindow(frame, sections, segment, target, unpacking);
            } catch (PatchError& error) {
                // Offsets inside a section, which may have been unpacked,
                // mean nothing to the reader: the window's own does.
                error.offset = frame.start;
                error.window = window;
                // Rethrows the same object, so the offset and window just set reach the caller.
                throw;
            }
            if (frame.indicator & Adler32)
                sums.push_back({window, made, frame.targetLength, frame.checksum});
            else
                everyChecked = false;
            made += frame.targetLength;
            if (progress)
                progress(made, total_);
        }
        CheckWindows(output.bytes, sums);
        // everyChecked starts as true, so a patch without windows would otherwise count as
        // checked.
        output.checked = everyChecked && window > 0;
        return output;
    }

private:
    // What a window made, where, and the adler32 it must have.
    struct WindowSum {
        // Counted from 1 over all windows, so it is not the index in sums when some windows carry
        // no checksum.
        std::uint64_t window = 0;
        std::uint64_t at = 0;
        std::uint64_t length = 0;
        std::uint32_t checksum = 0;
    };

    // Every window's checksum, once all are made (a window may copy from
    // those before it, which it trusts until then), on several cores: the
    // sums cost more than the windows. The first window that fails is the
    // one named.
    void CheckWindows(const std::vector<unsigned char>& made, const std::vector<WindowSum>& sums) const
    {
        // One char for each result, not vector<bool>, whose packed bits could not be written from
        // several threads at once.
        std::vector<char> matches(sums.size(), 0);
        Spread spread;
        spread.most = MostSumThreads;
        ForEachIndex(sums.size(), spread, [&](std::size_t k, unsigned) {
            const WindowSum& sum = sums[k];
            // The inner call with a null buffer returns zlib's starting value for the sum.
            const uLong adler = ::adler32_z(::adler32_z(0, nullptr, 0), made.data() + sum.at, sum.length);
            matches[k] = static_cast<std::uint32_t>(adler) == sum.checksum;
        });
        for (std::size_t k = 0; k < sums.size(); ++k) {
            if (!matches[k]) {
                PatchError error(PatchCause::WindowChecksum, Name());
                error.window = sums[k].window;
                throw error;
            }
        }
    }

    // A window's frame: what it copies from, what it makes and the lengths
    // of its three sections, which follow it.
    struct Frame {
        std::size_t start = 0;
        unsigned indicator = 0;
        std::uint64_t segmentLength = 0;
        std::uint64_t segmentPosition = 0;
        std::uint64_t targetLength = 0;
        unsigned packed = 0;
        std::uint64_t dataLength = 0;
        std::uint64_t instructionsLength = 0;
        std::uint64_t addressesLength = 0;
        std::uint32_t checksum = 0;
        std::size_t sectionsLength = 0;
    };

    // Reads one frame and leaves the cursor at the first section, which the caller must skip or
    // take. It consults compressor_, so the header has to be parsed first.
    Frame ReadFrame(PatchBytes& in) const
    {
        Frame frame;
        frame.start = in.Offset();
        frame.indicator = in.Byte();
        // A window has one segment, so it may come from the source or from the target but not from
        // both.
        if ((frame.indicator & ~(FromSource | FromTarget | Adler32))
            || (frame.indicator & (FromSource | FromTarget)) == (FromSource | FromTarget))
            in.FailAt(PatchCause::Damaged, frame.start);
        if (frame.indicator & (FromSource | FromTarget)) {
            frame.segmentLength = in.VcdiffNumber();
            frame.segmentPosition = in.VcdiffNumber();
            // The image is not known yet when the constructor calls this; Apply makes the exact
            // check against its size.
            if (frame.segmentLength > MaxPatchedBytes || frame.segmentPosition > MaxPatchedBytes)
                in.FailAt(PatchCause::OffsetPastEnd, frame.start);
        }
        const std::uint64_t deltaLength = in.VcdiffNumber();
        if (deltaLength > in.Left())
            in.Fail(PatchCause::Truncated);
        // The delta's length counts from here, so the fields read next, the checksum among them,
        // are part of it.
        const std::size_t deltaStart = in.Offset();
        frame.targetLength = in.VcdiffNumber();
        if (frame.targetLength > MaxPatchedBytes)
            FailPatch(PatchCause::TargetTooLarge, Name());
        frame.packed = in.Byte();
        // A packed section needs a compressor declared in the header.
        if ((frame.packed & ~(DataPacked | InstructionsPacked | AddressesPacked)) || (frame.packed && compressor_ == 0))
            in.FailAt(PatchCause::Damaged, frame.start);
        frame.dataLength = in.VcdiffNumber();
        frame.instructionsLength = in.VcdiffNumber();
        frame.addressesLength = in.VcdiffNumber();
        if (frame.indicator & Adler32)
            frame.checksum = static_cast<std::uint32_t>(in.BigEndian(4));
        const std::uint64_t headerLength = in.Offset() - deltaStart;
        // The three sections fill the rest of the delta, exactly.
        const std::uint64_t sections = deltaLength - std::min(deltaLength, headerLength);
        // Each length is compared alone first, so that their sum cannot wrap round to a matching
        // value. With a delta of 120 bytes and 10 of header, 110 remain, as for 80, 20 and 10.
        if (headerLength > deltaLength || frame.dataLength > sections || frame.instructionsLength > sections
            || frame.addressesLength > sections
            || frame.dataLength + frame.instructionsLength + frame.addressesLength != sections)
            in.FailAt(PatchCause::Damaged, frame.start);
        frame.sectionsLength = static_cast<std::size_t>(sections);
        return frame;
    }

    // The streams the packed sections of one kind run in, from the first
    // window that packs one on.
    struct Unpacking {
        // Data, instructions and addresses, in that order; a stream is created when its kind is
        // first packed.
        std::unique_ptr<LzmaSections> kinds[3];
    };

    // A section as the instructions read it: unpacked where it was packed.
    std::span<const unsigned char> Section(std::span<const unsigned char> stored, bool packed, std::uint64_t limit,
                                           std::unique_ptr<LzmaSections>& stream,
                                           std::vector<unsigned char>& unpacked) const
    {
        // The result points into the patch itself or into unpacked, so the caller's buffer must
        // outlive it.
        if (!packed)
            return stored;
        if (!stream)
            stream = std::make_unique<LzmaSections>(Name());
        unpacked = stream->Unpack(stored, limit);
        return unpacked;
    }

    // Runs one window: codes and sizes come from the instruction section, new bytes from the data
    // section and copy addresses from the address section, each with its own cursor. The caller
    // provides room for frame.targetLength bytes at target.
    void DecodeWindow(const Frame& frame, std::span<const unsigned char> sections,
                      std::span<const unsigned char> segment, unsigned char* target, Unpacking& unpacking) const
    {
        const std::uint64_t n = frame.targetLength;
        std::vector<unsigned char> dataBuffer, instructionBuffer, addressBuffer;
        const auto dataLength = static_cast<std::size_t>(frame.dataLength);
        const auto instructionsLength = static_cast<std::size_t>(frame.instructionsLength);
        const std::span<const unsigned char> dataSection =
            Section(sections.first(dataLength), frame.packed & DataPacked, MostData(n), unpacking.kinds[0], dataBuffer);
        const std::span<const unsigned char> instructionSection =
            Section(sections.subspan(dataLength, instructionsLength), frame.packed & InstructionsPacked,
                    MostInstructions(n), unpacking.kinds[1], instructionBuffer);
        const std::span<const unsigned char> addressSection =
            Section(sections.subspan(dataLength + instructionsLength), frame.packed & AddressesPacked, MostAddresses(n),
                    unpacking.kinds[2], addressBuffer);
        PatchBytes data(dataSection, Name());
        PatchBytes instructions(instructionSection, Name());
        PatchBytes addresses(addressSection, Name());
        // A new cache for each window, since addresses count from that window's own segment.
        AddressCache cache;
        const VcdiffCodeTable& table = DefaultCodeTable();
        const std::uint64_t segmentLength = segment.size();
        std::uint64_t at = 0;
        while (!instructions.AtEnd()) {
            const VcdiffCode& code = table[instructions.Byte()];
            for (const VcdiffInstruction& instruction : {code.first, code.second}) {
                if (instruction.type == VcdiffType::Noop)
                    continue;
                // A size of 0 in the table means that the size follows in the instruction section.
                std::uint64_t size = instruction.size;
                if (size == 0)
                    size = instructions.VcdiffNumber();
                // This keeps at from passing n, so n - at cannot wrap and none of the writes below
                // leaves the window.
                if (size == 0 || size > n - at)
                    FailPatch(PatchCause::Damaged, Name());
                switch (instruction.type) {
                case VcdiffType::Add:
                    std::memcpy(target + at, data.Take(static_cast<std::size_t>(size)).data(), size);
                    break;
                case VcdiffType::Run: std::memset(target + at, data.Byte(), size); break;
                case VcdiffType::Copy: {
                    // Addresses number the segment first and the window's output right after it.
                    // With a segment of 100 bytes and at 20, here is 120; address 95 with size 10
                    // takes 5 bytes from the segment and 5 from the window's start, while address
                    // 110 is output offset 10.
                    const std::uint64_t here = segmentLength + at;
                    const std::uint64_t address = cache.Decode(addresses, instruction.mode, here);
                    // Only the start must lie before here. A longer copy reads bytes it has just
                    // made: from here - 2 with size 6 it repeats the last two bytes three times.
                    if (address >= here)
                        FailPatch(PatchCause::OffsetPastEnd, Name());
                    if (address < segmentLength) {
                        // A copy from the segment may run on into the target.
                        const std::uint64_t fromSegment = std::min(size, segmentLength - address);
                        // A segment of earlier output ends at or before this window's start, so
                        // memcpy's ranges do not overlap.
                        std::memcpy(target + at, segment.data() + address, fromSegment);
                        RepeatEarlier(target, 0, at + fromSegment, size - fromSegment);
                    } else {
                        RepeatEarlier(target, address - segmentLength, at, size);
                    }
                    break;
                }
                case VcdiffType::Noop: break;
                }
                at += size;
            }
        }
        // The window must be full and its data and addresses used up; leftovers mean that the
        // sections do not belong together.
        if (at != n || !data.AtEnd() || !addresses.AtEnd())
            FailPatch(PatchCause::Damaged, Name());
    }

    // 0 when the header declares no compressor, otherwise Lzma once construction has succeeded.
    unsigned compressor_ = 0;
    std::size_t windowsStart_ = 0;
    std::uint64_t total_ = 0;
};

} // namespace

std::unique_ptr<Patch> ReadVcdiffPatch(std::vector<unsigned char> bytes, std::string name)
{
    return std::make_unique<VcdiffPatch>(std::move(bytes), std::move(name));
}

} // namespace core
