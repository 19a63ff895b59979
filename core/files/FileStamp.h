#pragma once

#include <cstdint>
#include <sys/stat.h>

namespace core {

// What tells a file unchanged without reading it: which file it is (device
// and inode), its size and its modification and change times to the
// nanosecond. Any write changes the change time, which no program can set
// back, so a file whose stamp is the same holds the same bytes, unless it
// was written within the same tick of the clock as it was stamped: see
// StampSettled.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const struct stat& st);

// The clock the kernel stamps files with (coarse real time), in nanoseconds.
std::int64_t FileClockNs();

// Whether any write after readStartNs (FileClockNs taken before the file
// was opened) would show in the stamp: its change time must lie before it,
// by two seconds where the file system keeps whole seconds only (FAT keeps
// two). A file written in the very tick its reading began may have changed
// under the same stamp, and what was read of it is not to be kept.
[[nodiscard]] bool StampSettled(const FileStamp& stamp, std::int64_t readStartNs);

} // namespace core
