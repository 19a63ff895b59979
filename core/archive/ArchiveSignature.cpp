#include "core/archive/ArchiveSignature.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace core {

namespace {

struct Signature {
    ArchiveKind kind;
    std::string_view bytes;
};

using namespace std::string_view_literals;

constexpr Signature Signatures[] = {
    {ArchiveKind::Zip, "PK\x03\x04"sv},
    {ArchiveKind::Zip, "PK\x05\x06"sv}, // an empty archive: nothing but its directory's end
    {ArchiveKind::Zip, "PK\x07\x08"sv}, // the first part of a split archive
    {ArchiveKind::SevenZip, "7z\xBC\xAF\x27\x1C"sv},
    {ArchiveKind::Gzip, "\x1F\x8B\x08"sv}, // deflate, the only method gzip has
    {ArchiveKind::Rar, "Rar!\x1A\x07\x00"sv},
    {ArchiveKind::Rar, "Rar!\x1A\x07\x01\x00"sv}, // RAR 5
    {ArchiveKind::Xz, "\xFD"
                      "7zXZ\x00"sv},
    {ArchiveKind::Zstd, "\x28\xB5\x2F\xFD"sv},
};

// "BZh", the block size '1' to '9', then a block's mark (the digits of pi)
// or, for an empty stream, the end's (those of the square root of pi).
bool IsBzip2(const unsigned char* bytes, std::size_t count)
{
    if (count < 10 || std::memcmp(bytes, "BZh", 3) != 0 || bytes[3] < '1' || bytes[3] > '9')
        return false;
    return std::memcmp(bytes + 4, "\x31\x41\x59\x26\x53\x59", 6) == 0
           || std::memcmp(bytes + 4, "\x17\x72\x45\x38\x50\x90", 6) == 0;
}

// A POSIX or GNU tar header: "ustar" at 257, and at 148 the octal sum of the
// header's 512 bytes with the sum's own eight counted as spaces.
bool IsTar(const unsigned char* header, std::size_t count)
{
    constexpr std::size_t Block = 512, SumAt = 148, SumLength = 8, MarkAt = 257;
    if (count < Block || std::memcmp(header + MarkAt, "ustar", 5) != 0)
        return false;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < Block; ++i)
        sum += i >= SumAt && i < SumAt + SumLength ? ' ' : header[i];
    std::uint32_t stored = 0;
    std::size_t at = SumAt;
    while (at < SumAt + SumLength && header[at] == ' ')
        ++at;
    const std::size_t digitsFrom = at;
    while (at < SumAt + SumLength && header[at] >= '0' && header[at] <= '7')
        stored = stored * 8 + static_cast<std::uint32_t>(header[at++] - '0');
    return at > digitsFrom && stored == sum;
}

} // namespace

std::optional<ArchiveKind> ArchiveBySignature(const unsigned char* firstBytes, std::size_t count)
{
    for (const Signature& signature : Signatures) {
        if (count >= signature.bytes.size()
            && std::memcmp(firstBytes, signature.bytes.data(), signature.bytes.size()) == 0)
            return signature.kind;
    }
    if (IsBzip2(firstBytes, count))
        return ArchiveKind::Bzip2;
    if (IsTar(firstBytes, count))
        return ArchiveKind::Tar;
    return std::nullopt;
}

} // namespace core
