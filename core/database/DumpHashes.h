#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The two forms in which dump databases list a cartridge's hashes: the
// cartridge's own big-endian order (what mupen64plus.ini and most DATs
// list), and the pair-swapped .v64 form that some DAT sets list instead.
enum class DumpForm { BigEndian, ByteSwapped };

using Md5 = std::array<std::uint8_t, 16>;
using Sha1 = std::array<std::uint8_t, 20>;

// The hashes of one form of an image, as plain values.
struct FormHashes {
    std::uint32_t crc32 = 0;
    Md5 md5{};
    Sha1 sha1{};
    bool operator==(const FormHashes&) const = default;
};

// What a file is matched on: its size and the hashes of both forms (for a
// .z64 the byte-swapped form is the file with its pairs exchanged, for a
// .v64 it is the file as stored).
struct DumpHashes {
    std::uint64_t size = 0;
    FormHashes bigEndian;
    FormHashes byteSwapped;
    bool operator==(const DumpHashes&) const = default;

    const FormHashes& Of(DumpForm form) const { return form == DumpForm::BigEndian ? bigEndian : byteSwapped; }
};

// Hexadecimal digits in either case, exactly as many as the value holds;
// anything else gives nothing.
[[nodiscard]] std::optional<Md5> Md5FromHex(std::string_view text);
[[nodiscard]] std::optional<Sha1> Sha1FromHex(std::string_view text);
// One to eight digits, as DATs write a CRC-32 (some drop leading zeros).
[[nodiscard]] std::optional<std::uint32_t> Crc32FromHex(std::string_view text);

// Lower-case hex, as md5sum and sha1sum print it; eight digits for a CRC-32.
std::string ToHex(const Md5& md5);
std::string ToHex(const Sha1& sha1);
std::string Crc32Hex(std::uint32_t crc32);

} // namespace core
