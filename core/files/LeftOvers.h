#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// An output that has a name of its own before it takes its place (where the
// file system has no unnamed files, and for the moment of the rename) is a
// hidden file beside its final name: ".", the final name, ".cartwerk-" and
// eight random letters or digits. A program killed at that point leaves it
// behind, whole or partial; the next write or listing there removes it.

// The hidden name for an output that is to be called entry, in a directory
// whose names may be nameMax bytes long: the final name is cut (never inside
// a UTF-8 sequence) so that the hidden name fits too.
std::string TemporaryNameFor(const std::string& entry, std::size_t nameMax);

// Whether an entry's name is of that pattern.
[[nodiscard]] bool IsLeftOverName(std::string_view entry);

// The longest name the directory (a descriptor) takes.
std::size_t LongestNameIn(int directory);

// Removes the entry if it is a leftover: a name of the pattern, a regular
// file with no other link, that no program holds a lock on (a running
// replacement holds both kinds on its file until the rename). True when it
// was removed. Whatever cannot be removed stays for the next time.
bool RemoveIfLeftOver(int directory, const std::string& entry);

// RemoveIfLeftOver for every entry of the directory.
void RemoveLeftOvers(int directory);

} // namespace core
