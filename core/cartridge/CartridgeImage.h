#pragma once

#include "core/archive/ArchiveSignature.h"
#include "core/archive/ImageLocation.h"
#include "core/cartridge/ReadingOrder.h"
#include "core/files/CheckedFile.h"
#include "core/image/ByteOrder.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// The start of a file as the Cartridge window reads it: enough bytes for the
// check code of its boot chip (0x101000, or 0x3FF000 for a 5101 chip that
// starts the game at 0x80000400), as stored and turned into big-endian order.
struct CartridgeImage {
    std::string path; // the file, or the archive the image is packed in
    // The image's path inside that archive: it is read as it unpacks, and
    // never written.
    std::optional<std::string> member;
    std::uint64_t size = 0;
    // Which file the path led to when it was read: a file put in its place
    // since (a program that saves by renaming a new file over the old one)
    // is another file, whatever bytes it holds.
    FileIdentity identity;
    // When the file was last written (for an image inside an archive, none).
    std::optional<std::int64_t> modifiedNs;
    // The order the file is read in (never Unknown; see ChooseReadingOrder)
    // and what told it. An archive is taken as it is stored, so that its
    // hashes are the file's own.
    ByteOrder order = ByteOrder::BigEndian;
    OrderFrom orderFrom = OrderFrom::FirstWord;
    std::optional<ArchiveKind> archive;
    std::vector<unsigned char> stored;
    std::vector<unsigned char> bigEndian;
};

// Reads the start of any regular file, without locks and without write
// access: the window only looks. Anything else (a directory, a pipe, a
// device) is refused (see NotAFile) and never opened, so that a pipe
// cannot stall the reader and a device's open cannot act. Throws FileError
// when the file cannot be read. The second form reuses the buffers of an
// image read before, which spares a selection the allocation of fresh
// memory.
CartridgeImage ReadCartridgeImage(const std::string& path);
void ReadCartridgeImage(const std::string& path, CartridgeImage& image);

// The same for an image that may be packed inside an archive: a member is
// read through the location's listing (or a listing made now), as far as
// the window needs it; its size is the one the archive gives.
void ReadCartridgeImage(const ImageLocation& location, CartridgeImage& image);

// The same from bytes already read (the fuzz target and the tests use it).
CartridgeImage CartridgeImageFromBytes(std::string path, std::vector<unsigned char> stored, std::uint64_t size);

// Before a change to the file read: throws ChangedSinceLoad unless the open
// file is still the one read, of the same size, and holds the bytes read.
void CheckStillAsRead(const CartridgeImage& read, CheckedFile& file);

// How many bytes from the start a full description of the image needs.
std::size_t BytesToRead(const CartridgeImage& image);

} // namespace core
