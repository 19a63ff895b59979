#pragma once

#include "core/files/UniqueFd.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace core {

// Every link on the way to a name is followed the way the kernel follows
// it, part by part, and under the rule of its fs.protected_symlinks whatever
// that switch is set to: a link in a sticky, world-writable directory (/tmp)
// is followed only when it belongs to whoever follows it or to the
// directory's owner. Anyone can plant a link there, in the folder part of a
// name as well as at its end, and following it would let the planter choose
// which file or folder of ours is written. A refused link, also one that
// leads nowhere, throws AccessDenied. Each directory on the way is held as a
// path handle and the next part is looked up in it, so a directory renamed
// or swapped for a link meanwhile cannot redirect the walk, and what comes
// after works from the handle the walk ends on. At most 40 links are
// followed for one name, as by the kernel (ELOOP beyond). Failures name the
// name given and carry the cause of the system's error.

// Where a name leads: the directory that holds the entry, as a path handle,
// and the entry's name in it.
struct ResolvedName {
    UniqueFd directory;
    std::string entry;
    bool exists = false; // something other than a link is there
};

// Follows the links in every part of name, the last one's too. A link at the
// end that leads nowhere gives the entry it would create. A name that ends
// in a directory ("/", ".", "..") throws AccessDenied.
ResolvedName ResolveName(const std::string& name);

// Follows the links in the folder part of name only: the entry is the last
// part as it stands, a link or not, and exists is not looked at. For what
// acts on a directory's entry itself (a rename renames a link, not the file
// it leads to).
ResolvedName ResolveFolder(const std::string& name);

// The directory at path, every link on the way followed; failures name name.
UniqueFd OpenDirectory(const std::string& path, const std::string& name);

// The path with every link in it followed, written without any: for a
// library that takes only a name and opens it itself (the hash cache's
// SQLite, the settings). Parts that do not exist yet, and a last part that
// is no directory, are kept as they are written. A relative path stays
// relative.
std::string PathWithoutLinks(const std::string& path);

// The rule alone: whether the follower may follow the link, given the
// status of the directory that holds it and of the link itself.
[[nodiscard]] bool MayFollowLink(const struct stat& directory, const struct stat& link, uid_t follower);

} // namespace core
