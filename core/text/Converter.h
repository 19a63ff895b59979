#pragma once

#include "core/text/TextEncoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace core {

// One conversion through glibc's iconv, the one converter every text goes
// through where a character set is not the table file's: for one thread at
// a time, as iconv keeps its state in the descriptor.
class Converter {
public:
    // Throws std::runtime_error where this C library has no such conversion.
    Converter(const char* from, const char* to);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Appends the input converted whole to output; false (and output as it
    // was) where a byte sequence is invalid in the source, a character has
    // no place in the target, or the input ends inside a character.
    bool Append(std::string_view input, std::string& output);
    std::optional<std::string> Convert(std::string_view input);

private:
    void* descriptor_;
};

// The names iconv knows each character set by. Shift-JIS and EUC-JP are
// read in their Microsoft forms (CP932, EUC-JP-MS), which keep 0x5C and 0x7E
// as the backslash and the tilde of ASCII, as games use them; their JIS X
// 0208 characters are the same. Nothing for ASCII and tables.
const char* IconvName(TextEncoding encoding);
// The other form of the same set, where a text that the Microsoft form
// cannot hold may still be written (nothing where there is none).
const char* IconvAlternative(TextEncoding encoding);

} // namespace core
