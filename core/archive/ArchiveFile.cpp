#include "core/archive/ArchiveFile.h"

#include "core/archive/ArchiveWatch.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"
#include "core/files/ReadOnlyFile.h"

#include <cerrno>

namespace core {

namespace {

struct stat StatusOf(int fd, const std::string& path)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        ThrowSystemError(errno, path);
    return st;
}

// Compares the nanoseconds too, so that a change within the same second can show.
bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

std::shared_ptr<const ArchiveFile> ArchiveFile::Look(const std::string& path)
{
    const std::int64_t openedAt = FileClockNs();
    ReadOnlyFile file = OpenReadOnly(path);
    return std::make_shared<const ArchiveFile>(std::move(file.fd), std::nullopt, path, file.st, openedAt);
}

std::shared_ptr<const ArchiveFile> ArchiveFile::Adopt(CheckedFile file)
{
    // The caller's own reads before now are none of this file's.
    const std::int64_t openedAt = FileClockNs();
    const struct stat st = StatusOf(file.Descriptor(), file.Name());
    std::string path = file.Name();
    return std::make_shared<const ArchiveFile>(UniqueFd(), std::move(file), std::move(path), st, openedAt);
}

std::size_t ArchiveFile::ReadAt(void* buffer, std::size_t count, std::uint64_t offset) const
{
    // Every reading of the archive comes here: a watch stops it now.
    WatchArchiveRead(offset, Size(), path_);
    return ReadUpTo(Descriptor(), buffer, count, path_, offset);
}

struct stat ArchiveFile::Now() const { return StatusOf(Descriptor(), path_); }

void ArchiveFile::CheckUnchanged() const
{
    // Asks through the open descriptor, not the path, so a different file now under that name is
    // not mistaken for this one.
    const struct stat now = StatusOf(Descriptor(), path_);
    // Not the change time: unlinking the name (a rename over it) changes
    // that, and the file read is still the one listed.
    if (now.st_size != opened_.st_size || !SameTime(now.st_mtim, opened_.st_mtim))
        throw FileError(FileCause::ArchiveChanged, path_);
}

} // namespace core
