#include "core/archive/ArchiveWalk.h"

#include "core/archive/ArchiveLimits.h"
#include "core/archive/ArchiveWatch.h"
#include "core/archive/MemberPath.h"
#include "core/files/CheckedFile.h"
#include "core/files/FileError.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace core {

namespace {

constexpr std::size_t FirstWordBytes = 4;

// size is what the archive's directory claims; a gzip trailer is no such
// claim, since a file cut short ends in bytes of its middle, and its bounds
// are held while it unpacks.
std::optional<FileCause> RefusalOf(bool encrypted, std::string_view rawPath, std::optional<std::uint64_t> size,
                                   std::uint64_t archiveSize)
{
    if (encrypted)
        return FileCause::MemberEncrypted;
    if (EscapesArchive(rawPath))
        return FileCause::MemberPath;
    if (size && *size > MaxMemberBytes)
        return FileCause::MemberTooLarge;
    // No file of an archive packs into more bytes than the whole archive has.
    if (size && *size > MaxPackingRatio * archiveSize + RatioAllowance)
        return FileCause::MemberRatio;
    return std::nullopt;
}

bool IsImage(const ArchiveMember& member, std::optional<std::size_t> firstBytes)
{
    if (member.order != ByteOrder::Unknown)
        return true;
    const bool tooShort =
        (member.size && *member.size < FirstWordBytes) || (firstBytes && *firstBytes < FirstWordBytes);
    return !tooShort && OrderByExtension(member.path) != ByteOrder::Unknown;
}

// Whether a failure while reading a file's first word leaves only that file
// refused: libarchive fails an encrypted file or an unknown method alone and
// goes on to the next, where damage ends the pass.
bool RefusesOnlyTheMember(const FileError& failure)
{
    return failure.cause() == FileCause::MemberEncrypted || failure.cause() == FileCause::ArchiveUnsupported;
}

bool EndsThePass(const FileError& failure)
{
    return failure.cause() == FileCause::ArchiveDamaged || failure.cause() == FileCause::ArchiveTooMuch;
}

ArchiveMember MemberOf(const EntryPass::Entry& entry, std::size_t index, std::uint64_t archiveSize)
{
    ArchiveMember member;
    member.entry = index;
    member.path = PrintablePath(entry.rawPath);
    member.fileName = OutputFileName(entry.rawPath);
    member.size = entry.size;
    member.refusal =
        RefusalOf(entry.encrypted, entry.rawPath, entry.sizeClaimed ? entry.size : std::nullopt, archiveSize);
    member.statedCrc = entry.statedCrc;
    return member;
}

} // namespace

// The bytes of the file a walk stands at, from its first.
class CurrentMemberSource final : public ByteSource {
public:
    CurrentMemberSource(std::shared_ptr<ArchiveWalk> walk, std::string name)
        : walk_(std::move(walk)), generation_(walk_->generation_), name_(std::move(name)), size_(walk_->current_.size)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t got = walk_->ReadCurrent(generation_, position_, buffer, count);
        position_ += got;
        return got;
    }
    std::optional<std::uint64_t> Size() const override { return size_; }
    const std::string& Name() const override { return name_; }

private:
    std::shared_ptr<ArchiveWalk> walk_;
    std::uint64_t generation_;
    std::string name_;
    std::optional<std::uint64_t> size_;
    std::uint64_t position_ = 0;
};

std::shared_ptr<ArchiveWalk> ArchiveWalk::Start(const std::string& path)
{
    return Start(FrameArchive(ArchiveFile::Look(path)));
}

std::shared_ptr<ArchiveWalk> ArchiveWalk::Start(CheckedFile file)
{
    return Start(FrameArchive(ArchiveFile::Adopt(std::move(file))));
}

std::shared_ptr<ArchiveWalk> ArchiveWalk::Start(std::shared_ptr<const FramedArchive> archive)
{
    return std::make_shared<ArchiveWalk>(std::move(archive), true);
}

ArchiveWalk::ArchiveWalk(std::shared_ptr<const FramedArchive> archive, bool firstWords)
    : archive_(std::move(archive)), firstWords_(firstWords)
{
    // libarchive takes a zip of no entries for no zip at all.
    if (archive_->kind == ArchiveKind::Zip && archive_->frame.zipEntries == 0u) {
        ended_ = true;
        return;
    }
    pass_ = OpenEntryPass(archive_);
    if (!firstWords_ || archive_->kind != ArchiveKind::SevenZip)
        return;
    // A 7z lists its entries without unpacking a byte, as long as no data is
    // read on that pass.
    const std::unique_ptr<EntryPass> names = OpenEntryPass(archive_);
    for (std::size_t index = 0;; ++index) {
        const std::optional<EntryPass::Entry> entry = names->Next();
        if (!entry)
            break;
        if (index >= MaxMembers)
            throw FileError(FileCause::ArchiveTooLong, Path());
        if (!entry->regular)
            continue;
        preview_.push_back(MemberOf(*entry, index, archive_->file->Size()));
        if (!entry->size || *entry->size > 0)
            lastWithBytes_ = index;
    }
    if (std::none_of(preview_.begin(), preview_.end(), [](const ArchiveMember& m) { return !m.size || *m.size > 0; }))
        lastWithBytes_ = SIZE_MAX; // nothing to unpack: every file comes from the preview
}

ArchiveWalk::~ArchiveWalk() = default;

std::optional<ArchiveWalk::Stop> ArchiveWalk::Stopped() const
{
    if (!blocker_)
        return std::nullopt;
    return Stop{blockedEntry_, blocker_->cause()};
}

const std::string& ArchiveWalk::Path() const { return archive_->file->Path(); }

const ArchiveMember* ArchiveWalk::Next()
{
    if (ended_)
        return nullptr;
    // A pass that was stopped lists nothing more, not even from the preview:
    // what it listed so far is no listing of the archive.
    WatchArchiveBlock(Path());
    ++generation_;
    const bool fromPreview =
        !preview_.empty()
        && (blocker_ || lastWithBytes_ == SIZE_MAX || (hasCurrent_ && current_.entry >= lastWithBytes_));
    if (fromPreview)
        return FromPreview();
    // A compressed file of its own is the only one: looking for a second
    // would unpack it whole.
    if (hasCurrent_ && pass_->SingleFile()) {
        ended_ = true;
        hasCurrent_ = false;
        return nullptr;
    }
    if (hasCurrent_) {
        if (!PassCurrent()) {
            if (blocker_ && !firstWords_)
                throw *blocker_;
            if (blocker_ && !preview_.empty())
                return FromPreview();
            ended_ = true;
            hasCurrent_ = false;
            return nullptr;
        }
        hasCurrent_ = false;
    }
    for (;;) {
        const std::optional<EntryPass::Entry> entry = pass_->Next();
        if (!entry) {
            ended_ = true;
            return nullptr;
        }
        const std::size_t index = entries_++;
        if (index >= MaxMembers)
            throw FileError(FileCause::ArchiveTooLong, Path());
        if (entry->regular) {
            crc_ = entry->crc;
            return Listed(MemberOf(*entry, index, archive_->file->Size()));
        }
    }
}

const ArchiveMember* ArchiveWalk::Listed(ArchiveMember member)
{
    current_ = std::move(member);
    hasCurrent_ = true;
    replay_.clear();
    stream_.reset();
    // A file named to climb out still unpacks, so that a solid archive can
    // be passed through it; it is only never handed out.
    if (!current_.refusal || *current_.refusal == FileCause::MemberPath)
        stream_ = std::make_unique<MemberStream>(*pass_, MemberName(Path(), current_.path), current_.size, crc_);
    std::optional<std::size_t> firstBytes;
    if (firstWords_ && stream_) {
        unsigned char word[FirstWordBytes];
        try {
            const std::size_t got = stream_->Read(word, sizeof word);
            replay_.assign(word, word + got);
            current_.order = DetectByteOrder(word, got);
            firstBytes = got;
        } catch (const FileError& failure) {
            if (!RefusesOnlyTheMember(failure))
                throw;
            current_.refusal = failure.cause();
        }
    }
    current_.image = IsImage(current_, firstBytes);
    return &current_;
}

bool ArchiveWalk::PassCurrent()
{
    const std::string name = MemberName(Path(), current_.path);
    // A failure a source of the file met already was said by its reader.
    const bool said = stream_ && stream_->Failed();
    if (!pass_->Solid()) {
        // libarchive seeks past the file; only damage ends the pass.
        if (said && stream_->Failure() && EndsThePass(*stream_->Failure()))
            ended_ = true;
        return !ended_;
    }
    blockedEntry_ = current_.entry;
    if (!stream_ || (current_.refusal && *current_.refusal != FileCause::MemberPath)) {
        blocker_ = FileError(*current_.refusal, name);
        return false;
    }
    try {
        stream_->Drain();
    } catch (const FileError& failure) {
        if (failure.cause() == FileCause::Cancelled)
            throw;
        if (EndsThePass(failure)) {
            if (said) {
                ended_ = true;
                return false;
            }
            throw;
        }
        blocker_ = failure;
        return false;
    }
    return true;
}

const ArchiveMember* ArchiveWalk::FromPreview()
{
    const std::size_t after = hasCurrent_ ? current_.entry : SIZE_MAX;
    const auto next = std::find_if(preview_.begin(), preview_.end(), [&](const ArchiveMember& member) {
        return after == SIZE_MAX || member.entry > after;
    });
    stream_.reset();
    replay_.clear();
    if (next == preview_.end()) {
        ended_ = true;
        hasCurrent_ = false;
        return nullptr;
    }
    current_ = *next;
    current_.image = IsImage(current_, std::nullopt);
    hasCurrent_ = true;
    return &current_;
}

std::unique_ptr<ByteSource> ArchiveWalk::OpenMember(const ArchiveMember& member) const
{
    const std::string name = MemberName(Path(), member.path);
    const bool atIt = hasCurrent_ && member.entry == current_.entry && member.path == current_.path;
    if (atIt && current_.refusal)
        throw FileError(*current_.refusal, name);
    // Beyond a file the pass could not get past, every file fails as it did.
    if (atIt && !stream_ && blocker_)
        throw *blocker_;
    if (atIt && stream_ && stream_->Unpacked() <= replay_.size()) {
        auto self = std::const_pointer_cast<ArchiveWalk>(shared_from_this());
        return std::make_unique<CurrentMemberSource>(std::move(self), name);
    }
    archive_->file->CheckUnchanged();
    return OpenAfresh(archive_, member);
}

std::unique_ptr<ByteSource> ArchiveWalk::OpenAfresh(std::shared_ptr<const FramedArchive> archive,
                                                    const ArchiveMember& member)
{
    const std::string name = MemberName(archive->file->Path(), member.path);
    if (member.refusal)
        throw FileError(*member.refusal, name);
    auto walk = std::make_shared<ArchiveWalk>(std::move(archive), false);
    for (;;) {
        const ArchiveMember* reached = walk->Next();
        if (!reached || reached->entry > member.entry)
            throw FileError(FileCause::ArchiveChanged, name);
        if (reached->entry < member.entry)
            continue;
        if (reached->path != member.path)
            throw FileError(FileCause::ArchiveChanged, name);
        return walk->OpenMember(*reached);
    }
}

std::size_t ArchiveWalk::ReadCurrent(std::uint64_t generation, std::uint64_t at, void* buffer, std::size_t count)
{
    if (generation != generation_ || !stream_)
        throw std::logic_error("a file of " + Path() + " was read after its pass moved on");
    auto* out = static_cast<unsigned char*>(buffer);
    // Fewer than asked only at the end: what was kept, then what comes.
    std::size_t done = 0;
    if (at < replay_.size()) {
        done = static_cast<std::size_t>(std::min<std::uint64_t>(count, replay_.size() - at));
        std::memcpy(out, replay_.data() + at, done);
        at += done;
    }
    if (done == count)
        return done;
    if (at != stream_->Unpacked())
        throw std::logic_error("two sources of a file of " + Path() + " read past its kept start");
    const std::size_t got = stream_->Read(out + done, count - done);
    if (at == replay_.size() && replay_.size() < ReplayBytes)
        replay_.insert(replay_.end(), out + done, out + done + std::min(got, ReplayBytes - replay_.size()));
    return done + got;
}

} // namespace core
