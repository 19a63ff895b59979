// Any text as the minimum length: the conversion accepts exactly what a
// plain reference reading of the rules accepts, with the same value.

#include "core/numbers/IntegerText.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <algorithm>
#include <string>
#include <string_view>

namespace {

// A digit's value by its place in a table, unlike the program's own reading.
int Digit(char c, int base)
{
    static constexpr std::string_view lower = "0123456789abcdef";
    static constexpr std::string_view upper = "0123456789ABCDEF";
    const std::size_t at = std::min(lower.find(c), upper.find(c));
    return at != std::string_view::npos && static_cast<int>(at) < base ? static_cast<int>(at) : -1;
}

// Leading spaces; then [+-]decimal within int32, or $hex within 32 bits.
std::optional<std::int32_t> Reference(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = Digit(text[i], base);
        if (d < 0)
            return std::nullopt;
        value = value * base + d;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    if (base == 16)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    if (negative ? value > 2147483648ull : value > 2147483647ull)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = Reference(text);
    try {
        const std::int32_t got = core::TextToInteger(text);
        if (!expected || *expected != got)
            std::abort();
    } catch (const core::ConversionError&) {
        if (expected)
            std::abort();
    }
    return 0;
}
