/*
 * Ends a UPS or BPS patch with its three CRC-32s, each least significant byte first.
 */
#include "core/patch/BeatWriter.h"

#include <zlib.h>

namespace core {

namespace {

void Word(std::vector<unsigned char>& bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<unsigned char>(value >> shift));
}

} // namespace

std::vector<unsigned char> BeatWriter::Finish(std::uint32_t sourceCrc, std::uint32_t targetCrc)
{
    Word(bytes_, sourceCrc);
    Word(bytes_, targetCrc);
    Word(bytes_, static_cast<std::uint32_t>(::crc32_z(0, bytes_.data(), bytes_.size())));
    // The buffer is moved out, so Finish ends the writer's use.
    return std::move(bytes_);
}

} // namespace core
