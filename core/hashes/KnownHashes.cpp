#include "core/hashes/KnownHashes.h"

#include "core/archive/MemberPath.h"
#include "core/archive/PackedImage.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/files/ReadOnlyFile.h"
#include "core/hashes/FormHashes.h"

#include <cerrno>
#include <sys/stat.h>

namespace core {

namespace {

struct stat StatusOfFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ThrowSystemError(errno, path);
    if (!S_ISREG(st.st_mode))
        throw NotAFile(path, st.st_mode);
    return st;
}

// How the cache knows a member: only one whose archive's listing is at hand
// (which tells the archive as it was opened) and whose size the archive says.
std::optional<HashCache::MemberKey> MemberKeyOf(const ImageLocation& image)
{
    if (!image.member || !image.listing || !image.member->size)
        return std::nullopt;
    return HashCache::MemberKey{StampOf(image.listing->File().Opened()), image.member->entry, image.member->path,
                                *image.member->size, image.member->statedCrc};
}

// Whether what was read of the archive is what its stamp stands for: it is
// as it was opened, and was opened after its last change could show.
bool ArchiveSettled(const ArchiveFile& archive)
{
    try {
        const FileStamp opened = StampOf(archive.Opened());
        return StampOf(archive.Now()) == opened && StampSettled(opened, archive.OpenedAtNs());
    } catch (const FileError&) {
        return false;
    }
}

} // namespace

std::optional<KnownHashes> HashesOf(HashCache* cache, const std::string& path, ByteOrder order,
                                    const std::function<bool()>& cancelled, AsStored asStored)
{
    const struct stat st = StatusOfFile(path);
    // The cache keeps the two forms: all there is unless the file as stored
    // is asked for and is a form of its own.
    if (cache && (asStored == AsStored::Leave || FormsTellAsStored(order))) {
        if (auto kept = cache->Find(StampOf(st), order))
            return KnownHashes{WithStoredForm(*kept, order, asStored), true};
    }
    const std::int64_t readStart = FileClockNs();
    const ReadOnlyFile file = OpenReadOnly(path);
    const FileStamp before = StampOf(file.st);
    auto hashes = HashDumpForms(file.fd.Get(), order, path, cancelled, asStored);
    if (!hashes)
        return std::nullopt;
    struct stat after {};
    if (cache && ::fstat(file.fd.Get(), &after) == 0 && StampOf(after) == before && hashes->size == before.size
        && StampSettled(before, readStart))
        cache->Store(before, order, *hashes);
    return KnownHashes{*hashes, false};
}

std::optional<KnownHashes> KeptHashesOf(HashCache* cache, const ImageLocation& image, ByteOrder order)
{
    if (!cache)
        return std::nullopt;
    std::optional<DumpHashes> kept;
    if (!image.member) {
        kept = cache->Find(StampOf(StatusOfFile(image.path)), order);
    } else if (const auto key = MemberKeyOf(image)) {
        kept = cache->FindMember(*key, order);
    }
    if (!kept)
        return std::nullopt;
    return KnownHashes{WithStoredForm(*kept, order, AsStored::Leave), true};
}

std::optional<KnownHashes> HashesOf(HashCache* cache, const ImageLocation& image, ByteOrder order,
                                    const std::function<bool()>& cancelled, AsStored asStored)
{
    if (!image.member)
        return HashesOf(cache, image.path, order, cancelled, asStored);
    const std::optional<HashCache::MemberKey> key = MemberKeyOf(image);
    if (cache && key && (asStored == AsStored::Leave || FormsTellAsStored(order))) {
        if (auto kept = cache->FindMember(*key, order))
            return KnownHashes{WithStoredForm(*kept, order, asStored), true};
    }
    // The bytes as stored are hashed too where the archive states their
    // CRC-32 and neither form is them.
    const std::optional<std::uint32_t> stated = image.member->statedCrc;
    const AsStored hashedAs = stated && !FormsTellAsStored(order) ? AsStored::Hash : asStored;
    const std::unique_ptr<ByteSource> source = OpenMemberToLook(image);
    auto hashes = HashDumpForms(*source, order, cancelled, hashedAs);
    if (!hashes)
        return std::nullopt;
    if (stated && StoredCrc32(*hashes, order) != stated)
        throw FileError(FileCause::ArchiveDamaged, NameOf(image));
    if (cache && key && hashes->size == key->size && ArchiveSettled(image.listing->File()))
        cache->StoreMember(*key, order, *hashes);
    if (asStored == AsStored::Leave)
        hashes->asStored.reset();
    return KnownHashes{*hashes, false};
}

} // namespace core
