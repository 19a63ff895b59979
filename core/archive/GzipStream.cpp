/*
 * Unpacks a gzip stream from an archive file through zlib's inflate, refilling a fixed input
 * buffer with positioned reads as the caller asks for bytes. The place in the file, the zlib state
 * and the end flag are kept between calls to Read, so each call goes on where the last one
 * stopped. The unpacked total is held to the pass's bound before the bytes are given to the
 * caller.
 */
#include "core/archive/GzipStream.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <new>
#include <zlib.h>

namespace core {

namespace {

constexpr std::size_t InputBlock = std::size_t{64} << 10;

} // namespace

struct GzipStream::Zlib {
    // Zeroed because inflateInit2 reads the allocator and input fields; null allocators select
    // zlib's own.
    z_stream stream{};
};

GzipStream::GzipStream(const ArchiveFile& file) : file_(file), zlib_(std::make_unique<Zlib>()), input_(InputBlock)
{
    // 16 + 15: a gzip header and trailer around the deflate stream, and the
    // largest window.
    if (inflateInit2(&zlib_->stream, 16 + MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
}

GzipStream::~GzipStream() { inflateEnd(&zlib_->stream); }

std::uint64_t GzipStream::Consumed() const noexcept { return zlib_->stream.total_in; }

std::uint64_t GzipStream::Produced() const noexcept { return zlib_->stream.total_out; }

std::size_t GzipStream::Read(unsigned char* buffer, std::size_t count)
{
    z_stream& z = zlib_->stream;
    if (ended_ || count == 0)
        return 0;
    z.next_out = buffer;
    z.avail_out = static_cast<uInt>(std::min<std::size_t>(count, 1u << 30));
    const uInt asked = z.avail_out;
    // inflate may take input, such as the gzip header, without giving a byte. The loop goes on
    // until something is out, so that a return of 0 is left to mean the end.
    while (z.avail_out == asked) {
        if (z.avail_in == 0) {
            const std::size_t got = file_.ReadAt(input_.data(), input_.size(), readTo_);
            if (got == 0)
                throw FileError(FileCause::ArchiveDamaged, file_.Path()); // cut short
            readTo_ += got;
            z.next_in = input_.data();
            z.avail_in = static_cast<uInt>(got);
        }
        const int status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            // Only the end of the file may follow the trailer zlib checked.
            unsigned char more = 0;
            if (z.avail_in != 0 || file_.ReadAt(&more, 1, readTo_) != 0)
                throw FileError(FileCause::ArchiveDamaged, file_.Path());
            ended_ = true;
            break;
        }
        if (status == Z_MEM_ERROR)
            throw std::bad_alloc();
        // Z_BUF_ERROR with no input left only means that inflate wants more, which the next turn
        // reads.
        if (status != Z_OK && !(status == Z_BUF_ERROR && z.avail_in == 0))
            throw FileError(FileCause::ArchiveDamaged, file_.Path());
    }
    if (z.total_out > PassBound(file_.Size()))
        throw FileError(FileCause::ArchiveTooMuch, file_.Path());
    return asked - z.avail_out;
}

} // namespace core
