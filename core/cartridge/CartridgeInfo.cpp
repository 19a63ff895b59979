#include "core/cartridge/CartridgeInfo.h"

#include "core/cartridge/CartridgeTables.h"
#include "core/files/CheckedFile.h"
#include "core/files/FileError.h"
#include "core/files/PathRules.h"
#include "core/cartridge/TitleText.h"
#include "core/files/UniqueFd.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

namespace {

constexpr std::size_t HeaderBytes = 0x40;
constexpr std::size_t TitleStart = 0x20;
constexpr std::size_t TitleEnd = 0x34;
constexpr std::size_t CategoryByte = 0x3B;
constexpr std::size_t IdStart = 0x3C;
constexpr std::size_t DestinationByte = 0x3E;
constexpr std::size_t RevisionByte = 0x3F;
constexpr std::size_t PortsStart = 0x34;
constexpr std::size_t CheckCodeOffset = 0x10;
constexpr std::size_t CheckCodeBytes = 8;
constexpr std::uint32_t ClockRateMask = 0xFFFFFFF0;

std::string Hex32(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string PairText(const CheckPair& pair)
{
    char text[24];
    std::snprintf(text, sizeof text, "%08X %08X", pair.first, pair.second);
    return text;
}

std::string UnknownCode(unsigned char code)
{
    char text[24];
    std::snprintf(text, sizeof text, "unknown (0x%02X)", code);
    return text;
}

// Printable ASCII as itself, anything else as \xNN.
std::string CodeCharacters(const unsigned char* bytes, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] >= 0x20 && bytes[i] < 0x7F) {
            text += static_cast<char>(bytes[i]);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", bytes[i]);
            text += escaped;
        }
    }
    return text;
}

std::string Thousands(std::uint64_t value)
{
    const std::string digits = std::to_string(value);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string SizeText(std::uint64_t size)
{
    constexpr std::uint64_t BytesPerMbit = 131072;
    std::string text = Thousands(size) + (size == 1 ? " byte (" : " bytes (");
    if (size % BytesPerMbit == 0) {
        text += std::to_string(size / BytesPerMbit);
    } else {
        char mbit[32];
        std::snprintf(mbit, sizeof mbit, "%.2f", static_cast<double>(size) / BytesPerMbit);
        text += mbit;
    }
    return text + " Mbit)";
}

std::string LowerExtension(std::string_view path)
{
    const std::string name = FileNamePart(path);
    const auto dot = name.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return extension;
}

std::string_view OrderName(ByteOrder order)
{
    switch (order) {
    case ByteOrder::BigEndian: return "big-endian";
    case ByteOrder::ByteSwapped: return "byte-swapped";
    case ByteOrder::LittleEndian: return "little-endian";
    case ByteOrder::Unknown: break;
    }
    return "unknown";
}

} // namespace

std::string WidestByteOrderText()
{
    return "unknown; " + std::string(OrderName(ByteOrder::LittleEndian)) + " by its boot code; the name says .z64";
}

namespace {

std::string ByteOrderText(const CartridgeImage& image)
{
    if (image.archive)
        return std::string(ArchiveName(*image.archive));
    const bool fromFirstWord = image.orderFrom == OrderFrom::FirstWord;
    std::string text;
    if (fromFirstWord)
        text = std::string(OrderName(image.order)) + " (" + std::string(ExtensionOf(image.order)) + ")";
    else if (image.orderFrom == OrderFrom::BootCode)
        text = "unknown; " + std::string(OrderName(image.order)) + " by its boot code";
    else
        text = "unknown; read as " + std::string(OrderName(image.order));
    const std::string extension = LowerExtension(image.path);
    if ((extension == ".z64" || extension == ".v64" || extension == ".n64")
        && (!fromFirstWord || extension != ExtensionOf(image.order)))
        text += "; the name says " + extension;
    return text;
}

std::string LibraryVersionText(const unsigned char* bytes)
{
    // The library's release as its makers wrote it: 0x14 'K' is 2.0K.
    if (bytes[0] == 0 && bytes[1] == 0 && bytes[2] >= 10 && bytes[2] <= 99 && bytes[3] >= 'A' && bytes[3] <= 'Z')
        return std::to_string(bytes[2] / 10) + "." + std::to_string(bytes[2] % 10) + static_cast<char>(bytes[3]);
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

constexpr std::string_view PortKeys[] = {"Port1", "Port2", "Port3", "Port4"};
constexpr std::string_view PortLabels[] = {"Controller port 1", "Controller port 2", "Controller port 3",
                                           "Controller port 4"};

void Add(CartridgeFacts& facts, std::string_view key, std::string_view label, std::string value)
{
    facts.fields.push_back({key, label, std::move(value)});
}

} // namespace

namespace {

void TakeOrder(CartridgeImage& image)
{
    image.archive = ArchiveBySignature(image.stored.data(), image.stored.size());
    const ReadingOrder reading = image.archive ? ReadingOrder{ByteOrder::BigEndian, OrderFrom::FirstWord}
                                               : ChooseReadingOrder(image.stored.data(), image.stored.size());
    image.order = reading.order;
    image.orderFrom = reading.from;
    image.bigEndian.resize(image.stored.size());
    CopyToBigEndian(image.order, image.stored.data(), image.bigEndian.data(), image.stored.size());
}

} // namespace

CartridgeImage CartridgeImageFromBytes(std::string path, std::vector<unsigned char> stored, std::uint64_t size)
{
    CartridgeImage image;
    image.path = std::move(path);
    image.size = size;
    image.stored = std::move(stored);
    TakeOrder(image);
    return image;
}

std::size_t BytesToRead(const CartridgeImage& image)
{
    const std::size_t regular = CheckedStart + CheckedLength(CheckFamily::X102, 0);
    if (image.archive)
        return regular;
    const BootChip chip = DetectBootChip(image.bigEndian.data(), image.bigEndian.size(), std::nullopt);
    if (!chip.family || !chip.entryPoint)
        return regular;
    return CheckedStart + CheckedLength(*chip.family, *chip.entryPoint);
}

CartridgeImage ReadCartridgeImage(const std::string& path)
{
    CartridgeImage image;
    ReadCartridgeImage(path, image);
    return image;
}

void ReadCartridgeImage(const std::string& path, CartridgeImage& image)
{
    if (path.empty())
        throw FileError(FileCause::NoFileSelected, path);
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd)
        ThrowSystemError(errno, path);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0)
        ThrowSystemError(errno, path);
    if (!S_ISREG(st.st_mode))
        throw FileError(FileCause::AccessDenied, path, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    image.path = path;
    image.size = static_cast<std::uint64_t>(st.st_size);
    image.stored.clear();
    const auto readUpTo = [&](std::size_t wanted) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(image.size, wanted));
        std::size_t done = image.stored.size();
        if (want <= done)
            return;
        image.stored.resize(want);
        while (done < want) {
            const ssize_t got = ::pread(fd.Get(), image.stored.data() + done, want - done, static_cast<off_t>(done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                ThrowSystemError(errno, path);
            if (got == 0)
                break; // the file was cut meanwhile
            done += static_cast<std::size_t>(got);
        }
        image.stored.resize(done);
    };
    readUpTo(CheckedStart + CheckedLength(CheckFamily::X102, 0));
    TakeOrder(image);
    const std::size_t needed = BytesToRead(image);
    if (needed > image.stored.size() && image.size > image.stored.size()) {
        readUpTo(needed);
        TakeOrder(image);
    }
}

CartridgeFacts DescribeCartridge(const CartridgeImage& image)
{
    CartridgeFacts facts;
    // An archive's bytes are no cartridge's: none of them is read as one.
    const unsigned char* be = image.bigEndian.data();
    const std::size_t have = image.archive ? 0 : image.bigEndian.size();
    const bool header = have >= HeaderBytes;
    const std::string none(NotApplicable);

    Add(facts, "ByteOrder", "Byte order", ByteOrderText(image));
    Add(facts, "Title", "Title",
        header ? DecodeTitle(std::string_view(reinterpret_cast<const char*>(be + TitleStart), TitleEnd - TitleStart))
               : none);
    if (header) {
        const auto category = CategoryName(be[CategoryByte]);
        Add(facts, "GameCode", "Game code",
            CodeCharacters(be + CategoryByte, 4) + " (" + (category ? std::string(*category) : "unknown category")
                + ")");
    } else {
        Add(facts, "GameCode", "Game code", none);
    }
    std::optional<TvSystem> tv;
    std::string regionText = none;
    if (header) {
        if (const std::optional<Region> region = RegionOf(be[DestinationByte])) {
            tv = region->tv;
            regionText = std::string(region->name);
            if (region->tv)
                regionText += " (" + std::string(TvSystemName(*region->tv)) + ")";
        } else {
            regionText = UnknownCode(be[DestinationByte]);
        }
    }
    Add(facts, "Region", "Region", regionText);

    // The homebrew header: the ID "ED" marks it, and byte 0x3F then holds
    // the save type and two flags instead of the revision.
    const bool homebrew = header && be[IdStart] == 'E' && be[IdStart + 1] == 'D';
    Add(facts, "Revision", "Revision",
        !header || homebrew ? none
                            : std::to_string(be[RevisionByte]) + (be[RevisionByte] == 0 ? " (first release)" : ""));
    if (homebrew) {
        const unsigned options = be[RevisionByte];
        const auto save = SaveTypeName(options >> 4);
        Add(facts, "SaveType", "Save type", save ? std::string(*save) : "unknown (" + std::to_string(options >> 4) + ")");
        Add(facts, "RealTimeClock", "Real-time clock", options & 1 ? "yes" : "no");
        Add(facts, "RegionFree", "Region-free", options & 2 ? "yes" : "no");
        for (std::size_t k = 0; k < 4; ++k) {
            const auto name = ControllerName(be[PortsStart + k]);
            Add(facts, PortKeys[k], PortLabels[k], name ? std::string(*name) : UnknownCode(be[PortsStart + k]));
        }
    } else {
        Add(facts, "SaveType", "Save type", none);
        Add(facts, "RealTimeClock", "Real-time clock", none);
        Add(facts, "RegionFree", "Region-free", none);
        for (std::size_t k = 0; k < 4; ++k)
            Add(facts, PortKeys[k], PortLabels[k], none);
    }

    facts.chip = DetectBootChip(be, have, tv);
    if (header) {
        const std::uint32_t clock = BigEndianWord(be + 0x04) & ClockRateMask;
        Add(facts, "ClockRate", "Clock rate", clock == 0 ? "default" : Hex32(clock));
        // Where the chip moves the game's start, the header's word alone
        // would send someone who disassembles it to the wrong place.
        const std::uint32_t bootAddress = BigEndianWord(be + 0x08);
        Add(facts, "BootAddress", "Boot address",
            Hex32(bootAddress) + (facts.chip.entryPoint ? " (entry " + Hex32(*facts.chip.entryPoint) + ")" : ""));
        Add(facts, "LibraryVersion", "Library version", LibraryVersionText(be + 0x0C));
    } else {
        Add(facts, "ClockRate", "Clock rate", none);
        Add(facts, "BootAddress", "Boot address", none);
        Add(facts, "LibraryVersion", "Library version", none);
    }

    std::string chipText = none;
    if (have >= BootCodeEnd) {
        chipText = facts.chip.kind == BootChip::Kind::Known      ? facts.chip.name
            : facts.chip.kind == BootChip::Kind::OpenSource ? "open-source, checks no check code"
                                                            : "unknown";
    }
    Add(facts, "BootChip", "Boot chip", chipText);

    if (have >= CheckCodeOffset + CheckCodeBytes)
        facts.stored = StoredCheckCode(be);
    std::string why;
    if (facts.chip.family && facts.chip.entryPoint) {
        facts.computed = ComputeCheckCode(*facts.chip.family, *facts.chip.entryPoint, be, have);
        if (!facts.computed) {
            char shortBy[96];
            std::snprintf(shortBy, sizeof shortBy, "the file is shorter than 0x%zX bytes",
                          CheckedStart + CheckedLength(*facts.chip.family, *facts.chip.entryPoint));
            why = shortBy;
        }
    } else if (image.archive) {
        why = "the file is a " + std::string(ArchiveName(*image.archive)) + ", not an image";
    } else {
        why = have < BootCodeEnd                                  ? "the file is shorter than its boot code"
            : facts.chip.kind == BootChip::Kind::Known      ? "the " + facts.chip.name
                    + " chip's check code follows no published algorithm"
            : facts.chip.kind == BootChip::Kind::OpenSource ? "the open-source boot code checks none"
                                                            : "the boot code is unknown";
    }
    if (facts.computed && facts.stored)
        facts.check = *facts.computed == *facts.stored ? CheckState::Matches : CheckState::Wrong;
    Add(facts, "CheckCodeStored", "Stored check code", facts.stored ? PairText(*facts.stored) : none);
    Add(facts, "CheckCodeComputed", "Computed check code", facts.computed ? PairText(*facts.computed) : none);
    // The reason stands below, where Fix Checksum says why it cannot write.
    Add(facts, "CheckCodeState", "Check code",
        image.archive                      ? none
        : facts.check == CheckState::Matches ? "matches"
        : facts.check == CheckState::Wrong   ? "wrong"
                                             : "cannot be checked");
    Add(facts, "ImageSize", "Size", SizeText(image.size));

    facts.fixable = facts.check == CheckState::Wrong;
    if (facts.check == CheckState::Matches)
        facts.whyNotFixable = "The check code matches; there is nothing to fix.";
    else if (!facts.fixable)
        facts.whyNotFixable = "Cannot be checked, nothing can be written: " + why
            + (facts.chip.kind == BootChip::Kind::Unknown && have >= BootCodeEnd
                   ? ", and a guessed chip would break the ROM."
                   : ".");
    return facts;
}

StoredCheckBytes CheckBytesAsStored(CheckPair pair, ByteOrder order)
{
    // The pair in big-endian order, then each byte where the file keeps it.
    const unsigned char bigEndian[CheckCodeBytes] = {
        static_cast<unsigned char>(pair.first >> 24),  static_cast<unsigned char>(pair.first >> 16),
        static_cast<unsigned char>(pair.first >> 8),   static_cast<unsigned char>(pair.first),
        static_cast<unsigned char>(pair.second >> 24), static_cast<unsigned char>(pair.second >> 16),
        static_cast<unsigned char>(pair.second >> 8),  static_cast<unsigned char>(pair.second),
    };
    StoredCheckBytes stored{};
    for (std::size_t i = 0; i < CheckCodeBytes; ++i)
        stored[StoredOffset(order, CheckCodeOffset + i) - CheckCodeOffset] = bigEndian[i];
    return stored;
}

StoredCheckBytes WriteCheckCode(const CartridgeImage& loaded, CheckPair pair)
{
    CheckedFile file = CheckedFile::OpenExisting(loaded.path);
    std::vector<unsigned char> now(loaded.stored.size());
    if (file.Size() != loaded.size || file.Read(now.data(), now.size()) != now.size() || now != loaded.stored)
        throw FileError(FileCause::ChangedSinceLoad, loaded.path);
    // In the order the window read the file in, which for a file whose first
    // word tells none is the order the header editor writes it in too.
    const StoredCheckBytes stored = CheckBytesAsStored(pair, loaded.order);
    file.Seek(CheckCodeOffset);
    file.WriteExact(stored.data(), stored.size());
    file.Close();
    return stored;
}

} // namespace core
