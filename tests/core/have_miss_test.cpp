// A collection held against one database: which of its entries are
// present, in which file, which in the wrong order only, the counts; and
// the fixdat of what is missing, which xmllint finds well-formed and the
// program's own DAT reader reads back as the entries it was made of.

#include "core/collection/HaveMiss.h"
#include "core/database/FixDat.h"
#include "core/database/LogiqxDat.h"
#include "core/files/FileError.h"

#include "testkit/ProgramRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using core::ByteOrder;
using core::CollectionRow;
using core::DumpForm;
using core::DumpStatus;

// Distinct hashes of both forms for a seed.
core::DumpHashes HashesFor(unsigned seed)
{
    // The seed fills each digest with one repeated byte: seed 1 gives big-endian digests of 0x01
    // bytes and byte-swapped ones of 101. Seeds must stay clear of each other across that offset
    // of 100, and the cast wraps at 256: seeds 1 and 101 would share digests between their two
    // forms. The size, 8 MiB, is the same for all seeds, so it never tells two images apart.
    core::DumpHashes hashes;
    hashes.size = 8u << 20;
    hashes.bigEndian.crc32 = 0xB0000000u + seed;
    hashes.byteSwapped.crc32 = 0x50000000u + seed;
    hashes.bigEndian.md5.fill(static_cast<std::uint8_t>(seed));
    hashes.byteSwapped.md5.fill(static_cast<std::uint8_t>(seed + 100));
    hashes.bigEndian.sha1.fill(static_cast<std::uint8_t>(seed));
    hashes.byteSwapped.sha1.fill(static_cast<std::uint8_t>(seed + 100));
    return hashes;
}

// An entry lists the hashes of one form only, as a set does, while a row from Row carries both.
// That difference lets a test hold a file against a set of the other byte order. The rom's
// extension follows the form.
core::DumpEntry Entry(const std::string& name, unsigned seed, DumpForm form,
                      DumpStatus status = DumpStatus::VerifiedGood)
{
    const core::DumpHashes hashes = HashesFor(seed);
    const core::FormHashes& of = hashes.Of(form);
    core::DumpEntry entry;
    entry.name = name;
    entry.key = name;
    entry.romName = name + (form == DumpForm::BigEndian ? ".z64" : ".v64");
    entry.status = status;
    entry.size = hashes.size;
    entry.crc32 = of.crc32;
    entry.md5 = of.md5;
    entry.sha1 = of.sha1;
    return entry;
}

// The form counts as stated by the set's name unless a test overwrites formFrom afterwards. The
// path is only a label here: no file is made at it.
core::DumpDatabase Dat(const std::string& setName, DumpForm form, std::vector<core::DumpEntry> entries)
{
    core::DumpDatabase dat;
    dat.info.path = "/databases/" + setName + ".dat";
    dat.info.kind = core::DatabaseKind::LogiqxDat;
    dat.info.setName = setName;
    dat.info.form = form;
    dat.info.formFrom = core::FormEvidence::HeaderName;
    dat.entries = std::move(entries);
    return dat;
}

// A hashed row of an image stored in that order.
CollectionRow Row(const std::string& name, unsigned seed, ByteOrder order)
{
    CollectionRow row;
    row.folder = "/games";
    row.name = name;
    row.stage = core::RowStage::Done;
    // The facts must exist before the order can be set through them.
    row.facts = core::CartridgeFacts{};
    row.facts->order = order;
    // Both forms are filled in whatever the order, so two rows of one seed stand for the same game
    // stored differently, as echo.n64 and echo.z64 do below.
    row.hashes = HashesFor(seed);
    return row;
}

// The holding keeps indices, so rows must be the same vector, unchanged, that was compared. The
// names come out in the holding's order, which lets the tests check which file is put first.
std::vector<std::string> Names(const std::vector<CollectionRow>& rows, const core::EntryHolding& holding)
{
    std::vector<std::string> names;
    for (const std::size_t r : holding.rows)
        names.push_back(core::RowName(rows[r]));
    return names;
}

TEST(HaveMiss, EveryEntryWithTheFilesThatHoldItAndTheCounts)
{
    auto index = std::make_shared<core::DumpIndex>();
    // Elsewhere shares seed 1 with Alpha in the next database, so one file matches an entry in
    // each. Adding it first makes it database 0 and the larger set database 1, the numbers passed
    // to CompareWithDatabase below.
    index->Add(Dat("Other (BigEndian)", DumpForm::BigEndian, {Entry("Elsewhere", 1, DumpForm::BigEndian)}));
    index->Add(Dat("Nintendo 64 (BigEndian)", DumpForm::BigEndian,
                   {Entry("Alpha", 1, DumpForm::BigEndian), Entry("Bravo", 2, DumpForm::BigEndian),
                    Entry("Charlie [b]", 3, DumpForm::BigEndian, DumpStatus::BadDump),
                    Entry("Delta", 4, DumpForm::BigEndian), Entry("Echo", 5, DumpForm::BigEndian),
                    Entry("Foxtrot", 6, DumpForm::BigEndian), Entry("Golf", 7, DumpForm::BigEndian)}));

    std::vector<CollectionRow> rows = {
        Row("alpha.z64", 1, ByteOrder::BigEndian),
        Row("bravo.v64", 2, ByteOrder::ByteSwapped), // in another order than the set's only
        Row("charlie.z64", 3, ByteOrder::BigEndian),
        Row("echo.n64", 5, ByteOrder::LittleEndian),
        Row("echo.z64", 5, ByteOrder::BigEndian), // the one in the set's order named first
        Row("unknown.z64", 99, ByteOrder::BigEndian),
    };
    // Foxtrot inside a zip, not hashed yet: named by the CRC-32 its zip states.
    CollectionRow zipped = Row("set.zip", 6, ByteOrder::BigEndian);
    zipped.packed = core::PackedRow{core::ArchiveKind::Zip, {}, {}};
    // The member's path ends up in the row's name, after the zip's own, as the expectation for
    // Foxtrot shows.
    zipped.packed->member.path = "foxtrot.z64";
    zipped.packed->member.size = HashesFor(6).size;
    zipped.packed->member.statedCrc = HashesFor(6).bigEndian.crc32;
    // Without hashes, the size and the stated CRC-32 are all that is left to match by. The entry
    // then counts as present but not as confirmed.
    zipped.hashes.reset();
    zipped.stage = core::RowStage::HeaderRead;
    rows.push_back(zipped);
    // Golf's file could not be read: it holds nothing.
    CollectionRow failed = Row("golf.z64", 7, ByteOrder::BigEndian);
    // Row has already given this one matching hashes in the right order, so the failure alone must
    // be what keeps Golf missing.
    failed.failure = std::make_exception_ptr(core::FileError(core::FileCause::AccessDenied, "golf.z64", EACCES));
    rows.push_back(failed);

    const core::HaveMiss compared = core::CompareWithDatabase(index, 1, rows);
    // Fatal on failure, because the checks below index entries up to 6.
    ASSERT_EQ(compared.entries.size(), 7u);
    std::vector<std::string> order;
    for (const core::EntryHolding& holding : compared.entries)
        order.push_back(holding.entry->name.str());
    // Entries keep the order of the database, not that of the rows.
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "Bravo", "Charlie [b]", "Delta", "Echo", "Foxtrot", "Golf"}));
    const auto& e = compared.entries;
    EXPECT_EQ(Names(rows, e[0]), std::vector<std::string>{"alpha.z64"});
    EXPECT_TRUE(e[0].inOrder && e[0].confirmed);
    EXPECT_EQ(Names(rows, e[1]), std::vector<std::string>{"bravo.v64"});
    EXPECT_FALSE(e[1].inOrder);
    EXPECT_FALSE(e[3].Present());
    EXPECT_EQ(Names(rows, e[4]), (std::vector<std::string>{"echo.z64", "echo.n64"}));
    EXPECT_TRUE(e[4].inOrder);
    EXPECT_EQ(Names(rows, e[5]), std::vector<std::string>{"set.zip \u00bb foxtrot.z64"});
    EXPECT_FALSE(e[5].confirmed);
    EXPECT_FALSE(e[6].Present());
    // Alpha, Bravo, Charlie, Echo and Foxtrot are present: a bad dump, a wrong order and an
    // unconfirmed match all count. With Delta and Golf missing, that makes the seven.
    EXPECT_EQ(compared.present, 5u);
    EXPECT_EQ(compared.badDumps, 1u);
    // Bravo alone. Echo also has a file in another order, but echo.z64 is in the set's order and
    // settles it.
    EXPECT_EQ(compared.wrongOrderOnly, 1u);
    std::vector<std::string> missing;
    for (const core::DumpEntry* entry : compared.Missing())
        missing.push_back(entry->name.str());
    EXPECT_EQ(missing, (std::vector<std::string>{"Delta", "Golf"}));

    // The other database knows only its own entry, held by alpha.z64.
    const core::HaveMiss other = core::CompareWithDatabase(index, 0, rows);
    EXPECT_EQ(other.present, 1u);
    EXPECT_EQ(Names(rows, other.entries[0]), std::vector<std::string>{"alpha.z64"});
}

TEST(HaveMiss, OnlyASetThatNamesItsFormHasAWrongOrder)
{
    const std::vector<CollectionRow> rows = {Row("a.v64", 1, ByteOrder::ByteSwapped),
                                             Row("b.n64", 2, ByteOrder::LittleEndian)};
    // Neither row is big-endian, so this database would report two wrong orders if the form of an
    // ini counted as a demand on the files.
    core::DumpDatabase ini =
        Dat("", DumpForm::BigEndian, {Entry("A", 1, DumpForm::BigEndian), Entry("B", 2, DumpForm::BigEndian)});
    ini.info.kind = core::DatabaseKind::MupenIni;
    ini.info.formFrom = core::FormEvidence::IniFormat;
    // One entry, held by a.v64. The form is merely assumed, so the mismatch with big-endian is not
    // reported.
    core::DumpDatabase unnamed = Dat("Some Set", DumpForm::BigEndian, {Entry("A", 1, DumpForm::BigEndian)});
    unnamed.info.formFrom = core::FormEvidence::Assumed;
    // Here the name states the form: a.v64 fits it, while b.n64 is little-endian and gives the one
    // wrong order expected.
    core::DumpDatabase swapped = Dat("Set (ByteSwapped)", DumpForm::ByteSwapped,
                                     {Entry("A", 1, DumpForm::ByteSwapped), Entry("B", 2, DumpForm::ByteSwapped)});
    const struct {
        core::DumpDatabase database;
        std::size_t present;
        std::size_t wrongOrder;
    } cases[] = {{ini, 2, 0}, {unnamed, 1, 0}, {swapped, 2, 1}};
    for (const auto& c : cases) {
        // A fresh index for each case keeps the database under test at position 0.
        auto index = std::make_shared<core::DumpIndex>();
        index->Add(c.database);
        const core::HaveMiss compared = core::CompareWithDatabase(index, 0, rows);
        EXPECT_EQ(compared.present, c.present) << c.database.info.setName;
        EXPECT_EQ(compared.wrongOrderOnly, c.wrongOrder) << c.database.info.setName;
    }
}

// The pointers lead into the caller's vector, which must outlive them and must not grow or be
// moved from while they are in use.
std::vector<const core::DumpEntry*> Pointers(const std::vector<core::DumpEntry>& entries)
{
    std::vector<const core::DumpEntry*> pointers;
    for (const core::DumpEntry& entry : entries)
        pointers.push_back(&entry);
    return pointers;
}

// What a reader gives back of an entry, to hold beside what was written.
std::string Described(const core::DumpEntry& entry)
{
    // A value that is not listed prints as a dash, so a field lost or invented on the way through
    // the file shows up as a difference. The key is left out of the comparison.
    return entry.name.str() + " | " + entry.romName.str() + " | " + (entry.size ? std::to_string(*entry.size) : "-")
           + " | " + (entry.crc32 ? core::Crc32Hex(*entry.crc32) : "-") + " | "
           + (entry.md5 ? core::ToHex(*entry.md5) : "-") + " | " + (entry.sha1 ? core::ToHex(*entry.sha1) : "-") + " | "
           + std::to_string(static_cast<int>(entry.status));
}

TEST(FixDat, IsWellFormedLogiqxThatReadsBackAsTheMissingEntries)
{
    std::vector<core::DumpEntry> missing = {
        Entry("Plain Game (USA)", 1, DumpForm::ByteSwapped),
        Entry("Bad Game (Europe) [b]", 2, DumpForm::ByteSwapped, DumpStatus::BadDump),
        Entry("Two Roms (Japan)", 3, DumpForm::ByteSwapped),
        Entry("Two Roms (Japan)", 4, DumpForm::ByteSwapped),
        // Names are data: markup, quotes, a line break, a tab, a control
        // character XML cannot hold, and bytes that are no UTF-8.
        Entry("<b>Tom & \"Jerry's\"</b>\nsecond\tline \x01 caf\xE9", 5, DumpForm::ByteSwapped),
    };
    // Entries 2 and 3 share a game name and so belong in one game element. A rom name of its own
    // keeps the second distinguishable.
    missing[3].romName = "Two Roms (Japan) (Disk 2).v64";
    missing[0].md5.reset(); // what a set does not list stays unlisted
    // The set says its form in its description only: the fixdat's name says it.
    core::DumpDatabase set = Dat("No-Intro Set", DumpForm::ByteSwapped, missing);
    set.info.formFrom = core::FormEvidence::HeaderDescription;

    const std::string text = core::FixDatText(set.info, Pointers(set.entries), "20240131");
    TempDir dir;
    const std::string path = dir.Write("missing.dat", text);
    const testkit::ProgramRun xmllint = testkit::RunProgram({"xmllint", "--noout", path});
    // Status 127 is the usual sign of a command that was not found, so a missing tool is told
    // apart from a malformed file.
    ASSERT_NE(xmllint.status, 127) << "xmllint (scripts/install-deps.sh installs libxml2-utils)";
    EXPECT_EQ(xmllint.status, 0) << xmllint.err;
    // Warnings fail the test too, even where xmllint exits with 0.
    EXPECT_TRUE(xmllint.err.empty()) << xmllint.err;

    const core::DumpDatabase back = core::ReadLogiqxDat(path);
    // The form was added to the name on writing, which is why the reader now finds it there and
    // reports HeaderName instead of HeaderDescription.
    EXPECT_EQ(back.info.setName, "No-Intro Set (missing) (ByteSwapped)");
    EXPECT_EQ(back.info.form, DumpForm::ByteSwapped);
    EXPECT_EQ(back.info.formFrom, core::FormEvidence::HeaderName);
    ASSERT_EQ(back.entries.size(), missing.size());
    for (std::size_t i = 0; i < missing.size(); ++i) {
        core::DumpEntry expected = missing[i];
        // Only the two unrepresentable bytes change, 0x01 and 0xE9, each becoming EF BF BD.
        // Markup, quotes, the line break and the tab must return untouched. Entry built the rom
        // name from the raw name, so it needs the same replacement.
        if (i == 4) {
            // As valid UTF-8, the control character XML cannot hold as U+FFFD.
            expected.name = "<b>Tom & \"Jerry's\"</b>\nsecond\tline \xEF\xBF\xBD caf\xEF\xBF\xBD";
            expected.romName = expected.name.str() + ".v64";
        }
        EXPECT_EQ(Described(back.entries[i]), Described(expected)) << i;
    }
    // The header, four games of four lines and the second rom in the third, the end.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 9 + 4 * 4 + 1 + 1) << "the two roms in one game";
    // One that names its form in its name keeps the name as it is.
    EXPECT_NE(core::FixDatText(Dat("Set (BigEndian)", DumpForm::BigEndian, {}).info, {}, "1")
                  .find("<name>Set (BigEndian) (missing)</name>"),
              std::string::npos);
}

TEST(FixDat, OfAnIniNamesEachRomAfterItsGameAndReadsBack)
{
    core::DumpEntry entry;
    entry.name = "Cartwerk Demo (U) [!]";
    // The key differs from the MD5 below, so the check on md5 also shows that the digest is taken
    // from its own field.
    entry.key = std::string(32, 'A');
    entry.md5 = HashesFor(9).bigEndian.md5;
    core::DatabaseInfo ini;
    ini.path = "/usr/share/games/mupen64plus/mupen64plus.ini";
    // Neither a set name nor a rom name is given: the header takes the file name from the path,
    // and the rom gets the game's name with .z64 for the big-endian form.
    ini.kind = core::DatabaseKind::MupenIni;
    TempDir dir;
    const std::string path = dir.Write("missing.dat", core::FixDatText(ini, {&entry}, "20240131"));
    const core::DumpDatabase back = core::ReadLogiqxDat(path);
    EXPECT_EQ(back.info.setName, "mupen64plus.ini (missing)");
    EXPECT_EQ(back.info.form, DumpForm::BigEndian);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].romName, "Cartwerk Demo (U) [!].z64");
    EXPECT_EQ(back.entries[0].md5, entry.md5);
    // An entry without a size must come back without one, not with zero.
    EXPECT_FALSE(back.entries[0].size);
}

TEST(FixDat, IsWrittenWholeInPlaceOfAnEarlierOne)
{
    TempDir dir;
    const std::string path = dir.Write("fix.dat", "an earlier fixdat");
    const core::DumpDatabase set = Dat("Set (BigEndian)", DumpForm::BigEndian, {Entry("Game", 1, DumpForm::BigEndian)});
    core::WriteFixDat(path, set.info, Pointers(set.entries));
    // Reading it back as one entry proves that nothing of the earlier text is left, since that was
    // no DAT at all.
    EXPECT_EQ(core::ReadLogiqxDat(path).entries.size(), 1u);
    // No temporary or backup file may stay behind beside the result.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fix.dat"});
    try {
        core::WriteFixDat(dir.Path("nowhere/fix.dat"), set.info, {});
        // Reached only if the write did not throw.
        FAIL() << "written into a directory that is not there";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::PathNotFound);
        // The error names the file the caller asked for, so the message can point at it.
        EXPECT_EQ(error.fileName(), dir.Path("nowhere/fix.dat"));
    }
}

} // namespace
