#pragma once

#include <string>

namespace core {

// Where the program keeps what it makes for the user, by the XDG base
// directory rules: the variable when it holds an absolute path, else its
// default below the home directory ($HOME, else the user's passwd entry).
std::string DataHome();  // $XDG_DATA_HOME, ~/.local/share
std::string CacheHome(); // $XDG_CACHE_HOME, ~/.cache

// Makes the directory and those above it that are missing, each new one
// readable by the user alone (0700), as the XDG rules ask; one that exists
// is left as it is. Throws FileError naming the part that could not be
// made (AccessDenied for a read-only place or a link that another user
// planted on the way, see LinkResolution.h; PathNotFound where a file
// stands in the way).
void MakeDirectories(const std::string& path);

} // namespace core
