/*
 * Checks a scanner that takes bytes in blocks and reports each long enough run of allowed
 * characters as "offset : text". Scan drives the real scanner, while Reference works out the same
 * lines from the whole input one byte at a time. Hand-written cases test both against fixed lines,
 * which lets the random test then use Reference as its measure. Both tests repeat the scan with
 * each classification method the processor supports. Separate tests cover the character set
 * itself, offsets beyond 32 bits and members above 0x7F.
 */
#include "core/strings/StringScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The set without digits or further marks: 52 letters and 8 marks. Scan and Reference use it
// unless given another.
const core::AllowedChars Base = core::AllowedChars::Build(false, false);

// Every classification this processor can run; each must agree with the others.
std::vector<core::ScanMethod> Methods()
{
    std::vector<core::ScanMethod> methods;
    for (const auto m : {core::ScanMethod::BitLookup, core::ScanMethod::Ssse3, core::ScanMethod::Avx2}) {
        if (core::Supports(m))
            methods.push_back(m);
    }
    return methods;
}

// Feeds the bytes in blocks of the given sizes (the last size repeats) and
// collects the lines.
Lines Scan(const std::string& bytes, std::int32_t minimum, std::vector<std::size_t> blocks = {64000},
           core::ScanMethod method = core::ScanMethod::Auto, const core::AllowedChars& set = Base)
{
    Lines lines;
    // The callback stores each line as a string of its own, in the order the scanner reports them.
    core::StringScanner scanner(
        set, minimum, [&](std::string_view line) { lines.emplace_back(line); }, method);
    std::size_t at = 0;
    for (std::size_t b = 0; at < bytes.size(); ++b) {
        // For nine bytes and sizes {6, 1, 2} the calls get 6, 1 and 2 bytes; the last call is cut
        // to what is left. The list must not be empty, and its last size must not be 0, or the
        // loop would not advance.
        const std::size_t n = std::min(blocks[std::min(b, blocks.size() - 1)], bytes.size() - at);
        scanner.Feed(reinterpret_cast<const unsigned char*>(bytes.data()) + at, n);
        at += n;
    }
    // A run that reaches the end of the input has no non-member to close it, so it is reported
    // only here.
    scanner.Finish();
    return lines;
}

// The rule written out plainly, one byte at a time.
Lines Reference(const std::string& bytes, std::int32_t minimum, const core::AllowedChars& set = Base)
{
    Lines lines;
    std::size_t start = 0;
    // Closes the run from start up to p. The minimum is tested against the full length, before the
    // text is cut to 255 characters. Testing minimum <= 0 first keeps a negative value from
    // turning into a huge unsigned one. At minimum 0 the bytes 00 41 42 00 00 give "0 : ", "1 :
    // AB" and "4 : "; the empty run at the end of the input gives nothing.
    const auto end = [&](std::size_t p, bool atEnd) {
        const std::size_t length = p - start;
        const bool longEnough = minimum <= 0 || length >= static_cast<std::size_t>(minimum);
        if (longEnough && !(atEnd && length == 0))
            lines.push_back(std::to_string(start) + " : " + bytes.substr(start, std::min<std::size_t>(length, 255)));
    };
    for (std::size_t p = 0; p < bytes.size(); ++p) {
        if (!set.Contains(static_cast<unsigned char>(bytes[p]))) {
            end(p, false);
            start = p + 1;
        }
    }
    end(bytes.size(), true);
    return lines;
}

// A run of count members of Base, A to Z over and over. As neighbouring letters differ, a
// character lost or doubled at a block boundary changes the line.
std::string Letters(std::size_t count, std::size_t from = 0)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += static_cast<char>('A' + (from + i) % 26);
    return text;
}

// ---- the character set --------------------------------------------------

bool ExpectedMember(int c, bool numbers, bool specials)
{
    // Byte 0 is not found here, because a std::string made from a literal leaves out the
    // terminator.
    const std::string marks(" !\"%'.:?");
    bool member =
        marks.find(static_cast<char>(c)) != std::string::npos || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    member = member || (numbers && c >= '0' && c <= '9');
    member = member || (specials && ((c >= 0x20 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60)));
    return member;
}

// The counts follow from the rule: 60 characters in the base set, 10 digits more, and 21 more for
// the specials. Those ranges span 29 characters, but 8 of them are marks the base set already has.
// Together that is 60 + 10 + 21 = 91.
TEST(AllowedChars, MembershipOfEveryByteUnderTheFourOptionSets)
{
    struct Options {
        bool numbers, specials;
        int count;
    };
    for (const Options o :
         {Options{false, false, 60}, Options{true, false, 70}, Options{false, true, 81}, Options{true, true, 91}}) {
        const core::AllowedChars set = core::AllowedChars::Build(o.numbers, o.specials);
        for (int c = 0; c < 256; ++c)
            EXPECT_EQ(set.Contains(static_cast<unsigned char>(c)), ExpectedMember(c, o.numbers, o.specials))
                << "byte " << c << " numbers " << o.numbers << " specials " << o.specials;
        EXPECT_EQ(set.Count(), o.count);
        EXPECT_TRUE(set.AllBelow0x80());
    }
    // Both options together give exactly 0x20 to 0x7A; { | } ~ never belong.
    const core::AllowedChars both = core::AllowedChars::Build(true, true);
    for (int c = 0; c < 256; ++c)
        EXPECT_EQ(both.Contains(static_cast<unsigned char>(c)), c >= 0x20 && c <= 0x7A) << c;
}

// ---- lines --------------------------------------------------------------

struct ScanCase {
    // Also becomes the end of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores.
    const char* name;
    std::string bytes;
    std::int32_t minimum;
    // Block sizes as Scan takes them; they must have no effect on the expected lines.
    std::vector<std::size_t> blocks;
    Lines expected;
    // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes.
    friend void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }
};

class ScanLines : public testing::TestWithParam<ScanCase> {};

// Each case also runs through Reference, so a mistake in the model shows up here and not as a
// puzzling mismatch in the random test.
TEST_P(ScanLines, ReportsTheLongEnoughRuns)
{
    const ScanCase& c = GetParam();
    for (const core::ScanMethod method : Methods())
        EXPECT_EQ(Scan(c.bytes, c.minimum, c.blocks, method), c.expected) << "method " << static_cast<int>(method);
    EXPECT_EQ(Reference(c.bytes, c.minimum), c.expected) << "the reference model disagrees";
}

// The length is given because the text holds zero bytes; without it the string would end at the
// first one and be empty.
const std::string TenBytes("\x00\x48\x45\x4C\x4C\x4F\x21\x00\x41\x42", 10);
// The same bytes with each pair swapped: 00 48 becomes 48 00, 45 4C becomes 4C 45. The runs are
// then H at 0, LEOL at 2 and !BA at 7.
const std::string TenBytesFlipped("\x48\x00\x4C\x45\x4F\x4C\x00\x21\x42\x41", 10);
const std::string Run300 = std::string(100, '\x01') + Letters(300) + std::string(1, '\x01');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ScanLines, testing::Values(
    // The ten bytes 00 48 45 4C 4C 4F 21 00 41 42: HELLO! at 1; AB at the end is too short.
    ScanCase{"ten_bytes", TenBytes, 5, {64000}, {"1 : HELLO!"}},
    // Flipped: H, LEOL and !BA are all shorter than 5.
    ScanCase{"ten_bytes_flipped", TenBytesFlipped, 5, {64000}, {}},
    ScanCase{"ten_bytes_flipped_min_3", TenBytesFlipped, 3, {64000}, {"2 : LEOL", "7 : !BA"}},
    ScanCase{"run_across_a_boundary", "\x01\x02\x03HEL" "LO WORLD\x01", 6, {6}, {"3 : HELLO WORLD"}},
    ScanCase{"run_across_many_blocks", "\x01" + Letters(40) + "\x01", 6, {3, 1, 7, 2}, {"1 : " + Letters(40)}},
    ScanCase{"run_ending_at_a_boundary", "\x01HELLO!", 6, {7, 64000}, {"1 : HELLO!"}},
    ScanCase{"non_member_first_in_a_block", "HELLO!" "\x01" "AB", 6, {6, 1, 2}, {"0 : HELLO!"}},
    // A run of 300 at 100..399 is reported at its first character, with its first 255.
    ScanCase{"run_of_300", Run300, 6, {64000}, {"100 : " + Letters(255)}},
    ScanCase{"run_of_300_in_small_blocks", Run300, 6, {37}, {"100 : " + Letters(255)}},
    ScanCase{"run_of_300_kept_across_blocks", Run300, 6, {150, 200}, {"100 : " + Letters(255)}},
    // Runs that reach the end of the sequence.
    ScanCase{"run_at_the_end", "\x01\x01HELLO WORLD", 6, {64000}, {"2 : HELLO WORLD"}},
    ScanCase{"only_members", Letters(70), 6, {64}, {"0 : " + Letters(70)}},
    ScanCase{"too_short_at_the_end", "HELLO!\x01" "ABC", 6, {64000}, {"0 : HELLO!"}},
    ScanCase{"empty", "", 0, {64000}, {}},
    // Minimum 0 and below: every non-member ends a reported run, empty ones too.
    ScanCase{"minimum_0", std::string("\x00" "AB\x00\x00" "C", 6), 0, {64000}, {"0 : ", "1 : AB", "4 : ", "5 : C"}},
    ScanCase{"minimum_negative", std::string("\x00" "AB\x00\x00", 5), -1, {2}, {"0 : ", "1 : AB", "4 : "}},
    ScanCase{"minimum_most_negative", std::string("\x00\x00", 2), INT32_MIN, {64000}, {"0 : ", "1 : "}},
    ScanCase{"minimum_1", "\x01" "A\x01\x01" "BC", 1, {64000}, {"1 : A", "4 : BC"}},
    // The whole minimum counts, past the 255 kept characters.
    ScanCase{"minimum_256_misses_255", "\x01" + Letters(255) + "\x01", 256, {64000}, {}},
    ScanCase{"minimum_256_takes_256", "\x01" + Letters(256) + "\x01", 256, {100}, {"1 : " + Letters(255)}},
    ScanCase{"minimum_255", "\x01" + Letters(254) + "\x01" + Letters(255) + "\x01", 255, {64000},
             {"256 : " + Letters(255)}},
    ScanCase{"minimum_huge", Letters(1000), INT32_MAX, {64000}, {}}),
    [](const testing::TestParamInfo<ScanCase>& test) { return std::string(test.param.name); });
// clang-format on

TEST(StringScanner, OffsetsCountPastFourGibibytes)
{
    // 4 GiB + 10 bytes of non-members, then a run across a block boundary.
    Lines lines;
    core::StringScanner scanner(Base, 6, [&](std::string_view line) { lines.emplace_back(line); });
    const std::vector<unsigned char> zeros(std::size_t{16} << 20, 0);
    // 256 feeds of one 16 MiB buffer make 4294967296 bytes without holding 4 GiB in memory. An
    // offset kept in 32 bits would be back at 0 here.
    for (int i = 0; i < 256; ++i)
        scanner.Feed(zeros.data(), zeros.size());
    scanner.Feed(zeros.data(), 10);
    const std::string text = "HELLO WORLD";
    scanner.Feed(reinterpret_cast<const unsigned char*>(text.data()), 5);
    scanner.Feed(reinterpret_cast<const unsigned char*>(text.data()) + 5, 6);
    scanner.Feed(zeros.data(), 1);
    scanner.Feed(reinterpret_cast<const unsigned char*>(text.data()), 6); // open at the end
    scanner.Finish();
    // The first run starts at 4294967296 + 10 and is 11 long, so the single zero lies at
    // 4294967317 and the next run starts one later. Its six characters include the space, which
    // just meets the minimum, and bring the position to 4294967324.
    EXPECT_EQ(lines, (Lines{"4294967306 : HELLO WORLD", "4294967318 : HELLO "}));
    EXPECT_EQ(scanner.Position(), 4294967324u);
}

TEST(StringScanner, EveryClassificationAgreesWithTheRuleOnRandomBytes)
{
    // Runs of random lengths (up to 400) between random gaps, in random
    // block sizes, at minimums around the chunk and text limits.
    std::mt19937 random(20240611);
    // Even rounds use Base, odd rounds the set with both options. The letters drawn from 'A' to
    // 'z' take in the six marks 0x5B to 0x60, which end a run in even rounds and belong to it in
    // odd ones.
    const core::AllowedChars sets[] = {Base, core::AllowedChars::Build(true, true)};
    for (int round = 0; round < 40; ++round) {
        std::string bytes;
        while (bytes.size() < 6000) {
            const int runLength = std::uniform_int_distribution<int>(0, round % 4 == 0 ? 400 : 12)(random);
            for (int i = 0; i < runLength; ++i)
                bytes += static_cast<char>(std::uniform_int_distribution<int>('A', 'z')(random));
            // A gap may be empty, and its bytes may be members themselves, so neighbouring runs
            // sometimes join. Reference settles what the lines are, not the lengths drawn here.
            const int gap = std::uniform_int_distribution<int>(0, 3)(random);
            for (int i = 0; i < gap; ++i)
                bytes += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        std::vector<std::size_t> blocks;
        // Sizes start at 1 because a last size of 0 would keep Scan from ending. The eighth size
        // repeats until the input is used up.
        for (int i = 0; i < 8; ++i)
            blocks.push_back(std::uniform_int_distribution<std::size_t>(1, round % 2 ? 200 : 3000)(random));
        const core::AllowedChars& set = sets[round % 2];
        for (const std::int32_t minimum : {-3, 0, 1, 2, 3, 6, 7, 31, 32, 61, 62, 63, 64, 65, 100, 255, 256, 300}) {
            const Lines expected = Reference(bytes, minimum, set);
            for (const core::ScanMethod method : Methods())
                ASSERT_EQ(Scan(bytes, minimum, blocks, method, set), expected)
                    << "round " << round << " minimum " << minimum << " method " << static_cast<int>(method);
        }
    }
}

TEST(StringScanner, MembersAbove0x7FFallBackToTheBitLookup)
{
    // Works on a copy, so Base stays as the other tests need it.
    core::AllowedChars set = Base;
    set.Add(0xE9);
    // The literal is split because a hex escape takes in all hex digits that follow, and c, a and
    // f are such digits.
    const std::string bytes = "\x01"
                              "caf\xE9 au lait\x01";
    // Asks for Avx2 by name to show that the set overrules the request; Method() tells what is
    // really in use.
    core::StringScanner scanner(
        set, 6, [](std::string_view) {}, core::ScanMethod::Avx2);
    EXPECT_EQ(scanner.Method(), core::ScanMethod::BitLookup);
    // With 0xE9 as a member the text is one run of 12 from offset 1. Were it not one, "caf" would
    // be too short and the line would start at 5.
    EXPECT_EQ(Scan(bytes, 6, {64000}, core::ScanMethod::Auto, set), Lines{"1 : caf\xE9 au lait"});
}

} // namespace
