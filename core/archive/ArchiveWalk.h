#pragma once

#include "core/archive/ArchiveHandle.h"
#include "core/archive/ArchiveMember.h"
#include "core/archive/MemberStream.h"
#include "core/archive/PackedFiles.h"

#include <memory>
#include <optional>
#include <vector>

namespace core {

class CheckedFile;

// One pass over an archive that lists its files and reads them as it goes:
// each regular file in the archive's order, its first word read (its order,
// whether it is an image), and its bytes open to the caller while the pass
// stands at it. Listing and reading every file of a solid 7z so takes one
// unpacking of it, and a zip of many files one seek to each.
//
// Moving on unpacks what is left of the file before in a solid archive, held
// to its bounds. A file that cannot be passed there (refused, encrypted,
// past its ratio) ends the reading: in a 7z, whose names come without
// unpacking, the files after it are listed by their names, and reading one
// fails as reading the file that stopped the pass failed; in the other
// solid kinds they are not listed. Damage ends the pass: thrown where the
// pass itself came upon it, or, where a source of the file already threw
// it, the pass just ends. So does ArchiveTooMuch.
class ArchiveWalk final : public PackedFiles, public std::enable_shared_from_this<ArchiveWalk> {
public:
    // Only looks, as the Cartridge window does (see ArchiveFile::Look).
    static std::shared_ptr<ArchiveWalk> Start(const std::string& path);
    // An archive that the caller opened under its own rules.
    static std::shared_ptr<ArchiveWalk> Start(CheckedFile file);
    static std::shared_ptr<ArchiveWalk> Start(std::shared_ptr<const FramedArchive> archive);

    // The next file, or nullptr after the last. Valid until the next call.
    const ArchiveMember* Next();

    // The file the pass could not get past, and why, once Next found it so.
    struct Stop {
        std::size_t entry = 0;
        FileCause cause = FileCause::Other;
    };
    [[nodiscard]] std::optional<Stop> Stopped() const;

    const std::string& Path() const override;
    ArchiveKind Kind() const override { return archive_->kind; }
    const ArchiveFile& File() const noexcept override { return *archive_->file; }
    // The file the pass stands at, from its first byte, as often as asked
    // while it stands there; any other, or the same once more of it was read
    // than the pass keeps (ReplayBytes), on a pass of its own.
    std::unique_ptr<ByteSource> OpenMember(const ArchiveMember& member) const override;

    // A pass of its own to the member, unpacking the files before it in a
    // solid archive under their bounds, and its bytes: throws the member's
    // refusal, and ArchiveChanged where that place holds another file now.
    static std::unique_ptr<ByteSource> OpenAfresh(std::shared_ptr<const FramedArchive> archive,
                                                  const ArchiveMember& member);

    // How much of the current file's start a second source gets again
    // without a pass of its own: the Cartridge window's longest look.
    static constexpr std::size_t ReplayBytes = std::size_t{4} << 20;

    explicit ArchiveWalk(std::shared_ptr<const FramedArchive> archive, bool firstWords);
    ~ArchiveWalk() override;

private:
    friend class CurrentMemberSource;
    std::size_t ReadCurrent(std::uint64_t generation, std::uint64_t at, void* buffer, std::size_t count);
    const ArchiveMember* Listed(ArchiveMember member);
    [[nodiscard]] bool PassCurrent();
    const ArchiveMember* FromPreview();
    void ReadFirstWord();

    std::shared_ptr<const FramedArchive> archive_;
    bool firstWords_;
    std::unique_ptr<EntryPass> pass_;
    std::size_t entries_ = 0; // entries the pass found
    bool ended_ = false;
    std::uint64_t generation_ = 0;
    ArchiveMember current_;
    bool hasCurrent_ = false;
    std::unique_ptr<MemberStream> stream_; // the current file's data
    std::optional<std::uint32_t> crc_;     // its sum, where the walk checks it
    std::vector<unsigned char> replay_;    // its first bytes, as read so far
    // A 7z's entries, listed without unpacking anything: the files after the
    // last with bytes, and after one the pass cannot get past, come from it.
    std::vector<ArchiveMember> preview_;
    std::size_t lastWithBytes_ = 0;
    std::optional<FileError> blocker_; // why the pass cannot go on
    std::size_t blockedEntry_ = 0;
};

} // namespace core
