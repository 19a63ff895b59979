/*
 * Decodes UTF-8 strictly and builds two cleaned forms of a text on that. PrintableText and
 * ValidUtf8 both copy the leading run of printable ASCII in one go, then step through the rest
 * with DecodeAt, where a length of 0 marks a byte to be replaced by itself.
 */
#include "core/plaintext/Utf8Text.h"

#include <algorithm>
#include <cstdio>

namespace core {

namespace {

Utf8Sequence DecodeAt(std::string_view text, std::size_t at)
{
    return DecodeUtf8(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
}

bool Reorders(char32_t point)
{
    return point == 0x061C || point == 0x200E || point == 0x200F || (point >= 0x202A && point <= 0x202E)
           || (point >= 0x2066 && point <= 0x2069);
}

bool BreaksLines(char32_t point) { return point == 0x2028 || point == 0x2029; }

std::string Escaped(const char* format, unsigned value)
{
    // The longest result is a backslash, u and four digits, as the points passed here end at
    // U+2069; with the terminator that takes 7 of the 12 bytes.
    char text[12];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The length of the start of the text that is printable ASCII, which every
// rule leaves as it is: nearly all of any name.
std::size_t PlainStart(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20
           && static_cast<unsigned char>(text[at]) < 0x7F)
        ++at;
    return at;
}

} // namespace

Utf8Sequence DecodeUtf8(const unsigned char* bytes, std::size_t available)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t point = 0;
    unsigned char low = 0x80; // the second byte's range, narrower after some leads
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;
        // ED followed by A0 or more would encode a surrogate, from U+D800 on; the bounds for E0
        // and F0 shut out overlong forms, and the one for F4 anything past U+10FFFF.
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return {};
    }
    if (available < length)
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = bytes[i];
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return {};
        // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        point = point << 6 | (next & 0x3F);
    }
    return {point, length};
}

std::string PrintableText(std::string_view text, std::size_t most)
{
    const std::size_t plain = std::min(PlainStart(text), most);
    std::string shown(text.substr(0, plain));
    if (plain == text.size() || plain == most)
        return shown;
    for (std::size_t at = plain; at < text.size();) {
        const Utf8Sequence decoded = DecodeAt(text, at);
        std::string piece;
        if (decoded.length == 0 || decoded.point < 0x20 || decoded.point == 0x7F)
            piece = Escaped("\\x%02X", static_cast<unsigned char>(text[at]));
        else if ((decoded.point >= 0x80 && decoded.point <= 0x9F) || Reorders(decoded.point)
                 || BreaksLines(decoded.point))
            piece = Escaped("\\u%04X", static_cast<unsigned>(decoded.point));
        else
            piece = text.substr(at, decoded.length);
        // A piece that would pass the limit is dropped whole: with most at 5, "ab" and a byte 01
        // give just "ab", since the escape needs four bytes.
        if (most != std::string_view::npos && shown.size() + piece.size() > most)
            break;
        shown += piece;
        // After a bad byte only that byte is skipped, so a valid character right behind a broken
        // lead is still shown.
        at += decoded.length == 0 ? 1 : decoded.length;
    }
    return shown;
}

std::string ValidUtf8(std::string_view text)
{
    const std::size_t plain = PlainStart(text);
    std::string valid(text.substr(0, plain));
    if (plain == text.size())
        return valid;
    valid.reserve(text.size());
    for (std::size_t at = plain; at < text.size();) {
        const Utf8Sequence decoded = DecodeAt(text, at);
        if (decoded.length == 0) {
            valid += "\xEF\xBF\xBD"; // U+FFFD
            ++at;
        } else {
            valid.append(text.substr(at, decoded.length));
            at += decoded.length;
        }
    }
    return valid;
}

} // namespace core
