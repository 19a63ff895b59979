#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace core {

// The bytes that count as readable characters: 256 bits, one per byte value.
class AllowedChars {
public:
    // The base set (space ! " % ' . : ? and the letters, 60 members), then
    // the digits when numbers is set, then the special ranges 0x20-0x2F,
    // 0x3A-0x40 and 0x5B-0x60 when specials is set.
    static AllowedChars Build(bool numbers, bool specials);

    void Add(unsigned char c) noexcept { words_[c >> 6] |= std::uint64_t{1} << (c & 63); }
    void AddRange(unsigned char first, unsigned char last) noexcept;

    [[nodiscard]] bool Contains(unsigned char c) const noexcept { return (words_[c >> 6] >> (c & 63)) & 1; }
    int Count() const noexcept;
    // True when every member is below 0x80, the case that the vector
    // classification handles.
    [[nodiscard]] bool AllBelow0x80() const noexcept { return words_[2] == 0 && words_[3] == 0; }

private:
    std::array<std::uint64_t, 4> words_{};
};

// A run keeps at most this many characters; its true length is counted on.
inline constexpr std::size_t MaxRunText = 255;
// "OFFSET : TEXT": at most 20 digits, the three characters " : ", the text.
inline constexpr std::size_t MaxLineLength = 20 + 3 + MaxRunText;

// How the scanner classifies the bytes. Auto takes the fastest that the
// processor has; the others exist so that tests can hold each one to the
// bit lookup.
enum class ScanMethod { Auto, BitLookup, Ssse3, Avx2 };
// Whether this build and processor can run the method.
[[nodiscard]] bool Supports(ScanMethod method);

// Finds the runs of allowed characters in a sequence of bytes handed over
// block by block, and reports every run at least `minimum` characters long
// as one line "OFFSET : TEXT": the position of its first character in the
// whole sequence, in decimal, and its first 255 characters. A run may span
// any number of blocks. A minimum of 0 or below reports every run, empty
// ones included (each non-member byte then ends one). Positions count in 64
// bits. Nothing is allocated per byte or per line; a line's text is built
// only when the line is reported.
class StringScanner {
public:
    // Gets each report line; the text is valid only during the call.
    using LineSink = std::function<void(std::string_view line)>;

    StringScanner(const AllowedChars& allowed, std::int32_t minimum, LineSink sink,
                  ScanMethod method = ScanMethod::Auto);

    // Scans the next n bytes of the sequence. The bytes need to stay valid
    // only during the call.
    void Feed(const unsigned char* bytes, std::size_t n);
    // Ends the sequence: a run that reaches its last byte is reported like
    // any other run (an empty one is no run). Feed no more bytes after this.
    void Finish();

    // The number of bytes fed so far.
    std::uint64_t Position() const noexcept { return position_; }
    ScanMethod Method() const noexcept { return method_; }

private:
    [[nodiscard]] bool LongEnough(std::uint64_t length) const noexcept { return reportAll_ || length >= minimum_; }
    // A non-member at position p ends the current run.
    void EndRunAt(std::uint64_t p);
    void Report(std::uint64_t start, std::uint64_t length);
    // Handles 64 classified bytes starting at position base; bit k of
    // members is set when byte k is allowed.
    void TakeMask(std::uint64_t members, std::uint64_t base);
    std::uint64_t LongRunStarts(std::uint64_t interior) const noexcept;
    std::size_t ScanChunksBitLookup(const unsigned char* bytes, std::size_t n);
    std::size_t ScanChunksSsse3(const unsigned char* bytes, std::size_t n);
    std::size_t ScanChunksAvx2(const unsigned char* bytes, std::size_t n);
    // Keeps the text of the run still open at the end of a block.
    void KeepOpenRun(std::size_t n);

    AllowedChars allowed_;
    bool reportAll_;
    std::uint64_t minimum_; // meaningful when !reportAll_; at least 1
    LineSink sink_;
    ScanMethod method_;

    // Shift steps that turn a member mask into the starts of runs at least
    // minimum_ long (a run of that length has to fit between two non-members
    // of one 64-byte chunk, so this covers minimum_ up to 62).
    std::array<std::uint8_t, 8> shifts_{};
    int shiftCount_ = 0;
    bool interiorCanReport_ = false;

    // Nibble tables for the vector classification: bit h of lowTable_[l] is
    // set when the byte 0xhl is allowed; highBits_[h] is 1 << h for h < 8.
    alignas(32) std::array<std::uint8_t, 32> lowTable_{};
    alignas(32) std::array<std::uint8_t, 32> highBits_{};

    std::uint64_t position_ = 0;   // bytes fed before the current block
    std::uint64_t blockStart_ = 0; // position of the current block's first byte
    const unsigned char* block_ = nullptr;
    std::uint64_t runStart_ = 0; // position of the current run's first byte
    // The first characters of the current run that lie before the current
    // block: min(255, blockStart_ - runStart_) of them when the run began
    // in an earlier block.
    std::array<char, MaxRunText> kept_{};
    std::size_t keptCount_ = 0;
    std::array<char, MaxLineLength> line_{};
};

} // namespace core
