/*
 * Turns hexadecimal text into hash values and hash values into lower-case text. Both directions
 * work a half-byte at a time: parsing goes through DigitValue, printing through the Digits table,
 * and the templates serve both array widths. A wrong length or a single character that is no digit
 * gives nothing, not a partial value.
 */
#include "core/database/DumpHashes.h"

namespace core {

namespace {

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

template <std::size_t N>
std::optional<std::array<std::uint8_t, N>> BytesFromHex(std::string_view text)
{
    // Checked first, so that the index 2 * i + 1 below stays inside the text.
    if (text.size() != 2 * N)
        return std::nullopt;
    std::array<std::uint8_t, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        const int high = DigitValue(text[2 * i]);
        const int low = DigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return bytes;
}

constexpr char Digits[] = "0123456789abcdef";

template <std::size_t N>
std::string HexOf(const std::array<std::uint8_t, N>& bytes)
{
    std::string text;
    text.reserve(2 * N);
    for (const std::uint8_t b : bytes) {
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    return text;
}

} // namespace

std::optional<Md5> Md5FromHex(std::string_view text) { return BytesFromHex<16>(text); }
std::optional<Sha1> Sha1FromHex(std::string_view text) { return BytesFromHex<20>(text); }

std::optional<std::uint32_t> Crc32FromHex(std::string_view text)
{
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit < 0)
            return std::nullopt;
        // "1f" gives 1, then 1 << 4 | 15 = 31, so dropped leading zeros do not change the value.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::string ToHex(const Md5& md5) { return HexOf(md5); }
std::string ToHex(const Sha1& sha1) { return HexOf(sha1); }

std::string Crc32Hex(std::uint32_t crc32)
{
    std::string text(8, '0');
    // Filled from the right, lowest four bits first: 0x1f gives "0000001f".
    for (int i = 7; i >= 0; --i, crc32 >>= 4)
        text[static_cast<std::size_t>(i)] = Digits[crc32 & 15];
    return text;
}

} // namespace core
