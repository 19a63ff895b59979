#pragma once

// What every patch reader's fuzz target checks: any bytes after the format's
// signature are read and applied to a small image, or refused with a
// PatchError that names the patch, in time and memory bounded by the patch's
// own size or the 1 GiB that a patch may make; what it makes is as long as
// its frame said.

#include "core/patch/Patch.h"
#include "core/patch/PatchError.h"
#include "core/patch/PatchLimits.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace patchfuzz {

// A 64 KiB image of a pattern that every kind of copy finds something in.
inline const std::vector<unsigned char>& Source()
{
    static const std::vector<unsigned char> source = [] {
        std::vector<unsigned char> bytes(64 << 10);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + (i >> 9));
        return bytes;
    }();
    return source;
}

// UPS and BPS end in their own CRC-32, which the fuzzer could never hit:
// it is computed for the bytes it gives, so that the body is explored.
enum class PatchCrc { AsGiven, Appended };

// What the fuzzer may make the reader allocate for one input; a larger
// target is still read and checked against the bound, only not made.
inline constexpr std::uint64_t MadeHere = std::uint64_t{1} << 20;

inline int Fuzz(std::string_view signature, const std::uint8_t* data, std::size_t size, PatchCrc crc)
{
    std::vector<unsigned char> patch(signature.begin(), signature.end());
    patch.insert(patch.end(), data, data + size);
    if (crc == PatchCrc::Appended) {
        const auto sum = static_cast<std::uint32_t>(::crc32(0, patch.data(), static_cast<uInt>(patch.size())));
        for (int shift = 0; shift < 32; shift += 8)
            patch.push_back(static_cast<unsigned char>(sum >> shift));
    }
    try {
        const std::unique_ptr<core::Patch> read = core::ReadPatch(std::move(patch), "fuzz.patch");
        const std::uint64_t makes = read->TargetSize(Source().size());
        if (makes > core::MaxPatchedBytes)
            std::abort();
        if (makes > MadeHere)
            return 0;
        const core::PatchOutput output = read->Apply(Source(), {});
        if (output.bytes.size() != makes)
            std::abort();
        if ((read->Format() == core::PatchFormat::Ups || read->Format() == core::PatchFormat::Bps) && !output.checked)
            std::abort();
    } catch (const core::PatchError& error) {
        if (error.patchName() != "fuzz.patch")
            std::abort();
    }
    return 0;
}

} // namespace patchfuzz
