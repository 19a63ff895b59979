#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// Why a name that comes from data (a database's entry) cannot name a file
// as it stands. Linux takes any bytes but '/' and NUL, but a file named so
// misleads whoever meets it next: a control character rewrites a terminal
// or splits a listing's line, a leading '-' is taken for an option by the
// commands that get the name, a leading '.' hides the file, bytes that are
// no UTF-8 show as something else in every program, direction controls
// show the name's end at its start (".z64" as "46z."), invisible
// characters make two names that look alike, and separators break a line
// where none shows.
enum class NameFault {
    Empty,
    NotUtf8,            // a byte sequence that is no UTF-8 (also an overlong form or a surrogate)
    ControlCharacter,   // U+0000..U+001F, U+007F, U+0080..U+009F (newline, CR, tab, ESC, DEL, NEL)
    Slash,              // '/', which would put the file in another folder
    DirectionControl,   // U+061C, U+202A..U+202E, U+2066..U+2069: embeddings, overrides, isolates
    InvisibleCharacter, // U+200B..U+200F, U+2060..U+2064, U+FEFF: zero-width spaces, joiners, marks
    LineSeparator,      // U+2028, U+2029
    LeadingDot,         // also "." and ".."
    LeadingHyphen,
    TooLong, // with its extension, longer than a file name may be
};

// The longest file name Linux's file systems take, in bytes.
inline constexpr std::size_t MaxFileNameBytes = 255;

// The first fault of a name taken from data, read from its start, that is
// to be a file's name with the extension after it; nothing for a name
// that may be one.
[[nodiscard]] std::optional<NameFault> FileNameFault(std::string_view name, std::string_view extension = {});

} // namespace core
