#include "core/archive/ArchiveReader.h"

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveHandle.h"
#include "core/archive/ArchiveLimits.h"
#include "core/archive/MemberPath.h"
#include "core/archive/MemberStream.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>

namespace core {

namespace {

constexpr std::size_t FirstWordBytes = 4;

// A member's bytes, unpacked on their own pass as they are read.
class MemberSource final : public ByteSource {
public:
    MemberSource(std::unique_ptr<ArchiveHandle> pass, std::string name, MemberStream::Expected expected)
        : pass_(std::move(pass)), name_(std::move(name)), size_(expected.size), stream_(*pass_, name_, expected)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override { return stream_.Read(buffer, count); }
    std::optional<std::uint64_t> Size() const override { return size_; }
    const std::string& Name() const override { return name_; }

private:
    std::unique_ptr<ArchiveHandle> pass_;
    std::string name_;
    std::optional<std::uint64_t> size_;
    MemberStream stream_;
};

// The name as the archive holds it: UTF-8 where libarchive can tell it,
// else the bytes as they are.
std::string RawPath(archive_entry* header)
{
    if (const char* utf8 = archive_entry_pathname_utf8(header))
        return utf8;
    if (const char* bytes = archive_entry_pathname(header))
        return bytes;
    return {};
}

bool IsRegular(archive_entry* header)
{
    return archive_entry_filetype(header) == AE_IFREG;
}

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

// Reads the first word and tells its order; fewer than four bytes tell none.
ByteOrder FirstWordOrder(MemberStream& stream, std::size_t& got)
{
    unsigned char word[FirstWordBytes];
    got = stream.Read(word, sizeof word);
    return DetectByteOrder(word, got);
}

bool IsImage(const ArchiveMember& member, std::optional<std::size_t> firstBytes)
{
    if (member.order != ByteOrder::Unknown)
        return true;
    const bool tooShort = (member.size && *member.size < FirstWordBytes) || (firstBytes && *firstBytes < FirstWordBytes);
    return !tooShort && OrderByExtension(member.path) != ByteOrder::Unknown;
}

// Whether a failure while reading a zip's first word leaves only that file
// refused: libarchive fails an encrypted file or an unknown method alone and
// goes on to the next, where damage ends the pass.
bool RefusesOnlyTheMember(const FileError& failure)
{
    return failure.cause() == FileCause::MemberEncrypted || failure.cause() == FileCause::ArchiveUnsupported;
}

} // namespace

ArchiveReader ArchiveReader::Open(const std::string& path)
{
    return List(ArchiveFile::Look(path));
}

ArchiveReader ArchiveReader::Open(CheckedFile file)
{
    return List(ArchiveFile::Adopt(std::move(file)));
}

const std::string& ArchiveReader::Path() const noexcept
{
    return file_->Path();
}

ArchiveReader ArchiveReader::List(std::shared_ptr<const ArchiveFile> file)
{
    ArchiveReader reader;
    reader.file_ = std::move(file);
    unsigned char signature[8] = {};
    const std::size_t got = reader.file_->ReadAt(signature, sizeof signature, 0);
    const std::optional<ArchiveKind> kind = ArchiveBySignature(signature, got);
    if (!kind || *kind == ArchiveKind::Rar)
        throw FileError(FileCause::ArchiveUnsupported, reader.Path());
    reader.kind_ = *kind;
    if (CheckDirectorySize(*reader.file_, reader.kind_) == 0u)
        return reader; // an empty zip
    if (reader.kind_ == ArchiveKind::Gzip)
        reader.trailer_ = ReadGzipTrailer(*reader.file_);
    reader.ListEntries();
    if (reader.kind_ == ArchiveKind::SevenZip)
        reader.ReadSevenZipFirstWords();
    return reader;
}

void ArchiveReader::ListEntries()
{
    // A zip seeks from file to file and a gzip file holds one, so their first
    // words are read on the way; a 7z's wait for a pass of their own.
    const bool firstWordsNow = kind_ != ArchiveKind::SevenZip;
    ArchiveHandle pass(file_, kind_);
    for (std::size_t entry = 0;; ++entry) {
        archive_entry* header = pass.Next();
        if (!header)
            break;
        if (entry >= MaxMembers)
            throw FileError(FileCause::ArchiveTooLong, Path());
        if (!IsRegular(header))
            continue;
        ArchiveMember member;
        member.entry = entry;
        const std::string raw = kind_ == ArchiveKind::Gzip ? GzipMemberName(Path()) : RawPath(header);
        member.path = PrintablePath(raw);
        if (trailer_)
            member.size = trailer_->size;
        else if (archive_entry_size_is_set(header))
            member.size = static_cast<std::uint64_t>(archive_entry_size(header));
        const bool encrypted = archive_entry_is_encrypted(header) != 0;
        member.refusal = RefusalOf(encrypted, raw, trailer_ ? std::nullopt : member.size, file_->Size());
        std::optional<std::size_t> firstBytes;
        if (firstWordsNow && !encrypted) {
            try {
                MemberStream stream(pass, MemberName(Path(), member.path), {member.size, trailer_});
                std::size_t got = 0;
                member.order = FirstWordOrder(stream, got);
                firstBytes = got;
            } catch (const FileError& failure) {
                if (!RefusesOnlyTheMember(failure))
                    throw;
                member.refusal = failure.cause();
            }
        }
        member.image = IsImage(member, firstBytes);
        members_.push_back(std::move(member));
        // Looking for a second entry would unpack the whole stream.
        if (kind_ == ArchiveKind::Gzip)
            break;
    }
}

void ArchiveReader::ReadSevenZipFirstWords()
{
    // A solid 7z packs its files as one stream: a file's first word comes
    // only after every byte before it, so each file is unpacked in turn, all
    // but the last one with bytes. A file that cannot be passed (too large,
    // past the ratio, encrypted, of an unknown method) ends the pass, and
    // those after it go by their names.
    const auto last = std::find_if(members_.rbegin(), members_.rend(), [](const ArchiveMember& member) {
        return !member.size || *member.size > 0;
    });
    if (last == members_.rend())
        return;
    const std::size_t lastWithBytes = last->entry;
    ArchiveHandle pass(file_, kind_);
    auto member = members_.begin();
    for (std::size_t entry = 0; member != members_.end(); ++entry) {
        if (!pass.Next())
            throw FileError(FileCause::ArchiveDamaged, Path());
        if (entry != member->entry)
            continue;
        if (member->refusal && *member->refusal != FileCause::MemberPath)
            break;
        try {
            MemberStream stream(pass, MemberName(Path(), member->path), {member->size, std::nullopt});
            std::size_t got = 0;
            member->order = FirstWordOrder(stream, got);
            member->image = IsImage(*member, got);
            if (entry == lastWithBytes)
                break;
            stream.Drain();
        } catch (const FileError& failure) {
            if (failure.cause() == FileCause::ArchiveDamaged)
                throw;
            member->refusal = failure.cause();
            break;
        }
        ++member;
    }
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
    const auto listed = std::find_if(members_.begin(), members_.end(), [&](const ArchiveMember& member) {
        return member.entry == asked.entry && member.path == asked.path;
    });
    if (listed == members_.end())
        throw FileError(FileCause::ArchiveChanged, MemberName(Path(), asked.path));
    const std::string name = MemberName(Path(), listed->path);
    if (listed->refusal)
        throw FileError(*listed->refusal, name);
    file_->CheckUnchanged();
    auto pass = std::make_unique<ArchiveHandle>(file_, kind_);
    auto before = members_.begin();
    for (std::size_t entry = 0;; ++entry) {
        archive_entry* header = pass->Next();
        if (!header)
            throw FileError(FileCause::ArchiveChanged, name);
        if (entry == listed->entry) {
            const bool same = IsRegular(header)
                && (kind_ == ArchiveKind::Gzip || PrintablePath(RawPath(header)) == listed->path);
            if (!same)
                throw FileError(FileCause::ArchiveChanged, name);
            break;
        }
        // A zip seeks past the files before; a 7z unpacks them.
        if (kind_ == ArchiveKind::SevenZip && before != members_.end() && before->entry == entry) {
            MemberStream(*pass, MemberName(Path(), before->path), {before->size, std::nullopt}).Drain();
            ++before;
        }
    }
    return std::make_unique<MemberSource>(std::move(pass), name, MemberStream::Expected{listed->size, trailer_});
}

} // namespace core
