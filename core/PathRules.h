#pragma once

#include <string>
#include <string_view>

namespace core {

// '/' separates the parts of a path here; a Windows build uses '\' and ':'.
inline constexpr char PathSeparator = '/';

// The selected file's full path: the directory, a separator unless the
// directory already ends with one (the root does), then the file's name.
std::string JoinDirectoryAndName(std::string_view directory, std::string_view name);

// The text after the last separator; a path without one is its own name.
std::string FileNamePart(std::string_view path);

// The converter's proposed output: the path without its extension (from the
// last '.' of the file name on, any case and length), then ".i64".
std::string ProposedOutputPath(std::string_view path);

// The directory of a path for the string export: up to and including the
// last separator, less that separator unless it is the root's.
std::string DirectoryPart(std::string_view path);

// Where the string export goes: the image's directory, a separator, the
// export name unchanged (a root directory thus gives two separators).
std::string ExportPath(std::string_view imagePath, std::string_view exportName);

} // namespace core
