#pragma once

#include "core/text/TextEncoding.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The codes a relative search found for the letters: the byte of the first
// letter (it may lie below 0, or the last above 255, where the word's own
// letters fit and others do not), the rest counting up from it.
struct LetterCodes {
    int first = 0;      // the byte of 'a', or of 'A'
    bool upper = false; // the letters are capitals

    bool operator==(const LetterCodes&) const = default;
};

// A run of text the Text Finder found, or a text found, in the image read
// in big-endian order: its offset there and its length in bytes, the
// encoding it was read in, its text in UTF-8. A relative search's hit is
// read through the letters it implies.
struct TextRun {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    TextEncoding encoding = TextEncoding::Ascii;
    std::string text;
    std::optional<LetterCodes> letters;

    bool operator==(const TextRun&) const = default;
};

// Where the console sees the byte at the offset of the big-endian image:
// the cartridge's first domain in the uncached segment.
constexpr std::uint64_t CartridgeAddress(std::uint64_t offset) { return 0xB0000000u + offset; }
// "0x00001234" and "0xB0001234": eight hex digits, capitals.
std::string HexOffset(std::uint64_t offset);
std::string HexAddress(std::uint64_t offset);

// What each output calls a run's encoding: its name, "relative" for a
// relative search's hit, and for a table what the caller names it by (the
// command line's "table:FILE").
std::string RunEncodingName(const TextRun& run, std::string_view tableName = "table");

// The stops a long search makes for the one that asked for it: progress
// tells how far it is (from any thread of the search), cancelled is asked
// between pieces of work.
struct SearchControl {
    std::function<void(std::uint64_t done, std::uint64_t total)> progress;
    std::function<bool()> cancelled;

    bool Cancelled() const { return cancelled && cancelled(); }
};

} // namespace core
