/*
 * Lists an archive in one ArchiveWalk, then opens its files from that listing. Both Open calls
 * frame the file and hand it to List, which keeps the framed archive beside the members.
 * OpenMember looks its file up in that list and starts a new pass over the same archive.
 */
#include "core/archive/ArchiveReader.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveWalk.h"
#include "core/archive/MemberPath.h"

#include <algorithm>

namespace core {

ArchiveReader ArchiveReader::Open(const std::string& path) { return List(FrameArchive(ArchiveFile::Look(path))); }

ArchiveReader ArchiveReader::Open(CheckedFile file) { return List(FrameArchive(ArchiveFile::Adopt(std::move(file)))); }

const std::string& ArchiveReader::Path() const { return archive_->file->Path(); }

ArchiveReader ArchiveReader::List(std::shared_ptr<const FramedArchive> archive)
{
    ArchiveReader reader;
    reader.archive_ = archive;
    const std::shared_ptr<ArchiveWalk> walk = ArchiveWalk::Start(std::move(archive));
    // The stop is looked up before the null check, since the call that finds it may also return
    // nullptr. If entry 3 blocks a solid tar, the next call ends the listing, and entry 3, still
    // last, takes the cause here.
    for (const ArchiveMember* member = walk->Next();; member = walk->Next()) {
        // A file the pass could not get past is refused for that.
        const auto stopped = walk->Stopped();
        if (stopped && !reader.members_.empty() && reader.members_.back().entry == stopped->entry
            && !reader.members_.back().refusal)
            reader.members_.back().refusal = stopped->cause;
        if (!member)
            break;
        reader.members_.push_back(*member);
    }
    return reader;
}

std::vector<ArchiveMember> ArchiveReader::Images() const
{
    std::vector<ArchiveMember> images;
    std::copy_if(members_.begin(), members_.end(), std::back_inserter(images),
                 [](const ArchiveMember& member) { return member.image; });
    return images;
}

std::unique_ptr<ByteSource> ArchiveReader::OpenMember(const ArchiveMember& asked) const
{
    // Entry and path must both match, as one path can occur twice in an archive.
    const auto listed = std::find_if(members_.begin(), members_.end(), [&](const ArchiveMember& member) {
        return member.entry == asked.entry && member.path == asked.path;
    });
    if (listed == members_.end())
        throw FileError(FileCause::ArchiveChanged, MemberName(Path(), asked.path));
    // The listing's own refusal counts, whatever the caller's copy says.
    if (listed->refusal)
        throw FileError(*listed->refusal, MemberName(Path(), listed->path));
    archive_->file->CheckUnchanged();
    return ArchiveWalk::OpenAfresh(archive_, *listed);
}

} // namespace core
