/*
 * Gets an image's hashes from the cache where it can and by reading the image where it cannot, and
 * says which of the two it was. A plain file is looked up by its stamp, and stored after reading
 * only if it held still meanwhile. A member of an archive is read each time. An empty result means
 * that the reading was cancelled.
 */
#include "core/collection/KnownHashes.h"

#include "core/archive/PackedImage.h"
#include "core/files/ByteSource.h"

#include "core/collection/FormHashes.h"
#include "core/files/FileError.h"
#include "core/files/ReadOnlyFile.h"

#include <cerrno>
#include <sys/stat.h>

namespace core {

std::optional<KnownHashes> HashesOf(HashCache* cache, const std::string& path, ByteOrder order,
                                    const std::function<bool()>& cancelled, AsStored asStored)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ThrowSystemError(errno, path);
    if (!S_ISREG(st.st_mode))
        throw NotAFile(path, st.st_mode);
    // The cache keeps the two forms: all there is unless the file as stored
    // is asked for and is a form of its own.
    if (cache && (asStored == AsStored::Leave || FormsTellAsStored(order))) {
        if (auto kept = cache->Find(StampOf(st), order))
            return KnownHashes{WithStoredForm(*kept, order, asStored), true};
    }
    // Taken before the file is opened, so that StampSettled judges the stamp against a moment
    // before the first byte is read.
    const std::int64_t readStart = FileClockNs();
    const ReadOnlyFile file = OpenReadOnly(path);
    // Taken from the open file, not from the stat above: the path may lead to another file by now.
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

std::optional<KnownHashes> HashesOf(HashCache* cache, const ImageLocation& image, ByteOrder order,
                                    const std::function<bool()>& cancelled, AsStored asStored)
{
    if (!image.member)
        return HashesOf(cache, image.path, order, cancelled, asStored);
    // The cache is passed by, as its key is a file's device and inode, which all members of an
    // archive would share.
    const std::unique_ptr<ByteSource> source = OpenMemberToLook(image);
    auto hashes = HashDumpForms(*source, order, cancelled, asStored);
    if (!hashes)
        return std::nullopt;
    return KnownHashes{*hashes, false};
}

} // namespace core
