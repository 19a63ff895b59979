#pragma once

#include "core/text/TextRun.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class TextTable;

// A text the user typed, to be found in the image.
struct TextQuery {
    std::string text; // UTF-8
    // The encodings it is looked for in, all at once; a byte sequence that
    // several of them write alike is one hit, of the first of them.
    std::vector<TextEncoding> encodings{CharacterSets.begin(), CharacterSets.end()};
    const TextTable* table = nullptr; // for TextEncoding::Table
};

// The bytes each encoding writes the text as (through iconv, and for
// Shift-JIS and EUC-JP in the JIS form where the Microsoft one cannot);
// nothing for one that cannot write it, ASCII for anything beyond it.
std::optional<std::string> EncodedText(std::string_view text, TextEncoding encoding, const TextTable* table = nullptr);

// Every place the text stands at in the image, at any offset, in the order
// of the offsets: offset and length are the text's own, and the hit's text
// is the run that holds it, read in its encoding (at most a KiB on either
// side), so that a hit shows its sentence. Throws TextError: NothingToFind
// for an empty text, NotWritable when the one encoding asked for cannot
// write it. Nothing when control cancels it.
std::optional<std::vector<TextRun>> FindText(std::span<const unsigned char> image, const TextQuery& query,
                                             const SearchControl& control = {});

// The run of the encoding around offset .. offset + length (at most
// reach bytes on either side), decoded, where the bytes there read as
// characters of it; nothing where they do not.
std::optional<std::string> SurroundingText(std::span<const unsigned char> image, std::uint64_t offset,
                                           std::uint64_t length, TextEncoding encoding, const TextTable* table,
                                           std::size_t reach = 1024);

} // namespace core
