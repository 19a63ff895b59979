// The names from databases that cannot name a file as they stand, each with
// its reason, the names beside them that can, and UTF-8 judged as
// Python's strict decoder judges it.

#include "core/files/NameFaults.h"
#include "testkit/ProgramRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using core::NameFault;

struct NameCase {
    std::string name;
    std::optional<NameFault> fault;
};

const std::vector<NameCase>& Cases()
{
    // clang-format off
    static const std::vector<NameCase> cases = {
        // Names that can be files': letters of every UTF-8 length, a
        // hyphen or a dot past the start, the characters next to those refused.
        {"Cartwerk Demo (E) [!]", {}},
        {"Pok\xC3\xA9mon Stadium (Europe)", {}},
        {"\xE3\x82\xBC\xE3\x83\xAB\xE3\x83\x80 (J)", {}},
        {"Astro \xF0\x9F\x9A\x80 Demo", {}},
        {"\xF4\x8F\xBF\xBF last code point", {}},
        {"Game - The Sequel.", {}},
        {"a\xC2\xA0no-break space", {}},              // U+00A0, past the C1 controls
        {"narrow\xE2\x80\xAF space", {}},             // U+202F, past the overrides
        {"\xE2\x80\xA7 hyphenation point", {}},       // U+2027, before the separators
        {"\xE2\x81\xA5 unassigned", {}},              // U+2065, between the invisible and the isolates
        {"\xEF\xBB\xBE near the BOM", {}},            // U+FEFE
        {"~tilde", {}},
        {"", NameFault::Empty},
        // Control characters, C0 and C1.
        {"New\nLine", NameFault::ControlCharacter},
        {"Carriage\rReturn", NameFault::ControlCharacter},
        {"Tab\tDemo", NameFault::ControlCharacter},
        {"\x1B]0;title\x07", NameFault::ControlCharacter},
        {"\x1B[2J clear", NameFault::ControlCharacter},
        {"Delete\x7F", NameFault::ControlCharacter},
        {std::string("Nul\0Demo", 8), NameFault::ControlCharacter},
        {"next\xC2\x85line", NameFault::ControlCharacter},  // U+0085
        {"C1 \xC2\x9B" "2J", NameFault::ControlCharacter},  // U+009B, a CSI of its own
        {"AC/DC Demo", NameFault::Slash},
        {"/etc/passwd", NameFault::Slash},
        // Bytes that are no UTF-8.
        {"Pok\xE9mon", NameFault::NotUtf8},
        {"\xFF\xFE", NameFault::NotUtf8},
        {"stray \x80 continuation", NameFault::NotUtf8},
        {"overlong \xC0\xAF slash", NameFault::NotUtf8},
        {"overlong \xE0\x80\xAF slash", NameFault::NotUtf8},
        {"overlong \xF0\x80\x80\xAF slash", NameFault::NotUtf8},
        {"surrogate \xED\xA0\x80", NameFault::NotUtf8},
        {"beyond \xF4\x90\x80\x80", NameFault::NotUtf8},
        {"cut short \xE3\x81", NameFault::NotUtf8},
        {"\xF5\x80\x80\x80", NameFault::NotUtf8},
        // What turns the text's direction.
        {"\xE2\x80\xAA LRE", NameFault::DirectionControl},
        {"\xE2\x80\xAB RLE", NameFault::DirectionControl},
        {"\xE2\x80\xAC PDF", NameFault::DirectionControl},
        {"\xE2\x80\xAD LRO", NameFault::DirectionControl},
        {"Demo\xE2\x80\xAE" "46z.exe", NameFault::DirectionControl}, // RLO
        {"\xE2\x81\xA6 LRI", NameFault::DirectionControl},
        {"\xE2\x81\xA7 RLI", NameFault::DirectionControl},
        {"\xE2\x81\xA8 FSI", NameFault::DirectionControl},
        {"\xE2\x81\xA9 PDI", NameFault::DirectionControl},
        {"\xD8\x9C ALM", NameFault::DirectionControl},
        // What shows nothing.
        {"Zero\xE2\x80\x8BWidth", NameFault::InvisibleCharacter},
        {"\xE2\x80\x8C ZWNJ", NameFault::InvisibleCharacter},
        {"\xE2\x80\x8D ZWJ", NameFault::InvisibleCharacter},
        {"\xE2\x80\x8E LRM", NameFault::InvisibleCharacter},
        {"\xE2\x80\x8F RLM", NameFault::InvisibleCharacter},
        {"word\xE2\x81\xA0joiner", NameFault::InvisibleCharacter},
        {"\xE2\x81\xA4 invisible plus", NameFault::InvisibleCharacter},
        {"\xEF\xBB\xBF" "BOM", NameFault::InvisibleCharacter},
        {"Line\xE2\x80\xA8Separator", NameFault::LineSeparator},
        {"Paragraph\xE2\x80\xA9Separator", NameFault::LineSeparator},
        // What the start of a name means to the programs that get it.
        {".hidden", NameFault::LeadingDot},
        {".", NameFault::LeadingDot},
        {"..", NameFault::LeadingDot},
        {"...", NameFault::LeadingDot},
        {"-rf", NameFault::LeadingHyphen},
        {"--help", NameFault::LeadingHyphen},
        // The first fault from the start is the one named.
        {"-\n", NameFault::LeadingHyphen},
        {"\n-", NameFault::ControlCharacter},
        {".\xFF", NameFault::LeadingDot},
        {"a\xFF\n", NameFault::NotUtf8},
    };
    // clang-format on
    return cases;
}

std::string Shown(const std::string& name)
{
    std::string text;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        char hex[5];
        std::snprintf(hex, sizeof hex, c < 0x20 || c >= 0x7F ? "\\x%02X" : "%c", c);
        text += hex;
    }
    return text;
}

TEST(NameFaults, EachReasonANameCannotNameAFile)
{
    for (const NameCase& c : Cases()) {
        EXPECT_EQ(core::FileNameFault(c.name, ".z64"), c.fault) << Shown(c.name);
    }
}

TEST(NameFaults, TheLengthCountsTheExtensionInBytes)
{
    const std::string ascii(core::MaxFileNameBytes - 4, 'a');
    EXPECT_EQ(core::FileNameFault(ascii, ".z64"), std::nullopt);
    EXPECT_EQ(core::FileNameFault(ascii + "a", ".z64"), NameFault::TooLong);
    EXPECT_EQ(core::FileNameFault(ascii + "a"), std::nullopt);
    // 84 katakana of three bytes each, and the extension: 256 bytes.
    std::string wide;
    for (int i = 0; i < 84; ++i)
        wide += "\xE3\x82\xBC";
    EXPECT_EQ(core::FileNameFault(wide, ".z64"), NameFault::TooLong);
    EXPECT_EQ(core::FileNameFault(wide.substr(3), ".z64"), std::nullopt);
}

TEST(NameFaults, UnicodeIsWhatPythonsStrictDecoderReads)
{
    // Each name as hex on a line; Python says of each whether it decodes.
    std::string input;
    for (const NameCase& c : Cases()) {
        for (const char byte : c.name) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
            input += hex;
        }
        input += '\n';
    }
    const TempDir dir;
    const testkit::ProgramRun python =
        testkit::RunProgram({"python3", "-c",
                             "import sys\n"
                             "for line in open(sys.argv[1]):\n"
                             "    try: bytes.fromhex(line.strip()).decode(\"utf-8\"); print(1)\n"
                             "    except UnicodeDecodeError: print(0)",
                             dir.Write("names.hex", input)});
    std::string verdicts; // the first character of each line
    bool lineStarts = true;
    for (const char c : python.out) {
        if (lineStarts)
            verdicts += c;
        lineStarts = c == '\n';
    }
    if (python.status != 0 && verdicts.empty())
        GTEST_SKIP() << "no python3 to ask";
    ASSERT_EQ(verdicts.size(), Cases().size());
    for (std::size_t i = 0; i < Cases().size(); ++i) {
        const NameCase& c = Cases()[i];
        // What Python cannot decode is refused, and as no UTF-8 only where
        // Python cannot decode it (a fault before the bad bytes is named first).
        const bool decodes = verdicts[i] == '1';
        EXPECT_TRUE(decodes || c.fault) << Shown(c.name);
        EXPECT_TRUE(!decodes || c.fault != NameFault::NotUtf8) << Shown(c.name);
    }
}

} // namespace
