// Finding a text in every encoding at once, and relative search: the
// places, the sentences around them, and the table a relative hit implies.

#include "core/text/Converter.h"
#include "texts/FailureTexts.h"
#include "core/text/RelativeSearch.h"
#include "core/text/TextError.h"
#include "core/text/TextFind.h"
#include "core/text/TextRuns.h"
#include "core/text/TextTable.h"
#include "testkit/TextFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using core::TextEncoding;

// One expected or actual match, cut down to the three values the tests check. The defaulted
// comparison lets a whole list be compared in one EXPECT_EQ, so order and count matter too.
struct Hit {
    std::uint64_t offset;
    std::string encoding;
    std::string text;
    bool operator==(const Hit&) const = default;
};

// GoogleTest picks this up by its name and argument type when a comparison fails. Offsets print in
// hex without a prefix, so 0x1001 shows as 1001.
void PrintTo(const Hit& h, std::ostream* out) { *out << std::hex << h.offset << " " << h.encoding << " " << h.text; }

std::vector<Hit> Hits(const std::vector<core::TextRun>& runs)
{
    std::vector<Hit> hits;
    for (const core::TextRun& run : runs)
        hits.push_back({run.offset, core::RunEncodingName(run), run.text});
    return hits;
}

// Searches every character set unless a test names its own. The table is passed on as a pointer,
// so the caller's table has to live until the call returns.
std::vector<Hit> Find(std::span<const unsigned char> image, const std::string& text,
                      std::vector<TextEncoding> encodings = {core::CharacterSets.begin(), core::CharacterSets.end()},
                      const core::TextTable* table = nullptr)
{
    core::TextQuery query;
    query.text = text;
    query.encodings = std::move(encodings);
    query.table = table;
    return Hits(*core::FindText(image, query));
}

// Runs the work and hands back the cause of the TextError it throws. An exception of another type
// passes through and fails the test by itself.
core::TextCause CauseOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const core::TextError& error) {
        return error.cause();
    }
    ADD_FAILURE() << "no failure";
    // Reached only when nothing was thrown. ADD_FAILURE has already failed the test but does not
    // leave the function, so some value must be returned.
    return core::TextCause::TableEmpty;
}

} // namespace

TEST(FindText, findsATextInEveryEncodingAtOnceWithTheSentenceAroundIt)
{
    const testtext::Bytes image = testtext::BigEndianImage();
    // The offset is where the searched word starts, while the text is the whole run around it: the
    // UTF-16BE sentence begins at 0x1402, and the four characters before ゼルダ take eight bytes,
    // giving 0x140A.
    EXPECT_EQ(Find(image, "ゼルダ"), (std::vector<Hit>{
                                         {0x1001, "shift-jis", "ゼルダの冒険　星のオルゴール"},
                                         {0x1301, "euc-jp", "ゼルダ姫を助けに行く"},
                                         {0x140A, "utf-16be", "ようこそゼルダの国へ"},
                                         {0x1501, "utf-8", "ゼルダの旅路"},
                                     }));
    // ASCII is also Shift-JIS, EUC-JP and UTF-8: one hit, the first encoding's.
    EXPECT_EQ(Find(image, "START"), (std::vector<Hit>{{0x1606, "ascii", "PRESS START BUTTON"}}));
    EXPECT_EQ(Find(image, "セーブ"), (std::vector<Hit>{{0x1702, "utf-16le", "セーブしました"}}));
    EXPECT_TRUE(Find(image, "ガノン").empty());
}

TEST(FindText, bothFormsOfTheWaveDashFindTheOneCode)
{
    // 0x8160 is 〜 (U+301C) to JIS and ～ (U+FF5E) to Microsoft's form.
    std::vector<unsigned char> image(64, 0);
    image[8] = 0x82, image[9] = 0xA0, image[10] = 0x81, image[11] = 0x60;
    for (const char* typed : {"あ〜", "あ～"}) {
        SCOPED_TRACE(typed);
        // The hit's text is decoded from the image rather than copied from the query, so both
        // typed forms report the same ～.
        EXPECT_EQ(Find(image, typed, {TextEncoding::ShiftJis}), (std::vector<Hit>{{8, "shift-jis", "あ～"}}));
    }
}

TEST(FindText, findsATextInTheTablesCodes)
{
    // In the Shift-JIS sentence at 0x1001, six two-byte characters precede the ideographic space,
    // which puts it at 0x100D.
    const testtext::Bytes image = testtext::BigEndianImage();
    const core::TextTable table = core::ParseTable(testtext::TableFile(), "game.tbl");
    // Its codes are bytes like any other: the ideographic space of the
    // Shift-JIS text is 0x8140 too.
    EXPECT_EQ(Find(image, "勇者", {TextEncoding::Table}, &table),
              (std::vector<Hit>{{0x100D, "table", "勇者"}, {testtext::LinkOffset + 4, "table", "Link!\n勇者"}}));
}

TEST(FindText, refusesWhatCannotBeLookedFor)
{
    const std::vector<unsigned char> image(4096, 0);
    EXPECT_EQ(CauseOf([&] { Find(image, ""); }), core::TextCause::NothingToFind);
    // With ASCII as the sole encoding, no way of writing the kana is left, so the search throws
    // instead of returning an empty list.
    EXPECT_EQ(CauseOf([&] { Find(image, "ゼルダ", {TextEncoding::Ascii}); }), core::TextCause::NotWritable);
    EXPECT_EQ(texts::TextCauseText(core::TextCause::NotWritable, 0, "ascii").toStdString(),
              "The text cannot be written in ascii.");
    // All at once, one that can write it is enough.
    EXPECT_TRUE(Find(image, "ゼルダ").empty());
}

TEST(RelativeSearch, findsAWordOfTheGamesOwnCodesAndItsTableDecodesTheScript)
{
    const testtext::Bytes image = testtext::BigEndianImage();
    const std::vector<core::TextRun> hits = *core::FindRelative(image, "princess");
    ASSERT_EQ(Hits(hits), (std::vector<Hit>{{testtext::PrincessOffset, "relative", "princess"}}));
    ASSERT_TRUE(hits[0].letters);
    // This is the code of the letter a; p, fifteen letters on, is therefore stored as 0x19.
    EXPECT_EQ(hits[0].letters->first, 0x0A);
    EXPECT_FALSE(hits[0].letters->upper);
    // The table it implies, written and read back as a file, reads the script's letters.
    const core::TextTable implied =
        core::ParseTable(core::TableFileText(core::LetterTable(*hits[0].letters)), "implied.tbl");
    EXPECT_EQ(implied.Entries().size(), 26u);
    core::RunSearch search;
    search.encodings = {TextEncoding::Table};
    search.table = &implied;
    // Two is low enough to keep "is". The implied table holds letters only, so a space ends a run
    // and the script comes out as separate words.
    search.minimum = 2;
    std::vector<std::string> words;
    const std::optional<std::vector<core::TextRun>> runs = core::FindTextRuns(image, search);
    for (const core::TextRun& run : *runs)
        words.push_back(run.text);
    EXPECT_EQ(words, (std::vector<std::string>{"princess", "is", "waiting"}));
}

TEST(RelativeSearch, aWordInCapitalsImpliesCapitals)
{
    // ASCII is a table too: its letters rise like any game's.
    const std::vector<core::TextRun> hits = *core::FindRelative(testtext::BigEndianImage(), "BUTTON");
    ASSERT_EQ(hits.size(), 1u);
    // "PRESS START " fills the twelve bytes before the word.
    EXPECT_EQ(hits[0].offset, 0x1600u + 12);
    EXPECT_EQ(hits[0].letters->first, 'A');
    EXPECT_TRUE(hits[0].letters->upper);
    EXPECT_EQ(hits[0].text, "BUTTON");
    EXPECT_EQ(core::TableFileText(core::LetterTable(*hits[0].letters)).substr(0, 12), "41=A\r\n42=B\r\n");
}

TEST(RelativeSearch, refusesAWordItCannotLookFor)
{
    // In turn: empty, two letters, one letter repeated (no differences to search by), a space, a
    // digit, and no Latin letters.
    for (const char* word : {"", "ab", "aaaa", "prin cess", "zelda1", "ゼルダ"}) {
        SCOPED_TRACE(word);
        EXPECT_EQ(CauseOf([&] { core::RelativeLetters(word); }), core::TextCause::RelativeWord);
    }
    // Letters count from a = 0, and the capital Z gives 25 just as a small one would.
    EXPECT_EQ(core::RelativeLetters("Zelda"), (std::vector<int>{25, 4, 11, 3, 0}));
}

TEST(RelativeSearch, aWordAtTheImagesEdgesIsFound)
{
    // Counting from a = 0, h is 7, and 7 - 2 gives the first byte, 5.
    const std::string word = "\x05\x02\x09\x09\x0C"; // "hello" from a = -2
    std::vector<unsigned char> image(word.begin(), word.end());
    image.insert(image.end(), 100, 0xEE);
    image.insert(image.end(), word.begin(), word.end());
    const std::vector<core::TextRun> hits = *core::FindRelative(image, "hello");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].offset, 0u);
    // Five bytes of word and 100 of filler come first. This copy ends on the image's last byte, so
    // the search must try the last possible start.
    EXPECT_EQ(hits[1].offset, 105u);
    EXPECT_EQ(hits[1].letters->first, -2);
    // a and b have no code: the table holds the 24 letters that have one.
    EXPECT_EQ(core::LetterTable(*hits[1].letters).Entries().size(), 24u);
}
