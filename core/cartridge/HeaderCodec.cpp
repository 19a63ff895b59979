/*
 * Translates between the 64 stored header bytes of a cartridge image and the text fields of the
 * header editor. ReadHeaderImage settles the byte order once; from then on At and Set map
 * big-endian offsets to stored places, so the pair helpers and WriteHeader need not care which
 * form the file has. WriteHeader changes only the image in memory, and WriteHeaderImage has to
 * follow to put the bytes into the file.
 */
#include "core/cartridge/HeaderCodec.h"

#include "core/cartridge/ReadingOrder.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"

#include <algorithm>
#include <vector>

namespace core {

bool PassesSizeGate(std::uint64_t size) { return size == Size64Mbit || size == Size128Mbit; }

std::optional<std::string_view> SizeName(std::uint64_t size)
{
    if (size == Size64Mbit)
        return "64 Mbit";
    if (size == Size128Mbit)
        return "128 Mbit";
    return std::nullopt;
}

HeaderImage::HeaderImage(const std::array<unsigned char, HeaderLength>& stored)
    : HeaderImage(stored, ChooseReadingOrder(stored.data(), stored.size()).order)
{
}

HeaderImage::HeaderImage(const std::array<unsigned char, HeaderLength>& stored, ByteOrder order)
    : stored_(stored), order_(order)
{
}

HeaderImage ReadHeaderImage(CheckedFile& file)
{
    file.Seek(0);
    FileSource source(file);
    return ReadHeaderImage(source);
}

HeaderImage ReadHeaderImage(ByteSource& source)
{
    std::vector<unsigned char> start;
    ReadUpTo(source, start, HeaderLength);
    // copy_n below takes 64 bytes without asking, so a shorter file must end here.
    if (start.size() < HeaderLength)
        throw FileError(FileCause::ShortRead, source.Name());
    // A file that ends before the boot code does is no error: ChooseReadingOrder then falls back
    // to byte-swapped.
    if (DetectByteOrder(start.data(), start.size()) == ByteOrder::Unknown)
        ReadUpTo(source, start, ReadingOrderBytes);
    std::array<unsigned char, HeaderLength> stored;
    std::copy_n(start.begin(), HeaderLength, stored.begin());
    // The order is chosen from all that was read, not from the 64 bytes alone, or the boot code's
    // answer would be lost.
    return HeaderImage(stored, ChooseReadingOrder(start.data(), start.size()).order);
}

void WriteHeaderImage(CheckedFile& file, const HeaderImage& header)
{
    // 0x20 is a multiple of four, so in every order the field bytes are
    // exactly the stored bytes 0x20..0x3F.
    file.Seek(NameStart);
    file.WriteExact(header.Stored().data() + NameStart, HeaderLength - NameStart);
}

std::string ReadPair(const HeaderImage& header, std::size_t offset)
{
    return std::string{static_cast<char>(header.At(offset)), static_cast<char>(header.At(offset + 1))};
}

void WritePair(HeaderImage& header, std::size_t offset, std::string_view text)
{
    header.Set(offset, static_cast<unsigned char>(text.size() > 0 ? text[0] : '\0'));
    header.Set(offset + 1, static_cast<unsigned char>(text.size() > 1 ? text[1] : '\0'));
}

std::string FieldText(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

std::string_view ManufacturerName(char code) { return code == NintendoCode ? "Nintendo" : "Unknown"; }

std::string_view CountryName(char code)
{
    switch (code) {
    case 'E': return "America";
    case 'J': return "Japan";
    case 'P': return "Europe";
    default: return "Unknown";
    }
}

std::optional<char> CountryCode(std::string_view text)
{
    if (text == "Japan")
        return 'J';
    if (text == "America")
        return 'E';
    if (text == "Europe")
        return 'P';
    // "Unknown" ends here too, so WriteHeader leaves a country code that CountryName cannot name
    // as it was.
    return std::nullopt;
}

std::string FilledName(std::string name)
{
    if (name.size() < FilledNameLength)
        name.append(FilledNameLength - name.size(), ' ');
    return name;
}

std::string NamePairText(std::string_view name, int pair)
{
    // Pair 12 starts at 24: a name of 24 characters gives two zeros there, one of 25 its last
    // character and a zero.
    const std::size_t at = 2 * static_cast<std::size_t>(pair);
    return std::string{at < name.size() ? name[at] : '\0', at + 1 < name.size() ? name[at + 1] : '\0'};
}

void WriteHeader(HeaderImage& header, std::string_view name, std::string_view cartId, std::string_view country)
{
    // All 13 pairs are written, so nothing of a longer old name stays behind a shorter new one.
    for (int pair = 0; pair < NamePairs; ++pair)
        WritePair(header, NameStart + 2 * static_cast<std::size_t>(pair), NamePairText(name, pair));
    // The zero goes to 0x3A and the code to 0x3B, the second character of the pair, which is the
    // one ReadHeader decodes.
    WritePair(header, ManufacturerPair, std::string{'\0', NintendoCode});
    WritePair(header, CartIdPair, cartId);
    // Only the country code itself: the byte after it is the ROM's version.
    if (const auto code = CountryCode(country))
        header.Set(CountryByte, static_cast<unsigned char>(*code));
}

} // namespace core
