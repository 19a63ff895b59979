#pragma once

#include "core/files/UniqueFd.h"

#include <string>
#include <sys/stat.h>

namespace core {

// What OpenRegular found at a name.
struct RegularOpen {
    UniqueFd fd;          // open for the access asked, when the entry is a regular file
    struct stat st {};    // the entry's status, when found
    int error = 0;        // the system's error code when nothing was opened
    bool found = false;   // there is an entry (st holds its status)
    bool regular = false; // and it is a regular file
};

// Opens the entry at path (relative to the directory descriptor, or
// AT_FDCWD) for access (O_RDONLY or O_RDWR), but only a regular file. The
// name is first taken as a path handle (O_PATH), which opens nothing: a
// device, whose open alone may rewind a tape or arm a watchdog, is looked at
// and never opened, and a pipe cannot block. The file is then opened through
// that handle, so it is the file that was looked at, whatever the name
// leads to by then. The descriptor comes back non-blocking; without
// followLink a link at the name is no regular file.
RegularOpen OpenRegular(int directory, const std::string& path, int access, bool followLink);

} // namespace core
