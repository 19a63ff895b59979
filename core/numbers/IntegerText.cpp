#include "core/numbers/IntegerText.h"

namespace core {

namespace {

int DigitValue(char c, int base)
{
    int value;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    else
        return -1;
    // A hexadecimal letter is refused here in base 10: 'a' gives 10, which is not below the base.
    return value < base ? value : -1;
}

// Reads one or more digits up to the end of the text; false when there are
// none, when anything else follows them, or when the value passes limit.
bool ReadDigits(std::string_view digits, int base, std::uint64_t limit, std::uint64_t& value)
{
    if (digits.empty())
        return false;
    value = 0;
    for (const char c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0)
            return false;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > limit)
            return false; // checked per digit, so the value never wraps
    }
    return true;
}

} // namespace

ConversionError::ConversionError(std::string_view text) : std::runtime_error(std::string(text)) {}

std::optional<std::int32_t> ParseInteger(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    std::uint64_t value = 0;
    if (!rest.empty() && rest.front() == '$') {
        if (!ReadDigits(rest.substr(1), 16, 0xFFFF'FFFFu, value))
            return std::nullopt;
        // The unsigned step keeps the bit pattern, so "$80000000" becomes -2147483648.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    const bool negative = !rest.empty() && rest.front() == '-';
    // Takes off one sign at most; in "+-5" or "- 5" the next character is no digit and ReadDigits
    // fails.
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+'))
        rest.remove_prefix(1);
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (!ReadDigits(rest, 10, limit, value))
        return std::nullopt;
    // Negated in 64 bits, since a magnitude of 2147483648 does not fit into 32 signed bits.
    const auto magnitude = static_cast<std::int64_t>(value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t TextToInteger(std::string_view text)
{
    const std::optional<std::int32_t> value = ParseInteger(text);
    if (!value)
        throw ConversionError(text);
    return *value;
}

} // namespace core
