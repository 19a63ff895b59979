// The Text Finder's runs: the fixture's texts at their places in every byte
// order, runs whole across the pieces the cores read, the minimum in
// characters, what reads as text and what does not.

#include "TempDir.h"
#include "core/archive/ImageLocation.h"
#include "core/text/BigEndianImage.h"
#include "core/text/Converter.h"
#include "core/text/RunScan.h"
#include "core/text/TextError.h"
#include "core/text/TextRuns.h"
#include "core/text/TextTable.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/TextFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using core::TextEncoding;

struct Found {
    std::uint64_t offset;
    std::string encoding;
    std::string text;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& f, std::ostream* out) { *out << std::hex << f.offset << " " << f.encoding << " " << f.text; }

std::vector<Found> Runs(std::span<const unsigned char> image, std::vector<TextEncoding> encodings,
                        std::uint32_t minimum = 4, const core::TextTable* table = nullptr, bool dropRepeats = false)
{
    core::RunSearch search;
    search.encodings = std::move(encodings);
    search.minimum = minimum;
    search.table = table;
    search.dropRepeats = dropRepeats;
    std::vector<Found> found;
    const std::optional<std::vector<core::TextRun>> runs = core::FindTextRuns(image, search);
    for (const core::TextRun& run : *runs)
        found.push_back({run.offset, core::RunEncodingName(run), run.text});
    return found;
}

std::vector<Found> AllRuns(std::span<const unsigned char> image, std::uint32_t minimum = 4)
{
    return Runs(image, {core::CharacterSets.begin(), core::CharacterSets.end()}, minimum);
}

std::vector<Found> FixtureTexts()
{
    std::vector<Found> texts;
    for (const testtext::PlacedText& text : testtext::Texts())
        texts.push_back({text.offset, text.encoding, text.text});
    return texts;
}

// Bytes at a place of an otherwise empty image, so that a test sees only
// what they read as.
std::vector<unsigned char> ImageOf(const std::string& bytes, std::size_t at = 16, std::size_t size = 4096)
{
    std::vector<unsigned char> image(std::max(size, at + bytes.size() + 16), 0);
    std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    return image;
}

} // namespace

TEST(TextRuns, everyOrderGivesTheFixturesTextsAtTheirBigEndianPlaces)
{
    const TempDir dir;
    const testtext::Bytes bigEndian = testtext::BigEndianImage();
    const core::TextTable table = core::ParseTable(testtext::TableFile(), "game.tbl");
    for (const auto& [order, name] :
         {std::pair{core::ByteOrder::BigEndian, "game.z64"}, std::pair{core::ByteOrder::ByteSwapped, "game.v64"},
          std::pair{core::ByteOrder::LittleEndian, "game.n64"}}) {
        SCOPED_TRACE(name);
        const std::string path = dir.Write(name, testtext::Stored(bigEndian, order));
        const std::optional<core::BigEndianImage> image = core::ReadBigEndianImage(core::FileLocation(path));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->stored, order);
        EXPECT_EQ(image->bytes, bigEndian);
        // All at once: each text once, in the encoding it was written in,
        // and nothing else (not the EUC-JP text again as Shift-JIS, not the
        // UTF-16LE text as UTF-16BE a byte before it).
        EXPECT_EQ(AllRuns(image->bytes), FixtureTexts());
        EXPECT_EQ(Runs(image->bytes, {TextEncoding::Table}, 4, &table),
                  (std::vector<Found>{{testtext::TableScriptOffset, "table", "the princess is waiting"},
                                      {testtext::LinkOffset, "table", "Link!\n勇者"}}));
    }
}

TEST(TextRuns, oneEncodingListsItsTextsAsTheWholeImageReadsIt)
{
    // Read alone, an encoding lists what it reads in other texts' bytes too
    // (ASCII the UTF-16 text's "0F0S0]0", as GNU strings does), but never
    // UTF-16 text of the other byte order a byte off.
    const testtext::Bytes image = testtext::BigEndianImage();
    for (const TextEncoding encoding : core::CharacterSets) {
        const std::string name(core::EncodingName(encoding));
        SCOPED_TRACE(name);
        const std::vector<Found> found = Runs(image, {encoding});
        for (const Found& text : FixtureTexts()) {
            if (text.encoding == name) {
                EXPECT_NE(std::find(found.begin(), found.end(), text), found.end()) << text.text;
            }
        }
        for (const Found& run : found)
            EXPECT_EQ(run.encoding, name);
    }
    EXPECT_EQ(Runs(image, {TextEncoding::Utf16Le}), (std::vector<Found>{{0x1702, "utf-16le", "セーブしました"}}));
    EXPECT_EQ(Runs(image, {TextEncoding::Utf16Be}), (std::vector<Found>{{0x1402, "utf-16be", "ようこそゼルダの国へ"}}));
}

TEST(TextRuns, runsAreWholeAcrossEveryPieceTheCoresRead)
{
    // Longer than a piece of the image, and straddling the places where the
    // pieces are cut, in every character set.
    std::vector<unsigned char> image(5u << 20, 0);
    const auto repeat = [](const std::string& unit, std::size_t bytes) {
        std::string text;
        while (text.size() + unit.size() <= bytes)
            text += unit;
        return text;
    };
    const std::string ascii = repeat("Long ASCII text. ", 1500000);
    const std::string sjis = repeat("\x82\xA0\x82\xA2\x8A\xBF\x8E\x9A", 40000);          // あい漢字
    const std::string utf16 = repeat(std::string("\x30\x42\x30\x44\x6F\x22", 6), 30000); // あい漢
    std::copy(ascii.begin(), ascii.end(), image.begin() + 0x80000);
    std::copy(sjis.begin(), sjis.end(), image.begin() + (2u << 20) - 1001);
    std::copy(utf16.begin(), utf16.end(), image.begin() + (3u << 20) - 2000);
    const std::vector<Found> found = AllRuns(image, 255);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].offset, 0x80000u);
    EXPECT_EQ(found[0].text, ascii);
    EXPECT_EQ(found[1].offset, (2u << 20) - 1001);
    EXPECT_EQ(found[1].encoding, "shift-jis");
    EXPECT_EQ(found[1].text.size(), sjis.size() / 8 * 12);
    EXPECT_EQ(found[2].offset, (3u << 20) - 2000);
    EXPECT_EQ(found[2].encoding, "utf-16be");
    EXPECT_EQ(found[2].text.size(), utf16.size() / 6 * 9);
}

TEST(TextRuns, theMinimumCountsCharactersNotBytes)
{
    // 伝説の剣: four characters in eight bytes of Shift-JIS, in twelve of UTF-8.
    const auto image = ImageOf("\x93\x60\x90\xE0\x82\xCC\x8C\x95");
    EXPECT_EQ(Runs(image, {TextEncoding::ShiftJis}, 4), (std::vector<Found>{{16, "shift-jis", "伝説の剣"}}));
    EXPECT_TRUE(Runs(image, {TextEncoding::ShiftJis}, 5).empty());
    EXPECT_EQ(Runs(ImageOf("ABCDE"), {TextEncoding::Ascii}, 0), (std::vector<Found>{{16, "ascii", "ABCDE"}}));
}

TEST(TextRuns, whatReadsAsText)
{
    // Shift-JIS bytes (written out from their codes) and the runs they give
    // at the minimum 3.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> runs;
    } cases[] = {
        {"ASCII mixed into kana", "Aボタン", {"Aボタン"}},
        {"pure ASCII is ASCII's", "ABCDEF", {}},
        {"kanji without kana or letters", "攻撃力", {"攻撃力"}},
        {"letters and kanji without kana are random bytes", "xQ攻撃z", {}},
        {"one kana among letters is not enough", "Abc攻撃の", {}},
        {"two kana among letters are", "LVが上がった", {"LVが上がった"}},
        {"half-width katakana with their marks", "ｹﾞｰﾑｵｰﾊﾞｰ", {"ｹﾞｰﾑｵｰﾊﾞｰ"}},
        {"a voicing mark after a kana that takes none", "ｱﾞｲｳｴ", {}},
        {"half-width katakana part from letters", "ABCｶﾀｶﾅ", {"ｶﾀｶﾅ"}},
        {"and from wide characters", "攻撃力ｶﾀｶﾅ", {"攻撃力", "ｶﾀｶﾅ"}},
        {"half-width katakana with digits and marks", "ﾚﾍﾞﾙ 10!", {"ﾚﾍﾞﾙ 10!"}},
        {"other signs part them", "ﾚﾍﾞﾙ#10", {"ﾚﾍﾞﾙ"}},
        {"Latin-1's signs among letters are no text of their own", "Ab\u00B4c\u00D7d", {}},
        {"but go with kana", "\u2026\u305D\u3046\u304B", {"\u2026\u305D\u3046\u304B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> sjis = core::Converter("UTF-8", "CP932").Convert(c.bytes);
        ASSERT_TRUE(sjis);
        std::vector<std::string> texts;
        for (const Found& f : Runs(ImageOf(*sjis), {TextEncoding::ShiftJis}, 3))
            texts.push_back(f.text);
        EXPECT_EQ(texts, c.runs);
    }
}

TEST(TextRuns, utf8IsReadAsItsStandardHasIt)
{
    // "12" and "34" around one sequence, read as UTF-8 at the minimum 5.
    const struct {
        const char* what;
        std::string sequence;
        std::vector<std::string> runs;
    } cases[] = {
        {"two bytes", "\xC3\xA9", {"12\u00E934"}},
        {"three bytes", "\xE3\x81\x82", {"12\u304234"}},
        {"an overlong form of é", "\xE0\x83\xA9", {}},
        {"an overlong form of two bytes", "\xC1\xBF", {}},
        {"a surrogate", "\xED\xA0\x80", {}},
        {"a lead without its continuation", "\xE3\x81", {}},
        {"a continuation without its lead", "\x81", {}},
        {"four bytes, beyond the plane of text", "\xF0\x9F\x98\x80", {}},
        {"a C1 control", "\xC2\x85", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> texts;
        for (const Found& f : Runs(ImageOf("12" + c.sequence + "34"), {TextEncoding::Utf8}, 5))
            texts.push_back(f.text);
        EXPECT_EQ(texts, c.runs);
    }
    // A sequence cut by the image's end.
    const std::string end = "abcd\xE3\x81";
    EXPECT_TRUE(Runs(std::vector<unsigned char>(end.begin(), end.end()), {TextEncoding::Utf8}, 4).empty());
}

TEST(TextRuns, randomBytesGiveFewerRunsThanAsciiAlone)
{
    // Packed data and code are random bytes to any reading. GNU strings
    // finds some 1,800 runs of 6 in a MiB of them; no Japanese reading may
    // find more than a quarter of that.
    testbytes::PythonRandom random(0x5EED);
    std::vector<unsigned char> image(1u << 20);
    for (unsigned char& byte : image)
        byte = random.Byte();
    const std::size_t ascii = Runs(image, {TextEncoding::Ascii}, 6).size();
    EXPECT_GT(ascii, 1500u);
    for (const TextEncoding encoding : {TextEncoding::ShiftJis, TextEncoding::EucJp, TextEncoding::Utf8,
                                        TextEncoding::Utf16Be, TextEncoding::Utf16Le}) {
        SCOPED_TRACE(core::EncodingName(encoding));
        EXPECT_LT(Runs(image, {encoding}, 6).size(), ascii / 4);
    }
}

TEST(TextRuns, repeatsAreDroppedOnlyWhenAsked)
{
    const std::string dashes = "\x81\x5B\x81\x5B\x81\x5B\x81\x5B"; // ーーーー
    const std::string kana = "\x82\xA0\x82\xA2\x82\xA0\x82\xA2";   // あいあい
    auto image = ImageOf({}, 16);
    const auto put = [&](const std::string& bytes, std::size_t at) {
        std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(dashes, 64);
    put(kana, 128);
    put("        ", 192);
    put("AAAAAAAA", 256);
    const std::vector<TextEncoding> both{TextEncoding::Ascii, TextEncoding::ShiftJis};
    EXPECT_EQ(Runs(image, both, 4).size(), 4u);
    EXPECT_EQ(Runs(image, both, 4, nullptr, true), (std::vector<Found>{{128, "shift-jis", "あいあい"}}));
}

TEST(TextRuns, aCancelledSearchGivesNothing)
{
    const testtext::Bytes image = testtext::BigEndianImage(4u << 20);
    core::SearchControl control;
    control.cancelled = [] { return true; };
    EXPECT_FALSE(core::FindTextRuns(image, core::RunSearch{}, control));
}

TEST(BigEndianImage, readsAnImageInsideAnArchiveAsTheFileItself)
{
    const TempDir dir;
    const testtext::Bytes bigEndian = testtext::BigEndianImage(256u << 10);
    const std::string v64 = testtext::Stored(bigEndian, core::ByteOrder::ByteSwapped);
    const std::string zip =
        dir.Write("set.zip", testarchive::Packed(testarchive::Packing::ZipDeflate, {{"GAME.v64", v64}}));
    const std::optional<core::BigEndianImage> image = core::ReadBigEndianImage(core::FileLocation(zip));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name, zip + " \u00BB GAME.v64");
    EXPECT_EQ(image->bytes, bigEndian);
}

TEST(BigEndianImage, aFileOfNoKnownOrderIsReadAsItIsStored)
{
    const TempDir dir;
    const std::string bytes = "\x01\x02\x03\x04 some text of a file that is no image";
    const auto image = core::ReadBigEndianImage(core::FileLocation(dir.Write("script.bin", bytes)));
    ASSERT_TRUE(image);
    EXPECT_EQ(std::string(image->bytes.begin(), image->bytes.end()), bytes);
}

TEST(BigEndianImage, aFileLargerThanAnyCartridgeIsRefusedBeforeItIsRead)
{
    const TempDir dir;
    const std::string path = dir.Path("huge.z64");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, (off_t{1} << 30) + 1), 0); // sparse: no disk is filled
    ::close(fd);
    try {
        core::ReadBigEndianImage(core::FileLocation(path));
        FAIL() << "read";
    } catch (const core::TextError& error) {
        EXPECT_EQ(error.cause(), core::TextCause::ImageTooLarge);
        EXPECT_EQ(error.fileName(), path);
    }
}

TEST(TextRuns, skimmingFindsTheRunsEveryCharacterReadFinds)
{
    // Bytes made of pieces of text of every character set and of random
    // bytes, so that runs of every family begin, end and break everywhere:
    // the stretches the scan skims must hold every run that reading each
    // character finds, whatever the least number of characters.
    const std::vector<std::string> pieces{
        "A",
        "e",
        " ",
        "7",
        ".",
        "#",
        "\t",
        "\x82\xA0",
        "\x83\x4A",
        "\x8A\xBF",
        "\x81\x40",
        "\x82\x60",
        "\xB1",
        "\xDE",
        "\xA4\xA2",
        "\xA5\xAB",
        "\xB4\xC1",
        "\xA1\xA3",
        "\x8E\xB1",
        "\xE3\x81\x82",
        "\xE6\xBC\xA2",
        "\xE3\x80\x80",
        "\xC3\xA9",
        "\xC4\x8D",
        "\xC2\xA1",
        "\xEF\xBD\xB1",
        "\xCE\xB1",
        std::string("\x30\x42", 2),
        std::string("\x42\x30", 2),
        std::string("\0A", 2),
        std::string("A\0", 2),
        std::string(1, '\0'),
        "\x1B",
        "\xFF",
    };
    testbytes::PythonRandom random(0x51C3);
    for (int image = 0; image < 3; ++image) {
        std::vector<unsigned char> bytes;
        while (bytes.size() < (96u << 10)) {
            const unsigned pick = random.Byte();
            if (pick < 48) {
                bytes.push_back(random.Byte()); // noise between the texts
                continue;
            }
            // Runs of one piece or of a few, long and short.
            const std::string& piece = pieces[random.Byte() % pieces.size()];
            for (unsigned again = random.Byte() % 4; again-- > 0;)
                bytes.insert(bytes.end(), piece.begin(), piece.end());
        }
        for (const core::TextEncoding encoding : core::CharacterSets) {
            for (const unsigned parity : {0u, 1u}) {
                if (parity == 1 && core::UnitBytes(encoding) != 2)
                    continue;
                const core::Reading reading{encoding, parity, nullptr};
                for (const std::uint32_t minimum : {1u, 2u, 3u, 4u, 6u, 9u, 16u}) {
                    SCOPED_TRACE(std::string(core::EncodingName(encoding)) + " parity " + std::to_string(parity)
                                 + " minimum " + std::to_string(minimum) + " image " + std::to_string(image));
                    std::vector<core::RawRun> skimmed;
                    std::vector<core::RawRun> read;
                    const std::size_t first = core::FirstStart(reading);
                    core::ScanRuns(reading, bytes, first, bytes.size(), {minimum, true, true}, skimmed);
                    core::ScanRuns(reading, bytes, first, bytes.size(), {minimum, true, false}, read);
                    ASSERT_EQ(skimmed.size(), read.size());
                    for (std::size_t i = 0; i < read.size(); ++i) {
                        ASSERT_EQ(skimmed[i].start, read[i].start);
                        ASSERT_EQ(skimmed[i].length, read[i].length);
                        ASSERT_EQ(skimmed[i].characters, read[i].characters);
                        ASSERT_EQ(skimmed[i].score, read[i].score);
                    }
                    if (minimum == 4) {
                        EXPECT_GT(read.size(), 20u); // the pieces make runs of every character set
                    }
                }
            }
        }
    }
}
