#pragma once

#include "core/files/CheckedFile.h"

#include <optional>
#include <string>

namespace core {

// An output (a converted copy, a string export) that takes the place of the
// file of its name only once its last byte is written. Until Commit the new
// bytes go to a file of their own in the destination's directory, unnamed
// where the file system allows it (O_TMPFILE), so a failure, a full disk or
// a kill leaves an existing file of that name byte for byte as it was and no
// partial file under the final name.
class ReplacementFile {
public:
    // Prepares the output. A symlink is followed: the file it points to is
    // the one replaced. An existing file there is opened and locked like an
    // input and held until Commit, so a name that leads to a file this
    // program holds open (the same name, a symlink, a hard link) fails with
    // Sharing, a file without write permission with AccessDenied, and a
    // file another program holds a lock on with Sharing; nothing is written
    // then. An empty name throws NoOutputName.
    static ReplacementFile Create(const std::string& name);

    // The same, but the new bytes go to a hidden file of a unique name (what
    // Create falls back to where the file system has no unnamed files).
    static ReplacementFile CreateNamed(const std::string& name);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Without a Commit the new bytes vanish.
    ~ReplacementFile();

    CheckedFile& File() noexcept { return *temp_; }

    // Puts the new file in place, with the permission bits (and, where
    // allowed, the owner) of the file it replaces. If this fails, the old
    // file stays as it was.
    void Commit();

    // Hidden files of this kind that a killed program left beside name are
    // removed when the next output of that name is prepared.
    static bool IsLeftOverFor(const std::string& entryName, const std::string& targetName);

private:
    enum class Kind { Unnamed, Named };
    static ReplacementFile Prepare(const std::string& name, Kind kind);
    ReplacementFile() = default;

    std::string name_;      // as the user gave it: the name in messages
    std::string target_;    // the file that is replaced
    std::string tempName_;  // the new file's name while it has one
    std::optional<CheckedFile> existing_;
    std::optional<CheckedFile> temp_;
    bool done_ = false;
};

} // namespace core
