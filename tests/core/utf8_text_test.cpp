// Text from files and databases as a terminal is shown it (escaped) and as
// a CSV file holds it (valid UTF-8), byte sequence by byte sequence.

#include "core/plaintext/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One input with the result expected from each of the two functions, which differ in what they
// replace: PrintableText also escapes well-formed controls and direction marks, while ValidUtf8
// changes nothing but malformed bytes.
struct Case {
    const char* what;
    // The C0 case has a zero byte inside, so it is built with its length, 11; a plain literal
    // would end at the zero.
    std::string text;
    std::string printable;
    // Every malformed byte gets its own replacement character: E2 82 at the end gives two, not one
    // for the sequence.
    std::string valid;
};

// Has to be defined before Cases, whose initialisers join it to other strings at start-up; objects
// in one source file are initialised in order of definition.
const std::string Fffd = "\xEF\xBF\xBD";

// clang-format off
const Case Cases[] = {
    {"plain ASCII and a backslash", "GAME\\x41 (U).z64", "GAME\\x41 (U).z64", "GAME\\x41 (U).z64"},
    {"C0 controls", std::string("a\x1B[2J\x07\n\r\t\0b", 11), "a\\x1B[2J\\x07\\x0A\\x0D\\x09\\x00b", std::string("a\x1B[2J\x07\n\r\t\0b", 11)},
    {"DEL", "a\x7F", "a\\x7F", "a\x7F"},
    {"C1 controls in UTF-8", "\xC2\x80\xC2\x9B\xC2\x9F", "\\u0080\\u009B\\u009F", "\xC2\x80\xC2\x9B\xC2\x9F"},
    {"the first character past them", "\xC2\xA0", "\xC2\xA0", "\xC2\xA0"},
    {"bidi marks, overrides, isolates", "\xE2\x80\x8F\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9\xD8\x9C",
     "\\u200F\\u202E\\u2066\\u2069\\u061C", "\xE2\x80\x8F\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9\xD8\x9C"},
    {"line and paragraph separators", "a\xE2\x80\xA8" "b\xE2\x80\xA9", "a\\u2028b\\u2029", "a\xE2\x80\xA8" "b\xE2\x80\xA9"},
    {"letters of every length", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
     "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80"},
    {"a Latin-1 byte", "caf\xE9", "caf\\xE9", "caf" + Fffd},
    {"a lone C1 byte", "\x9B" "2J", "\\x9B2J", Fffd + "2J"},
    {"a sequence cut short at the end", "a\xE2\x82", "a\\xE2\\x82", "a" + Fffd + Fffd},
    {"a sequence cut short by a letter", "\xF0\x9F\x98" "d", "\\xF0\\x9F\\x98d", Fffd + Fffd + Fffd + "d"},
    {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF", Fffd + Fffd},
    {"an overlong three-byte form", "\xE0\x80\x80", "\\xE0\\x80\\x80", Fffd + Fffd + Fffd},
    {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80", Fffd + Fffd + Fffd},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", Fffd + Fffd + Fffd + Fffd},
    {"the last character there is", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"nothing", "", "", ""},
};
// clang-format on

TEST(Utf8Text, EachSequenceIsShownAndKeptByTheRules)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::PrintableText(c.text), c.printable);
        EXPECT_EQ(core::ValidUtf8(c.text), c.valid);
    }
}

// A bound cuts between whole characters and whole escapes, never inside one.
TEST(Utf8Text, ABoundCutsOnlyBetweenWholePieces)
{
    const std::string text = "ab\x1B\xC3\xA9";
    // The index is the bound, counted in bytes of output. After "ab" the escape needs four more,
    // so bounds 3 to 5 still give "ab" and 6 is the first to hold it. The two-byte letter does not
    // fit at 7 and completes the text at 8.
    const std::string cuts[] = {"", "a", "ab", "ab", "ab", "ab", "ab\\x1B", "ab\\x1B", "ab\\x1B\xC3\xA9"};
    for (std::size_t most = 0; most < std::size(cuts); ++most)
        EXPECT_EQ(core::PrintableText(text, most), cuts[most]) << most;
}

} // namespace
