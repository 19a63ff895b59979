#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <sys/xattr.h>

// POSIX ACLs as the kernel stores them in system.posix_acl_access, for
// fixtures that need one without the acl tools: a version word, then one
// entry per tag (little-endian), ordered by tag and id as setfacl orders them.
namespace testacl {

enum Tag : std::uint16_t { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
constexpr std::uint32_t NoId = 0xFFFFFFFF;

struct Entry {
    Tag tag;
    std::uint16_t perm; // 4 read, 2 write, 1 execute
    std::uint32_t id = NoId;
};

inline std::string Value(std::initializer_list<Entry> entries)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const Entry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return bytes;
}

// An extended attribute of a file, or nothing when it has none of that name.
inline std::optional<std::string> Attribute(const std::string& path, const char* name)
{
    char buffer[4096];
    const ssize_t got = ::lgetxattr(path.c_str(), name, buffer, sizeof buffer);
    if (got < 0)
        return std::nullopt;
    return std::string(buffer, static_cast<std::size_t>(got));
}

inline bool SetAttribute(const std::string& path, const char* name, const std::string& value)
{
    return ::lsetxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

} // namespace testacl
