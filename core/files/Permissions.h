#pragma once

#include <string>
#include <sys/types.h>

namespace core {

// Gives the new file (to) what decides who may use the file it replaces
// (from), as cp -a does: owner and group, each on its own since a program
// may keep one and not the other; the POSIX ACL; the permission bits; and
// the user.* extended attributes. The new file was created 0600, and no
// step lets anyone more in than the old file did: what is inherited from a
// directory's default ACL is dropped, and the bits are taken away while
// the owner changes. Throws (the system's cause, naming name) when the ACL
// or the mode cannot be set, so that no replacement is more open than the
// file it replaces; extended attributes that do not copy are left behind,
// as they open nothing.
void CarryOverPermissions(int from, int to, const std::string& name);

// The mode the new file gets. An owner or group that could not be kept
// takes its set-id bit along; a group that could not be kept has the
// permissions of everyone else at most, as its members were others to the
// old file. With an ACL the group bits are its mask and stay.
mode_t ReplacementMode(mode_t old, bool hasAcl, bool ownerKept, bool groupKept);

// An ACL (the system.posix_acl_access value) for a file whose owning group
// changed: the owning group's entry gets no more than everyone else's.
std::string AclForAnotherGroup(std::string acl);

} // namespace core
