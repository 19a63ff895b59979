#pragma once

#include "core/text/TextRun.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace core {

class TextTable;

// What the Text Finder lists of an image.
struct RunSearch {
    // One encoding, or several read at once: where two of them read text
    // in the same bytes, the reading whose characters weigh more (see
    // Weight) is the one listed; of equal ones, a UTF-16 reading at an even
    // offset before one at an odd offset (UTF-16LE text after a zero byte
    // reads as the same text in UTF-16BE one byte earlier), then the first
    // of CharacterSets.
    std::vector<TextEncoding> encodings{CharacterSets.begin(), CharacterSets.end()};
    const TextTable* table = nullptr; // for TextEncoding::Table
    std::uint32_t minimum = 4;        // characters a run holds at least (0 counts as 1)
    bool dropRepeats = false;         // leave out runs of only white space or of one character again and again
    // The pieces the cores read (see FindTextRuns): large enough that
    // finding where one may begin costs nothing beside reading it, small
    // enough that every core gets several. The runs never depend on it.
    std::size_t pieceBytes = std::size_t{1} << 20;
};

// The runs of text of the image (in big-endian order), each whole, in the
// order of their offsets. The image is cut into pieces at places where
// every reading stands between runs, and the pieces are read on every
// core. Nothing when control cancels the search.
std::optional<std::vector<TextRun>> FindTextRuns(std::span<const unsigned char> image, const RunSearch& search,
                                                 const SearchControl& control = {});

// The text of length bytes at offset in the encoding, as UTF-8, through
// iconv (ASCII and UTF-8 are taken as they are, a table through the
// table); nothing where they are no whole text of it.
std::optional<std::string> DecodeText(std::span<const unsigned char> image, std::uint64_t offset, std::uint64_t length,
                                      TextEncoding encoding, const TextTable* table = nullptr);

// Whether a text is only white space, or one character again and again.
bool OnlyRepeats(std::string_view text);

} // namespace core
