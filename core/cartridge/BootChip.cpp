#include "core/cartridge/BootChip.h"

#include <algorithm>
#include <string_view>
#include <zlib.h>

namespace core {

namespace {

// What a chip does with the header's boot address before it jumps there.
enum class Entry {
    AsStored,      // jumps to it
    Fixed,         // ignores it (7102 always starts at 0x80000480)
    Less1MiB,      // subtracts 0x100000
    Less2MiB,      // subtracts 0x200000
    Undisclosed,   // nobody has published what it does
};

constexpr std::uint32_t Fixed7102Entry = 0x80000480;

struct Fingerprint {
    std::uint32_t crc;
    std::optional<CheckFamily> family;
    const char* ntsc; // nullptr: the chip has no NTSC twin
    const char* pal;  // nullptr: no PAL twin
    Entry entry;
};

constexpr Fingerprint Fingerprints[] = {
    {0x6170A4A1, CheckFamily::X102, "6101", nullptr, Entry::AsStored},
    {0x009E9EA3, CheckFamily::X102, nullptr, "7102", Entry::Fixed},
    {0x90BB6CB5, CheckFamily::X102, "6102", "7101", Entry::AsStored},
    {0x0B050EE0, CheckFamily::X103, "6103", "7103", Entry::Less1MiB},
    {0x98BC2C86, CheckFamily::X105, "6105", "7105", Entry::AsStored},
    {0xACC8580A, CheckFamily::X106, "6106", "7106", Entry::Less2MiB},
    {0x587BD543, CheckFamily::C5101, "5101", nullptr, Entry::Less1MiB},
    // The 64DD conversion cartridges: known by its code, but how it sums
    // the game was never published.
    {0x0E018159, std::nullopt, "5167", nullptr, Entry::Undisclosed},
};

constexpr std::string_view OpenSourceMark = "Libdragon IPL3";

std::optional<std::uint32_t> EntryPoint(Entry entry, std::uint32_t bootAddress)
{
    switch (entry) {
    case Entry::AsStored: return bootAddress;
    case Entry::Fixed: return Fixed7102Entry;
    case Entry::Less1MiB: return bootAddress - 0x100000u; // the chip's registers wrap
    case Entry::Less2MiB: return bootAddress - 0x200000u;
    case Entry::Undisclosed: break;
    }
    return std::nullopt;
}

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
        chip.entryPoint = EntryPoint(known.entry, BigEndianWord(image + BootAddressWord));
        // Only PAL consoles take the PAL twins: Brazil's MPAL consoles and
        // cartridges carry the NTSC chips.
        if (!known.ntsc || !known.pal) {
            chip.name = known.ntsc ? known.ntsc : known.pal;
        } else if (tv) {
            chip.name = *tv == TvSystem::Pal ? known.pal : known.ntsc;
        } else {
            chip.name = known.ntsc;
            chip.palTwin = known.pal;
        }
        return chip;
    }
    const std::string_view code(reinterpret_cast<const char*>(image + BootCodeStart), BootCodeEnd - BootCodeStart);
    if (code.find(OpenSourceMark) != std::string_view::npos)
        chip.kind = BootChip::Kind::OpenSource;
    return chip;
}

} // namespace core
