/*
 * Splits, joins and tidies paths purely as text, without asking the file system. Links are
 * therefore not seen, and CleanPath resolves ".." by dropping the part before it, even where that
 * part is a link leading elsewhere. AncestorChain relies on CleanPath for both its arguments,
 * since it compares them byte by byte.
 */
#include "core/files/PathRules.h"

#include <algorithm>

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

std::string FoldedExtension(std::string_view path)
{
    const std::string name = FileNamePart(path);
    // The last dot counts, so "a.tar.GZ" gives ".gz". Only ASCII letters are folded; other bytes
    // stay as they are.
    const std::size_t dot = name.rfind('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : extension)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return extension;
}

std::string ProposedOutputPath(std::string_view path) { return ProposedOutputPath(path, ".i64"); }

std::string ProposedOutputPath(std::string_view path, std::string_view extension)
{
    // Looking for the last dot or slash together keeps a dot in a folder name from being cut:
    // "roms.d/game" becomes "roms.d/game.i64", while "a/game.z64" becomes "a/game.i64".
    const auto mark = path.find_last_of(std::string_view("./", 2));
    if (mark != std::string_view::npos && path[mark] == '.')
        path = path.substr(0, mark);
    return std::string(path) + std::string(extension);
}

std::string DirectoryPart(std::string_view path)
{
    const auto slash = path.find_last_of(PathSeparator);
    if (slash == std::string_view::npos)
        return {};
    std::string directory(path.substr(0, slash + 1));
    // The closing slash goes only when another character stands before it: "a/b" gives "a", "/b"
    // keeps "/", and "a//b" keeps "a//".
    if (directory.size() > 1 && directory[directory.size() - 2] != PathSeparator)
        directory.pop_back();
    return directory;
}

std::string ExportPath(std::string_view imagePath, std::string_view exportName)
{
    return DirectoryPart(imagePath) + PathSeparator + std::string(exportName);
}

std::string CleanPath(std::string_view path)
{
    const bool absolute = !path.empty() && path.front() == PathSeparator;
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    // A missing separator is clamped to the path's length, so the last part is handled too and at
    // then passes the end, which stops the loop.
    while (at <= path.size()) {
        const std::size_t end = std::min(path.find(PathSeparator, at), path.size());
        const std::string_view part = path.substr(at, end - at);
        if (part == "..") {
            // A ".." with nothing left to drop is kept in a relative path and ignored at the root:
            // "a/../../b" gives "../b", "/../b" gives "/b".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string clean = absolute ? std::string(1, PathSeparator) : std::string();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            clean += PathSeparator;
        clean += parts[i];
    }
    return clean.empty() ? std::string(".") : clean;
}

// Lists the directories from root down to directory, outermost first: "/a/b" under "/a" gives
// "/a", "/a/b". When root is not above directory, the chain runs up to "/" or to the first part of
// a relative path.
std::vector<std::string> AncestorChain(std::string_view directory, std::string_view root)
{
    const std::string dir = CleanPath(directory);
    const std::string top = CleanPath(root.empty() ? std::string_view("/") : root);
    // The byte after the shared prefix must be a slash, or "/ab" would count as lying under "/a".
    const bool under =
        top == "/" || dir == top
        || (dir.size() > top.size() && dir.compare(0, top.size(), top) == 0 && dir[top.size()] == PathSeparator);
    std::vector<std::string> chain;
    std::string path = dir;
    for (;;) {
        chain.push_back(path);
        if ((under && path == top) || path == "/" || path == ".")
            break;
        const auto slash = path.find_last_of(PathSeparator);
        if (slash == std::string::npos)
            break;
        // Cutting "/a" at slash 0 would leave an empty string, so the root is written out for the
        // stop test above to find.
        path = slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    return {chain.rbegin(), chain.rend()};
}

} // namespace core
