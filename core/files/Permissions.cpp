/*
 * Gives a replacement file the user attributes, owner, group, ACL and mode of the file it
 * replaces. Where the owner or group cannot be carried over, the rights are narrowed so that a
 * different group gains nothing. CarryOverPermissions runs the steps in a fixed order, because
 * changing the owner, the ACL or the mode affects what the others can do or leave behind. Lost
 * user attributes are tolerated, but a failed ACL or mode throws.
 */
#include "core/files/Permissions.h"

#include "core/files/FileError.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace core {

namespace {

constexpr char AccessAcl[] = "system.posix_acl_access";
constexpr std::string_view UserAttribute = "user.";

// The kernel's ACL value: a 4-byte version, then 8-byte entries of a tag,
// a permission (2 bytes each) and an id (4 bytes), all little-endian.
constexpr std::size_t AclHeader = 4;
constexpr std::size_t AclEntry = 8;
constexpr std::uint16_t AclGroupObj = 0x04;
constexpr std::uint16_t AclOther = 0x20;

std::uint16_t Read16(const std::string& bytes, std::size_t at)
{
    // The casts to unsigned char stop a byte of 0x80 or more from spreading its sign into the
    // upper bits. The bytes 0x34, 0x12 give 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at])
                                      | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::optional<std::string> Attribute(int fd, const char* name)
{
    // The size is asked for first and the value read second. If the value grew in between, the
    // read fails with ERANGE and both steps run again; if it shrank, the text is cut to what came.
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0)
            return std::nullopt; // none there, or none on this file system
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return value;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
}

std::vector<std::string> UserAttributeNames(int fd)
{
    std::vector<std::string> names;
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return names;
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE)
            return names;
    }
    for (std::size_t at = 0; at < list.size();) {
        // The list holds names that each end in a zero byte; the minimum bounds the last one
        // should its zero be absent.
        const std::size_t end = std::min(list.find('\0', at), list.size());
        const std::string_view name(list.data() + at, end - at);
        if (name.substr(0, UserAttribute.size()) == UserAttribute)
            names.emplace_back(name);
        at = end + 1;
    }
    return names;
}

void CopyUserAttributes(int from, int to)
{
    for (const std::string& name : UserAttributeNames(from)) {
        // An attribute that vanished since the listing is skipped, and a failure to set one is
        // ignored, since the target's file system may not take them.
        if (const auto value = Attribute(from, name.c_str()))
            ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0);
    }
}

} // namespace

mode_t ReplacementMode(mode_t old, bool hasAcl, bool ownerKept, bool groupKept)
{
    constexpr mode_t SetUid = S_ISUID;
    constexpr mode_t SetGid = S_ISGID;
    constexpr mode_t GroupBits = S_IRWXG;
    constexpr mode_t OtherBits = S_IRWXO;
    mode_t mode = old & 07777;
    // Set-user-ID under another owner would run the file with that other user's rights; the same
    // goes for set-group-ID below.
    if (!ownerKept)
        mode &= ~SetUid;
    if (!groupKept) {
        mode &= ~SetGid;
        // The new group keeps only those rights that others had too: 0664 becomes 0644, and 0604
        // stays as it is because bits are just taken away. With an ACL the group bits are its
        // mask, so they stay and AclForAnotherGroup narrows the group's own entry instead.
        if (!hasAcl)
            mode &= ~GroupBits | ((mode & OtherBits) << 3);
    }
    return mode;
}

std::string AclForAnotherGroup(std::string acl)
{
    std::optional<std::uint16_t> others;
    // A first pass finds the rights of others, so the second does not depend on the order of the
    // entries. The bound skips an incomplete entry at the end.
    for (std::size_t at = AclHeader; at + AclEntry <= acl.size(); at += AclEntry) {
        if (Read16(acl, at) == AclOther)
            others = Read16(acl, at + 2);
    }
    for (std::size_t at = AclHeader; at + AclEntry <= acl.size(); at += AclEntry) {
        if (Read16(acl, at) != AclGroupObj)
            continue;
        // Owning-group rights of 6 with 4 for others become 4. Without an entry for others the
        // group is left with none.
        const std::uint16_t perm = Read16(acl, at + 2) & others.value_or(0);
        acl[at + 2] = static_cast<char>(perm & 0xFF);
        acl[at + 3] = static_cast<char>(perm >> 8);
    }
    return acl;
}

void CarryOverPermissions(int from, int to, const std::string& name)
{
    struct stat old {};
    if (::fstat(from, &old) != 0)
        ThrowSystemError(errno, name);
    // This comes before the mode is set to 0, because writing "user." attributes needs write
    // permission on the file.
    CopyUserAttributes(from, to);
    // A default ACL of the directory would add users the old file lacked.
    ::fremovexattr(to, AccessAcl);
    // Nobody but root opens it while the owner and group change hands, and
    // the new owner cannot write to it before its mode is the old one.
    ::fchmod(to, 0);
    // Owner and group are changed in separate calls, with -1 leaving the other alone. An ordinary
    // user may often give the file to one of their groups but not to another owner, and a joint
    // call would then fail for both.
    const bool ownerGiven = ::fchown(to, old.st_uid, static_cast<gid_t>(-1)) == 0;
    const bool groupGiven = ::fchown(to, static_cast<uid_t>(-1), old.st_gid) == 0;
    struct stat now {};
    if (::fstat(to, &now) != 0)
        ThrowSystemError(errno, name);
    // A refused change still counts as kept when the new file has the right id already.
    const bool ownerKept = ownerGiven || now.st_uid == old.st_uid;
    const bool groupKept = groupGiven || now.st_gid == old.st_gid;

    const std::optional<std::string> acl = Attribute(from, AccessAcl);
    if (acl) {
        const std::string value = groupKept ? *acl : AclForAnotherGroup(*acl);
        if (::fsetxattr(to, AccessAcl, value.data(), value.size(), 0) != 0)
            ThrowSystemError(errno, name);
    }
    // The mode comes after the owner and the ACL: a change of owner can clear the set-ID bits, and
    // setting an ACL rewrites the permission bits. With an ACL in place, the group bits given here
    // set its mask.
    const mode_t mode = ReplacementMode(old.st_mode, acl.has_value(), ownerKept, groupKept);
    if (::fchmod(to, mode) != 0)
        ThrowSystemError(errno, name);
    if (::fstat(to, &now) != 0)
        ThrowSystemError(errno, name);
    // fchmod can succeed and yet drop the set-group-ID bit when the caller is not in the file's
    // group, so the mode is read back and compared.
    if ((now.st_mode & 07777) != mode)
        throw FileError(FileCause::AccessDenied, name, EPERM);
}

} // namespace core
