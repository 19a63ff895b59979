/*
 * Translates between the header's exchanged byte pairs and readable text, and maps sizes and codes
 * to their names. ReadPair and WritePair do the exchange at the file's current position, so the
 * fields must be taken strictly in the order they are stored. The other helpers work on values
 * alone and touch no file.
 */
#include "core/HeaderCodec.h"

namespace core {

bool PassesSizeGate(std::uint64_t size)
{
    return size == Size64Mbit || size == Size128Mbit;
}

std::optional<std::string_view> SizeName(std::uint64_t size)
{
    if (size == Size64Mbit)
        return "64 Mbit";
    if (size == Size128Mbit)
        return "128 Mbit";
    return std::nullopt;
}

std::string ReadPair(CheckedFile& file)
{
    unsigned char bytes[2];
    file.ReadExact(bytes, 2);
    // Bytes stored as 'U', 'S' come back as "SU"; WritePair turns "SU" into 'U', 'S' again.
    return std::string{static_cast<char>(bytes[1]), static_cast<char>(bytes[0])};
}

void WritePair(CheckedFile& file, std::string_view text)
{
    const char first = text.size() > 0 ? text[0] : '\0';
    const char second = text.size() > 1 ? text[1] : '\0';
    file.WriteExact(&second, 1);
    file.WriteExact(&first, 1);
}

std::string FieldText(std::string_view text)
{
    return std::string(text.substr(0, text.find('\0')));
}

std::string_view ManufacturerName(char code)
{
    return code == NintendoCode ? "Nintendo" : "Unknown";
}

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
    return std::nullopt;
}

std::string FilledName(std::string name)
{
    // Only lengthens: a name of 24 characters or more passes through unchanged, and WriteHeader
    // uses its first 26.
    if (name.size() < FilledNameLength)
        name.append(FilledNameLength - name.size(), ' ');
    return name;
}

std::string NamePairText(std::string_view name, int pair)
{
    // The last pair, 12, takes indexes 24 and 25, so a name filled to exactly 24 characters ends
    // in two zero bytes.
    const std::size_t at = 2 * static_cast<std::size_t>(pair);
    return std::string{at < name.size() ? name[at] : '\0',
                       at + 1 < name.size() ? name[at + 1] : '\0'};
}

void WriteHeader(CheckedFile& file, std::string_view name, std::string_view cartId,
                 std::string_view country)
{
    for (int pair = 0; pair < NamePairs; ++pair)
        WritePair(file, NamePairText(name, pair));
    // The exchange puts the code at 0x3A, where ReadHeader looks for it, and the zero at 0x3B.
    WritePair(file, std::string{'\0', NintendoCode});
    WritePair(file, cartId);
    // Any other country text leaves both bytes of the last pair as they are in the file; a known
    // one puts its code at 0x3F and zero at 0x3E.
    if (const auto code = CountryCode(country))
        WritePair(file, std::string{*code, '\0'});
}

} // namespace core
