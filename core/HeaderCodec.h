#pragma once

#include "core/CheckedFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The size gate: a file is a cartridge image only at exactly these sizes.
inline constexpr std::uint64_t Size64Mbit = 8'388'608;
inline constexpr std::uint64_t Size128Mbit = 16'777'216;

bool PassesSizeGate(std::uint64_t size);
// "64 Mbit" or "128 Mbit" for an image size, nothing for any other size.
std::optional<std::string_view> SizeName(std::uint64_t size);

// The header fields, as byte offsets. Every field is stored with the two
// bytes of each 16-bit pair exchanged (the byte-swapped image form).
inline constexpr std::uint64_t HeaderStart = 0x20;
inline constexpr int NamePairs = 13;                 // 0x20..0x39
inline constexpr std::uint64_t ManufacturerPair = 0x3A;
inline constexpr std::uint64_t CartIdPair = 0x3C;
inline constexpr std::uint64_t CountryPair = 0x3E;
inline constexpr char NintendoCode = 'N';
// Names shorter than this are padded with spaces before they are written.
inline constexpr std::size_t FilledNameLength = 24;

// Reads the pair at the file's position as one exact read of two bytes and
// returns them as a two-character text: the odd-offset byte first.
std::string ReadPair(CheckedFile& file);

// Stores the text's second character at the file's position and its first
// at the next, as two one-byte writes. A missing character is stored as 0x00;
// characters from the third on are ignored.
void WritePair(CheckedFile& file, std::string_view text);

// An edit field's text ends at its first zero character.
std::string FieldText(std::string_view text);

std::string_view ManufacturerName(char code);       // "Nintendo" or "Unknown"
std::string_view CountryName(char code);            // "America", "Japan", "Europe", "Unknown"
// The code written for a country text; only the three exact names have one.
std::optional<char> CountryCode(std::string_view text);

// The name as Change writes it: padded with spaces to 24 characters.
std::string FilledName(std::string name);

// The two characters of a name pair: positions 2i+1 and 2i+2 (from 1) of the
// name, 0x00 for a position past its end.
std::string NamePairText(std::string_view name, int pair);

// The four header fields as the editor shows them.
struct HeaderFields {
    std::string name;          // up to 26 characters
    std::string_view manufacturer;
    std::string cartId;        // up to 2 characters
    std::string_view country;
};

// Reads the header from 0x20 on, pair by pair, as the editor loads it. The
// name grows by the part of each pair before its first zero character;
// nameStep sees it after every pair.
template <typename NameStep>
HeaderFields ReadHeader(CheckedFile& file, NameStep&& nameStep)
{
    HeaderFields fields;
    file.Seek(HeaderStart);
    for (int pair = 0; pair < NamePairs; ++pair) {
        fields.name = FieldText(fields.name + ReadPair(file));
        nameStep(fields.name);
    }
    fields.manufacturer = ManufacturerName(ReadPair(file)[1]);   // the byte at 0x3A
    fields.cartId = FieldText(ReadPair(file));
    fields.country = CountryName(ReadPair(file)[0]);             // the byte at 0x3F
    return fields;
}

// Writes the name (filled to at least 24 characters by the caller), the
// fixed manufacturer code, the cartridge ID and, for an exact country name,
// the country, from the file's position on (the caller seeks to 0x20).
void WriteHeader(CheckedFile& file, std::string_view name, std::string_view cartId,
                 std::string_view country);

} // namespace core
