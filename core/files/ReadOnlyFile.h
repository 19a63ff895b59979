#pragma once

#include "core/files/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace core {

// A regular file opened to be read only, without locks: what the program
// reads but never writes (a dump database, an image it hashes). Only a
// regular file is opened (see OpenRegular: anything else is refused as
// NotAFile says and never opened); links are followed, as reading
// through a planted link can change nothing.
struct ReadOnlyFile {
    UniqueFd fd;
    struct stat st {}; // the file's status when it was opened
};

// How much of the file its reader goes through: all of it from its start,
// which the system is told so that it reads further ahead, or only a part
// (an image's first MiB), where reading ahead past it would be wasted.
enum class Reading { Whole, Part };

// Throws FileError, naming path, when the file cannot be opened: an empty
// name NoInputName, anything but a regular file as NotAFile says.
ReadOnlyFile OpenReadOnly(const std::string& path, Reading reading = Reading::Whole);

// Reads until count bytes are in or the file ends; returns how many came.
// From the file's position, or with at from that offset (the position stays,
// so that several threads can read one descriptor). Throws FileError,
// naming name, when a read fails.
std::size_t ReadUpTo(int fd, void* buffer, std::size_t count, const std::string& name,
                     std::optional<std::uint64_t> at = std::nullopt);

} // namespace core
