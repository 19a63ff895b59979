/*
 * Turns a title's raw bytes into UTF-8 in one pass. DecodeTitle trims the end, then tries each
 * byte as katakana, as the lead of a two-byte character, as a control character and last as
 * Latin-1. A pair counts only when iconv converts it whole.
 */
#include "core/cartridge/TitleText.h"

#include <array>
#include <cstdint>
#include <iconv.h>

namespace core {

namespace {

// Three bytes are the longest form needed, as the highest code passed in is U+FFFD. Byte 0xB1
// becomes U+FF71 and is written as EF BD B1.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// One two-byte Shift-JIS character as UTF-8, through the C library's
// converter; nothing when the pair is no character.
bool AppendShiftJisPair(std::string& out, unsigned char lead, unsigned char trail)
{
    const iconv_t converter = ::iconv_open("UTF-8", "SHIFT_JIS");
    // Without a converter every pair is refused, and the title still shows byte by byte.
    if (converter == reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1)))
        return false;
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    std::array<char, 8> text{};
    char* from = in;
    char* to = text.data();
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = text.size();
    const bool converted =
        ::iconv(converter, &from, &inLeft, &to, &outLeft) != static_cast<std::size_t>(-1) && inLeft == 0;
    ::iconv_close(converter);
    // out is touched only after success, so the caller can decode the lead byte another way.
    if (converted)
        out.append(text.data(), static_cast<std::size_t>(to - text.data()));
    return converted;
}

} // namespace

std::string DecodeTitle(std::string_view bytes)
{
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0'))
        bytes.remove_suffix(1);
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0xA1 && b <= 0xDF) {
            AppendUtf8(text, 0xFF61 + (b - 0xA1u)); // half-width katakana
        } else if (IsLeadByte(b) && i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))
                   && AppendShiftJisPair(text, b, static_cast<unsigned char>(bytes[i + 1]))) {
            // The pair used two bytes, and the loop itself steps over only one.
            ++i;
        } else if (b < 0x20 || (b >= 0x7F && b < 0xA0)) {
            // A lead byte 0x81..0x9F without a valid trail byte comes here too; one from 0xE0 on
            // shows as Latin-1.
            AppendUtf8(text, 0xFFFD);
        } else {
            AppendUtf8(text, b); // Latin-1
        }
    }
    return text;
}

} // namespace core
