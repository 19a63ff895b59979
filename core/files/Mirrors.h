#pragma once

namespace core {

// Whether two open files that are not one file to the system (their device
// or inode differ) show the signs of being one file all the same, seen
// through two views: a FUSE or bind mirror, a network export of a local
// directory. They have the same length, the same modification time to the
// nanosecond, and the same leading and trailing block. Writing a
// conversion of one into the other would destroy the one the user keeps.
// Two reads at most from each file; a read that fails counts as a
// difference. A faithful copy with preserved times (cp -a) looks the same.
[[nodiscard]] bool LooksLikeOneFile(int first, int second);

} // namespace core
