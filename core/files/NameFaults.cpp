#include "core/files/NameFaults.h"

#include <cstdint>

namespace core {

namespace {

// The code point that begins at text[at], and its length in bytes; nothing
// for bytes that are no UTF-8 (a stray continuation byte, a sequence cut
// short, an overlong form, a surrogate, beyond U+10FFFF).
std::optional<std::pair<char32_t, std::size_t>> DecodeAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80)
        return std::pair{char32_t{lead}, std::size_t{1}};
    std::size_t length = 0;
    char32_t point = 0;
    std::uint8_t low = 0x80; // the second byte's range, narrowed where a lead allows less
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    return std::pair{point, length};
}

std::optional<NameFault> FaultOf(char32_t point)
{
    if (point < 0x20 || (point >= 0x7F && point <= 0x9F))
        return NameFault::ControlCharacter;
    if (point == '/')
        return NameFault::Slash;
    if (point == 0x061C || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069))
        return NameFault::DirectionControl;
    if ((point >= 0x200B && point <= 0x200F) || (point >= 0x2060 && point <= 0x2064) || point == 0xFEFF)
        return NameFault::InvisibleCharacter;
    if (point == 0x2028 || point == 0x2029)
        return NameFault::LineSeparator;
    return std::nullopt;
}

} // namespace

std::optional<NameFault> FileNameFault(std::string_view name, std::string_view extension)
{
    if (name.empty())
        return NameFault::Empty;
    for (std::size_t at = 0; at < name.size();) {
        const auto decoded = DecodeAt(name, at);
        if (!decoded)
            return NameFault::NotUtf8;
        if (const auto fault = FaultOf(decoded->first))
            return fault;
        if (at == 0 && decoded->first == '.')
            return NameFault::LeadingDot;
        if (at == 0 && decoded->first == '-')
            return NameFault::LeadingHyphen;
        at += decoded->second;
    }
    if (name.size() + extension.size() > MaxFileNameBytes)
        return NameFault::TooLong;
    return std::nullopt;
}

} // namespace core
