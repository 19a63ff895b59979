#include "core/cartridge/BootChip.h"

#include "core/cartridge/BootCodeTable.h"

#include <algorithm>
#include <string_view>
#include <zlib.h>

namespace core {

namespace {

constexpr std::uint32_t Fixed7102Entry = 0x80000480;

// libdragon's open-source code says so in its banner (DragonMinded/libdragon
// boot/ipl3.c). Its development build puts a signed trampoline in the boot
// code, which loads the code itself from 0x1040 (boot/boot_trampoline.S,
// boot/ipl3_dev.ld), where the rompak begins at 0x2000.
constexpr std::string_view OpenSourceMark = "Libdragon IPL3";
constexpr std::size_t DevelopmentCodeStart = 0x1040;
constexpr std::size_t DevelopmentCodeEnd = 0x2000;

bool HoldsMark(const unsigned char* image, std::size_t from, std::size_t to)
{
    const std::string_view bytes(reinterpret_cast<const char*>(image + from), to - from);
    return bytes.find(OpenSourceMark) != std::string_view::npos;
}

std::optional<std::uint32_t> EntryPoint(EntryRule entry, std::uint32_t bootAddress)
{
    switch (entry) {
    case EntryRule::AsStored: return bootAddress;
    case EntryRule::Fixed: return Fixed7102Entry;
    case EntryRule::Less1MiB: return bootAddress - 0x100000u; // the chip's registers wrap
    case EntryRule::Less2MiB: return bootAddress - 0x200000u;
    case EntryRule::Undisclosed: break;
    }
    return std::nullopt;
}

} // namespace

bool ChecksNoCode(const BootChip& chip)
{
    return chip.kind == BootChip::Kind::OpenSource || chip.code == BootCode::CheckCutOut;
}

std::uint32_t BootCodeCrc(const unsigned char* image)
{
    return static_cast<std::uint32_t>(::crc32(0L, image + BootCodeStart, BootCodeEnd - BootCodeStart));
}

BootChip DetectBootChip(const unsigned char* image, std::size_t size, std::optional<TvSystem> tv)
{
    BootChip chip;
    if (size < BootCodeEnd)
        return chip;
    if (const PublishedBootCode* known = FindPublishedBootCode(HashBootCode(image))) {
        chip.kind = known->kind;
        chip.family = known->family;
        chip.code = known->code;
        if (known->kind != BootChip::Kind::Known)
            return chip;
        chip.entryPoint = EntryPoint(known->entry, BigEndianWord(image + BootAddressWord));
        // Only PAL consoles take the PAL twins: Brazil's MPAL consoles and
        // cartridges carry the NTSC chips.
        if (!known->ntsc || !known->pal) {
            chip.name = known->ntsc ? known->ntsc : known->pal;
        } else if (tv) {
            chip.name = *tv == TvSystem::Pal ? known->pal : known->ntsc;
        } else {
            chip.name = known->ntsc;
            chip.palTwin = known->pal;
        }
        return chip;
    }
    if (HoldsMark(image, BootCodeStart, BootCodeEnd)) {
        chip.kind = BootChip::Kind::OpenSource;
    } else if (size > DevelopmentCodeStart
               && HoldsMark(image, DevelopmentCodeStart, std::min(size, DevelopmentCodeEnd))) {
        chip.kind = BootChip::Kind::OpenSource;
        chip.code = BootCode::LibdragonDevelopment;
    }
    return chip;
}

} // namespace core
