#pragma once

#include "core/archive/ImageLocation.h"
#include "core/image/ByteOrder.h"

#include <functional>
#include <optional>
#include <string>

namespace core {

class ByteSource;

struct Digests {
    std::string crc32; // eight lower-case hex digits, as dump databases list it
    std::string md5;   // lower-case hex, as md5sum prints it
    std::string sha1;  // as sha1sum prints it
};

// The hashes that dump databases list, of the image in big-endian order,
// and of the file as it is on disk where that differs (a .v64 or .n64 file).
struct ImageDigests {
    Digests bigEndian;
    std::optional<Digests> asStored;
};

// Reads the whole file in blocks and hashes it (zlib's CRC-32, libcrypto's
// MD5 and SHA-1), the two orders on two threads. Only a regular file is
// opened: a pipe would stall the hashing, and a device is no image. Asks cancelled between blocks, from both threads,
// and gives up with nothing when it says so (the next selection does);
// throws FileError when the file cannot be read.
std::optional<ImageDigests> HashImage(const std::string& path, ByteOrder order,
                                      const std::function<bool()>& cancelled);
// The same for a source read once from its start (a file packed inside an
// archive, as it unpacks), both forms from the one pass, on this thread.
std::optional<ImageDigests> HashImage(ByteSource& source, ByteOrder order, const std::function<bool()>& cancelled);
// A file, or an image packed inside an archive (see OpenMemberToLook).
std::optional<ImageDigests> HashImage(const ImageLocation& image, ByteOrder order,
                                      const std::function<bool()>& cancelled);

} // namespace core
