/*
 * Gives each encoding its fixed name and finds an encoding by name; the lookup compares against
 * the names the first function returns, so each is spelled once.
 */
#include "core/text/TextEncoding.h"

namespace core {

std::string_view EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ascii: return "ascii";
    case TextEncoding::ShiftJis: return "shift-jis";
    case TextEncoding::EucJp: return "euc-jp";
    case TextEncoding::Utf8: return "utf-8";
    case TextEncoding::Utf16Be: return "utf-16be";
    case TextEncoding::Utf16Le: return "utf-16le";
    case TextEncoding::Table: break;
    }
    return "table";
}

std::optional<TextEncoding> EncodingNamed(std::string_view name)
{
    for (const TextEncoding encoding : CharacterSets) {
        if (EncodingName(encoding) == name)
            return encoding;
    }
    // CharacterSets leaves Table out, so its name is compared separately; matching is exact, and
    // "ASCII" finds nothing.
    if (name == EncodingName(TextEncoding::Table))
        return TextEncoding::Table;
    return std::nullopt;
}

} // namespace core
