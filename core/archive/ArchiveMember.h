#pragma once

#include "core/files/FileError.h"
#include "core/image/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

// A regular file inside an archive, as the listing found it.
struct ArchiveMember {
    std::size_t entry = 0;                // its place among all the archive's entries
    std::string path;                     // as PrintablePath shows it
    std::string fileName;                 // what an output made of it is called (see OutputFileName)
    std::optional<std::uint64_t> size;    // what the archive says it unpacks to
    ByteOrder order = ByteOrder::Unknown; // the order its first word tells, where that was read
    bool image = false;                   // a cartridge image (see ArchiveReader)
    std::optional<FileCause> refusal;     // why OpenMember refuses it
    // The CRC-32 a zip's directory states for its bytes: with the size, it
    // knows the file before a byte of it is unpacked, and its bytes, once
    // read, must agree with it.
    std::optional<std::uint32_t> statedCrc;
};

} // namespace core
