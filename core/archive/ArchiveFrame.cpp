#include "core/archive/ArchiveFrame.h"

#include "core/archive/ArchiveLimits.h"
#include "core/archive/LittleEndian.h"
#include "core/archive/RarSums.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>
#include <zlib.h>

namespace core {

namespace {

// Where a zip's central directory lies, as its end record (or, in a zip64
// archive, the record that a locator just before it points to) says.
struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t bytes = 0;
    std::uint64_t statedOffset = 0; // from the start of the zip, which may follow a prefix
    std::uint64_t end = 0;          // where the directory ends: the record after it
    std::uint64_t frameEnd = 0;     // the end of the end record
};

constexpr std::size_t EndRecord = 22;
constexpr std::size_t CentralHeader = 46;
constexpr std::size_t LocalHeader = 30;

// The end of central directory record lies in the last 22 bytes and the
// comment after it (up to 65,535 bytes).
std::optional<Directory> ZipDirectory(const ArchiveFile& file)
{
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
        Directory directory{Little(end + 10, 2), Little(end + 12, 4), Little(end + 16, 4), tailStart + at,
                            tailStart + at + EndRecord};
        const bool wide =
            directory.entries == 0xFFFF || directory.bytes == 0xFFFFFFFF || directory.statedOffset == 0xFFFFFFFF;
        if (wide && at >= Locator && std::memcmp(end - Locator, "PK\x06\x07", 4) == 0) {
            unsigned char record[Zip64Record];
            const std::uint64_t recordAt = Little(end - Locator + 8, 8);
            if (file.ReadAt(record, sizeof record, recordAt) == sizeof record
                && std::memcmp(record, "PK\x06\x06", 4) == 0) {
                directory.entries = Little(record + 32, 8);
                directory.bytes = Little(record + 40, 8);
                directory.statedOffset = Little(record + 48, 8);
                directory.end = recordAt;
            }
        }
        return directory;
    }
    return std::nullopt;
}

// An entry's local header and packed data: where they begin and end.
struct Span {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string name;
    std::uint32_t crc = 0; // as the central directory states it
};

// The zip64 extended information field holds, in this order, each of the
// uncompressed size, the compressed size and the local header's offset that
// the directory entry gives as 0xFFFFFFFF.
void WidenFromZip64(const unsigned char* extra, std::size_t length, std::uint64_t& usize, std::uint64_t& csize,
                    std::uint64_t& offset)
{
    std::size_t at = 0;
    while (at + 4 <= length) {
        const std::uint64_t id = Little(extra + at, 2);
        const std::size_t fieldLength = static_cast<std::size_t>(Little(extra + at + 2, 2));
        const unsigned char* field = extra + at + 4;
        const std::size_t fieldEnd = std::min(length, at + 4 + fieldLength) - (at + 4);
        if (id == 1) {
            std::size_t read = 0;
            for (std::uint64_t* value : {&usize, &csize, &offset}) {
                if (*value != 0xFFFFFFFF)
                    continue;
                if (read + 8 > fieldEnd)
                    break;
                *value = Little(field + read, 8);
                read += 8;
            }
            return;
        }
        at += 4 + fieldLength;
    }
}

Span LocalSpan(const ArchiveFile& file, std::uint64_t offset, std::uint64_t packed)
{
    unsigned char header[LocalHeader];
    if (file.ReadAt(header, sizeof header, offset) != sizeof header || std::memcmp(header, "PK\x03\x04", 4) != 0)
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    const std::size_t nameLength = static_cast<std::size_t>(Little(header + 26, 2));
    const std::uint64_t extraLength = Little(header + 28, 2);
    Span span;
    span.start = offset;
    span.name.resize(nameLength);
    if (file.ReadAt(span.name.data(), nameLength, offset + LocalHeader) != nameLength)
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    span.end = offset + LocalHeader + nameLength + extraLength + packed;
    if (span.end < offset)
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    return span;
}

struct ZipEntries {
    std::vector<std::string> names;
    std::vector<std::uint32_t> sums;
};

// Every entry of the directory, its local header read: the names and sums
// in the order of the entries' places, once no two entries' bytes overlap.
ZipEntries CheckedZipEntries(const ArchiveFile& file, const Directory& directory)
{
    if (directory.entries == 0 && directory.bytes == 0)
        return {};
    // The directory ends where the record after it begins; the offsets in it
    // count from the zip's start, which a prefix (a self-extractor's program)
    // may push back.
    if (directory.bytes > directory.end)
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    const std::uint64_t start = directory.end - directory.bytes;
    if (start < directory.statedOffset)
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    const std::uint64_t shift = start - directory.statedOffset;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(directory.bytes));
    if (file.ReadAt(bytes.data(), bytes.size(), start) != bytes.size())
        throw FileError(FileCause::ArchiveDamaged, file.Path());

    std::vector<Span> spans;
    std::size_t at = 0;
    while (at + CentralHeader <= bytes.size() && std::memcmp(bytes.data() + at, "PK\x01\x02", 4) == 0) {
        if (spans.size() >= MaxMembers)
            throw FileError(FileCause::ArchiveTooLong, file.Path());
        const unsigned char* entry = bytes.data() + at;
        std::uint64_t csize = Little(entry + 20, 4);
        std::uint64_t usize = Little(entry + 24, 4);
        const std::size_t nameLength = static_cast<std::size_t>(Little(entry + 28, 2));
        const std::size_t extraLength = static_cast<std::size_t>(Little(entry + 30, 2));
        const std::size_t commentLength = static_cast<std::size_t>(Little(entry + 32, 2));
        std::uint64_t offset = Little(entry + 42, 4);
        const std::size_t next = at + CentralHeader + nameLength + extraLength + commentLength;
        if (next > bytes.size())
            throw FileError(FileCause::ArchiveDamaged, file.Path());
        WidenFromZip64(entry + CentralHeader + nameLength, extraLength, usize, csize, offset);
        if (offset > file.Size() || shift > file.Size() - offset)
            throw FileError(FileCause::ArchiveDamaged, file.Path());
        spans.push_back(LocalSpan(file, offset + shift, csize));
        spans.back().crc = static_cast<std::uint32_t>(Little(entry + 16, 4));
        at = next;
    }
    if (spans.size() != directory.entries && directory.entries != 0xFFFF)
        throw FileError(FileCause::ArchiveDamaged, file.Path());

    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const bool overlapsNext = i + 1 < spans.size() && spans[i + 1].start < spans[i].end;
        const bool overlapsDirectory = spans[i].end > start && spans[i].start < directory.frameEnd;
        if (overlapsNext || overlapsDirectory)
            throw FileError(FileCause::ArchiveOverlaps, file.Path());
    }
    ZipEntries entries;
    entries.names.reserve(spans.size());
    entries.sums.reserve(spans.size());
    for (Span& span : spans) {
        entries.names.push_back(std::move(span.name));
        entries.sums.push_back(span.crc);
    }
    return entries;
}

// The start header: signature (6), version (2), the CRC-32 of the rest (4),
// then the offset (8) and size (8) of the header that lists the files and
// that header's CRC-32 (4).
void CheckSevenZipHeader(const ArchiveFile& file)
{
    unsigned char start[32];
    if (file.ReadAt(start, sizeof start, 0) != sizeof start)
        return;
    if (::crc32(0L, start + 12, 20) != Little(start + 8, 4))
        throw FileError(FileCause::ArchiveDamaged, file.Path());
    if (Little(start + 20, 8) > MaxDirectoryBytes)
        throw FileError(FileCause::ArchiveTooLong, file.Path());
}

std::optional<GzipTrailer> ReadGzipTrailer(const ArchiveFile& file)
{
    constexpr std::uint64_t HeaderAndTrailer = 18;
    unsigned char trailer[8];
    if (file.Size() < HeaderAndTrailer
        || file.ReadAt(trailer, sizeof trailer, file.Size() - sizeof trailer) != sizeof trailer)
        return std::nullopt;
    return GzipTrailer{static_cast<std::uint32_t>(Little(trailer, 4)),
                       static_cast<std::uint32_t>(Little(trailer + 4, 4))};
}

} // namespace

ArchiveFrame ReadArchiveFrame(const ArchiveFile& file, ArchiveKind kind)
{
    ArchiveFrame frame;
    switch (kind) {
    case ArchiveKind::Zip:
        if (const std::optional<Directory> directory = ZipDirectory(file)) {
            if (directory->entries > MaxMembers || directory->bytes > MaxDirectoryBytes)
                throw FileError(FileCause::ArchiveTooLong, file.Path());
            frame.zipEntries = directory->entries;
            ZipEntries entries = CheckedZipEntries(file, *directory);
            frame.zipNames = std::move(entries.names);
            frame.zipSums = std::move(entries.sums);
        }
        break;
    case ArchiveKind::SevenZip: CheckSevenZipHeader(file); break;
    case ArchiveKind::Gzip: frame.gzipTrailer = ReadGzipTrailer(file); break;
    case ArchiveKind::Rar: frame.rarSums = RarSums(file); break;
    default: break;
    }
    return frame;
}

} // namespace core
