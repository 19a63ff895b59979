#pragma once

#include "core/files/CheckedFile.h"
#include "core/files/UniqueFd.h"

#include <optional>
#include <string>

namespace core {

// What an output does with a file that has its name already.
enum class ExistingOutput {
    Replace, // the window's way: it goes once the new file is whole
    Keep,    // it stays, and the output fails with OutputExists, also when
             // the file only appears while the new one is written
};

// An output (a converted copy, a string export) that takes the place of the
// file of its name only once its last byte is written. Until Commit the new
// bytes go to a file of their own in the destination's directory, unnamed
// where the file system allows it (O_TMPFILE), so a failure, a full disk or
// a kill leaves an existing file of that name byte for byte as it was and no
// partial file under the final name.
class ReplacementFile {
public:
    // Prepares the output, before a single byte of it is written. The links
    // in every part of the name are followed, under the rule of ResolveName
    // (a link another user planted in /tmp, at the name's end or in its
    // folder part, is refused with AccessDenied), and the file they lead to
    // is the one replaced, in its own directory: every later step works
    // from that directory's handle. An existing file there
    // is opened and locked like an input and held until Commit, so a name
    // that leads to a file this program holds open (the same name, a
    // symlink, a hard link) fails with Sharing, a file without write
    // permission with AccessDenied, anything but a regular file as NotAFile
    // says (also where it would only be kept), and a
    // file another program holds a lock on with Sharing. A name longer than
    // its directory takes fails with the system's ENAMETOOLONG. The new file
    // is made 0600 and given the old one's owner, group, ACL, mode and user
    // attributes (CarryOverPermissions); a new name gets what any new file
    // gets there. Leftovers of killed outputs in the directory are removed.
    // An empty name throws NoOutputName.
    static ReplacementFile Create(const std::string& name);

    // The same, for an output made from input: a name that leads to the
    // input fails with OutputIsInput (also for an input opened for reading
    // only, which could not be opened for writing), and so does an existing
    // file there that shows every sign of being the input seen through
    // another view (see LooksLikeOneFile). Both are told before OutputExists.
    static ReplacementFile Create(const std::string& name, const CheckedFile& input,
                                  ExistingOutput existing = ExistingOutput::Replace);

    // The same, but the new bytes go to a hidden file of a unique name (what
    // Create falls back to where the file system has no unnamed files).
    static ReplacementFile CreateNamed(const std::string& name, ExistingOutput existing = ExistingOutput::Replace);

    ReplacementFile(ReplacementFile&& other) noexcept;
    ReplacementFile& operator=(ReplacementFile&&) = delete;
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    // Without a Commit the new bytes vanish.
    ~ReplacementFile();

    CheckedFile& File() noexcept { return *temp_; }

    // Puts the new file in place. If this fails, the old file stays as it was.
    void Commit();

private:
    enum class Kind { Unnamed, Named };
    static ReplacementFile Prepare(const std::string& name, Kind kind, const CheckedFile* input,
                                   ExistingOutput existing);
    void RefuseTheInput(const CheckedFile& input, ExistingOutput existing) const;
    ReplacementFile() = default;
    CheckedFile CreateUnnamed(mode_t mode);
    CheckedFile CreateHidden(mode_t mode);
    void NameTheUnnamed();
    void PutInPlace();
    void PutInAnEmptyPlace();

    std::string name_;     // as the user gave it: the name in messages
    UniqueFd directory_;   // the directory of the file that is replaced
    std::string entry_;    // that file's name in it
    std::string tempName_; // the new file's name in it while it has one
    std::optional<CheckedFile> existing_;
    std::optional<CheckedFile> temp_;
    ExistingOutput whenExisting_ = ExistingOutput::Replace;
    bool done_ = false;
};

} // namespace core
