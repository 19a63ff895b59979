#pragma once

#include "core/archive/ImageLocation.h"
#include "core/hashes/FormHashes.h"
#include "core/hashes/HashCache.h"
#include "core/image/ByteOrder.h"

#include <functional>
#include <optional>
#include <string>

namespace core {

struct KnownHashes {
    ImageHashes hashes;
    bool fromCache = false; // no byte of the image was read
};

// The hashes of both forms of the image at path (see HashDumpForms), read
// in the given order: from the cache when it holds them for the file as it
// is now, else read and then kept in the cache, unless the file changed
// while it was read or in the very tick its reading began (StampSettled).
// A cache of nullptr reads every time. With AsStored::Hash the hashes of the
// file as stored come too; the cache holds the two forms only, so a file
// read little-endian is then read. Nothing when cancelled says so.
// Throws FileError, naming path, when the file cannot be read, and
// NotAFile's refusal for anything but a regular file (a device is never opened).
[[nodiscard]] std::optional<KnownHashes> HashesOf(HashCache* cache, const std::string& path, ByteOrder order,
                                                  const std::function<bool()>& cancelled = {},
                                                  AsStored asStored = AsStored::Leave);
// The same of an image that may be packed inside an archive (see
// OpenMemberToLook), read as it unpacks. The cache knows a member by its
// archive's stamp as the listing opened it and its place, name, size and
// stated CRC-32 (see HashCache::MemberKey), and keeps it only where the
// listing is at hand and the archive did not change while it was read. A
// member whose archive states its CRC-32 (a zip) must agree with it: one
// whose bytes as stored do not is damaged, and throws ArchiveDamaged under
// "ARCHIVE » MEMBER" (libarchive checks the CRC-32 of the local header,
// which a damaged or forged zip may give apart from its directory's).
[[nodiscard]] std::optional<KnownHashes> HashesOf(HashCache* cache, const ImageLocation& image, ByteOrder order,
                                                  const std::function<bool()>& cancelled = {},
                                                  AsStored asStored = AsStored::Leave);

// What the cache holds for the image as it is now, without a byte of it
// read; nothing where it holds nothing (or cache is nullptr). Throws
// FileError when a file of its own cannot be looked at.
std::optional<KnownHashes> KeptHashesOf(HashCache* cache, const ImageLocation& image, ByteOrder order);

} // namespace core
