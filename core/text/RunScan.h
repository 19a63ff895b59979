#pragma once

#include "core/text/TextEncoding.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace core {

class TextTable;

// One reading of an image's bytes: a character set, for UTF-16 the parity
// of the offsets its units begin at (a text may lie at an odd offset), or a
// table.
struct Reading {
    TextEncoding encoding = TextEncoding::Ascii;
    unsigned parity = 0;
    const TextTable* table = nullptr;
};

// A run of text as a reading finds it, before its text is decoded.
struct RawRun {
    std::uint64_t start = 0;
    std::uint64_t length = 0; // in bytes
    std::uint32_t characters = 0;
    std::uint32_t score = 0; // the sum of its characters' weights
};

struct RunRules {
    std::uint32_t minimum = 1; // characters
    // Whether the runs of the multi-byte character sets have to read as
    // text (see BreaksBetween and PlausibleRun); off, every stretch of
    // characters is a run, as a hit's surroundings are read.
    bool strict = true;
    // Whether only the stretches where such runs may lie are scanned (the
    // same runs, found sooner); off, every character is read.
    bool skim = true;
};

// The first place at or after from, and at most at limit, where every
// reading of the bytes stands at the start of a character and of no run:
// after a byte (for UTF-16 a unit) that is part of no character. Nothing
// where there is none up to limit.
std::optional<std::size_t> SafeStart(const Reading& reading, std::span<const unsigned char> image, std::size_t from,
                                     std::size_t limit);
// The last such place at or before at and at most reach bytes before it;
// at itself where there is none (the caller knows a character starts there).
std::size_t SafeStartBefore(const Reading& reading, std::span<const unsigned char> image, std::size_t at,
                            std::size_t reach);
// Where the reading starts at the image's beginning.
std::size_t FirstStart(const Reading& reading);

// Adds the runs of [begin, end) that are long enough. begin is FirstStart
// or a SafeStart, end a SafeStart or the image's end; the runs never reach
// past end, so that the pieces of an image between such places can be
// scanned each on its own, in any order, and give the runs of the whole.
void ScanRuns(const Reading& reading, std::span<const unsigned char> image, std::size_t begin, std::size_t end,
              const RunRules& rules, std::vector<RawRun>& runs);

} // namespace core
