#include "core/archive/MemberPath.h"

#include "core/archive/ArchiveLimits.h"
#include "core/files/PathRules.h"

#include <cstdio>

namespace core {

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

bool HasDriveLetter(std::string_view path)
{
    const bool letter = path.size() >= 2 && path[1] == ':'
        && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    return letter && (path.size() == 2 || IsSeparator(path[2]));
}

bool IsControl(unsigned char byte)
{
    return byte < 0x20 || byte == 0x7F;
}

// The length of the valid UTF-8 character at the start of text that is no
// control character, or 0.
std::size_t PrintableCharacter(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return IsControl(lead) ? 0 : 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong form
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    // U+0080 to U+009F, the C1 controls: a terminal may take U+009B for CSI.
    if (lead == 0xC2 && byte(1) <= 0x9F)
        return 0;
    return length;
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
    std::string text;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t length = PrintableCharacter(path.substr(at));
        if (length > 0) {
            if (text.size() + length > MaxNameBytes)
                break;
            text.append(path.data() + at, length);
            at += length;
            continue;
        }
        constexpr std::size_t EscapeLength = 4; // \xNN
        if (text.size() + EscapeLength > MaxNameBytes)
            break;
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(path[at]));
        text.append(escaped, EscapeLength);
        ++at;
    }
    return text;
}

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
    if (name.size() > length && FoldedExtension(name) == ending)
        return name.substr(0, name.size() - length);
    return name;
}

std::string MemberName(std::string_view archivePath, std::string_view memberPath)
{
    return std::string(archivePath) + " \u00BB " + std::string(memberPath);
}

} // namespace core
