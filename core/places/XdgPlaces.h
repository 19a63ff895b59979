#pragma once

#include <optional>
#include <string>

namespace core {

// Where the program keeps what it makes for the user, by the XDG base
// directory rules: the variable when it holds an absolute path, else its
// default below the home directory ($HOME, else the user's passwd entry).
std::string DataHome();  // $XDG_DATA_HOME, ~/.local/share
std::string CacheHome(); // $XDG_CACHE_HOME, ~/.cache

// Makes the directory and those above it that are missing, each new one
// readable by the user alone (0700), as the XDG rules ask; one that exists
// is left as it is. Throws FileError naming the part that could not be
// made (AccessDenied for a read-only place or a link that another user
// planted on the way, see LinkResolution.h; PathNotFound where a file
// stands in the way).
void MakeDirectories(const std::string& path);

// Why a place the program keeps its own files in is not the user's own to
// trust, as ssh judges the files it reads: another user could have put in
// it, or could change, what the program would take for its own.
enum class PlaceDoubt {
    OtherOwner,       // another user owns it
    WritableByOthers, // its group or everyone may write to it
};
struct Doubt {
    std::string path; // the file or folder in doubt
    PlaceDoubt doubt;
};

// The first doubt, from the top down, about the folders from home down to
// folder (each owned by the user, or by root above folder itself, and
// written by no one else), where folder lies below home; else about folder
// alone. A link on the way is judged by what it leads to, as opening
// through it is. Nothing where all is the user's own; a folder that cannot
// be looked at is left to its opening to fail.
[[nodiscard]] std::optional<Doubt> DoubtAboutFolders(const std::string& folder, const std::string& home);
// The doubt about a file, if it is there: owned by the user and written by
// no one else. A link is judged itself.
[[nodiscard]] std::optional<Doubt> DoubtAboutFile(const std::string& path);

} // namespace core
