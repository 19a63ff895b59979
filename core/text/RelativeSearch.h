#pragma once

#include "core/text/TextRun.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace core {

class TextTable;

// Relative search: a game with codes of its own still keeps the letters of
// the alphabet in order, so a word stands wherever the bytes rise and fall
// by what its letters do ("cat": down 2, up 19), whatever code its first
// letter has.

// The word's letters as their places in the alphabet (a or A is 0),
// whatever their case. Throws TextError (RelativeWord) for a word of fewer
// than 3 letters, of all one letter, or with anything but A-Z and a-z.
std::vector<int> RelativeLetters(std::string_view word);

// Every place the word stands at so, in the order of the offsets: each
// hit's offset and length are the word's, its letters the codes it implies
// (in capitals where the word is all capitals), its text the letters around
// it read through them (at most a KiB on either side). Nothing when
// control cancels the search.
std::optional<std::vector<TextRun>> FindRelative(std::span<const unsigned char> image, std::string_view word,
                                                 const SearchControl& control = {});

// The table the codes imply: a letter for each of the 26 whose code is a byte.
TextTable LetterTable(const LetterCodes& letters);

} // namespace core
