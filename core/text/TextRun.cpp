/*
 * Turns a run's offset and encoding into the words the outputs show. Offsets and cartridge
 * addresses go through one hex writer, and the encoding's name depends on what the run carries.
 */
#include "core/text/TextRun.h"

namespace core {

namespace {

// By hand: a list of a million runs writes two of these for each.
std::string Hex8(std::uint64_t value)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    int digits = 8;
    // 0x123456789 stops at nine digits; the bound of 16 keeps the shift below 64.
    while (digits < 16 && (value >> (4 * digits)) != 0)
        ++digits;
    std::string text(2 + static_cast<std::size_t>(digits), '0');
    text[1] = 'x';
    for (int i = 0; i < digits; ++i)
        text[text.size() - 1 - static_cast<std::size_t>(i)] = Digits[(value >> (4 * i)) & 15];
    return text;
}

} // namespace

std::string HexOffset(std::uint64_t offset) { return Hex8(offset); }

std::string HexAddress(std::uint64_t offset) { return Hex8(CartridgeAddress(offset)); }

std::string RunEncodingName(const TextRun& run, std::string_view tableName)
{
    if (run.letters)
        return "relative";
    if (run.encoding == TextEncoding::Table)
        return std::string(tableName);
    return std::string(EncodingName(run.encoding));
}

} // namespace core
