#pragma once

#include "core/files/UniqueFd.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace core {

// Where a name leads once the links in its last part are followed: the
// directory that holds the entry, as a path handle that later steps work
// from (so a directory renamed or swapped meanwhile cannot redirect them),
// and the entry's name in it.
struct ResolvedName {
    UniqueFd directory;
    std::string entry;
    bool exists = false; // something other than a link is there
};

// Follows the links in the last part of name, hop by hop, the way the
// kernel does, and under the rule of its fs.protected_symlinks whatever
// that switch is set to: a link in a sticky, world-writable directory
// (/tmp) is followed only when it belongs to whoever follows it or to the
// directory's owner. Anyone can plant a link there, and following it would
// let the planter choose which file of ours is replaced. A refused link,
// also one that leads nowhere, throws AccessDenied; a link that leads
// nowhere otherwise gives the entry it would create. A name that ends in a
// directory ("/", ".", "..") throws IsDirectory; the directory part's own
// failures carry the cause of the system's error. Failures name name.
ResolvedName ResolveLastPart(const std::string& name);

// The rule alone: whether the follower may follow the link, given the
// status of the directory that holds it and of the link itself.
bool MayFollowLink(const struct stat& directory, const struct stat& link, uid_t follower);

} // namespace core
