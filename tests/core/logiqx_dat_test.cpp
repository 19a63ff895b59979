// Logiqx DATs: the two sets and how the form is told, what a rom's
// attributes make of an entry, damaged files, the limits of what a file may
// hold and what it costs, and the parallel reading, which gives what one
// parse gives or leaves the file to it.

#include "core/database/DatabaseError.h"
#include "texts/FailureTexts.h"
#include "core/database/LogiqxDat.h"

#include "DatFixtures.h"
#include "TempDir.h"
#include "testkit/PeakMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::DatabaseCause;
using core::DumpForm;
using core::DumpStatus;
using core::FormEvidence;
using datfixtures::Datafile;
using datfixtures::Game;
using datfixtures::Header;

// The 32 hex digits of an MD5, in lower case because the tests compare this text with what ToHex
// gives, and ToHex writes lower case whatever the file used.
const std::string Md5 = "0123456789abcdef0123456789abcdef";
// The 40 hex digits of a SHA-1. A case below drops the first digit and appends a "g", which keeps
// the length at 40 and leaves the letter as the one fault.
const std::string Sha1 = "0123456789abcdef0123456789abcdef01234567";

// What the tests compare of two readings: every entry's name, status and hashes.
std::string Summary(const core::DumpDatabase& database)
{
    // The enums go in as their numbers, so two readings match when they agree on the form and also
    // on its evidence: the name, the description or an assumption.
    std::string text = database.info.setName + "|" + std::to_string(static_cast<int>(database.info.form)) + "|"
                       + std::to_string(static_cast<int>(database.info.formFrom)) + "\n";
    // Entries are written in the order they stand, so a reading that finds the same roms in
    // another order does not match. A missing field becomes "-", which keeps an absent CRC apart
    // from one that is zero.
    for (const core::DumpEntry& entry : database.entries) {
        text += entry.name.str() + "|" + std::to_string(static_cast<int>(entry.status)) + "|"
                + (entry.size ? std::to_string(*entry.size) : "-") + "|"
                + (entry.crc32 ? core::Crc32Hex(*entry.crc32) : "-") + "|" + (entry.md5 ? core::ToHex(*entry.md5) : "-")
                + "|" + (entry.sha1 ? core::ToHex(*entry.sha1) : "-") + "\n";
    }
    return text;
}

// Eight games go in and five entries come out. A "nodump" rom is left out even with its size and
// CRC, and so is a rom with no hash at all. A CRC makes an entry together with a size but not
// without one, while a SHA-1 needs no size, as the last game shows.
TEST(LogiqxDat, ReadsEachRomAsAnEntryOfItsGame)
{
    const std::string text =
        Datafile(Header("Nintendo - Nintendo 64 (BigEndian)")
                 + Game("Test Game (Europe)", "size=\"8388608\" crc=\"0414CA61\" md5=\"" + Md5 + "\" sha1=\"" + Sha1
                                                  + "\" status=\"verified\"")
                 + Game("Broken Game (USA)", "size=\"4194304\" crc=\"ABCDEF01\" status=\"baddump\"")
                 + Game("Game (USA) (Hack)", "size=\"4194304\" md5=\"" + Md5 + "\"")
                 + Game("Never Dumped (Japan)", "size=\"4194304\" crc=\"12345678\" status=\"nodump\"")
                 + Game("Without Hashes (Japan)", "size=\"4194304\"") + Game("Only A Crc (Japan)", "crc=\"12345678\"")
                 + "\t<machine name=\"A Machine\"><rom name=\"m.z64\" size=\"1\" crc=\"0\"/></machine>\n"
                 + "\t<game><rom name=\"Nameless Game (World).z64\" sha1=\"" + Sha1 + "\" crc=\"\"/></game>\n");
    const core::DumpDatabase database = core::ParseLogiqxDat(text, "n64.dat");
    EXPECT_EQ(database.info.kind, core::DatabaseKind::LogiqxDat);
    EXPECT_EQ(database.info.setName, "Nintendo - Nintendo 64 (BigEndian)");
    EXPECT_EQ(database.info.path, "n64.dat");
    // An assertion and not an expectation, since the indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(database.entries.size(), 5u) << Summary(database);

    const core::DumpEntry& good = database.entries[0];
    EXPECT_EQ(good.name, "Test Game (Europe)");
    EXPECT_EQ(good.key, "Test Game (Europe)");
    EXPECT_EQ(good.status, DumpStatus::VerifiedGood);
    EXPECT_EQ(good.size, 8388608u);
    EXPECT_EQ(good.crc32, 0x0414CA61u);
    EXPECT_EQ(core::ToHex(*good.md5), Md5);
    EXPECT_EQ(core::ToHex(*good.sha1), Sha1);
    EXPECT_FALSE(good.saveType || good.players || good.accessories) << "a DAT lists none";

    // The status attribute decides here, as the name carries no mark. In the next entry the
    // attribute is missing and the "(Hack)" of the name decides.
    EXPECT_EQ(database.entries[1].status, DumpStatus::BadDump);
    EXPECT_EQ(database.entries[2].status, DumpStatus::Hack);
    EXPECT_EQ(database.entries[3].name, "A Machine");
    EXPECT_EQ(database.entries[3].crc32, 0u) << "a CRC written without its leading zeros";
    EXPECT_EQ(database.entries[4].name, "Nameless Game (World)") << "the rom's name without its extension";
    // An empty crc attribute counts as not given: it leaves no value and is not refused as a bad
    // one. The SHA-1 alone carries this entry.
    EXPECT_FALSE(database.entries[4].crc32);
}

// The description is asked where the name says nothing of the form. Where neither tells it,
// big-endian is taken and the evidence says that this was assumed.
TEST(LogiqxDat, TheSetsFormComesFromTheHeadersNameThenItsDescription)
{
    struct Case {
        const char* name;
        const char* description;
        DumpForm form;
        FormEvidence from;
    };
    // The third case sets the two against each other: the name says byte-swapped, the description
    // big-endian, and the name wins. Hyphen, blank, joined words and lower case are all spellings
    // of the same two forms.
    const Case cases[] = {
        {"Nintendo - Nintendo 64 (BigEndian)", "", DumpForm::BigEndian, FormEvidence::HeaderName},
        {"Nintendo - Nintendo 64 (ByteSwapped)", "", DumpForm::ByteSwapped, FormEvidence::HeaderName},
        {"Nintendo - Nintendo 64 (Byte-Swapped)", "Big Endian", DumpForm::ByteSwapped, FormEvidence::HeaderName},
        {"Nintendo - Nintendo 64", "Nintendo - Nintendo 64 (ByteSwapped) (20240101)", DumpForm::ByteSwapped,
         FormEvidence::HeaderDescription},
        {"", "nintendo 64 (big-endian)", DumpForm::BigEndian, FormEvidence::HeaderDescription},
        {"Nintendo - Nintendo 64", "", DumpForm::BigEndian, FormEvidence::Assumed},
    };
    for (const Case& c : cases) {
        const core::SetForm set = core::FormOfSet(c.name, c.description);
        EXPECT_EQ(set.form, c.form) << c.name << " / " << c.description;
        EXPECT_EQ(set.from, c.from) << c.name << " / " << c.description;
        // The same pair goes through a whole parse too, so the rule is checked on its own and
        // again on the texts the parser takes out of a header.
        const core::DumpDatabase database =
            core::ParseLogiqxDat(Datafile(Header(c.name, c.description) + Game("G", "md5=\"" + Md5 + "\"")), "set.dat");
        EXPECT_EQ(database.info.form, c.form) << c.name;
        // The first character of an empty name is the terminating zero, so the description is
        // expected as the set's name there. The fifth case is the one that takes this branch.
        EXPECT_EQ(database.info.setName, *c.name ? c.name : c.description);
    }
    // Without any header, and the first header's name where there are two.
    EXPECT_EQ(core::ParseLogiqxDat(Datafile(Game("G", "md5=\"" + Md5 + "\"")), "x.dat").info.formFrom,
              FormEvidence::Assumed);
    // A datafile that holds headers and no game is read without an error, as an empty set.
    const auto twice =
        core::ParseLogiqxDat(Datafile(Header("First (ByteSwapped)") + Header("Second (BigEndian)")), "x.dat");
    EXPECT_EQ(twice.info.form, DumpForm::ByteSwapped);
}

// The text is a std::string and not a char pointer because a case may hold zero bytes, at which a
// C string would end.
struct DamagedDat {
    const char* what;
    std::string text;
    DatabaseCause cause;
    std::size_t line; // 0: not checked
};

// The path is a label that the error carries along: the text is parsed from memory, so no such
// file has to exist.
TEST(LogiqxDat, ADamagedFileIsRefusedWithItsCauseLineAndName)
{
    const std::string game = Game("G", "md5=\"" + Md5 + "\"");
    // Dropping the last 30 characters of this takes the closing datafile tag away, so the first
    // case ends with an element still open.
    const std::string full = Datafile(Header("Set") + game + game);
    const DamagedDat cases[] = {
        {"cut short", full.substr(0, full.size() - 30), DatabaseCause::XmlDamaged, 0},
        {"a mismatched tag", "<datafile>\n<game name=\"a\">\n</rom>\n</datafile>", DatabaseCause::XmlDamaged, 3},
        {"an empty file", "", DatabaseCause::XmlDamaged, 0},
        {"binary bytes", std::string("\x1F\x8B\x08\0\0\0\0\0", 8), DatabaseCause::XmlDamaged, 1},
        {"another kind of XML", "<?xml version=\"1.0\"?>\n<html><body/></html>", DatabaseCause::NotDatafile, 2},
        {"an entity declaration",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile [\n<!ENTITY a \"aaaaaaaaaa\">\n"
         "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n<datafile><header><name>&b;</name></header></datafile>",
         DatabaseCause::DeclaresEntities, 3},
        {"an external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE d [<!ENTITY x SYSTEM \"/etc/passwd\">]>\n<datafile>&x;</datafile>",
         DatabaseCause::DeclaresEntities, 2},
        {"an md5 that is no MD5", Datafile(Game("G", "md5=\"0123\"")), DatabaseCause::BadValue, 6},
        {"a sha1 with a letter beyond f", Datafile(Game("G", "sha1=\"" + Sha1.substr(1) + "g\"")),
         DatabaseCause::BadValue, 6},
        {"a size that is no number", Datafile(Game("G", "size=\"8 MiB\" md5=\"" + Md5 + "\"")), DatabaseCause::BadValue,
         6},
        {"a size beyond 64 bits", Datafile(Game("G", "size=\"18446744073709551616\" md5=\"" + Md5 + "\"")),
         DatabaseCause::BadValue, 6},
        {"a CRC of nine digits", Datafile(Game("G", "size=\"1\" crc=\"123456789\"")), DatabaseCause::BadValue, 6},
        {"ClrMamePro's text form", "clrmamepro (\n\tname \"Nintendo - Nintendo 64\"\n)\n", DatabaseCause::TextDat, 0},
    };
    for (const DamagedDat& c : cases) {
        try {
            core::ParseLogiqxDat(c.text, "/data/broken.dat");
            // This records the failure and lets the loop go on, where FAIL would leave the test
            // and hide the cases that follow.
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const core::DatabaseError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.what << ": " << error.what();
            if (c.line) {
                EXPECT_EQ(error.line(), c.line) << c.what;
            }
            EXPECT_EQ(error.fileName(), "/data/broken.dat") << c.what;
            // The message is built from the exception alone, so the path has to travel inside it
            // to reach the reader of the message.
            EXPECT_NE(texts::FailureMessage(error).toStdString().find("File: /data/broken.dat"), std::string::npos)
                << c.what;
        }
    }
}

// In pieces of one byte every tag, name and value is cut at each place it can be, so the parser
// has to keep what is unfinished from one Feed to the next.
TEST(LogiqxDat, AStreamFedInAnyPiecesReadsAsTheWholeText)
{
    std::string body = Header("Set (ByteSwapped)");
    for (unsigned i = 0; i < 40; ++i)
        body += datfixtures::GeneratedGame(i);
    const std::string text = Datafile(body);
    const std::string whole = Summary(core::ParseLogiqxDat(text, "s.dat"));
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        // A fresh parser for each size, as Finish ends a reading and hands over its database.
        core::DatParser parser("s.dat");
        // The last piece is usually shorter; substr stops at the end of the text by itself.
        for (std::size_t at = 0; at < text.size(); at += piece)
            parser.Feed(std::string_view(text).substr(at, piece));
        EXPECT_EQ(Summary(parser.Finish()), whole) << "pieces of " << piece;
    }
}

// DatPieces on a text handed over in blocks of the given size.
std::optional<core::DumpDatabase> InPieces(const std::string& text, std::size_t pieceBytes, std::size_t block = 100)
{
    // The blocks are how the text arrives, the piece size is how it is divided for parsing. With
    // the default block of 100 bytes and pieces of 1000, a piece is gathered from several blocks.
    core::DatPieces pieces("p.dat", pieceBytes);
    for (std::size_t at = 0; at < text.size(); at += block) {
        // A false from Feed means that more text is of no use, so the feeding stops. Finish is
        // called either way, and an empty optional from it says that the text needs the whole
        // parse.
        if (!pieces.Feed(std::string_view(text).substr(at, block)))
            break;
    }
    return pieces.Finish();
}

// A piece size of one byte is smaller than any game and must still give the same entries in the
// same order, so the size cannot be taken as a place to cut a game in two. The larger sizes put
// several games into a piece.
TEST(LogiqxDat, PiecesParsedApartGiveWhatOneParseGives)
{
    std::string games;
    for (unsigned i = 0; i < 300; ++i)
        games += datfixtures::GeneratedGame(i);
    const std::string text = Datafile(Header("Nintendo - Nintendo 64 (ByteSwapped)") + games);
    const std::string whole = Summary(core::ParseLogiqxDat(text, "p.dat"));
    for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{1000}, std::size_t{20000}}) {
        const auto pieces = InPieces(text, pieceBytes);
        // Asserted because the optional is dereferenced next. An empty one would mean that the
        // pieces gave up on a text they should manage.
        ASSERT_TRUE(pieces) << pieceBytes;
        EXPECT_EQ(Summary(*pieces), whole) << pieceBytes;
    }
    // A header after the games still names the set.
    const auto late = InPieces(Datafile(games + Header("Late (ByteSwapped)")), 1000);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->info.form, DumpForm::ByteSwapped);
}

// An empty result is the right one here. Each text has something a piece cannot know when it is
// parsed apart from the beginning of the file or from its neighbours.
TEST(LogiqxDat, WherePiecesCouldReadOtherwiseTheWholeParseIsLeftToDecide)
{
    std::string games;
    for (unsigned i = 0; i < 50; ++i)
        games += datfixtures::GeneratedGame(i);
    // The byte E9 is a letter in the encoding the first line declares and no valid UTF-8 by
    // itself. A piece from the middle of the file would not have that declaration.
    const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<datafile>\n" + games
                               + Game("Pok\xE9mon Stadium (Europe)", "md5=\"" + Md5 + "\"") + "</datafile>\n";
    // These roms are written without a status, so the default that the DTD below declares applies
    // to them.
    std::string unmarked;
    for (unsigned i = 0; i < 50; ++i)
        unmarked += Game("Game " + std::to_string(i), "md5=\"" + Md5 + "\"");
    // The ATTLIST gives a rom without a status the value "baddump". A piece parsed without this
    // DTD would miss the default and take the status from the name instead.
    const std::string ownDtd =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE datafile [\n<!ATTLIST rom status CDATA \"baddump\">\n]>\n"
        "<datafile>\n"
        + unmarked + "</datafile>\n";
    // The first half must end between two games, or the whole parse at the end of this test would
    // meet an element that is never closed. The 3000 characters in the comment hold game end tags
    // that look like places to divide the file but are not. They must not contain a double hyphen,
    // which XML forbids within a comment.
    const std::string commented =
        Datafile(games.substr(0, games.size() / 2) + "<!--\n" + games.substr(games.size() / 2, 3000) + "\n-->\n");
    // The length of 6 is given because the literal holds zero bytes. The blanks take the text well
    // beyond the piece size of 1000.
    const std::string utf16 = std::string("\xFF\xFE<\0d\0", 6) + std::string(3000, ' ');
    for (const auto& [what, text] : {std::pair{"Latin-1", latin1}, std::pair{"an own DTD", ownDtd},
                                     std::pair{"a </game> in a comment", commented}, std::pair{"UTF-16", utf16}}) {
        EXPECT_FALSE(InPieces(text, 1000)) << what;
    }
    // What the whole parse makes of them: the DTD's default status, the
    // Latin-1 name as UTF-8, the games in the comment left out.
    EXPECT_EQ(core::ParseLogiqxDat(ownDtd, "x").entries.at(0).status, DumpStatus::BadDump);
    // The single byte E9 comes out as the two bytes C3 A9, so names are UTF-8 whatever the file
    // was written in.
    EXPECT_EQ(core::ParseLogiqxDat(latin1, "x").entries.back().name, "Pok\xC3\xA9mon Stadium (Europe)");
    EXPECT_LT(core::ParseLogiqxDat(commented, "x").entries.size(), 50u);
}

TEST(LogiqxDat, ReadingAFileGivesTheWholeParsesEntriesAndTheLineOfItsFault)
{
    const TempDir dir;
    std::string games;
    for (unsigned i = 0; i < 12000; ++i) // several megabytes: the file is read in pieces
        games += datfixtures::GeneratedGame(i);
    const std::string text = Datafile(Header("Set (BigEndian)") + games);
    // Three times 2 to the 20th is 3,145,728 bytes. Should the generated games ever shrink, the
    // test fails here and does not go on with a file too small for the reading in pieces.
    ASSERT_GT(text.size(), std::size_t{3} << 20);
    const std::string path = dir.Write("big.dat", text);
    EXPECT_EQ(Summary(core::ReadLogiqxDat(path)), Summary(core::ParseLogiqxDat(text, path)));

    // A fault far into the file is named at its own line, as the whole
    // parse names it.
    const std::size_t cut = text.rfind("md5=\"", text.size() - 200000);
    std::string damaged = text;
    // Seven characters replace seven: md5=" and two digits become md5=" and "zz". The length and
    // all line breaks stay as they were, so the position still fits the damaged text.
    damaged.replace(cut, 7, "md5=\"zz");
    const std::string damagedPath = dir.Write("damaged.dat", damaged);
    try {
        core::ReadLogiqxDat(damagedPath);
        FAIL() << "read without complaint";
    } catch (const core::DatabaseError& error) {
        EXPECT_EQ(error.cause(), DatabaseCause::BadValue);
        // The line breaks before the fault, plus one, since lines count from 1. A piece that
        // counted from its own beginning would give a far smaller number.
        EXPECT_EQ(error.line(),
                  static_cast<std::size_t>(
                      std::count(damaged.begin(), damaged.begin() + static_cast<std::ptrdiff_t>(cut), '\n') + 1));
        EXPECT_EQ(error.fileName(), damagedPath);
    }
}

// One game of many roms, each known by its size and CRC-32 alone: the
// densest file of entries there is.
std::string ManyRoms(const std::string& gameName, unsigned roms)
{
    // The roms carry no name of their own, so each entry takes the game's.
    std::string body = Header("Dense");
    body += "\t<game name=\"" + gameName + "\">\n";
    // The number serves as size and CRC alike. Rom 0 therefore has a size of 0 and a CRC of
    // 00000000 and still makes an entry: zero is a value here, not a missing one.
    for (unsigned i = 0; i < roms; ++i)
        body += "\t\t<rom size=\"" + std::to_string(i) + "\" crc=\"" + datfixtures::Hex(i, 8) + "\"/>\n";
    return Datafile(body + "\t</game>\n");
}

TEST(LogiqxDat, TheRomsOfAGameShareItsNameSoMemoryStaysNearTheFilesSize)
{
    // A name as long as a name may be, under 100,000 roms: a name copied
    // into every entry took some 200 MB of this 3 MB file.
    const TempDir dir;
    const std::string name(core::MaxEntryNameBytes, 'N');
    const std::string text = ManyRoms(name, 100000);
    const std::string path = dir.Write("dense.dat", text);
    core::DumpDatabase database;
    // The database lives outside the lambda, so the entries are still there for the checks after
    // the measurement.
    const auto cost = testkit::PeakGrowthBytes([&] { database = core::ReadLogiqxDat(path); });
    ASSERT_EQ(database.entries.size(), 100000u);
    for (const core::DumpEntry& entry : database.entries) {
        // Addresses are compared, not texts: equal copies would pass a comparison of texts and
        // still cost the memory. An assertion stops at the first entry that differs and spares
        // 100,000 messages. The key below shares the same string as the name.
        ASSERT_EQ(&entry.name.str(), &database.entries.front().name.str());
        ASSERT_EQ(&entry.key.str(), &database.entries.front().name.str());
    }
    EXPECT_EQ(database.entries.back().name, name);
#if defined(__SANITIZE_ADDRESS__)
    // The skip comes after the checks of the entries, which hold under the sanitizer too; the
    // measurement alone is passed over.
    GTEST_SKIP() << "the sanitizer's own memory hides the reader's";
#endif
    if (!cost)
        GTEST_SKIP() << "the kernel cannot set the peak of resident memory back";
    // For a file of 3 MB this allows 48 MB, room for the entries themselves but far below the 200
    // MB that copied names took.
    EXPECT_LT(*cost, 16 * text.size()) << *cost << " bytes for a file of " << text.size();
}

TEST(LogiqxDat, AFileBeyondTheLimitsIsRefusedWithItsLine)
{
    const std::string longest(core::MaxEntryNameBytes, 'N');
    const std::string rom = "md5=\"" + Md5 + "\"";
    // A name at the limit reads; a byte more, in the game's name or in the
    // rom's name that names a game without one, is refused at its line.
    const auto nameless = [&](const std::string& romName) {
        // The game has no name, so the rom's is used, without its extension. The limit applies to
        // what is left: the longest name followed by ".z64" is still accepted.
        return "<datafile>\n<game>\n<rom name=\"" + romName + ".z64\" " + rom + "/>\n</game>\n</datafile>";
    };
    EXPECT_EQ(core::ParseLogiqxDat(Datafile(Game(longest, rom)), "x").entries.at(0).name, longest);
    EXPECT_EQ(core::ParseLogiqxDat(nameless(longest), "x").entries.at(0).name, longest);
    // The number of entries comes first, the length of a name second. Three roms are within the
    // limit, the fourth is refused.
    const core::DatabaseLimits three{3, core::MaxEntryNameBytes};
    EXPECT_EQ(core::ParseLogiqxDat(ManyRoms("G", 3), "x", three).entries.size(), 3u);
    const DamagedDat cases[] = {
        {"a game's name a byte too long", Datafile(Header("Set") + Game(longest + "x", rom)),
         DatabaseCause::NameTooLong, 8},
        {"a rom's name a byte too long", nameless(longest + "x"), DatabaseCause::NameTooLong, 3},
        {"a rom more than the limit", ManyRoms("G", 4), DatabaseCause::TooManyEntries, 12},
    };
    for (const DamagedDat& c : cases) {
        try {
            core::ParseLogiqxDat(c.text, "/data/huge.dat", three);
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const core::DatabaseError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.what << ": " << error.what();
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_EQ(error.fileName(), "/data/huge.dat") << c.what;
        }
    }
    // The pieces each keep within the limit, their sum does not: the
    // reading leaves the file to the parse in one piece, which refuses it.
    std::string games;
    for (unsigned i = 0; i < 40; ++i)
        games += datfixtures::GeneratedGame(i);
    // One entry fewer than the 40 games give, and pieces of 1000 bytes, which hold a few games and
    // stay far below 39.
    core::DatPieces pieces("p.dat", 1000, {39, core::MaxEntryNameBytes});
    const std::string forty = Datafile(games);
    // The condition does the feeding, so the body is empty. The length is tested first, which
    // keeps substr from a position beyond the end.
    for (std::size_t at = 0; at < forty.size() && pieces.Feed(std::string_view(forty).substr(at, 100)); at += 100) {
    }
    EXPECT_FALSE(pieces.Finish());
}

} // namespace
