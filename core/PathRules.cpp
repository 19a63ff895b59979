/*
 * Takes paths apart and puts them together purely as text, without asking the file system whether
 * anything exists.
 */
#include "core/PathRules.h"

namespace core {

std::string JoinDirectoryAndName(std::string_view directory, std::string_view name)
{
    std::string path(directory);
    if (path.empty() || path.back() != PathSeparator)
        path += PathSeparator;
    path += name;
    return path;
}

std::string FileNamePart(std::string_view path)
{
    const auto slash = path.find_last_of(PathSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ProposedOutputPath(std::string_view path)
{
    // Finds whichever comes last, a dot or a separator, so a dot in a directory's name is never
    // taken for an extension: "/a/rom.v64" becomes "/a/rom.i64", but "/a.b/rom" becomes
    // "/a.b/rom.i64".
    const auto mark = path.find_last_of(std::string_view("./", 2));
    if (mark != std::string_view::npos && path[mark] == '.')
        path = path.substr(0, mark);
    return std::string(path) + ".i64";
}

std::string DirectoryPart(std::string_view path)
{
    const auto slash = path.find_last_of(PathSeparator);
    if (slash == std::string_view::npos)
        return {};
    std::string directory(path.substr(0, slash + 1));
    // "/a/rom" gives "/a/" and then "/a"; "/rom" gives "/", which is too short to lose its
    // separator.
    if (directory.size() > 1 && directory[directory.size() - 2] != PathSeparator)
        directory.pop_back();
    return directory;
}

std::string ExportPath(std::string_view imagePath, std::string_view exportName)
{
    return DirectoryPart(imagePath) + PathSeparator + std::string(exportName);
}

} // namespace core
