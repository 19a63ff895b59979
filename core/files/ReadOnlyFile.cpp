/*
 * Turns OpenRegular's result into an open descriptor or an exception, and reads on through short
 * reads, so that a count below the one asked means the end of the file.
 */
#include "core/files/ReadOnlyFile.h"

#include "core/files/FileError.h"
#include "core/files/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace core {

ReadOnlyFile OpenReadOnly(const std::string& path, Reading reading)
{
    if (path.empty())
        throw FileError(FileCause::NoInputName, path);
    RegularOpen opened = OpenRegular(AT_FDCWD, path, O_RDONLY, true);
    // Tested before fd, which is empty in this case too: the error would otherwise be a bare
    // EISDIR or EINVAL.
    if (opened.found && !opened.regular)
        throw NotAFile(path, opened.st.st_mode);
    if (!opened.fd)
        ThrowSystemError(opened.error, path);
    if (reading == Reading::Whole)
        ::posix_fadvise(opened.fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return {std::move(opened.fd), opened.st};
}

std::size_t ReadUpTo(int fd, void* buffer, std::size_t count, const std::string& name, std::optional<std::uint64_t> at)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t filled = 0;
    while (filled < count) {
        // With at 100 and 40 bytes already in, the next pread starts at offset 140.
        const ssize_t got = at ? ::pread(fd, bytes + filled, count - filled, static_cast<off_t>(*at + filled))
                               : ::read(fd, bytes + filled, count - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowSystemError(errno, name);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

} // namespace core
