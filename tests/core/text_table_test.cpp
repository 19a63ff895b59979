// Table files: what the reader takes, what it refuses and why, and the
// codes it matches longest first.

#include "TempDir.h"
#include "texts/FailureTexts.h"
#include "core/text/TextError.h"
#include "core/text/TextTable.h"
#include "testkit/TextFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Walks the bytes from the front and moves on by the length of each matched code. At the first
// position without a match it stops and adds "?" to the text so far. A table entry may itself read
// "?", so the number of marks matters: an unmatched byte gives one and ends the text.
std::string Decode(const core::TextTable& table, const std::string& bytes)
{
    std::string text;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The step is the matched code's own length, so a code of no bytes would keep the loop at one
    // place for good.
    for (std::size_t at = 0; at < bytes.size();) {
        const core::TableEntry* entry = table.Match(data + at, bytes.size() - at);
        if (!entry)
            return text + "?";
        text += entry->kind == core::TableEntryKind::End ? "<end>" : entry->text;
        at += entry->code.size();
    }
    return text;
}

// Hands back the cause of a refusal. The line is written only when a TextError is caught, so after
// a successful read the caller's value is unchanged.
core::TextCause CauseOf(const std::string& bytes, std::size_t* line = nullptr)
{
    try {
        core::ParseTable(bytes, "game.tbl");
    } catch (const core::TextError& error) {
        EXPECT_EQ(error.fileName(), "game.tbl");
        if (line)
            *line = error.line();
        return error.cause();
    }
    // ADD_FAILURE lets the function go on, whereas FAIL returns without a value and so cannot be
    // used here. The cause returned next is a mere filler: the test has failed by then, even for a
    // case that expects TableEmpty.
    ADD_FAILURE() << "read";
    return core::TextCause::TableEmpty;
}

} // namespace

TEST(TextTable, theLongestCodeMatchesFirst)
{
    const core::TextTable table = core::ParseTable("81=?\n8141=Link\n814140=Link!\n41=A\n/FF\n*FE\n", "game.tbl");
    EXPECT_EQ(Decode(table, "\x81\x41\x40"), "Link!");
    // 814140 fails at its third byte, so 8141 gives "Link" and the 41 left over gives "A".
    EXPECT_EQ(Decode(table, "\x81\x41\x41"), "LinkA");
    // Both question marks are the text of entry 81. Had the first 81 found no match, Decode would
    // have ended there, before the line break of FE and the end of FF.
    EXPECT_EQ(Decode(table, "\x81\x81\xFE\xFF"), "??\n<end>");
    // 40 has no entry of its own; being the last byte of 814140 is enough. 42 occurs in no code.
    EXPECT_TRUE(table.Holds(0x40));
    EXPECT_FALSE(table.Holds(0x42));
}

TEST(TextTable, readsTheFormsTheToolsWrite)
{
    // clang-format off
    const struct {
        const char* what;
        // A std::string with a given length, because the UTF-16LE form contains zero bytes: 2 for
        // the mark and 12 units of 2 bytes make 26.
        std::string file;
    } forms[] = {
        {"UTF-8 with CR LF", "8140=勇者\r\n41=A\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "8140=勇者\n41=A\n"},
        {"Shift-JIS", "8140=\x97\x45\x8E\xD2\n41=A\n"},
        {"UTF-16LE with its mark", std::string("\xFF\xFE" "8\0" "1\0" "4\0" "0\0" "=\0" "\xC7\x52\x05\x80" "\n\0" "4\0" "1\0" "=\0" "A\0", 26)},
        {"comments, blank lines, a table's name and spaces round the code",
         "# a table\n; another comment\n// and another\n@main\n\n  \n 8140 =勇者\n41=A\n"},
    };
    // clang-format on
    for (const auto& form : forms) {
        SCOPED_TRACE(form.what);
        const core::TextTable table = core::ParseTable(form.file, "game.tbl");
        // Entries are read by index below, so a wrong count has to end the test here.
        ASSERT_EQ(table.Entries().size(), 2u);
        EXPECT_EQ(Decode(table, "\x81\x40\x41"), "勇者A");
        // Counted in characters, not bytes: the two take six bytes in UTF-8.
        EXPECT_EQ(table.Entries()[0].characters, 2u);
    }
}

TEST(TextTable, anEntrysTextIsTheRestOfItsLine)
{
    // The first "=" ends the code, so "3D==" means "=" and "30=a=b" means "a=b". The space after
    // "20=" is kept, and 31 has an empty text but still matches; otherwise Decode would add "?".
    const core::TextTable table = core::ParseTable("3D==\n20= \n30=a=b\n31=\n", "game.tbl");
    EXPECT_EQ(Decode(table, "\x3D\x20\x30\x31"), "= a=b");
}

TEST(TextTable, theFirstEntryOfACodeStands)
{
    const core::TextTable table = core::ParseTable("41=A\n41=B\n", "game.tbl");
    EXPECT_EQ(Decode(table, "\x41"), "A");
    EXPECT_EQ(table.Entries().size(), 1u);
}

TEST(TextTable, refusesWhatIsNoTableWithTheLineAtFault)
{
    const struct {
        const char* what;
        std::string file;
        core::TextCause cause;
        std::size_t line;
    } cases[] = {
        {"no '='", "41=A\nhello\n", core::TextCause::TableLine, 2},
        {"an odd number of digits", "41=A\n414=B\n", core::TextCause::TableLine, 2},
        {"no hex digits", "41=A\n4G=B\n", core::TextCause::TableLine, 2},
        {"an end without a code", "41=A\n/\n", core::TextCause::TableLine, 2},
        {"a code of 17 bytes", "\n" + std::string(34, 'A') + "=x\n", core::TextCause::TableCodeTooLong, 2},
        {"a text of 1,025 bytes", "41=" + std::string(1025, 'x') + "\n", core::TextCause::TableTextTooLong, 1},
        {"nothing but comments", "# nothing\n\n", core::TextCause::TableEmpty, 0},
        {"a zero byte", std::string("41=A\0\n", 6), core::TextCause::TableNotText, 0},
        {"neither UTF-8 nor Shift-JIS", "41=\xFF\xFF\n", core::TextCause::TableNotText, 0},
        {"larger than any table", std::string((4u << 20) + 1, '\n'), core::TextCause::TableTooLarge, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 99, so a line that was never set cannot pass for the 0 of a whole-file
        // cause.
        std::size_t line = 99;
        EXPECT_EQ(CauseOf(c.file, &line), c.cause);
        EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(texts::TextCauseText(core::TextCause::TableLine, 2, "hello").toStdString(),
              "Line 2 is no table entry (HEX=text, /HEX for an end, *HEX for a line break): hello");
}

TEST(TextTable, aLineShownInTheMessageCannotMoveTheCursor)
{
    try {
        core::ParseTable("41=A\n\x1B[2Jhello\n", "game.tbl");
        FAIL() << "read";
    } catch (const core::TextError& error) {
        // The escape byte comes back as four visible characters, a backslash and "x1B"; the rest
        // of the line is unchanged.
        EXPECT_EQ(error.detail(), "\\x1B[2Jhello");
    }
}

TEST(TextTable, writesWhatItReadsBack)
{
    const TempDir dir;
    const core::TextTable table = core::ParseTable(testtext::TableFile(), "game.tbl");
    const std::string path = dir.Path("copy.tbl");
    core::WriteTableFile(path, table);
    const std::string written = testkit::ReadFile(path);
    EXPECT_EQ(written, core::TableFileText(table));
    EXPECT_NE(written.find("8140=勇者\r\n/FF\r\n*FE\r\n"), std::string::npos);
    const core::TextTable again = core::ReadTableFile(path);
    // Keeps the loop below within both lists, which are compared index by index, so the order has
    // to survive as well.
    ASSERT_EQ(again.Entries().size(), table.Entries().size());
    for (std::size_t i = 0; i < table.Entries().size(); ++i) {
        EXPECT_EQ(again.Entries()[i].code, table.Entries()[i].code);
        EXPECT_EQ(again.Entries()[i].text, table.Entries()[i].text);
        EXPECT_EQ(again.Entries()[i].kind, table.Entries()[i].kind);
    }
}

TEST(TextTable, encodesATextLongestEntryFirst)
{
    const core::TextTable table = core::ParseTable(testtext::TableFile(), "game.tbl");
    // The last eight bytes are the letters of "princess", one each, which leaves E0 01 for "the "
    // with its space.
    EXPECT_EQ(table.Encode("the princess"), std::string("\xE0\x01", 2) + "\x19\x1B\x12\x17\x0C\x0E\x1C\x1C");
    // "Link!" takes the three-byte code rather than that of "Link", and the line break is written
    // as FE.
    EXPECT_EQ(table.Encode("Link!\n勇者"), "\x81\x41\x40\xFE\x81\x40");
    EXPECT_FALSE(table.Encode("Zelda?"));
}
