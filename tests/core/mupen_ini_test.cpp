// mupen64plus.ini: the keys an entry lists, RefMD5 inheritance (a chain, a
// circle, a reference to nothing), the status a GoodName's marks give, and
// the damaged files that are refused with their line.

#include "core/database/DatabaseError.h"
#include "texts/FailureTexts.h"
#include "core/database/DumpStatus.h"
#include "core/database/MupenIni.h"
#include "core/files/FileError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using core::DatabaseCause;
using core::DumpStatus;
using core::DumpSaveType;

// Section names: any 32 hex digits are an MD5 to the reader.
const std::string A = "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";
// Upper case matters in these names: an entry's key is compared with them as text, while its MD5
// comes out of ToHex in lower case.
const std::string B = "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB";
const std::string C = "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC";
const std::string D = "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD";
const std::string E = "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE";
// A section of its own in the chain test, and the reference that leads nowhere in the test of
// circles, where no section may bear this name.
const std::string F = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";

// Finds an entry by its section name, whatever its place in the file. The reference points into
// the database passed in, which must outlive it, so a temporary must not be handed over.
const core::DumpEntry& EntryKeyed(const core::DumpDatabase& database, const std::string& key)
{
    for (const core::DumpEntry& entry : database.entries) {
        if (entry.key == key)
            return entry;
    }
    // There is no entry to refer to, so the search throws, and the test framework reports the
    // exception as a failure of the running test.
    throw std::runtime_error("no entry " + key);
}

// The text mixes what a real file may contain: a byte order mark, CRLF line ends, an empty line
// and comments begun by ";" or "#". None of these may end up in a value or be refused as a line of
// no kind.
TEST(MupenIni, ReadsTheKeysOfAnEntryAndPassesOverTheEmulatorsOwn)
{
    const std::string text = "\xEF\xBB\xBF; Test catalogue\r\n"
                             "\r\n"
                             "["
                             + A
                             + "]\r\n"
                               "GoodName=Test Game (U) [!]\r\n"
                               "CRC=B2242748 FFBD61DA\r\n"
                               "SaveType=Eeprom 16KB\r\n"
                               "Players=4\r\n"
                               "Rumble=Yes\r\n"
                               "Mempak=Yes\r\n"
                               "Transferpak=No\r\n"
                               "CountPerOp=1\r\n"
                               "Cheat0=D0000000 0000,80000000 0000\r\n"
                               "# a comment too\r\n"
                               "[ "
                             + std::string("0123456789abcdef0123456789ABCDEF")
                             + " ]\r\n"
                               "GoodName=Other Game (E)\r\n";
    const core::DumpDatabase database = core::ParseMupenIni(text, "test.ini");
    ASSERT_EQ(database.entries.size(), 2u);
    const core::DumpEntry& game = database.entries[0];
    EXPECT_EQ(game.name, "Test Game (U) [!]");
    EXPECT_EQ(game.status, DumpStatus::VerifiedGood);
    // The file writes "16KB" where the enum counts kilobits; the name is matched as a whole and no
    // size is worked out from it.
    EXPECT_EQ(game.saveType, DumpSaveType::Eeprom16Kbit);
    EXPECT_EQ(game.players, 4u);
    // The order is Rumble, Mempak, Transferpak, so the "No" of the last gives the false.
    EXPECT_EQ(game.accessories, (core::Accessories{true, true, false}));
    // The two words of the CRC key are read as hex and kept in the order they are written.
    EXPECT_EQ(game.checkCode, (core::CheckPair{0xB2242748, 0xFFBD61DA}));
    EXPECT_EQ(game.key, A);
    EXPECT_EQ(core::ToHex(*game.md5), "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
    // The section name gives an MD5 and nothing else. The CRC key is a check code of two words and
    // must not be taken for a CRC-32 of the file.
    EXPECT_FALSE(game.sha1 || game.crc32 || game.size);

    // A section name in either case and with blanks inside the brackets,
    // an entry without marks, and keys it does not list.
    const core::DumpEntry& other = database.entries[1];
    EXPECT_EQ(core::ToHex(*other.md5), "0123456789abcdef0123456789abcdef");
    // Without a mark an entry of this catalogue is merely listed. It takes "[!]" in the name to
    // make it verified.
    EXPECT_EQ(other.status, DumpStatus::Listed);
    EXPECT_FALSE(other.saveType || other.players || other.checkCode);
    EXPECT_FALSE(other.accessories) << "an entry that names none says nothing of them";
    EXPECT_EQ(database.info.form, core::DumpForm::BigEndian);
    EXPECT_EQ(database.info.entries, 2u);
    // CountPerOp and Cheat0 were passed over without a notice; notices are for references that
    // could not be followed.
    EXPECT_TRUE(database.notices.empty());
}

// One key that says no is a word on the accessories: the game uses none
// of those the entry names, nor any it leaves out.
TEST(MupenIni, AccessoriesAreKnownOnlyWhereAKeySaysSo)
{
    // An empty optional says that nothing is known, a value with three times false says that the
    // game uses none of them. "Rumble=No" must give the second, and comparing the optionals tells
    // the two apart.
    const struct {
        const char* keys;
        std::optional<core::Accessories> accessories;
    } cases[] = {
        {"Players=1\n", std::nullopt},
        {"Rumble=No\n", core::Accessories{}},
        {"Mempak=No\nTransferpak=Yes\n", core::Accessories{false, false, true}},
    };
    for (const auto& c : cases) {
        // The keys bring their own line ends, so they can be appended as they are, be it one or
        // two.
        const auto database = core::ParseMupenIni("[" + A + "]\nGoodName=G\n" + c.keys, "t.ini");
        EXPECT_EQ(database.entries.at(0).accessories, c.accessories) << c.keys;
    }
}

// An unknown name is not an error here, unlike a number of players that cannot be read: it is kept
// as Other, so the entry still says that the game saves somehow. The third case shows that upper
// and lower case do not matter.
TEST(MupenIni, SaveTypesByTheirNamesAndAnUnknownOneAsOther)
{
    const std::pair<const char*, DumpSaveType> cases[] = {
        {"None", DumpSaveType::None},
        {"Eeprom 4KB", DumpSaveType::Eeprom4Kbit},
        {"eeprom 16kb", DumpSaveType::Eeprom16Kbit},
        {"SRAM", DumpSaveType::Sram},
        {"Flash RAM", DumpSaveType::FlashRam},
        {"Controller Pack", DumpSaveType::ControllerPak},
        {"SRAM 768KB", DumpSaveType::Other},
    };
    for (const auto& [name, type] : cases) {
        // The entry has no GoodName and is read all the same.
        const auto database = core::ParseMupenIni("[" + A + "]\nSaveType=" + name + "\n", "t.ini");
        EXPECT_EQ(database.entries.at(0).saveType, type) << name;
    }
}

// F stands first in the file and leads to E, D and C, which all come after it, so references can
// be followed only once the sections are read. On the way the nearest value wins, key by key.
TEST(MupenIni, AnEntryInheritsThroughAChainWhatItDoesNotListItself)
{
    // E names D, D names C (which lists everything), each keeps its own
    // GoodName and CRC and its own values over inherited ones; F names an
    // entry that comes later in the file.
    const std::string text = "[" + F + "]\nGoodName=F [t1]\nRefMD5=" + E
                             + "\n"
                               "["
                             + C
                             + "]\nGoodName=Base (U) [!]\nCRC=11111111 22222222\nSaveType=SRAM\n"
                               "Players=2\nRumble=Yes\nMempak=Yes\nTransferpak=Yes\n"
                               "["
                             + D + "]\nGoodName=Base (U) [b1]\nCRC=33333333 44444444\nRefMD5=" + C
                             + "\nPlayers=1\n"
                               "["
                             + E + "]\nGoodName=Base (U) [h1C]\nRefMD5=" + D + "\nRumble=No\n";
    const core::DumpDatabase database = core::ParseMupenIni(text, "chain.ini");
    EXPECT_TRUE(database.notices.empty());

    const core::DumpEntry& d = EntryKeyed(database, D);
    EXPECT_EQ(d.name, "Base (U) [b1]");
    // The status follows from the entry's own name: "[b1]" makes this a bad dump although the
    // entry it refers to is marked "[!]".
    EXPECT_EQ(d.status, DumpStatus::BadDump);
    EXPECT_EQ(d.checkCode, (core::CheckPair{0x33333333, 0x44444444}));
    // D lists one player itself, which stands against the two of C. The save type, which D does
    // not list, comes from C.
    EXPECT_EQ(d.players, 1u);
    EXPECT_EQ(d.saveType, DumpSaveType::Sram);
    EXPECT_EQ(d.accessories, (core::Accessories{true, true, true}));

    const core::DumpEntry& e = EntryKeyed(database, E);
    EXPECT_EQ(e.status, DumpStatus::Hack);
    EXPECT_FALSE(e.checkCode) << "a CRC belongs to its own dump";
    EXPECT_EQ(e.players, 1u) << "from D, not from C";
    EXPECT_EQ(e.saveType, DumpSaveType::Sram);
    // Accessories are inherited one by one and not as a group: "Rumble=No" is E's own word, the
    // other two come from C by way of D.
    EXPECT_EQ(e.accessories, (core::Accessories{false, true, true}));

    const core::DumpEntry& f = EntryKeyed(database, F);
    EXPECT_EQ(f.status, DumpStatus::Trainer);
    // F has no players and asks E, which has none either and passes on the 1 of D. It gets the
    // "No" for rumble from E in the same way, so the "Yes" of C never reaches it.
    EXPECT_EQ(f.players, 1u);
    EXPECT_EQ(f.accessories, (core::Accessories{false, true, true}));
}

TEST(MupenIni, ACircleOrAMissingReferenceLeavesTheEntryItsOwnKeysAndIsNoted)
{
    // A and B name each other, C names itself, D leads into the circle,
    // E names a section that does not exist.
    const std::string text = "[" + A + "]\nGoodName=A\nPlayers=1\nRefMD5=" + B
                             + "\n" // lines 1-4
                               "["
                             + B + "]\nGoodName=B\nSaveType=SRAM\nRefMD5=" + A
                             + "\n" // 5-8
                               "["
                             + C + "]\nGoodName=C\nRefMD5=" + C
                             + "\n" // 9-11
                               "["
                             + D + "]\nGoodName=D\nRefMD5=" + A
                             + "\n" // 12-14
                               "["
                             + E + "]\nGoodName=E\nRumble=Yes\nRefMD5=" + F + "\n"; // 15-18
    const core::DumpDatabase database = core::ParseMupenIni(text, "loops.ini");

    const core::DumpEntry& a = EntryKeyed(database, A);
    EXPECT_EQ(a.players, 1u);
    // B does list a save type and A refers to B, but a reference within a circle is dropped. The
    // next check is the same seen from B, which does not get the players of A.
    EXPECT_FALSE(a.saveType) << "nothing comes round the circle";
    EXPECT_FALSE(EntryKeyed(database, B).players);
    const core::DumpEntry& d = EntryKeyed(database, D);
    EXPECT_EQ(d.players, 1u) << "an entry that leads into a circle inherits from the member it names";
    // D inherits from A what A lists itself and no more. The save type of B is one step further
    // round the circle and stays out of reach.
    EXPECT_FALSE(d.saveType);
    // A reference to nothing does not harm the entry: its own "Rumble=Yes" is kept.
    EXPECT_EQ(EntryKeyed(database, E).accessories->rumble, true);

    using Kind = core::DatabaseNotice::Kind;
    // Notices are copied into tuples and sorted, so the test does not depend on the order the
    // parser reports them in. Tuples compare by kind first and then by line, so the expected list
    // has to follow the order of the enum's values.
    std::vector<std::tuple<Kind, std::size_t, std::string>> notices;
    for (const core::DatabaseNotice& notice : database.notices)
        notices.emplace_back(notice.kind, notice.line, notice.section);
    std::sort(notices.begin(), notices.end());
    const std::vector<std::tuple<Kind, std::size_t, std::string>> expected = {
        {Kind::MissingReference, 18, E},
        {Kind::ReferenceCycle, 4, A},
        {Kind::ReferenceCycle, 8, B},
        {Kind::ReferenceCycle, 11, C},
    };
    EXPECT_EQ(notices, expected);
}

// The last entry has 199,999 references between itself and the one that lists the players. A
// function that called itself for each of them could run out of stack, which would end the whole
// test program and not just this test.
TEST(MupenIni, ALongChainIsResolvedWithoutRecursion)
{
    // Each entry names the one before; the first lists the players.
    std::string text;
    constexpr int Entries = 200000;
    // 32 hex digits and the terminating zero. The format pads the number with zeros to that width,
    // so each section name is a full MD5 and differs from the others.
    char name[33];
    for (int i = 0; i < Entries; ++i) {
        std::snprintf(name, sizeof name, "%032X", i);
        text += std::string("[") + name + "]\n";
        if (i == 0)
            text += "Players=3\n";
        else {
            // The buffer can be used again because the section's line has already been copied into
            // the text.
            std::snprintf(name, sizeof name, "%032X", i - 1);
            text += std::string("RefMD5=") + name + "\n";
        }
    }
    const core::DumpDatabase database = core::ParseMupenIni(text, "long.ini");
    ASSERT_EQ(database.entries.size(), std::size_t{Entries});
    // Three players are given at the first entry alone, so this value has come along the entire
    // chain.
    EXPECT_EQ(database.entries.back().players, 3u);
}

// Each case states a line, and it is checked in every one of them.
struct DamagedIni {
    const char* what;
    std::string text;
    DatabaseCause cause;
    std::size_t line;
};

TEST(MupenIni, ADamagedFileIsRefusedWithItsCauseLineAndName)
{
    const std::string head = "[" + A + "]\n";
    const DamagedIni cases[] = {
        {"a zero byte", head + std::string("GoodName=x\0y\n", 13), DatabaseCause::NotText, 2},
        {"binary bytes",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         DatabaseCause::NotText, 1},
        {"a line of no kind", head + "GoodName=x\njust words\n", DatabaseCause::UnknownLine, 3},
        {"an unclosed section", "[" + A + "\n", DatabaseCause::UnknownLine, 1},
        {"a key without a name", head + "=Yes\n", DatabaseCause::UnknownLine, 2},
        {"a value before any section", "GoodName=x\n" + head, DatabaseCause::ValueOutsideEntry, 1},
        {"a section that is no MD5", "[Settings]\nGoodName=x\n", DatabaseCause::SectionNotMd5, 1},
        {"an MD5 one digit short", "[AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA]\n", DatabaseCause::SectionNotMd5, 1},
        {"players that are no number", head + "Players=many\n", DatabaseCause::BadValue, 2},
        {"rumble neither yes nor no", head + "Rumble=Maybe\n", DatabaseCause::BadValue, 2},
        {"a CRC of one word", head + "CRC=B2242748\n", DatabaseCause::BadValue, 2},
        {"a CRC that is no hex", head + "CRC=B224274G FFBD61DA\n", DatabaseCause::BadValue, 2},
        {"a RefMD5 that is no MD5", head + "RefMD5=1234\n", DatabaseCause::BadValue, 2},
    };
    for (const DamagedIni& c : cases) {
        try {
            core::ParseMupenIni(c.text, "/data/broken.ini");
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const core::DatabaseError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.what;
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_EQ(error.fileName(), "/data/broken.ini") << c.what;
            // The path must also be in the text a user gets to read, not just in the exception's
            // field.
            EXPECT_NE(texts::FailureMessage(error).toStdString().find("File: /data/broken.ini"), std::string::npos)
                << c.what;
        }
    }
}

TEST(MupenIni, AFileBeyondTheLimitsIsRefusedWithItsLine)
{
    const std::string longest(core::MaxEntryNameBytes, 'N');
    // Parsed without limits of its own, so the default ones apply, and a name of exactly the
    // greatest length is within them.
    EXPECT_EQ(core::ParseMupenIni("[" + A + "]\nGoodName=" + longest + "\n", "x").entries.at(0).name, longest);
    const core::DatabaseLimits two{2, core::MaxEntryNameBytes};
    // Three lines with two sections, which is just what the limit of two entries allows.
    const std::string twoSections = "[" + A + "]\nGoodName=a\n[" + B + "]\n";
    EXPECT_EQ(core::ParseMupenIni(twoSections, "x", two).entries.size(), 2u);
    const DamagedIni cases[] = {
        {"a GoodName a byte too long", "[" + A + "]\nPlayers=1\nGoodName=" + longest + "x\n",
         DatabaseCause::NameTooLong, 3},
        {"a section more than the limit", twoSections + "; more\n[" + C + "]\n", DatabaseCause::TooManyEntries, 5},
    };
    for (const DamagedIni& c : cases) {
        try {
            core::ParseMupenIni(c.text, "/data/huge.ini", two);
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const core::DatabaseError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.what;
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_EQ(error.fileName(), "/data/huge.ini") << c.what;
        }
    }
}

// A file that cannot be opened is a fault of the file and not of its contents, so it comes as a
// FileError and not as a DatabaseError. A handler for one does not catch the other's cause.
TEST(MupenIni, AFileThatCannotBeReadFailsWithTheFilesCause)
{
    const TempDir dir;
    try {
        core::ReadMupenIni(dir.Path("missing.ini"));
        FAIL() << "no failure";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::NotFound);
        EXPECT_EQ(error.fileName(), dir.Path("missing.ini"));
    }
    const std::string path = dir.Write("good.ini", "[" + A + "]\nGoodName=From a file\n");
    EXPECT_EQ(core::ReadMupenIni(path).entries.at(0).name, "From a file");
    // The path given to the reader is kept in the database, so it can be told later where the
    // entries came from.
    EXPECT_EQ(core::ReadMupenIni(path).info.path, path);
}

// The second argument of StatusFromName is the answer for a name without a mark that counts:
// listed in an ini, verified in a DAT, where being included already speaks for the dump.
TEST(DumpStatus, TheMarksOfANameAndTheWorstOfSeveral)
{
    struct Case {
        const char* name;
        DumpStatus inIni;
        DumpStatus inDat;
    };
    // The order of the marks does not matter: "[b1][t1]" and "[t1][f1][b1]" are both bad dumps,
    // and a hack mark outweighs "[!]". A first letter is not enough, as "[beta]" is no bad dump
    // though "[b]" is. The words in round brackets are matched with their capital, and a bracket
    // that is never closed marks nothing.
    const Case cases[] = {
        {"Game (U)", DumpStatus::Listed, DumpStatus::VerifiedGood},
        {"Game (U) [!]", DumpStatus::VerifiedGood, DumpStatus::VerifiedGood},
        {"Game (U) [b1]", DumpStatus::BadDump, DumpStatus::BadDump},
        {"Game (U) [b]", DumpStatus::BadDump, DumpStatus::BadDump},
        {"Game (U) [t2]", DumpStatus::Trainer, DumpStatus::Trainer},
        {"Game (U) [h1C]", DumpStatus::Hack, DumpStatus::Hack},
        {"Game (U) [hIR]", DumpStatus::Hack, DumpStatus::Hack},
        {"Game (U) [o1]", DumpStatus::Overdump, DumpStatus::Overdump},
        {"Game (U) [p1]", DumpStatus::Pirate, DumpStatus::Pirate},
        {"Game (B) (Unl) (Pirate)", DumpStatus::Pirate, DumpStatus::Pirate},
        {"Game (Europe) (Hack)", DumpStatus::Hack, DumpStatus::Hack},
        {"Game (U) [b1][t1]", DumpStatus::BadDump, DumpStatus::BadDump},
        {"Game (U) [t1][f1][b1]", DumpStatus::BadDump, DumpStatus::BadDump},
        {"Game (U) [a1][!]", DumpStatus::VerifiedGood, DumpStatus::VerifiedGood},
        {"Game (U) [!][h1]", DumpStatus::Hack, DumpStatus::Hack},
        // Marks that change nothing: alternate, fixed, a translation, words.
        {"Game (U) [a1] [f1] [T+Eng1.0]", DumpStatus::Listed, DumpStatus::VerifiedGood},
        {"Game (U) [beta] [CART HACK]", DumpStatus::Listed, DumpStatus::VerifiedGood},
        {"Pirates (Europe) (hack)", DumpStatus::Listed, DumpStatus::VerifiedGood},
        {"Game [b1", DumpStatus::Listed, DumpStatus::VerifiedGood},
    };
    // Each name is tried with both defaults. Where the two columns agree, a mark decided; where
    // they differ, the default came through unchanged.
    for (const Case& c : cases) {
        EXPECT_EQ(core::StatusFromName(c.name, DumpStatus::Listed), c.inIni) << c.name;
        EXPECT_EQ(core::StatusFromName(c.name, DumpStatus::VerifiedGood), c.inDat) << c.name;
    }
}

} // namespace
