#include "core/cartridge/CartridgeInfo.h"

#include "core/cartridge/TitleText.h"
#include "core/files/PathRules.h"

#include <algorithm>
#include <string_view>

namespace core {

namespace {

// The low nibble of the clock-rate word belongs to the bus settings.
constexpr std::uint32_t ClockRateMask = 0xFFFFFFF0;
// The cartridge ID that marks a homebrew header.
constexpr unsigned char HomebrewId[] = {'E', 'D'};

template <typename Meaning>
Code<Meaning> CodeOf(unsigned value, std::optional<Meaning> (*meaning)(unsigned char))
{
    return {value, meaning(static_cast<unsigned char>(value))};
}

std::array<unsigned char, 4> FourBytes(const unsigned char* from)
{
    std::array<unsigned char, 4> bytes{};
    std::copy_n(from, bytes.size(), bytes.begin());
    return bytes;
}

// The order an image's extension stands for, whatever its letters' case.
std::optional<ByteOrder> OrderOfName(std::string_view path)
{
    const std::string extension = FoldedExtension(path);
    for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
        if (extension == ExtensionOf(order))
            return order;
    }
    return std::nullopt;
}

HeaderFacts ReadHeaderFacts(const unsigned char* be)
{
    HeaderFacts header;
    header.title = DecodeTitle(std::string_view(reinterpret_cast<const char*>(be + NameStart), TitleLength));
    std::copy_n(be + CategoryByte, GameCodeLength, header.gameCode.begin());
    header.category = CodeOf<Category>(be[CategoryByte], CategoryOf);
    header.region = CodeOf<Region>(be[CountryByte], RegionOf);
    const unsigned options = be[RevisionByte];
    if (std::equal(std::begin(HomebrewId), std::end(HomebrewId), be + CartIdPair)) {
        HomebrewHeader homebrew;
        homebrew.saveType = {options >> 4, SaveTypeOf(options >> 4)};
        homebrew.realTimeClock = (options & 1) != 0;
        homebrew.regionFree = (options & 2) != 0;
        for (std::size_t k = 0; k < homebrew.ports.size(); ++k)
            homebrew.ports[k] = CodeOf<Controller>(be[PortsStart + k], ControllerOf);
        header.homebrew = homebrew;
    } else {
        header.revision = options;
    }
    header.clockRate = BigEndianWord(be + ClockRateWord) & ClockRateMask;
    header.bootAddress = BigEndianWord(be + BootAddressWord);
    header.libraryVersion = FourBytes(be + LibraryVersionWord);
    return header;
}

// Why a file whose chip computes no pair cannot be checked.
Uncheckable WhyNoPair(const CartridgeFacts& facts)
{
    if (facts.archive)
        return Uncheckable::Archive;
    if (!facts.hasBootCode)
        return Uncheckable::NoBootCode;
    switch (facts.chip.kind) {
    case BootChip::Kind::Known:
        if (facts.chip.family)
            return Uncheckable::TooShort;
        if (!facts.chip.code)
            return Uncheckable::Unpublished;
        return ChecksNoCode(facts.chip) ? Uncheckable::CodeChecksNone : Uncheckable::CodeUnpublished;
    case BootChip::Kind::OpenSource: return Uncheckable::OpenSource;
    case BootChip::Kind::Unknown: break;
    }
    return Uncheckable::UnknownBootCode;
}

} // namespace

bool Fills(const HeaderFacts& header, HeaderField field)
{
    const auto padding = [](unsigned char c) { return c == 0 || c == ' '; };
    switch (field) {
    case HeaderField::Title: return !header.title.empty(); // its padding is dropped already
    case HeaderField::GameCode: return !std::all_of(header.gameCode.begin(), header.gameCode.end(), padding);
    case HeaderField::Region: return !padding(static_cast<unsigned char>(header.region.value));
    case HeaderField::LibraryVersion:
        return std::any_of(header.libraryVersion.begin(), header.libraryVersion.end(),
                           [](unsigned char c) { return c != 0; });
    }
    return true;
}

CartridgeFacts DescribeCartridge(const CartridgeImage& image)
{
    CartridgeFacts facts;
    facts.size = image.size;
    facts.order = image.order;
    facts.orderFrom = image.orderFrom;
    facts.archive = image.archive;
    if (!image.archive) {
        const std::optional<ByteOrder> named = OrderOfName(image.member.value_or(image.path));
        if (named && (image.orderFrom != OrderFrom::FirstWord || *named != image.order))
            facts.nameSays = named;
    }
    // An archive's bytes are no cartridge's: none of them is read as one.
    const unsigned char* be = image.bigEndian.data();
    const std::size_t have = image.archive ? 0 : image.bigEndian.size();
    if (have >= HeaderLength)
        facts.header = ReadHeaderFacts(be);
    facts.hasBootCode = have >= BootCodeEnd;

    const std::optional<TvSystem> tv =
        facts.header && facts.header->region.known ? facts.header->region.known->tv : std::nullopt;
    facts.chip = DetectBootChip(be, have, tv);
    if (have >= CheckCodeStart + CheckCodeLength)
        facts.stored = StoredCheckCode(be);
    if (facts.chip.family && facts.chip.entryPoint) {
        facts.checkedEnd = CheckedStart + CheckedLength(*facts.chip.family, *facts.chip.entryPoint);
        // A short image is summed over zeros where it ends, but only where
        // its end is the file's: bytes that were not read are not zeros.
        const bool wholeFile = have == facts.size;
        if (have >= facts.checkedEnd || wholeFile) {
            facts.computed = ComputeCheckCode(*facts.chip.family, *facts.chip.entryPoint, be, have);
            facts.zeroPadded = have < facts.checkedEnd;
        }
    }
    if (facts.computed && facts.stored)
        facts.check = *facts.computed == *facts.stored ? CheckState::Matches : CheckState::Wrong;
    else
        facts.uncheckable = WhyNoPair(facts);
    facts.insideArchive = image.member.has_value();
    facts.fixable = facts.check == CheckState::Wrong && !facts.insideArchive;
    return facts;
}

} // namespace core
