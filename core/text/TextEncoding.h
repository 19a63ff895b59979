#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace core {

// The ways a game stores its text that the Text Finder reads: five
// character sets of their own and a table file of the game's own codes.
enum class TextEncoding : std::uint8_t {
    Ascii,    // printable ASCII with space and tab, as GNU strings reads it
    ShiftJis, // JIS X 0208 as two bytes, half-width katakana, ASCII mixed in
    EucJp,    // JIS X 0208 as two bytes from 0xA1, half-width katakana after 0x8E, ASCII
    Utf8,
    Utf16Be,
    Utf16Le,
    Table, // a table file's codes (see TextTable)
};

// The encodings that need no table, in the order in which one of them wins
// over the next where both read the same bytes equally well.
inline constexpr std::array<TextEncoding, 6> CharacterSets{
    TextEncoding::Ascii, TextEncoding::ShiftJis, TextEncoding::EucJp,
    TextEncoding::Utf8,  TextEncoding::Utf16Be,  TextEncoding::Utf16Le,
};

// "ascii", "shift-jis", "euc-jp", "utf-8", "utf-16be", "utf-16le", "table":
// the names the command line takes and every output gives.
std::string_view EncodingName(TextEncoding encoding);
std::optional<TextEncoding> EncodingNamed(std::string_view name);

// The bytes of one character unit: two for UTF-16, one for the others.
constexpr unsigned UnitBytes(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16Be || encoding == TextEncoding::Utf16Le ? 2 : 1;
}

} // namespace core
