#pragma once

#include "core/archive/ArchiveFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {

// A folder of a 7z: one packed stream that a single LZMA2 coder unpacks.
struct SevenZipFolder {
    std::uint64_t packOffset = 0; // of its packed stream in the file
    std::uint64_t packSize = 0;
    std::uint64_t unpackSize = 0;
    std::uint32_t dictionary = 0; // the LZMA2 dictionary size its property states
};

// An entry of a 7z as libarchive reads it: its name in UTF-8, whether it is
// a regular file, and where its bytes lie in its folder's unpacked stream.
struct SevenZipEntry {
    std::string rawPath;
    bool regular = false;
    bool hasStream = false;
    std::uint64_t size = 0;
    std::optional<std::uint32_t> crc;
    std::size_t folder = 0;   // where hasStream
    std::uint64_t offset = 0; // of its first byte in the folder's unpacked bytes
};

struct SevenZipLayout {
    std::vector<SevenZipFolder> folders;
    std::vector<SevenZipEntry> entries;
    std::uint64_t headerBytes = 0; // what reading the headers took from the file
};

// The layout of a 7z whose every folder is one LZMA2 coder, as 7z packs by
// default, read from its start header and its end header (unpacking that
// with liblzma where it is packed). Anything else, or anything unusual
// (another method, a header that fails its sum or does not add up, a name
// that is no UTF-16, a link, an entry to delete), gives nothing: libarchive
// reads such an archive, and says what is wrong with it. Every count and
// size is checked against the header's and the file's lengths before it is
// used. A header that passes its sums and counts more files, folders or
// streams than MaxMembers throws ArchiveTooLong, before libarchive would
// allocate for each; so does a failing read of the file.
std::optional<SevenZipLayout> ReadLzma2Layout(const ArchiveFile& file);

// The same on the bytes of an end header already read (and unpacked): the
// part that needs no file, for the fuzz target.
std::optional<SevenZipLayout> ParseLzma2Layout(const unsigned char* header, std::size_t size, std::uint64_t fileSize);

} // namespace core
