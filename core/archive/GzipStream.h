#pragma once

#include "core/archive/ArchiveFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace core {

// A gzip file's one stream, unpacked by zlib as it is read. libarchive's own
// gzip reader checks neither the CRC-32 nor the length in the trailer, so a
// .tar.gz whose bytes were damaged would pass; zlib checks both. What comes
// after the stream's end (a second stream, bytes of anything) counts as
// damage, as does a stream cut short. Every failure is a FileError
// (ArchiveDamaged, or the file's own read failure) under the archive's
// name; past the pass's bound (PassBound), ArchiveTooMuch.
class GzipStream {
public:
    explicit GzipStream(const ArchiveFile& file);
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    // Up to count unpacked bytes; none only at the end, once the trailer is checked.
    std::size_t Read(unsigned char* buffer, std::size_t count);

    std::uint64_t Consumed() const noexcept; // packed bytes taken so far
    std::uint64_t Produced() const noexcept; // bytes unpacked so far

private:
    struct Zlib;
    const ArchiveFile& file_;
    std::unique_ptr<Zlib> zlib_;
    std::vector<unsigned char> input_;
    std::uint64_t readTo_ = 0; // how far the file was read
    bool ended_ = false;
};

} // namespace core
