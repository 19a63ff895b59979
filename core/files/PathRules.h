#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

// '/' separates the parts of a path; ':' is an ordinary character.
inline constexpr char PathSeparator = '/';

// The selected file's full path: the directory, a separator unless the
// directory already ends with one (the root does), then the file's name.
std::string JoinDirectoryAndName(std::string_view directory, std::string_view name);

// The text after the last separator; a path without one is its own name.
std::string FileNamePart(std::string_view path);

// The file name's extension, from its last '.' on, its letters in lower case
// (".Z64" is ".z64"); empty where the name has no '.'.
std::string FoldedExtension(std::string_view path);

// The converter's proposed output: the path without its extension (from the
// last '.' of the file name on, any case and length), then ".i64", or the
// extension given.
std::string ProposedOutputPath(std::string_view path);
std::string ProposedOutputPath(std::string_view path, std::string_view extension);

// The directory of a path for the string export: up to and including the
// last separator, less that separator unless it is the root's.
std::string DirectoryPart(std::string_view path);

// Where the string export goes: the image's directory, a separator, the
// export name unchanged (a root directory thus gives two separators).
std::string ExportPath(std::string_view imagePath, std::string_view exportName);

// The path written plainly: no doubled separators, no "." parts, ".."
// taking away the part before it, no separator at the end but the root's.
// Works on the text alone; no link is followed.
std::string CleanPath(std::string_view path);

// The directories from root down to directory itself, each as a full path.
// A directory that does not lie under root starts its chain at "/".
std::vector<std::string> AncestorChain(std::string_view directory, std::string_view root);

} // namespace core
