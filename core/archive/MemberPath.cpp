/*
 * Works on path text alone, with no state and no file access. EscapesArchive judges a whole path
 * part by part, while the other functions build a name to show, to write to or to put in a
 * message. The escape test and the output name take both '/' and '\' as separators on every
 * platform, since an archive may come from another system.
 */
#include "core/archive/MemberPath.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/PathRules.h"
#include "core/plaintext/Utf8Text.h"

namespace core {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDriveLetter(std::string_view path)
{
    const bool letter = path.size() >= 2 && path[1] == ':'
                        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return letter && (path.size() == 2 || IsSeparator(path[2]));
}

// Bytes from 0x80 up are not counted, so the bytes of a UTF-8 letter pass through OutputFileName
// unchanged.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

} // namespace

bool EscapesArchive(std::string_view path)
{
    if (path.empty())
        return false;
    if (IsSeparator(path.front()) || HasDriveLetter(path))
        return true;
    std::size_t start = 0;
    // With <= a trailing separator gives one last empty part, which is harmless. For "a/.." the
    // parts start at 0 and 2, and start then becomes 5, past the size of 4, which ends the loop.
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

std::string PrintablePath(std::string_view path) { return PrintableText(path, MaxNameBytes); }

std::string OutputFileName(std::string_view rawPath)
{
    const std::size_t separator = rawPath.find_last_of("/\\");
    std::string name(separator == std::string_view::npos ? rawPath : rawPath.substr(separator + 1));
    if (name == "." || name == "..")
        return {};
    for (char& c : name) {
        if (IsControl(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
}

std::string StreamMemberName(std::string_view archivePath, ArchiveKind kind)
{
    const std::string name = FileNamePart(archivePath);
    const char* ending = "";
    switch (kind) {
    case ArchiveKind::Gzip: ending = ".gz"; break;
    case ArchiveKind::Xz: ending = ".xz"; break;
    case ArchiveKind::Bzip2: ending = ".bz2"; break;
    case ArchiveKind::Zstd: ending = ".zst"; break;
    default: return name;
    }
    const std::size_t length = std::char_traits<char>::length(ending);
    // A file named just ".gz" keeps its name, as cutting the ending would leave nothing;
    // "disk.img.gz" becomes "disk.img".
    if (name.size() > length && FoldedExtension(name) == ending)
        return name.substr(0, name.size() - length);
    return name;
}

std::string MemberName(std::string_view archivePath, std::string_view memberPath)
{
    return std::string(archivePath) + " \u00BB " + std::string(memberPath);
}

} // namespace core
