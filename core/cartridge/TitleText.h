#pragma once

#include <string>
#include <string_view>

namespace core {

// A cartridge title (the big-endian bytes 0x20..0x33) as UTF-8 text, as a
// person should read it. Trailing spaces and zeros are dropped. Japanese
// titles are stored in Shift-JIS: bytes 0xA1..0xDF are half-width katakana
// (JIS X 0201), and a valid two-byte Shift-JIS character is shown as such.
// Every other byte is Latin-1, but for control characters, which have no
// picture and show as U+FFFD; so does nothing invalid ever fail: a pair that
// is no character shows byte by byte.
std::string DecodeTitle(std::string_view bytes);

} // namespace core
