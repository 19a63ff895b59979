#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace core {

// A text that is no 32-bit integer: what() is the text.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);

    std::string text() const { return what(); }
};

// Reads a whole text as a signed 32-bit integer: leading spaces, then either
// an optional '+' or '-' and decimal digits whose value lies in the signed
// 32-bit range, or '$' and hexadecimal digits (either case) whose value fits
// in 32 bits, taken as two's complement ("$FFFFFFFF" is -1). Nothing may
// follow the digits. Anything else throws ConversionError.
std::int32_t TextToInteger(std::string_view text);
// The same reading, giving nothing for a text that is no such integer.
[[nodiscard]] std::optional<std::int32_t> ParseInteger(std::string_view text);

} // namespace core
