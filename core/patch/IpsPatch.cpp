#include "core/patch/IpsPatch.h"

#include "core/patch/ByteRuns.h"
#include "core/patch/LargeBuffer.h"
#include "core/patch/PatchBytes.h"

#include <algorithm>

namespace core {

namespace {

constexpr unsigned char Signature[] = {'P', 'A', 'T', 'C', 'H'};
constexpr std::uint64_t EndMark = 0x454F46; // "EOF" read as an offset

// Reads the records one after the other, handing each to visit, and returns
// the length to cut the result to, if the patch names one.
template <typename Visit>
std::optional<std::uint64_t> ReadRecords(std::span<const unsigned char> bytes, const std::string& name, Visit visit)
{
    PatchBytes in(bytes, name);
    in.Skip(sizeof Signature);
    for (;;) {
        const std::uint64_t offset = in.BigEndian(3);
        if (offset == EndMark)
            break;
        PatchRecord record;
        record.offset = static_cast<std::uint32_t>(offset);
        record.length = static_cast<std::uint32_t>(in.BigEndian(2));
        if (record.length == 0) {
            record.run = true;
            record.length = static_cast<std::uint32_t>(in.BigEndian(2));
            record.data = in.Take(1).data();
        } else {
            record.data = in.Take(record.length).data();
        }
        visit(record);
    }
    if (in.Left() == 3)
        return in.BigEndian(3);
    if (!in.AtEnd())
        in.Fail(PatchCause::Damaged);
    return std::nullopt;
}

class IpsPatch final : public Patch {
public:
    IpsPatch(std::vector<unsigned char> bytes, std::string name)
        : Patch(PatchFormat::Ips, std::move(name), std::move(bytes))
    {
        // The whole frame is read once here, so that a damaged patch is
        // refused before any image is read for it.
        cutTo_ = ReadRecords(Bytes(), Name(), [this](const PatchRecord& record) {
            reach_ = std::max<std::uint64_t>(reach_, std::uint64_t{record.offset} + record.length);
            ++records_;
        });
    }

    PatchSource Source() const override { return {}; }

    std::uint64_t TargetSize(std::uint64_t sourceSize) const override
    {
        return cutTo_.value_or(std::max(sourceSize, reach_));
    }

    PatchOutput Apply(std::span<const unsigned char> source, const PatchProgress& progress) const override
    {
        PatchOutput output;
        ReserveLarge(output.bytes, std::max<std::uint64_t>(source.size(), reach_));
        output.bytes.assign(source.begin(), source.end());
        if (output.bytes.size() < reach_)
            output.bytes.resize(reach_);
        std::uint64_t done = 0;
        const auto cutTo = ReadRecords(Bytes(), Name(), [&](const PatchRecord& record) {
            WriteRecord(output.bytes.data(), record);
            if (progress && ++done % 4096 == 0)
                progress(done, records_);
        });
        if (cutTo)
            output.bytes.resize(*cutTo);
        if (progress)
            progress(records_, records_);
        return output;
    }

private:
    std::uint64_t records_ = 0;
    std::uint64_t reach_ = 0; // the end of the farthest record
    std::optional<std::uint64_t> cutTo_;
};

} // namespace

std::unique_ptr<Patch> ReadIpsPatch(std::vector<unsigned char> bytes, std::string name)
{
    return std::make_unique<IpsPatch>(std::move(bytes), std::move(name));
}

} // namespace core
