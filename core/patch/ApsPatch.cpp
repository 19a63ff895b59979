/*
 * Reads an APS patch in the constructor and applies it later from the bytes the base class keeps.
 * The constructor parses the header, then walks the records once to bound and count them. Apply
 * walks the same bytes again through ReadRecords and writes each record without another check, so
 * it relies on that first walk and on the output having exactly size_ bytes.
 */
#include "core/patch/ApsPatch.h"

#include "core/patch/ByteRuns.h"
#include "core/patch/LargeBuffer.h"
#include "core/patch/PatchBytes.h"
#include "core/patch/PatchLimits.h"

#include <algorithm>

namespace core {

namespace {

constexpr std::size_t SignatureBytes = 5; // "APS10"
constexpr std::size_t DescriptionBytes = 50;
constexpr std::size_t N64PadBytes = 5;

enum ApsType : unsigned char { SimplePatch = 0, N64Patch = 1 };
enum ApsFormat : unsigned char { DoctorV64 = 0, BigEndianImage = 1 };

class ApsPatch final : public Patch {
public:
    ApsPatch(std::vector<unsigned char> bytes, std::string name)
        : Patch(PatchFormat::Aps, std::move(name), std::move(bytes))
    {
        // The base constructor has taken both arguments, so from here on they are read through
        // Bytes() and Name().
        PatchBytes in(Bytes(), Name());
        in.Skip(SignatureBytes);
        const unsigned char type = in.Byte();
        const unsigned char encoding = in.Byte();
        if ((type != SimplePatch && type != N64Patch) || encoding != 0) {
            PatchError error(PatchCause::UnreadableKind, Name());
            error.detail = "APS type " + std::to_string(type) + ", encoding " + std::to_string(encoding);
            throw error;
        }
        in.Skip(DescriptionBytes);
        if (type == N64Patch) {
            ApsSource source;
            const unsigned char format = in.Byte();
            if (format != DoctorV64 && format != BigEndianImage)
                in.Fail(PatchCause::Damaged);
            source.order = format == DoctorV64 ? ByteOrder::ByteSwapped : ByteOrder::BigEndian;
            const auto id = in.Take(2);
            std::copy(id.begin(), id.end(), source.cartridgeId.begin());
            source.country = in.Byte();
            const auto code = in.Take(8);
            std::copy(code.begin(), code.end(), source.checkCode.begin());
            in.Skip(N64PadBytes);
            source_ = source;
        }
        size_ = in.LittleEndian(4);
        // Bounded here because Apply allocates this many bytes.
        if (size_ > MaxPatchedBytes)
            FailPatch(PatchCause::TargetTooLarge, Name());
        recordsStart_ = in.Offset();
        ReadRecords([this](const PatchRecord& record, const PatchBytes& at) {
            // Added in 64 bits: offset 0xFFFFFFF0 with length 0x20 would wrap to 0x10 in 32 bits
            // and pass. A record may end exactly at size_.
            if (std::uint64_t{record.offset} + record.length > size_)
                at.Fail(PatchCause::OffsetPastEnd);
            ++records_;
        });
    }

    PatchSource Source() const override { return {std::nullopt, std::nullopt, source_}; }

    std::uint64_t TargetSize(std::uint64_t) const override { return size_; }

    PatchOutput Apply(std::span<const unsigned char> source, const PatchProgress& progress) const override
    {
        PatchOutput output;
        ResizeLarge(output.bytes, size_);
        // A target smaller than the source keeps only the source's first size_ bytes.
        std::copy_n(source.begin(), std::min<std::uint64_t>(size_, source.size()), output.bytes.begin());
        std::uint64_t done = 0;
        ReadRecords([&](const PatchRecord& record, const PatchBytes&) {
            WriteRecord(output.bytes.data(), record);
            // Counts records, not bytes, and reports after every 4096th; the call after the walk
            // reports the end.
            if (progress && ++done % 4096 == 0)
                progress(done, records_);
        });
        if (progress)
            progress(records_, records_);
        return output;
    }

private:
    template <typename Visit>
    void ReadRecords(Visit visit) const
    {
        PatchBytes in(Bytes(), Name());
        in.Skip(recordsStart_);
        while (!in.AtEnd()) {
            PatchRecord record;
            record.offset = static_cast<std::uint32_t>(in.LittleEndian(4));
            record.length = in.Byte();
            // A zero length marks a run: 10 00 00 00 00 FF 08 gives eight bytes of FF at 0x10. A
            // count of zero is accepted, and the record is still visited.
            if (record.length == 0) {
                record.run = true;
                record.data = in.Take(1).data();
                record.length = in.Byte();
            } else {
                record.data = in.Take(record.length).data();
            }
            visit(record, in);
        }
    }

    // Empty for a simple patch, so Source() then names nothing to match.
    std::optional<ApsSource> source_;
    std::uint64_t size_ = 0;
    std::size_t recordsStart_ = 0;
    std::uint64_t records_ = 0;
};

} // namespace

std::unique_ptr<Patch> ReadApsPatch(std::vector<unsigned char> bytes, std::string name)
{
    return std::make_unique<ApsPatch>(std::move(bytes), std::move(name));
}

} // namespace core
