#pragma once

#include "core/cartridge/HeaderMap.h"
#include "core/image/ByteOrder.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class ByteSource;
class CheckedFile;

// The size gate: a file is a cartridge image only at exactly these sizes.
inline constexpr std::uint64_t Size64Mbit = 8'388'608;
inline constexpr std::uint64_t Size128Mbit = 16'777'216;

[[nodiscard]] bool PassesSizeGate(std::uint64_t size);
// "64 Mbit" or "128 Mbit" for an image size, nothing for any other size.
[[nodiscard]] std::optional<std::string_view> SizeName(std::uint64_t size);

// The header fields lie where HeaderMap says. In the byte-swapped form
// (.v64) every pair is stored exchanged: the name's first character at 0x21,
// the manufacturer code at 0x3A, the country code at 0x3F.
inline constexpr char NintendoCode = 'N';
// Names shorter than this are padded with spaces before they are written.
inline constexpr std::size_t FilledNameLength = 24;

// The first 64 bytes of an image as the file stores them, read and written
// in the order the file is read in (see ChooseReadingOrder). At and Set
// address bytes by their big-endian offset.
class HeaderImage {
public:
    HeaderImage() = default;
    // In the order of the first word, byte-swapped when it reveals none:
    // 64 bytes hold no boot code to tell more.
    explicit HeaderImage(const std::array<unsigned char, HeaderLength>& stored);
    HeaderImage(const std::array<unsigned char, HeaderLength>& stored, ByteOrder order);

    ByteOrder Order() const noexcept { return order_; }
    const std::array<unsigned char, HeaderLength>& Stored() const noexcept { return stored_; }
    // The 64 bytes are the file's first 16 whole words, which every order
    // keeps among themselves.
    unsigned char At(std::size_t offset) const { return stored_[StoredOffset(order_, offset, HeaderLength)]; }
    void Set(std::size_t offset, unsigned char value) { stored_[StoredOffset(order_, offset, HeaderLength)] = value; }
    // Takes bytes that the program itself wrote into the file, as stored.
    void SetStored(std::size_t offset, unsigned char value) { stored_[offset] = value; }

    bool operator==(const HeaderImage&) const = default;

private:
    std::array<unsigned char, HeaderLength> stored_{};
    ByteOrder order_ = ByteOrder::Unknown;
};

// Reads the first 64 bytes in one exact read, and where the first word
// tells no order the boot code too, to read the header in the same order as
// the Cartridge window does.
HeaderImage ReadHeaderImage(CheckedFile& file);
// The same from a source's first bytes (an image packed inside an archive).
HeaderImage ReadHeaderImage(ByteSource& source);
// Writes the header fields' bytes, 0x20 to 0x3F, back in one write; the
// bytes before 0x20 are never written.
void WriteHeaderImage(CheckedFile& file, const HeaderImage& header);

// The two characters of the pair at an even big-endian offset, in reading
// order. In the byte-swapped form that is the odd-offset byte first.
std::string ReadPair(const HeaderImage& header, std::size_t offset);

// Stores the text's two characters as the pair at offset. A missing
// character is stored as 0x00; characters from the third on are ignored.
void WritePair(HeaderImage& header, std::size_t offset, std::string_view text);

// An edit field's text ends at its first zero character.
std::string FieldText(std::string_view text);

std::string_view ManufacturerName(char code); // "Nintendo" or "Unknown"
std::string_view CountryName(char code);      // "America", "Japan", "Europe", "Unknown"
// The code written for a country text; only the three exact names have one.
[[nodiscard]] std::optional<char> CountryCode(std::string_view text);

// The name as Change writes it: padded with spaces to 24 characters.
std::string FilledName(std::string name);

// The two characters of a name pair: positions 2i+1 and 2i+2 (from 1) of the
// name, 0x00 for a position past its end.
std::string NamePairText(std::string_view name, int pair);

// The four header fields as the editor shows them.
struct HeaderFields {
    std::string name; // up to 26 characters
    std::string_view manufacturer;
    std::string cartId; // up to 2 characters
    std::string_view country;
};

// Decodes the fields pair by pair, as the editor loads them. The name grows
// by the part of each pair before its first zero character; nameStep sees
// it after every pair.
template <typename NameStep>
HeaderFields ReadHeader(const HeaderImage& header, NameStep&& nameStep)
{
    HeaderFields fields;
    for (int pair = 0; pair < NamePairs; ++pair) {
        fields.name = FieldText(fields.name + ReadPair(header, NameStart + 2 * static_cast<std::size_t>(pair)));
        nameStep(fields.name);
    }
    fields.manufacturer = ManufacturerName(ReadPair(header, ManufacturerPair)[1]);
    fields.cartId = FieldText(ReadPair(header, CartIdPair));
    fields.country = CountryName(static_cast<char>(header.At(CountryByte)));
    return fields;
}

// Puts the name (filled to at least 24 characters by the caller), the fixed
// manufacturer code, the cartridge ID and, for an exact country name, the
// country code into the header. The version byte and every byte outside
// 0x20..0x3F keep their values.
void WriteHeader(HeaderImage& header, std::string_view name, std::string_view cartId, std::string_view country);

} // namespace core
