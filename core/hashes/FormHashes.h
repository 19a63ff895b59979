#pragma once

#include "core/database/DumpHashes.h"
#include "core/image/ByteOrder.h"

#include <functional>
#include <optional>
#include <string>

namespace core {

class ByteSource;

// What is hashed of an image: the two forms that dump databases know it
// by, and, where asked, the file as it is stored.
struct ImageHashes : DumpHashes {
    // The file as stored where that is not big-endian: the byte-swapped form
    // for a file read byte-swapped, a form of its own for one read
    // little-endian (.n64). Nothing for a big-endian file, whose stored
    // bytes are its big-endian form, and nothing unless asked for.
    std::optional<FormHashes> asStored;
};

enum class AsStored { Leave, Hash };

// Whether the two forms hold all there is to know of a file read in that
// order: its stored bytes are one of them, unless it is read little-endian.
[[nodiscard]] bool FormsTellAsStored(ByteOrder order);
// The hashes of the two forms, with those of the file as stored where asked
// for and FormsTellAsStored.
ImageHashes WithStoredForm(const DumpHashes& forms, ByteOrder order, AsStored asStored);
// The CRC-32 of the file's bytes as they are stored, where the hashes hold
// it: the form it is stored in, or its own (asStored) for one read
// little-endian.
std::optional<std::uint32_t> StoredCrc32(const ImageHashes& hashes, ByteOrder order);

// The hashes that dump databases know an image by, of both its forms: the
// big-endian form as the Cartridge window reads the image (the order given,
// which is the reading order: an unknown one is taken as byte-swapped), and
// the byte-swapped form as a conversion to .v64 writes it; with
// AsStored::Hash also the file as stored. The file behind fd is read once,
// from its start to its end in blocks, while the forms of the block before
// are hashed on threads of the shared pool (a file of one block on the
// calling thread alone); cancelled is asked between blocks, and when it
// says so nothing comes back. Throws FileError, naming name, when a read
// fails.
[[nodiscard]] std::optional<ImageHashes> HashDumpForms(int fd, ByteOrder order, const std::string& name,
                                                       const std::function<bool()>& cancelled,
                                                       AsStored asStored = AsStored::Leave);
// The same from a source read once from its start: a file packed inside an
// archive, as it unpacks; failures name the source.
[[nodiscard]] std::optional<ImageHashes> HashDumpForms(ByteSource& source, ByteOrder order,
                                                       const std::function<bool()>& cancelled,
                                                       AsStored asStored = AsStored::Leave);

} // namespace core
