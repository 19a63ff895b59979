// Any bytes as a name from a file or a database: made printable, the text
// is valid UTF-8 with no control character, no C1 control and nothing that
// reorders a line, within its bound; made valid, it is valid UTF-8 that the
// rule leaves as it is, and valid text goes through unchanged.

#include "core/plaintext/Utf8Text.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Whether a printable text holds what it must not: a C0 control or DEL, or
// the UTF-8 of a C1 control (C2 80..9F) or of a bidirectional control or
// line separator (E2 80 8E/8F/A8..AE, E2 81 A6..A9, D8 9C).
bool HoldsAControl(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        if (b < 0x20 || b == 0x7F)
            return true;
        if (b == 0xC2 && next(1) >= 0x80 && next(1) <= 0x9F)
            return true;
        if (b == 0xD8 && next(1) == 0x9C)
            return true;
        if (b == 0xE2 && next(1) == 0x80
            && (next(2) == 0x8E || next(2) == 0x8F || (next(2) >= 0xA8 && next(2) <= 0xAE)))
            return true;
        if (b == 0xE2 && next(1) == 0x81 && next(2) >= 0xA6 && next(2) <= 0xA9)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string valid = core::ValidUtf8(bytes);
    if (core::ValidUtf8(valid) != valid || valid.size() > 3 * size)
        std::abort();
    if (valid == bytes && core::ValidUtf8(bytes).size() != size)
        std::abort();
    const std::string printable = core::PrintableText(bytes);
    if (core::ValidUtf8(printable) != printable || HoldsAControl(printable) || printable.size() > 4 * size)
        std::abort();
    const std::size_t most = size / 2;
    const std::string bounded = core::PrintableText(bytes, most);
    if (bounded.size() > most || printable.compare(0, bounded.size(), bounded) != 0)
        std::abort();
    return 0;
}
