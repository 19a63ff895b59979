#include "core/archive/MemberPath.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/PathRules.h"
#include "core/strings/Utf8Text.h"

namespace core {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool HasDriveLetter(std::string_view path)
{
    return path.size() >= 2 && path[1] == ':' && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

} // namespace

bool EscapesArchive(std::string_view path)
{
    if (path.empty())
        return false;
    if (IsSeparator(path.front()) || HasDriveLetter(path))
        return true;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        if (path.substr(start, end - start) == "..")
            return true;
        start = end + 1;
    }
    return false;
}

std::string PrintablePath(std::string_view path)
{
    return PrintableText(path, MaxNameBytes);
}

std::string GzipMemberName(std::string_view archivePath)
{
    std::string name = FileNamePart(archivePath);
    constexpr std::string_view Ending = ".gz";
    if (name.size() > Ending.size()) {
        const std::string_view end = std::string_view(name).substr(name.size() - Ending.size());
        if (end[0] == '.' && (end[1] == 'g' || end[1] == 'G') && (end[2] == 'z' || end[2] == 'Z'))
            name.resize(name.size() - Ending.size());
    }
    return name;
}

std::string MemberName(std::string_view archivePath, std::string_view memberPath)
{
    return std::string(archivePath) + " \u00BB " + std::string(memberPath);
}

} // namespace core
