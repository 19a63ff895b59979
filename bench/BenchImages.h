#pragma once

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"

#include <cstddef>
#include <cstdint>

namespace bench {

// A bootable image whose game, from 0x1000 on, packs about as a real one
// does (some 1.7 : 1): bytes of few values, padding, and stretches that do
// not pack at all; each seed gives other bytes.
inline testarchive::Bytes BenchImage(std::size_t size, std::uint64_t seed)
{
    testarchive::Bytes image = testbytes::Bootable6102Image("CARTWERK BENCH      ", "NCWE");
    const testarchive::Bytes noise = testarchive::Noise(size, seed);
    constexpr std::size_t Stretch = 64 * 1024;
    image.resize(size);
    for (std::size_t at = 0x1000; at < size; ++at) {
        switch (at / Stretch % 4) {
        case 0: image[at] = noise[at]; break;
        case 1: image[at] = static_cast<unsigned char>(noise[at] & 0x0F); break;
        case 2: image[at] = 0xFF; break;
        default: image[at] = static_cast<unsigned char>(noise[at] & 0x3F); break;
        }
    }
    return image;
}

} // namespace bench
