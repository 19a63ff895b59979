/*
 * Hands out the same forward-only reads from a checked file or from memory, with ReadUpTo growing
 * a buffer from either kind.
 */
#include "core/files/ByteSource.h"

#include "core/files/CheckedFile.h"

#include <algorithm>
#include <cstring>

namespace core {

std::size_t FileSource::Read(void* buffer, std::size_t count) { return file_.Read(buffer, count); }

std::optional<std::uint64_t> FileSource::Size() const { return file_.Size(); }

const std::string& FileSource::Name() const { return file_.Name(); }

std::size_t MemorySource::Read(void* buffer, std::size_t count)
{
    // Since at_ never passes size_, the subtraction cannot wrap: with 10 bytes, 8 of them read, a
    // request for 4 gives 2, and the next gives 0.
    const std::size_t n = std::min(count, size_ - at_);
    if (n > 0)
        std::memcpy(buffer, bytes_ + at_, n);
    at_ += n;
    return n;
}

void ReadUpTo(ByteSource& source, std::vector<unsigned char>& bytes, std::size_t upTo)
{
    std::size_t have = bytes.size();
    if (have >= upTo)
        return;
    bytes.resize(upTo);
    try {
        while (have < upTo) {
            const std::size_t got = source.Read(bytes.data() + have, upTo - have);
            // Only zero means the end here; a shorter read just goes round again.
            if (got == 0)
                break;
            have += got;
        }
    } catch (...) {
        bytes.resize(have); // what was read stays, and nothing else
        throw;
    }
    bytes.resize(have);
}

} // namespace core
