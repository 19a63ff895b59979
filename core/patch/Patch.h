#pragma once

#include "core/image/ByteOrder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace core {

class CheckedFile;

enum class PatchFormat {
    Ips,    // records of new bytes at three-byte offsets, RLE records, "EOF" and an optional length
    Ups,    // XOR runs, with the source's, the target's and the patch's CRC-32
    Bps,    // four actions over source and target, the same three CRC-32s, metadata
    Vcdiff, // xdelta: RFC 3284 windows, each with an adler32 of what it makes
    Aps,    // the N64 patch format: records, with the image's order, cartridge ID, country and check code
};

// What an APS patch says of the image it was made from: the header's
// cartridge ID, country and check code (as the big-endian header holds
// them) and the order the image was stored in.
struct ApsSource {
    ByteOrder order = ByteOrder::BigEndian; // BigEndian or ByteSwapped
    std::array<unsigned char, 2> cartridgeId{};
    unsigned char country = 0;
    std::array<unsigned char, 8> checkCode{};
};

// What a patch knows of the image it fits, before it is applied.
struct PatchSource {
    std::optional<std::uint64_t> size;
    std::optional<std::uint32_t> crc32; // UPS, BPS
    std::optional<ApsSource> aps;
};

// Told how many of the bytes a patch makes are made, now and then.
using PatchProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// What applying a patch gave: the bytes it made, and whether the patch
// checked them (a target CRC-32, every window's checksum).
struct PatchOutput {
    std::vector<unsigned char> bytes;
    bool checked = false;
};

// A patch read and found whole in its frame: its records and actions are
// read through when it is applied, each held to the bounds of the image and
// of what it makes. Every failure is a PatchError naming the patch.
class Patch {
public:
    virtual ~Patch() = default;
    Patch(const Patch&) = delete;
    Patch& operator=(const Patch&) = delete;

    PatchFormat Format() const noexcept { return format_; }
    const std::string& Name() const noexcept { return name_; }

    virtual PatchSource Source() const = 0;
    // How many bytes applying it to a source of the given size makes, as its
    // frame tells before it is applied: never more than 1 GiB.
    virtual std::uint64_t TargetSize(std::uint64_t sourceSize) const = 0;
    // Makes the target from the source bytes (the image in the order it is
    // applied in). progress may be empty.
    virtual PatchOutput Apply(std::span<const unsigned char> source, const PatchProgress& progress) const = 0;

protected:
    Patch(PatchFormat format, std::string name, std::vector<unsigned char> bytes)
        : format_(format), name_(std::move(name)), bytes_(std::move(bytes))
    {
    }
    std::span<const unsigned char> Bytes() const noexcept { return bytes_; }

private:
    PatchFormat format_;
    std::string name_;
    std::vector<unsigned char> bytes_;
};

// The format a patch's first bytes show, if any.
std::optional<PatchFormat> FormatOf(std::span<const unsigned char> bytes);

// Reads a patch from its bytes: its format by its signature, its frame
// checked (a UPS or BPS patch's own CRC-32, the sizes it claims, an xdelta
// patch's header). name is the name failures carry.
std::unique_ptr<Patch> ReadPatch(std::vector<unsigned char> bytes, std::string name);
// The same from a file, read whole without locks; a file larger than any
// patch of an image is refused before it is read.
std::unique_ptr<Patch> ReadPatchFile(const std::string& path);
// The same from a file the caller opened and holds, from its start.
std::unique_ptr<Patch> ReadPatchFile(CheckedFile& file);

} // namespace core
