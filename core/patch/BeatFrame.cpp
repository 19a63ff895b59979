/*
 * Computes CRC-32s and reads the frame around a UPS or BPS body. ReadBeatFrame checks the length,
 * then the patch's own CRC-32, and only then parses the sizes, so a damaged patch fails before its
 * numbers are used. Crc32Of splits large input among threads and joins the results in order.
 */
#include "core/patch/BeatFrame.h"

#include "core/patch/PatchLimits.h"
#include "core/threads/ForEachIndex.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

namespace core {

namespace {

constexpr std::size_t SignatureBytes = 4;

std::uint32_t Footer(std::span<const unsigned char> bytes, std::size_t at)
{
    // Each byte is widened first: shifted as an int, a top byte of 0x80 or more would reach the
    // sign bit.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8
           | static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

} // namespace

std::uint32_t Crc32Of(std::span<const unsigned char> bytes)
{
    // Parts of 16 MiB on their own threads, put together as zlib combines
    // two CRC-32s: a 64 MiB image takes a quarter of the time.
    constexpr std::size_t Part = std::size_t{16} << 20;
    // Rounded up: 40 MiB makes three parts, the last of 8 MiB. Empty input makes none and takes
    // the direct call below.
    const std::size_t parts = (bytes.size() + Part - 1) / Part;
    if (parts <= 1)
        return static_cast<std::uint32_t>(::crc32_z(0, bytes.data(), bytes.size()));
    std::vector<uLong> crcs(parts);
    ForEachIndex(parts, Spread{}, [&](std::size_t part, unsigned) {
        const std::size_t start = part * Part;
        const std::size_t count = std::min(Part, bytes.size() - start);
        crcs[part] = ::crc32_z(0, bytes.data() + start, count);
    });
    uLong crc = crcs[0];
    for (std::size_t part = 1; part < parts; ++part) {
        // Combining needs the length of the part being appended, and the last may be short.
        const std::size_t count = std::min(Part, bytes.size() - part * Part);
        crc = ::crc32_combine(crc, crcs[part], static_cast<z_off_t>(count));
    }
    return static_cast<std::uint32_t>(crc);
}

BeatFrame ReadBeatFrame(std::span<const unsigned char> bytes, const std::string& name)
{
    // At least 18 bytes: the signature, one byte for each size and the footer. This also keeps the
    // subtraction below from wrapping.
    if (bytes.size() < SignatureBytes + 2 + BeatFooterBytes)
        FailPatch(PatchCause::Truncated, name);
    const std::size_t footer = bytes.size() - BeatFooterBytes;
    const std::uint32_t patchCrc = Footer(bytes, footer + 8);
    if (static_cast<std::uint32_t>(::crc32_z(0, bytes.data(), footer + 8)) != patchCrc)
        FailPatch(PatchCause::PatchChecksum, name);
    PatchBytes in(bytes.first(footer), name);
    in.Skip(SignatureBytes);
    BeatFrame frame;
    frame.sourceSize = in.BeatNumber();
    frame.targetSize = in.BeatNumber();
    if (frame.sourceSize > MaxPatchedBytes || frame.targetSize > MaxPatchedBytes)
        FailPatch(PatchCause::TargetTooLarge, name);
    frame.sourceCrc = Footer(bytes, footer);
    frame.targetCrc = Footer(bytes, footer + 4);
    frame.bodyStart = in.Offset();
    frame.bodyEnd = footer;
    return frame;
}

} // namespace core
