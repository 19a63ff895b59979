#pragma once

#include "core/files/CheckedFile.h"
#include "core/files/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace core {

// An archive as its files are read: opened once and shared by the listing
// and every reader of a member, each at its own offsets, so a name that
// comes to lead elsewhere (a rename over it) changes nothing read. What the
// file was at its opening tells a change made to it in place since.
class ArchiveFile {
public:
    // Only looks, as the Cartridge window does: read-only, without locks, and
    // only a regular file (a device or a pipe is refused without being
    // opened). An empty name throws NoInputName.
    static std::shared_ptr<const ArchiveFile> Look(const std::string& path);
    // An archive that the caller opened under its own rules (a conversion
    // holds its input locked, which also keeps its output off the archive).
    static std::shared_ptr<const ArchiveFile> Adopt(CheckedFile file);

    const std::string& Path() const noexcept { return path_; }
    std::uint64_t Size() const noexcept { return static_cast<std::uint64_t>(opened_.st_size); }
    // Reads up to count bytes at offset; fewer only at the file's end.
    std::size_t ReadAt(void* buffer, std::size_t count, std::uint64_t offset) const;
    // The file as the caller opened it (Adopt), holding its lock; nullptr
    // for one that is only looked at.
    const CheckedFile* Checked() const noexcept { return checked_ ? &*checked_ : nullptr; }
    // Throws ArchiveChanged when the file's length or modification time are
    // no longer those of its opening.
    void CheckUnchanged() const;
    // What the file was at its opening, and what it is now (throws FileError).
    const struct stat& Opened() const noexcept { return opened_; }
    struct stat Now() const;
    // The file clock (see FileClockNs) just before the file was opened: every
    // byte read of it was read after that.
    std::int64_t OpenedAtNs() const noexcept { return openedAtNs_; }

    ArchiveFile(UniqueFd fd, std::optional<CheckedFile> checked, std::string path, const struct stat& opened,
                std::int64_t openedAtNs)
        : fd_(std::move(fd)), checked_(std::move(checked)), path_(std::move(path)), opened_(opened),
          openedAtNs_(openedAtNs)
    {
    }

private:
    int Descriptor() const noexcept { return checked_ ? checked_->Descriptor() : fd_.Get(); }

    UniqueFd fd_;
    std::optional<CheckedFile> checked_;
    std::string path_;
    struct stat opened_ {};
    std::int64_t openedAtNs_ = 0;
};

} // namespace core
