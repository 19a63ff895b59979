#pragma once

#include "core/text/CharacterClass.h"

#include <array>
#include <cstddef>
#include <vector>

namespace core {

// The characters of a character set of one and two bytes, each classed
// once, so that a scan looks a byte or a pair up instead of converting it.
// The two-byte characters are the ones iconv decodes, each classed by the
// code point it decodes to.
struct ByteCodeTable {
    std::array<CharacterClass, 256> single{}; // a one-byte character's class; None for a lead byte or no character
    std::array<bool, 256> lead{};             // the first byte of a two-byte character
    // A byte that is part of no character: whatever a reading of the bytes
    // before it made of them, after it every reading stands at the start of
    // a character and of no run.
    std::array<bool, 256> breaks{};
    std::vector<CharacterClass> pair; // by lead << 8 | trail: None where it is no character
    // The JIS X 0201 code less 0xA0 of a one-byte half-width katakana, and
    // 0x3F for the first byte of a two-byte one (its trail less 0xA0 is the
    // code); 0 for the rest.
    std::array<unsigned, 256> halfKana{};
    std::array<unsigned, 256> halfKanaAfter{};
};

// Shift-JIS: printable ASCII and tab, half-width katakana 0xA1-0xDF, and the
// two-byte characters of JIS X 0208 (first bytes 0x81-0x84, 0x88-0x9F and
// 0xE0-0xEA; no vendor's extensions).
const ByteCodeTable& ShiftJisCodes();
// EUC-JP: printable ASCII and tab, JIS X 0208 as two bytes of 0xA1-0xFE
// (rows 1-8 and 16-84), and half-width katakana after 0x8E.
const ByteCodeTable& EucJpCodes();

// UTF-16: the class of each code unit that is a character of ASCII,
// Latin-1 or JIS X 0208, or a half-width katakana; None for every other
// unit, surrogates too. Random 16-bit units would read as kanji a third of
// the time in the whole of Unicode's block; JIS X 0208's own are a tenth of
// that, and hold every kanji a Japanese game shows.
const std::vector<CharacterClass>& Utf16Units();

// ClassOf every code point of the Basic Multilingual Plane (None for the
// surrogates), looked up where UTF-8 is read.
const std::vector<CharacterClass>& PlaneClasses();

} // namespace core
