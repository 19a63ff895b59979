/*
 * Compares two open files by length, modification time and their first and last blocks. The cheap
 * status check comes first, so files that differ there are never read, and pread leaves both file
 * positions alone.
 */
#include "core/files/Mirrors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr std::size_t SignBlock = 4096;

bool SameBytesAt(int first, int second, off_t offset, std::size_t count)
{
    std::array<unsigned char, SignBlock> a{};
    std::array<unsigned char, SignBlock> b{};
    for (std::size_t done = 0; done < count;) {
        const ssize_t gotA = ::pread(first, a.data(), count - done, offset + static_cast<off_t>(done));
        const ssize_t gotB = ::pread(second, b.data(), count - done, offset + static_cast<off_t>(done));
        // Equal short reads carry on from where they ended. End of file, an error or unequal
        // lengths count as a difference.
        if (gotA <= 0 || gotA != gotB)
            return false;
        if (std::memcmp(a.data(), b.data(), static_cast<std::size_t>(gotA)) != 0)
            return false;
        done += static_cast<std::size_t>(gotA);
    }
    return true;
}

} // namespace

bool LooksLikeOneFile(int first, int second)
{
    struct stat a {};
    struct stat b {};
    if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0)
        return false;
    if (a.st_size != b.st_size || a.st_mtim.tv_sec != b.st_mtim.tv_sec || a.st_mtim.tv_nsec != b.st_mtim.tv_nsec)
        return false;
    const auto size = static_cast<std::uint64_t>(a.st_size);
    const std::size_t lead = static_cast<std::size_t>(std::min<std::uint64_t>(size, SignBlock));
    // The trailing block covers only what the leading one left: 5000 bytes give 4096 and 904, read
    // from offset 4096. For an empty file both counts are 0, so equal times alone make a match.
    const std::size_t trail = static_cast<std::size_t>(std::min<std::uint64_t>(size - lead, SignBlock));
    return SameBytesAt(first, second, 0, lead) && SameBytesAt(first, second, static_cast<off_t>(size - trail), trail);
}

} // namespace core
