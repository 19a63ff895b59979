/*
 * Reads a database file block by block into a callback, or whole into a string through the same
 * loop, with the size limit applied to both.
 */
#include "core/database/DatabaseInput.h"

#include "core/database/DatabaseError.h"
#include "core/files/ReadOnlyFile.h"

#include <vector>

namespace core {

namespace {

void RefuseBeyondLimit(std::uint64_t bytes, const std::string& path)
{
    if (bytes > MaxDatabaseBytes)
        throw DatabaseError(DatabaseCause::TooLarge, path);
}

} // namespace

// blockSize must be above zero: with an empty buffer no read would count as short, and an empty
// file would loop forever.
void ReadDatabaseBlocks(const std::string& path, std::size_t blockSize,
                        const std::function<bool(std::string_view block)>& take)
{
    const ReadOnlyFile file = OpenReadOnly(path);
    RefuseBeyondLimit(static_cast<std::uint64_t>(file.st.st_size), path);
    std::vector<char> block(blockSize);
    std::uint64_t total = 0;
    for (;;) {
        const std::size_t got = ReadUpTo(file.fd.Get(), block.data(), block.size(), path);
        total += got;
        // It may have grown since it was opened.
        RefuseBeyondLimit(total, path);
        if (got > 0 && !take(std::string_view(block.data(), got)))
            return;
        // A block that is not full marks the end. A file of exactly two blocks therefore takes a
        // third read, whose 0 bytes are not handed to take.
        if (got < block.size())
            return;
    }
}

std::string ReadDatabaseText(const std::string& path)
{
    std::string text;
    ReadDatabaseBlocks(path, std::size_t{1} << 20, [&](std::string_view block) {
        text.append(block);
        return true;
    });
    return text;
}

} // namespace core
