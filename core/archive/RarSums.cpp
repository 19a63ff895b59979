#include "core/archive/RarSums.h"

#include "core/archive/ArchiveLimits.h"
#include "core/archive/LittleEndian.h"

namespace core {

namespace {

// RAR 1.5 to 4: after the 7-byte marker, blocks of a sum (2), a type (1),
// flags (2) and a size (2); a block with flag 0x8000 is followed by a data
// area of the size at its offset 7 (a file's packed bytes, their high half
// at 32 with flag 0x100). A file header (0x74) gives its CRC-32 at 16.
std::vector<std::optional<std::uint32_t>> Rar4Sums(const ArchiveFile& file)
{
    std::vector<std::optional<std::uint32_t>> sums;
    std::uint64_t at = 7;
    unsigned char block[36];
    while (sums.size() <= MaxMembers) {
        const std::size_t got = file.ReadAt(block, sizeof block, at);
        if (got < 7)
            break;
        const unsigned type = block[2];
        const std::uint64_t flags = Little(block + 3, 2);
        const std::uint64_t size = Little(block + 5, 2);
        if (size < 7 || type == 0x7B)
            break;
        std::uint64_t data = 0;
        if ((flags & 0x8000) && got >= 11)
            data = Little(block + 7, 4);
        if (type == 0x74) {
            if (got < 32)
                break;
            if ((flags & 0x100) && got >= 36)
                data |= Little(block + 32, 4) << 32;
            sums.push_back(static_cast<std::uint32_t>(Little(block + 16, 4)));
        }
        at += size + data;
    }
    return sums;
}

// A RAR 5 variable-length integer: seven bits a byte, the low ones first.
std::optional<std::uint64_t> Vint(const unsigned char* bytes, std::size_t count, std::size_t& at)
{
    std::uint64_t value = 0;
    for (int shift = 0; at < count && shift < 64; shift += 7) {
        const unsigned char byte = bytes[at++];
        value |= std::uint64_t{byte & 0x7Fu} << shift;
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

// RAR 5: after the 8-byte signature, headers of a CRC-32 (4), their size
// and then their type, flags, extra area's size (flag 1) and data area's
// size (flag 2), as variable-length integers; a file header (type 2) then
// its own flags, size and attributes, a time (flag 2) and its data's
// CRC-32 (flag 4). Encrypted headers (type 4) cannot be read.
std::vector<std::optional<std::uint32_t>> Rar5Sums(const ArchiveFile& file)
{
    std::vector<std::optional<std::uint32_t>> sums;
    std::uint64_t at = 8;
    unsigned char header[64];
    while (sums.size() <= MaxMembers) {
        const std::size_t got = file.ReadAt(header, sizeof header, at);
        std::size_t i = 4;
        const auto size = Vint(header, got, i);
        const std::size_t fieldsAt = i;
        const auto type = Vint(header, got, i);
        const auto flags = Vint(header, got, i);
        if (!size || !type || !flags || *type == 4 || *type == 5)
            break;
        if (*flags & 1 && !Vint(header, got, i))
            break;
        std::uint64_t data = 0;
        if (*flags & 2) {
            const auto dataSize = Vint(header, got, i);
            if (!dataSize)
                break;
            data = *dataSize;
        }
        if (*type == 2) {
            const auto fileFlags = Vint(header, got, i);
            if (!fileFlags || !Vint(header, got, i) || !Vint(header, got, i))
                break;
            if (*fileFlags & 2)
                i += 4;
            std::optional<std::uint32_t> sum;
            if ((*fileFlags & 4) && i + 4 <= got)
                sum = static_cast<std::uint32_t>(Little(header + i, 4));
            sums.push_back(sum);
        }
        if (__builtin_add_overflow(at, fieldsAt + *size, &at) || __builtin_add_overflow(at, data, &at))
            break;
    }
    return sums;
}

} // namespace

std::vector<std::optional<std::uint32_t>> RarSums(const ArchiveFile& file)
{
    unsigned char signature[8] = {};
    file.ReadAt(signature, sizeof signature, 0);
    return signature[6] == 0x01 ? Rar5Sums(file) : Rar4Sums(file);
}

} // namespace core
