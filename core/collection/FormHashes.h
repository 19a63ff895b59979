#pragma once

#include "core/database/DumpHashes.h"
#include "core/image/ByteOrder.h"

#include <functional>
#include <optional>
#include <string>

namespace core {

// The hashes that dump databases know an image by, of both its forms: the
// big-endian form as the Cartridge window reads the image (the order given,
// which is the reading order: an unknown one is taken as byte-swapped), and
// the byte-swapped form as a conversion to .v64 writes it. The file behind
// fd is read from its start to its end in blocks, once for each form, the
// two on two threads; cancelled is asked between blocks, and when it says
// so nothing comes back. Throws FileError, naming name, when a read fails.
std::optional<DumpHashes> HashDumpForms(int fd, ByteOrder order, const std::string& name,
                                        const std::function<bool()>& cancelled);

} // namespace core
