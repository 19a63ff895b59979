#include "core/patch/SourceIndex.h"

#include "core/patch/ByteRuns.h"
#include "core/threads/ForEachIndex.h"
#include "core/threads/WorkerPool.h"

#include <algorithm>
#include <cstring>
#include <divsufsort.h>

namespace core {

namespace {

// The most blocks a lookup compares: 256 bytes tell one place from another
// in any image.
constexpr std::size_t QueryBlocks = 16;
// How far candidates are followed while they are compared with each other;
// the best is then followed to its end. A match this long ends the lookup:
// in data that repeats itself every candidate matches far, and comparing
// them all would cost more than the copy saves.
constexpr std::size_t CompareReach = std::size_t{4} << 10;
// Parts of at least this many blocks, at most one a core and never more
// than eight: sorting grows a little faster than its string.
constexpr std::size_t SmallestPart = std::size_t{1} << 18;
constexpr unsigned MostParts = 8;

std::uint64_t Load(const unsigned char* at)
{
    std::uint64_t value;
    std::memcpy(&value, at, 8);
    return value;
}

// Lexicographic order of a part's suffix and a query, a shorter one first.
int Compare(const unsigned char* suffix, std::size_t suffixLength, const unsigned char* query, std::size_t queryLength)
{
    const std::size_t n = std::min(suffixLength, queryLength);
    const int order = std::memcmp(suffix, query, n);
    if (order != 0)
        return order;
    return suffixLength < queryLength ? -1 : suffixLength > queryLength ? 1 : 0;
}

} // namespace

unsigned char BlockPrint(const unsigned char* block)
{
    const std::uint64_t mixed = Load(block) * 0x9E3779B97F4A7C15ull ^ Load(block + 8) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<unsigned char>((mixed ^ mixed >> 29) >> 56);
}

void SourceIndex::Build()
{
    built_ = true;
    const std::size_t blocks = source_.size() / Block;
    if (blocks < 2)
        return;
    prints_.resize(blocks);
    for (std::size_t b = 0; b < blocks; ++b)
        prints_[b] = BlockPrint(source_.data() + b * Block);
    const std::size_t count = std::clamp<std::size_t>(blocks / SmallestPart, 1, std::min(MachineCores(), MostParts));
    parts_.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        Part& part = parts_[k];
        part.first = blocks * k / count;
        part.suffixes.resize(blocks * (k + 1) / count - part.first);
    }
    ForEachIndex(count, Spread{}, [this](std::size_t k, unsigned) {
        Part& part = parts_[k];
        divsufsort(prints_.data() + part.first, part.suffixes.data(), static_cast<saidx_t>(part.suffixes.size()));
    });
}

void SourceIndex::Candidates(const Part& part, const unsigned char* query, std::size_t length,
                             std::vector<std::size_t>& blocks) const
{
    const unsigned char* string = prints_.data() + part.first;
    const std::size_t partLength = part.suffixes.size();
    // The suffixes that share the longest start with the query stand on
    // either side of where it would be sorted in.
    const auto place = std::lower_bound(part.suffixes.begin(), part.suffixes.end(), 0, [&](std::int32_t suffix, int) {
        const auto at = static_cast<std::size_t>(suffix);
        return Compare(string + at, partLength - at, query, length) < 0;
    });
    if (place != part.suffixes.end())
        blocks.push_back(part.first + static_cast<std::size_t>(*place));
    if (place != part.suffixes.begin())
        blocks.push_back(part.first + static_cast<std::size_t>(*(place - 1)));
}

std::optional<SourceIndex::Found> SourceIndex::Find(std::span<const unsigned char> target, std::size_t at)
{
    if (!built_)
        Build();
    if (parts_.empty())
        return std::nullopt;
    std::optional<Found> best;
    std::size_t bestReach = 0;
    std::vector<std::size_t> blocks;
    unsigned char query[QueryBlocks];
    for (std::size_t phase = 0; phase < Block; ++phase) {
        const std::size_t start = at + phase;
        std::size_t length = 0;
        while (length < QueryBlocks && start + (length + 1) * Block <= target.size()) {
            query[length] = BlockPrint(target.data() + start + length * Block);
            ++length;
        }
        if (length < 2)
            break;
        blocks.clear();
        for (const Part& part : parts_)
            Candidates(part, query, length, blocks);
        for (const std::size_t block : blocks) {
            const std::size_t source = block * Block;
            // The match as it stands at the block, then as far back as at.
            const std::size_t most = std::min({CompareReach, source_.size() - source, target.size() - start});
            const std::size_t forward = MatchLength(source_.data() + source, target.data() + start, most);
            if (forward < Block || source < phase)
                continue;
            std::size_t back = 0;
            while (back < phase && source_[source - back - 1] == target[start - back - 1])
                ++back;
            if (back < phase)
                continue; // it starts after at: a later lookup finds it
            const std::size_t reach = phase + forward;
            if (reach > bestReach) {
                bestReach = reach;
                best = Found{source - phase, reach};
            }
            if (bestReach >= CompareReach)
                break;
        }
        if (bestReach >= CompareReach)
            break;
    }
    if (!best || best->length < MinimumFound)
        return std::nullopt;
    // The winner followed to its end.
    const std::size_t most = std::min(source_.size() - best->source, target.size() - at);
    best->length = MatchLength(source_.data() + best->source, target.data() + at, most);
    return best;
}

} // namespace core
