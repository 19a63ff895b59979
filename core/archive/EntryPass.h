#pragma once

#include "core/archive/ArchiveFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace core {

// One pass over an archive file, from its start: its entries one after the
// other, and the data of the one it stands at. libarchive reads most
// archives (ArchiveHandle); a 7z of LZMA2 blocks is unpacked on all cores
// (SevenZipLzma2Pass). Each failure is a FileError with the archive's or
// the member's name.
class EntryPass {
public:
    virtual ~EntryPass() = default;
    EntryPass(const EntryPass&) = delete;
    EntryPass& operator=(const EntryPass&) = delete;

    struct Entry {
        std::string rawPath;               // its name as the archive holds it, byte for byte
        bool regular = false;              // a file, not a folder or a link
        std::optional<std::uint64_t> size; // what the archive says it unpacks to
        bool sizeClaimed = true;           // whether the file may be refused by that size
        bool encrypted = false;
        std::optional<std::uint32_t> crc; // the CRC-32 of its bytes, where only the frame checks it
        // The CRC-32 a zip's directory states for its bytes (libarchive
        // checks the one its local header holds).
        std::optional<std::uint32_t> statedCrc;
    };
    // The next entry, or nothing after the last. Moving on passes what is
    // left of the entry before.
    [[nodiscard]] virtual std::optional<Entry> Next() = 0;
    // Whether the first entry is a compressed file of its own, the only one.
    [[nodiscard]] virtual bool SingleFile() const noexcept = 0;
    // Whether the entries' data must be unpacked to reach the next entry (a
    // solid 7z or rar, a compressed tar), where a zip or a plain tar seeks.
    [[nodiscard]] virtual bool Solid() const noexcept = 0;

    struct Block {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        std::uint64_t offset = 0; // of its first byte in the entry
    };
    // The next block of the current entry's data, valid until the next call;
    // false at the entry's end. A failure names the member; ArchiveTooMuch
    // once the pass has unpacked more than PassBound, all its files together.
    [[nodiscard]] virtual bool NextBlock(Block& block, const std::string& memberName) = 0;

    // What a packing ratio is held to: the packed bytes that the data since
    // the ratio's start took from the file, and what it unpacked to (see
    // ArchiveHandle).
    virtual std::uint64_t RatioConsumed() const noexcept = 0;
    virtual std::uint64_t RatioUnpacked() const noexcept = 0;

protected:
    EntryPass() = default;
};

} // namespace core
