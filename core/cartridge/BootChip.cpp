#include "core/cartridge/BootChip.h"

#include <algorithm>
#include <string_view>
#include <zlib.h>

namespace core {

namespace {

struct Fingerprint {
    std::uint32_t crc;
    CheckFamily family;
    const char* ntsc; // nullptr: the chip has no NTSC twin
    const char* pal;  // nullptr: no PAL twin
};

constexpr Fingerprint Fingerprints[] = {
    {0x6170A4A1, CheckFamily::X102, "6101", nullptr},
    {0x009E9EA3, CheckFamily::X102, nullptr, "7102"},
    {0x90BB6CB5, CheckFamily::X102, "6102", "7101"},
    {0x0B050EE0, CheckFamily::X103, "6103", "7103"},
    {0x98BC2C86, CheckFamily::X105, "6105", "7105"},
    {0xACC8580A, CheckFamily::X106, "6106", "7106"},
    {0x587BD543, CheckFamily::C5101, "5101", nullptr},
};

constexpr std::string_view OpenSourceMark = "Libdragon IPL3";

} // namespace

std::uint32_t BootCodeCrc(const unsigned char* image)
{
    return static_cast<std::uint32_t>(::crc32(0L, image + BootCodeStart, BootCodeEnd - BootCodeStart));
}

BootChip DetectBootChip(const unsigned char* image, std::size_t size, std::optional<TvSystem> tv)
{
    BootChip chip;
    if (size < BootCodeEnd)
        return chip;
    const std::uint32_t crc = BootCodeCrc(image);
    for (const Fingerprint& known : Fingerprints) {
        if (known.crc != crc)
            continue;
        chip.kind = BootChip::Kind::Known;
        chip.family = known.family;
        const bool pal = tv && *tv != TvSystem::Ntsc; // MPAL consoles take the PAL chips
        if (!known.ntsc || !known.pal)
            chip.name = known.ntsc ? known.ntsc : known.pal;
        else if (tv)
            chip.name = pal ? known.pal : known.ntsc;
        else
            chip.name = std::string(known.ntsc) + " or " + known.pal;
        return chip;
    }
    const std::string_view code(reinterpret_cast<const char*>(image + BootCodeStart), BootCodeEnd - BootCodeStart);
    if (code.find(OpenSourceMark) != std::string_view::npos)
        chip.kind = BootChip::Kind::OpenSource;
    return chip;
}

} // namespace core
