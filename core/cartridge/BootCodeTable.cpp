#include "core/cartridge/BootCodeTable.h"

#include "core/cartridge/CheckCode.h"

#include <zlib.h>

namespace core {

namespace {

using Kind = BootChip::Kind;
using enum BootCodeHash;

constexpr std::size_t AleckPart = 0xC00;

// A chip and what its own code does.
struct Chip {
    std::optional<CheckFamily> family;
    const char* ntsc;
    const char* pal;
    EntryRule entry;
};
constexpr Chip C6101{CheckFamily::X102, "6101", nullptr, EntryRule::AsStored};
constexpr Chip C7102{CheckFamily::X102, nullptr, "7102", EntryRule::Fixed};
constexpr Chip C6102{CheckFamily::X102, "6102", "7101", EntryRule::AsStored};
constexpr Chip C6103{CheckFamily::X103, "6103", "7103", EntryRule::Less1MiB};
constexpr Chip C6105{CheckFamily::X105, "6105", "7105", EntryRule::AsStored};
constexpr Chip C6106{CheckFamily::X106, "6106", "7106", EntryRule::Less2MiB};
constexpr Chip C5101{CheckFamily::C5101, "5101", nullptr, EntryRule::Less1MiB};
// The chips whose check code nobody has published: the 64DD conversion
// cartridges' and the 64DD's own (its IPL ROMs). Project64 sums the IPLs
// over 0xA0000 bytes, but said that sum does not work yet (its pull
// request 942), and no other source has one.
constexpr Chip C5167{std::nullopt, "5167", nullptr, EntryRule::Undisclosed};
constexpr Chip C8301{std::nullopt, "8301", nullptr, EntryRule::Undisclosed};
constexpr Chip C8302{std::nullopt, "8302", nullptr, EntryRule::Undisclosed};
constexpr Chip C8303{std::nullopt, "8303", nullptr, EntryRule::Undisclosed};
constexpr Chip C8401{std::nullopt, "8401", nullptr, EntryRule::Undisclosed};
constexpr Chip C8501{std::nullopt, "8501", nullptr, EntryRule::Undisclosed};

// The chip's own code.
constexpr PublishedBootCode Own(BootCodeHash hash, std::uint64_t value, Chip chip)
{
    return {hash, value, Kind::Known, chip.family, chip.ntsc, chip.pal, chip.entry, std::nullopt};
}

// Another code, which a source pairs with the chip: what it checks, and where
// it starts the game, nobody has published, but for the chip's own code with
// its check cut out.
constexpr PublishedBootCode Other(BootCodeHash hash, std::uint64_t value, Chip chip, BootCode code)
{
    const EntryRule entry = code == BootCode::CheckCutOut ? chip.entry : EntryRule::Undisclosed;
    return {hash, value, Kind::Known, std::nullopt, chip.ntsc, chip.pal, entry, code};
}

constexpr PublishedBootCode Table[] = {
    // The chips' own codes by their CRC-32: Polprzewodnikowy/N64FlashcartMenu
    // src/boot/cic.c and Polprzewodnikowy/SummerCart64
    // sw/bootloader/src/boot.c (which names the 64DD IPLs NDDJ0, NDDJ1,
    // NDDJ2, NDXJ0 and NDDE0), and n64dev/cen64 si/cic.c, which calls
    // 0x0E018159 the 8303: the two flashcart sources list the 8303's own
    // code apart, and 0x0E018159 as the 5167's.
    Own(Crc32, 0x6170A4A1, C6101),
    Own(Crc32, 0x009E9EA3, C7102),
    Own(Crc32, 0x90BB6CB5, C6102),
    Own(Crc32, 0x0B050EE0, C6103),
    Own(Crc32, 0x98BC2C86, C6105),
    Own(Crc32, 0xACC8580A, C6106),
    Own(Crc32, 0x587BD543, C5101),
    Own(Crc32, 0x0E018159, C5167),
    Own(Crc32, 0xBC605D0A, C8301),
    Own(Crc32, 0x502C4466, C8302),
    Own(Crc32, 0x0C965795, C8303),
    Own(Crc32, 0x10C68B18, C8401),
    Own(Crc32, 0x8FEBA21E, C8501),
    // The Aleck64 games' codes differ after 0xC00: msklywenn/cen64
    // si/cic.c takes the 5101's CRC-32 to there, and
    // project64/project64 Source/Project64-core/N64System/N64Rom.cpp its
    // word sum.
    Own(Crc32ToC00, 0x587BD543, C5101),
    Own(WordSumToC00, 0xA5F80BF620, C5101),

    // The iQue Player's three, with the 6101's seed: nopjne/cen64_win
    // si/cic.c (and project64/project64 pull request 2455, from it).
    Other(Crc32, 0xCD19FEF1, C6101, BootCode::IQue),
    Other(Crc32, 0xB98CED9A, C6101, BootCode::IQue),
    Other(Crc32, 0xE71C2766, C6101, BootCode::IQue),

    // By their word sums: project64/project64
    // Source/Project64-core/N64System/N64Rom.cpp ("LibDragon IPL3" and
    // "CIC_MINI_IPL3", which it boots as a 6102); mupen64plus/mupen64plus-core
    // src/device/pif/cic.c sums the same way.
    {WordSum, 0x7C56242373, Kind::OpenSource, std::nullopt, nullptr, nullptr, EntryRule::Undisclosed, std::nullopt},
    Other(WordSum, 0x0AF3A34BC8, C6102, BootCode::MiniIpl3),

    // By the sums of their words read in reverse byte order, to 0x1000 or to
    // 0xC00: MiSTer-devel/Main_MiSTer support/n64/n64.cpp (its table before
    // it moved to CRC-32s), with the chip it boots each with. Its sums of
    // the chips' own codes are left out: those bytes match their CRC-32s
    // first.
    Other(SwappedWordSum, 0xA30DACD530, C6102, BootCode::CheckCutOut),
    Other(SwappedWordSum, 0x039C981107, C6102, BootCode::Hcs64Replacement),
    Other(SwappedWordSum, 0xD2828281B0, C6102, BootCode::UnnamedHomebrew),
    Other(SwappedWordSum, 0xD2531456F6, C6102, BootCode::UnnamedHomebrew),
    Other(SwappedWordSum, 0xD28BC5F6AE, C6102, BootCode::UnnamedHomebrew),
    Other(SwappedWordSum, 0xD2BE3C4486, C6102, BootCode::XenoCrisis),
    Other(SwappedWordSum, 0x9ACC31E644, C6102, BootCode::TurokPrototype),
    Other(SwappedWordSum, 0x9474732E6B, C6102, BootCode::IQueReassembled),
    Other(SwappedWordSum, 0xA3FC388ADB, C7102, BootCode::CheckCutOut),
    Other(SwappedWordSum, 0xA0E96E72D4, C6101, BootCode::CheckCutOut),
    Other(SwappedWordSum, 0xA9199C8C1B, C6103, BootCode::CheckCutOut),
    Other(SwappedWordSum, 0x271316D406, C6103, BootCode::FontOnly),
    Other(SwappedWordSum, 0xF8AF5FFCD6, C6105, BootCode::CheckCutOut),
    Other(SwappedWordSum, 0x827A47195A, C5101, BootCode::KuruKuruFever),
    Other(SwappedWordSum, 0x82551E4848, C5101, BootCode::TowerAndShaft),
};

bool Matches(const PublishedBootCode& known, const BootCodeHashes& hashes)
{
    switch (known.hash) {
    case Crc32: return known.value == hashes.crc32;
    case Crc32ToC00: return known.value == hashes.crc32ToC00;
    case WordSum: return known.value == hashes.wordSum;
    case WordSumToC00: return known.value == hashes.wordSumToC00;
    case SwappedWordSum: return known.value == hashes.swappedWordSum || known.value == hashes.swappedWordSumToC00;
    }
    return false;
}

} // namespace

BootCodeHashes HashBootCode(const unsigned char* image)
{
    BootCodeHashes hashes;
    const auto crc = [](uLong from, const unsigned char* bytes, std::size_t count) {
        return ::crc32(from, bytes, static_cast<uInt>(count));
    };
    const uLong toC00 = crc(0L, image + BootCodeStart, AleckPart - BootCodeStart);
    hashes.crc32ToC00 = static_cast<std::uint32_t>(toC00);
    hashes.crc32 = static_cast<std::uint32_t>(crc(toC00, image + AleckPart, BootCodeEnd - AleckPart));
    for (std::size_t at = BootCodeStart; at < BootCodeEnd; at += 4) {
        if (at == AleckPart) {
            hashes.wordSumToC00 = hashes.wordSum;
            hashes.swappedWordSumToC00 = hashes.swappedWordSum;
        }
        const std::uint32_t word = BigEndianWord(image + at);
        hashes.wordSum += word;
        hashes.swappedWordSum += (word >> 24) | ((word >> 8) & 0xFF00u) | ((word << 8) & 0xFF0000u) | (word << 24);
    }
    return hashes;
}

const PublishedBootCode* FindPublishedBootCode(const BootCodeHashes& hashes)
{
    for (const PublishedBootCode& known : Table) {
        if (Matches(known, hashes))
            return &known;
    }
    return nullptr;
}

} // namespace core
