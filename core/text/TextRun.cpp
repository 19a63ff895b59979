#include "core/text/TextRun.h"

#include <cstdio>

namespace core {

namespace {

std::string Hex8(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

std::string HexOffset(std::uint64_t offset)
{
    return Hex8(offset);
}

std::string HexAddress(std::uint64_t offset)
{
    return Hex8(CartridgeAddress(offset));
}

std::string RunEncodingName(const TextRun& run, std::string_view tableName)
{
    if (run.letters)
        return "relative";
    if (run.encoding == TextEncoding::Table)
        return std::string(tableName);
    return std::string(EncodingName(run.encoding));
}

} // namespace core
