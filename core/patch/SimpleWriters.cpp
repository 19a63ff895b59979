#include "core/patch/SimpleWriters.h"

#include "core/patch/BeatFrame.h"
#include "core/patch/BeatWriter.h"
#include "core/patch/ByteRuns.h"
#include "core/patch/PatchError.h"
#include "core/patch/PatchLimits.h"

#include <algorithm>

namespace core {

namespace {

// A byte of the source, which past its end reads as zero, as both formats
// have it.
unsigned char SourceAt(std::span<const unsigned char> source, std::size_t at)
{
    return at < source.size() ? source[at] : 0;
}

// The next offset from at on where target differs from source (target's
// size if none), and the end of that run of changes.
std::size_t NextChange(std::span<const unsigned char> source, std::span<const unsigned char> target, std::size_t at)
{
    const std::size_t common = std::min(source.size(), target.size());
    if (at < common)
        at += MatchLength(source.data() + at, target.data() + at, common - at);
    while (at < target.size() && target[at] == SourceAt(source, at))
        ++at;
    return at;
}

std::size_t ChangeEnd(std::span<const unsigned char> source, std::span<const unsigned char> target, std::size_t at)
{
    while (at < target.size() && target[at] != SourceAt(source, at))
        ++at;
    return at;
}

} // namespace

std::vector<unsigned char> MakeUpsPatch(std::span<const unsigned char> source, std::span<const unsigned char> target)
{
    BeatWriter patch("UPS1");
    patch.Number(source.size());
    patch.Number(target.size());
    std::size_t at = 0; // the first byte the patch has not said
    for (std::size_t start = NextChange(source, target, 0); start < target.size();
         start = NextChange(source, target, at)) {
        const std::size_t end = ChangeEnd(source, target, start);
        patch.Number(start - at);
        for (std::size_t k = start; k < end; ++k)
            patch.Byte(target[k] ^ SourceAt(source, k));
        patch.Byte(0); // the byte after the run, kept
        at = end + 1;
    }
    return patch.Finish(Crc32Of(source), Crc32Of(target));
}

std::vector<unsigned char> MakeIpsPatch(std::span<const unsigned char> source, std::span<const unsigned char> target,
                                        const std::string& name)
{
    if (source.size() > IpsReach || target.size() > IpsReach)
        FailPatch(PatchCause::IpsTooLarge, name);
    constexpr std::size_t EndMark = 0x454F46; // "EOF", which no record may start at
    constexpr std::size_t LongestRecord = 0xFFFF;
    constexpr std::size_t ShortestRun = 9; // an RLE record of 8 bytes says more from here on
    std::vector<unsigned char> patch = {'P', 'A', 'T', 'C', 'H'};
    const auto number = [&](std::size_t value, int width) {
        for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
            patch.push_back(static_cast<unsigned char>(value >> shift));
    };
    const auto runAt = [&](std::size_t at, std::size_t end, std::size_t most) {
        std::size_t run = 1;
        while (at + run < end && run < most && target[at + run] == target[at])
            ++run;
        return run;
    };
    std::size_t reach = 0;
    // Records that say target[start, end).
    const auto records = [&](std::size_t start, std::size_t end) {
        while (start < end) {
            if (start == EndMark)
                --start; // the byte before says itself again
            const std::size_t run = runAt(start, end, LongestRecord);
            std::size_t length = 0;
            if (run >= ShortestRun) {
                length = run;
                number(start, 3);
                number(0, 2);
                number(run, 2);
                patch.push_back(target[start]);
            } else {
                // New bytes up to the next long run of one byte.
                while (start + length < end && length < LongestRecord) {
                    const std::size_t same = runAt(start + length, end, ShortestRun);
                    if (same >= ShortestRun)
                        break;
                    length += same;
                }
                length = std::min(length, LongestRecord);
                number(start, 3);
                number(length, 2);
                patch.insert(patch.end(), target.begin() + static_cast<std::ptrdiff_t>(start),
                             target.begin() + static_cast<std::ptrdiff_t>(start + length));
            }
            start += length;
            reach = std::max(reach, start);
        }
    };
    for (std::size_t at = NextChange(source, target, 0); at < target.size(); at = NextChange(source, target, at)) {
        const std::size_t end = ChangeEnd(source, target, at);
        records(at, end);
        at = end;
    }
    // A patcher makes an image longer only as far as its farthest record:
    // a longer target that ends in zeros needs its last byte said.
    if (target.size() > source.size() && reach < target.size())
        records(target.size() - 1, target.size());
    patch.insert(patch.end(), {'E', 'O', 'F'});
    if (target.size() < source.size())
        number(target.size(), 3);
    return patch;
}

} // namespace core
