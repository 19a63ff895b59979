#include "core/archive/ArchiveFrame.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
#include <zlib.h>

namespace core {

namespace {

std::uint64_t Little(const unsigned char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t bytes = 0;
};

// The end of central directory record lies in the last 22 bytes and the
// comment after it (up to 65,535 bytes); a zip64 archive puts its real
// figures into a record of its own, which a locator just before points to.
std::optional<Directory> ZipDirectory(const ArchiveFile& file)
{
    constexpr std::size_t EndRecord = 22;
    constexpr std::size_t Locator = 20;
    constexpr std::size_t Zip64Record = 56;
    const std::uint64_t size = file.Size();
    const std::size_t tailLength = static_cast<std::size_t>(std::min<std::uint64_t>(size, EndRecord + 0xFFFF));
    std::vector<unsigned char> tail(tailLength);
    const std::uint64_t tailStart = size - tailLength;
    tail.resize(file.ReadAt(tail.data(), tail.size(), tailStart));
    if (tail.size() < EndRecord)
        return std::nullopt;
    for (std::size_t at = tail.size() - EndRecord + 1; at-- > 0;) {
        const unsigned char* end = tail.data() + at;
        if (std::memcmp(end, "PK\x05\x06", 4) != 0)
            continue;
        Directory directory{Little(end + 10, 2), Little(end + 12, 4)};
        const bool wide = directory.entries == 0xFFFF || directory.bytes == 0xFFFFFFFF;
        if (wide && at >= Locator && std::memcmp(end - Locator, "PK\x06\x07", 4) == 0) {
            unsigned char record[Zip64Record];
            const std::uint64_t recordAt = Little(end - Locator + 8, 8);
            if (file.ReadAt(record, sizeof record, recordAt) == sizeof record
                && std::memcmp(record, "PK\x06\x06", 4) == 0)
                directory = {Little(record + 32, 8), Little(record + 40, 8)};
        }
        return directory;
    }
    return std::nullopt;
}

// The start header: signature (6), version (2), the CRC-32 of the rest (4),
// then the offset (8) and size (8) of the header that lists the files and
// that header's CRC-32 (4).
std::optional<Directory> SevenZipHeader(const ArchiveFile& file)
{
    unsigned char start[32];
    if (file.ReadAt(start, sizeof start, 0) != sizeof start)
        return std::nullopt;
    if (::crc32(0L, start + 12, 20) != Little(start + 8, 4))
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    return Directory{0, Little(start + 20, 8)};
}

} // namespace

std::optional<std::uint64_t> CheckDirectorySize(const ArchiveFile& file, ArchiveKind kind)
{
    std::optional<Directory> directory;
    if (kind == ArchiveKind::Zip)
        directory = ZipDirectory(file);
    else if (kind == ArchiveKind::SevenZip)
        directory = SevenZipHeader(file);
    if (directory && (directory->entries > MaxMembers || directory->bytes > MaxDirectoryBytes))
        throw FileError(FileCause::ArchiveTooLong, file.Path());
    if (kind != ArchiveKind::Zip || !directory)
        return std::nullopt;
    return directory->entries;
}

GzipTrailer ReadGzipTrailer(const ArchiveFile& file)
{
    constexpr std::uint64_t HeaderAndTrailer = 18;
    unsigned char trailer[8];
    if (file.Size() < HeaderAndTrailer || file.ReadAt(trailer, sizeof trailer, file.Size() - sizeof trailer) != sizeof trailer)
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    return {static_cast<std::uint32_t>(Little(trailer, 4)), static_cast<std::uint32_t>(Little(trailer + 4, 4))};
}

} // namespace core
