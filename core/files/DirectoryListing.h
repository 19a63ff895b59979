#pragma once

#include <string>
#include <vector>

namespace core {

// The ordinary files of a directory, by their names as the file system
// stores them (any bytes, also names that are no valid UTF-8): regular
// files and links to them, no directories, no hidden files (names that
// begin with '.'), sorted by name ignoring the case of ASCII letters.
// A directory that cannot be read gives no names, and, where failure is
// given, why: the system's error (0 when it was read whole). Reading a
// directory for its files also clears it of the hidden copies that killed
// outputs left (see LeftOvers.h), as the program then comes by them anyway,
// but not where a link another user planted led to it (see LinkResolution.h).
std::vector<std::string> ListOrdinaryFiles(const std::string& directory, int* failure = nullptr);

// The sub-directories of a directory (and links to them), by their stored
// names, without hidden ones, in the same order.
std::vector<std::string> ListSubdirectories(const std::string& directory, int* failure = nullptr);

// Whether the path is a directory that can be listed.
[[nodiscard]] bool IsReadableDirectory(const std::string& path);

// Makes the directory the process's current one; false if it cannot be.
bool ChangeCurrentDirectory(const std::string& directory);

// The process's current directory, as the file system names it.
std::string CurrentDirectory();

} // namespace core
