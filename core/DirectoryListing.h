#pragma once

#include <string>
#include <vector>

namespace core {

// The ordinary files of a directory, by their names as the file system
// stores them (any bytes, also names that are no valid UTF-8): regular
// files and links to them, no directories, no hidden files (names that
// begin with '.'), sorted by name ignoring the case of ASCII letters.
// A directory that cannot be read gives no names.
std::vector<std::string> ListOrdinaryFiles(const std::string& directory);

} // namespace core
