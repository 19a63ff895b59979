#pragma once

#include "core/cartridge/CheckCode.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// How the numbers and codes of a header are written, wherever they are
// shown: the window, the text output and the JSON output alike.
namespace texts {

QString Hex32(std::uint32_t value);     // "0x80000400"
QString PairText(core::CheckPair pair); // "31E282B9 BA271CE1"
// Printable ASCII as itself, any other byte as \xNN.
QString CodeCharacters(const unsigned char* bytes, std::size_t count);
// The library's release as its makers wrote it (0x00 0x00 0x14 'K' is
// 2.0K), else the four bytes in hex.
QString LibraryVersionText(const std::array<unsigned char, 4>& bytes);
// "8,388,608".
QString Thousands(std::uint64_t value);
// "8,388,608 bytes (64 Mbit)".
QString SizeText(std::uint64_t size);
QString Utf8(std::string_view text);

} // namespace texts
