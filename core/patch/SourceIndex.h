#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

// Where in a source a stretch of a target is found again, wherever it moved:
// a suffix array (libdivsufsort) over one fingerprint byte for every block of
// 16 source bytes, so that a source of 64 MiB is sorted as a string of 4 MiB.
// A target position is looked up in each of the 16 alignments a block can
// have to it, and every candidate is checked against the bytes themselves.
// A match of MinimumFound bytes or more holds two whole blocks and is found
// (unless fingerprints that agree further lead elsewhere); shorter ones cost
// a patch a few bytes of its own. The array is built in parts on several
// threads, at the first lookup: a change that moved nothing never needs it.
class SourceIndex {
public:
    static constexpr std::size_t Block = 16;
    static constexpr std::size_t MinimumFound = 3 * Block - 1;

    explicit SourceIndex(std::span<const unsigned char> source) : source_(source) {}

    struct Found {
        std::uint64_t source = 0; // where the match starts in the source
        std::uint64_t length = 0; // from the target position asked on
    };
    // The longest match found for target[at..], checked byte for byte, of
    // at least MinimumFound bytes.
    std::optional<Found> Find(std::span<const unsigned char> target, std::size_t at);

private:
    struct Part {
        std::size_t first = 0; // its first block
        std::vector<std::int32_t> suffixes;
    };
    void Build();
    void Candidates(const Part& part, const unsigned char* query, std::size_t length,
                    std::vector<std::size_t>& blocks) const;

    std::span<const unsigned char> source_;
    std::vector<unsigned char> prints_; // one byte a block
    std::vector<Part> parts_;
    bool built_ = false;
};

// The fingerprint of a block of SourceIndex::Block bytes.
unsigned char BlockPrint(const unsigned char* block);

} // namespace core
