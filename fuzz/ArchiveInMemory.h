#pragma once

#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace fuzzing {

inline void Check(bool holds)
{
    if (!holds)
        std::abort();
}

// The archive as a file, in memory: the reader opens it by name like any.
inline const std::string& ArchivePath(const std::vector<unsigned char>& archive)
{
    static const int fd = ::memfd_create("archive", MFD_CLOEXEC);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    Check(fd >= 0 && ::ftruncate(fd, 0) == 0);
    Check(archive.empty() || ::pwrite(fd, archive.data(), archive.size(), 0) == static_cast<ssize_t>(archive.size()));
    return path;
}

} // namespace fuzzing
