#include "core/archive/Lzma2Segments.h"

#include "core/archive/ArchiveLimits.h"

#include <algorithm>

namespace core {

namespace {

// The chunk headers, read through a small window: a chunk packs at most
// 64 KiB, so most windows hold one header, and a stream of tiny chunks
// takes one read for many.
class ChunkReader {
public:
    explicit ChunkReader(const ArchiveFile& file) : file_(file) {}

    // The bytes at offset, of which fewer than count only at the file's end.
    const unsigned char* At(std::uint64_t offset, std::size_t count, std::size_t& got)
    {
        if (offset < start_ || offset + count > start_ + size_) {
            start_ = offset;
            size_ = file_.ReadAt(window_, sizeof window_, offset);
        }
        got = static_cast<std::size_t>(std::min<std::uint64_t>(count, start_ + size_ - offset));
        return window_ + (offset - start_);
    }

private:
    const ArchiveFile& file_;
    unsigned char window_[4096];
    std::uint64_t start_ = 0;
    std::size_t size_ = 0;
};

struct Chunk {
    bool end = false;
    bool reset = false;       // of the dictionary
    std::uint64_t header = 0; // its own bytes before its data
    std::uint64_t packed = 0; // its data
    std::uint64_t unpacked = 0;
};

// The control byte: 0x00 the end, 0x01 and 0x02 stored data (0x01 with a
// dictionary reset), 0x80 and up LZMA data, 0xE0 and up with a dictionary
// reset; what lies between is no chunk.
std::optional<Chunk> ReadChunk(ChunkReader& reader, std::uint64_t at)
{
    std::size_t got = 0;
    const unsigned char* bytes = reader.At(at, 6, got);
    if (got < 1)
        return std::nullopt;
    const unsigned control = bytes[0];
    Chunk chunk;
    if (control == 0x00) {
        chunk.end = true;
        chunk.header = 1;
        return chunk;
    }
    if (control == 0x01 || control == 0x02) {
        if (got < 3)
            return std::nullopt;
        chunk.reset = control == 0x01;
        chunk.header = 3;
        chunk.unpacked = (std::uint64_t{bytes[1]} << 8 | bytes[2]) + 1;
        chunk.packed = chunk.unpacked;
        return chunk;
    }
    if (control < 0x80)
        return std::nullopt;
    chunk.header = control >= 0xC0 ? 6 : 5;
    if (got < chunk.header)
        return std::nullopt;
    chunk.reset = control >= 0xE0;
    chunk.unpacked = (std::uint64_t{control & 0x1Fu} << 16 | std::uint64_t{bytes[1]} << 8 | bytes[2]) + 1;
    chunk.packed = (std::uint64_t{bytes[3]} << 8 | bytes[4]) + 1;
    return chunk;
}

} // namespace

std::optional<std::vector<Lzma2Segment>> SplitLzma2Folders(const ArchiveFile& file, const SevenZipLayout& layout)
{
    std::vector<Lzma2Segment> segments;
    ChunkReader reader(file);
    std::uint64_t consumed = layout.headerBytes;
    std::uint64_t unpacked = 0;
    const std::uint64_t bound = PassBound(file.Size());
    for (std::size_t f = 0; f < layout.folders.size(); ++f) {
        const SevenZipFolder& folder = layout.folders[f];
        const std::uint64_t end = folder.packOffset + folder.packSize; // inside the file (ReadLzma2Layout)
        std::uint64_t at = folder.packOffset;
        std::uint64_t folderUnpacked = 0;
        const std::size_t first = segments.size();
        while (at < end) {
            const std::optional<Chunk> chunk = ReadChunk(reader, at);
            if (!chunk)
                return std::nullopt;
            if (chunk->end) {
                if (at + 1 != end)
                    return std::nullopt;
                consumed += 1;
                break;
            }
            const std::uint64_t size = chunk->header + chunk->packed;
            if (size > end - at)
                return std::nullopt;
            if (segments.size() == first && !chunk->reset)
                return std::nullopt;
            if (chunk->reset && (segments.size() == first || segments.back().unpackSize >= MinSegmentBytes))
                segments.push_back({f, at, 0, 0, folder.dictionary, 0});
            Lzma2Segment& segment = segments.back();
            segment.packSize += size;
            segment.unpackSize += chunk->unpacked;
            folderUnpacked += chunk->unpacked;
            unpacked += chunk->unpacked;
            consumed += size;
            segment.consumedAtEnd = consumed;
            if (folderUnpacked > folder.unpackSize || unpacked > bound
                || unpacked > MaxPackingRatio * consumed + RatioAllowance)
                return std::nullopt;
            at += size;
        }
        if (folderUnpacked != folder.unpackSize || segments.size() == first)
            return std::nullopt;
    }
    return segments;
}

} // namespace core
