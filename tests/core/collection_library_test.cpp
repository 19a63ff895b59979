// The Collection's scan of a library: the images inside archives as rows of
// their own, known at once by the CRC-32 a zip states and then by their own
// hashes (a zip that states another is damaged), a second scan of a zipped
// set that reads no image, several folders in one table, and the rows that
// are the same dump.

#include "core/collection/CollectionScan.h"
#include "texts/FailureTexts.h"
#include "core/files/FileError.h"
#include "core/hashes/KnownHashes.h"

#include "ScanRun.h"
#include "TempDir.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/HandMadeArchives.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

namespace {

using core::ByteOrder;
using core::CollectionRow;
using core::FileCause;
using core::RowStage;
using testarchive::Packing;
namespace fs = std::filesystem;

// A bootable 6102 image of 1 MiB in the given order; seed makes each one's
// bytes its own.
std::string Image(ByteOrder order, unsigned seed)
{
    testbytes::Bytes image = testbytes::Bootable6102Image("LIBRARY TEST        ", "NLTE");
    // The fill covers just the bytes past the end of the built image: seed 1 pads with 0x22 and,
    // one line on, ends in 0x01. Both are set before InOrder rearranges the bytes, so one seed in
    // two orders is the same dump, while the seeds used here give different ones.
    image.resize(1u << 20, static_cast<unsigned char>(0x21 + seed));
    image.back() = static_cast<unsigned char>(seed);
    const testbytes::Bytes stored = testbytes::InOrder(image, order);
    return std::string(stored.begin(), stored.end());
}

std::string Zip(const std::vector<std::pair<std::string, std::string>>& files)
{
    return testarchive::Packed(Packing::ZipDeflate, files);
}

std::vector<CollectionRow> Scan(std::vector<core::CollectionFolder> folders, core::HashCache* cache = nullptr,
                                std::shared_ptr<const core::DumpIndex> index = {})
{
    // Tests that compare rows by position, such as those checking Names or pairing two scans index
    // by index, rely on this sort.
    std::vector<CollectionRow> rows = RunScan(std::move(folders), cache, std::move(index)).rows;
    core::SortInListingOrder(rows);
    return rows;
}

std::vector<CollectionRow> Scan(const std::string& folder, core::HashCache* cache = nullptr,
                                std::shared_ptr<const core::DumpIndex> index = {})
{
    // The false lists the folder flat, without what lies below it. Tests can therefore keep things
    // in a subfolder without getting rows for them.
    return Scan({{folder, false}}, cache, std::move(index));
}

std::vector<std::string> Names(const std::vector<CollectionRow>& rows)
{
    std::vector<std::string> names;
    for (const CollectionRow& row : rows)
        names.push_back(core::RowName(row));
    return names;
}

std::map<std::string, CollectionRow> ByName(const std::vector<CollectionRow>& rows)
{
    // The key is the whole shown name, archive and member, so a game.z64 in two zips stays two
    // entries. Should two rows share a name, the later one replaces the earlier.
    std::map<std::string, CollectionRow> named;
    for (const CollectionRow& row : rows)
        named[core::RowName(row)] = row;
    return named;
}

core::DumpHashes HashesOfFile(const std::string& path, ByteOrder order)
{
    // The result is dereferenced unchecked, so the file must have been written before. The order
    // has to be the one its bytes are stored in, as callers pass to Image.
    return core::HashesOf(nullptr, path, order)->hashes;
}

// What a cache may keep lies behind the files' last change (see StampSettled).
void LetTheClockMoveOn() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

// What a row's failure says.
std::string Said(const std::exception_ptr& failure) { return texts::FailureCause(failure).toStdString(); }

// Said and Sentence give the text of a caught failure and of a bare cause, so a test can compare a
// row's failure with the expected cause without rethrowing it.
std::string Sentence(FileCause cause) { return texts::FileCauseText(cause).toStdString(); }

// A DAT entry that lists the size, the CRC-32 and the SHA-1 of a form.
core::DumpEntry Entry(const std::string& name, const core::FormHashes& form, std::uint64_t size,
                      core::DumpStatus status = core::DumpStatus::VerifiedGood)
{
    // The MD5 stays unset, so a match has to come from the size, the CRC-32 and the SHA-1. The
    // form passed in must be the one the index is later built for.
    core::DumpEntry entry;
    entry.name = name;
    entry.key = name;
    entry.status = status;
    entry.size = size;
    entry.crc32 = form.crc32;
    entry.sha1 = form.sha1;
    return entry;
}

std::shared_ptr<core::DumpIndex> IndexOf(core::DumpForm form, std::vector<core::DumpEntry> entries)
{
    // One index holds one database of one form. Entries made from bigEndian hashes belong with
    // DumpForm::BigEndian, and those from byteSwapped with DumpForm::ByteSwapped; mixed up, they
    // would match nothing.
    auto index = std::make_shared<core::DumpIndex>();
    core::DumpDatabase dat;
    dat.info.path = "set.dat";
    dat.info.kind = core::DatabaseKind::LogiqxDat;
    dat.info.form = form;
    dat.entries = std::move(entries);
    index->Add(std::move(dat));
    return index;
}

TEST(LibraryScan, EveryImageInsideAnArchiveIsARowAndAnArchiveWithoutOneSaysSo)
{
    // Eight files make ten rows: set.zip and pair.tar give two each, the other six one each. The
    // readme.txt beside the images gets no row, since its archive has images to show.
    TempDir dir;
    const std::string big = Image(ByteOrder::BigEndian, 1);
    const std::string swapped = Image(ByteOrder::ByteSwapped, 2);
    dir.Write("set.zip", Zip({{"a.z64", big}, {"readme.txt", "words"}, {"sub/b.v64", swapped}}));
    dir.Write("one.7z", testarchive::Packed(Packing::SevenZip, {{"c.n64", Image(ByteOrder::LittleEndian, 3)}}));
    dir.Write("d.z64.gz", testarchive::Packed(Packing::Gzip, {{"d.z64", Image(ByteOrder::BigEndian, 4)}}));
    dir.Write("pair.tar",
              testarchive::Packed(Packing::Tar, {{"e.z64", Image(ByteOrder::BigEndian, 5)}, {"f.z64", big}}));
    dir.Write("saves.zip", Zip({{"save.eep", "not an image"}}));
    // A zip keeps its directory at its end, so the first half of the file can no longer name its
    // members. The archive itself then has to carry the failure, under its own name.
    const std::string whole = Zip({{"g.z64", Image(ByteOrder::BigEndian, 6)}});
    dir.Write("cut.zip", whole.substr(0, whole.size() / 2)); // its directory is gone
    // Zip encryption of this kind hides the bytes but not the names, so the failure lands on the
    // member's row and not on the archive's.
    dir.Write("locked.zip", testarchive::Packed(Packing::ZipEncrypted, {{"h.z64", big}}));
    dir.Write("plain.z64", big);

    const std::vector<CollectionRow> rows = Scan(dir.Path(""));
    EXPECT_EQ(Names(rows),
              (std::vector<std::string>{"cut.zip", "d.z64.gz \u00bb d.z64", "locked.zip \u00bb h.z64",
                                        "one.7z \u00bb c.n64", "pair.tar \u00bb e.z64", "pair.tar \u00bb f.z64",
                                        "plain.z64", "saves.zip", "set.zip \u00bb a.z64", "set.zip \u00bb sub/b.v64"}));
    const auto named = ByName(rows);
    // An image inside an archive is read as the file of its own would be:
    // its facts, its order and both forms' hashes.
    const core::DumpHashes plain = HashesOfFile(dir.Path("plain.z64"), ByteOrder::BigEndian);
    // Both members hold the very bytes of plain.z64, one deflated in a zip and one in a tar, so
    // their hashes must equal those of the loose file.
    for (const char* name : {"set.zip \u00bb a.z64", "pair.tar \u00bb f.z64"}) {
        const CollectionRow& row = named.at(name);
        SCOPED_TRACE(name);
        EXPECT_EQ(row.stage, RowStage::Done);
        EXPECT_FALSE(row.failure);
        // Facts and packed are dereferenced below, so the test has to stop here if either is
        // missing.
        ASSERT_TRUE(row.facts && row.packed);
        EXPECT_EQ(row.facts->order, ByteOrder::BigEndian);
        EXPECT_EQ(row.facts->header->title, named.at("plain.z64").facts->header->title);
        EXPECT_EQ(row.hashes, plain);
        EXPECT_EQ(core::RowPath(row), dir.Path(row.name));
    }
    const CollectionRow& b = named.at("set.zip \u00bb sub/b.v64");
    EXPECT_EQ(b.facts->order, ByteOrder::ByteSwapped);
    EXPECT_EQ(b.packed->kind, core::ArchiveKind::Zip);
    // A zip states the CRC-32 of the member's unpacked bytes as they are stored. For a .v64 these
    // are the byte-swapped ones, so the number can't be compared with the big-endian form.
    EXPECT_EQ(b.packed->member.statedCrc, b.hashes->byteSwapped.crc32) << "a .v64 is stored in its byte-swapped form";
    EXPECT_EQ(named.at("one.7z \u00bb c.n64").facts->order, ByteOrder::LittleEndian);
    EXPECT_EQ(named.at("one.7z \u00bb c.n64").packed->kind, core::ArchiveKind::SevenZip);
    EXPECT_TRUE(named.at("d.z64.gz \u00bb d.z64").hashes);

    // The archives that hold none, or cannot be read, are rows of their own.
    const CollectionRow& saves = named.at("saves.zip");
    // An archive without an image is no error: noImage is set, failure is empty, and packed is
    // empty because the row stands for the archive itself. The cut zip is the reverse, with a
    // failure and noImage false.
    EXPECT_TRUE(saves.noImage);
    EXPECT_FALSE(saves.failure);
    EXPECT_EQ(saves.facts->archive, core::ArchiveKind::Zip);
    EXPECT_FALSE(saves.packed);
    EXPECT_EQ(Said(named.at("cut.zip").failure), Sentence(FileCause::ArchiveDamaged));
    EXPECT_FALSE(named.at("cut.zip").noImage);
    EXPECT_EQ(Said(named.at("locked.zip \u00bb h.z64").failure), Sentence(FileCause::MemberEncrypted));
    EXPECT_FALSE(named.at("locked.zip \u00bb h.z64").hashes);
}

TEST(LibraryScan, AZipsStatedCrcIdentifiesAnImageBeforeItsHashesConfirmOrUndoIt)
{
    TempDir dir;
    const std::string good = Image(ByteOrder::BigEndian, 1);
    const std::string swapped = Image(ByteOrder::ByteSwapped, 2);
    const std::string forged = Image(ByteOrder::BigEndian, 3);
    const std::string little = Image(ByteOrder::LittleEndian, 4);
    const std::string zip = dir.Write(
        "set.zip", Zip({{"good.z64", good}, {"swapped.v64", swapped}, {"forged.z64", forged}, {"little.n64", little}}));
    // The hashes are taken from loose copies, which stay in the folder and are scanned with the
    // zip at the end of the test. Rows are looked up by name there, so the copies don't get in the
    // way.
    const core::DumpHashes goodHashes = HashesOfFile(dir.Write("good.bin", good), ByteOrder::BigEndian);
    const core::DumpHashes swappedHashes = HashesOfFile(dir.Write("swapped.bin", swapped), ByteOrder::ByteSwapped);
    const core::DumpHashes forgedHashes = HashesOfFile(dir.Write("forged.bin", forged), ByteOrder::BigEndian);
    const core::DumpHashes littleHashes = HashesOfFile(dir.Write("little.bin", little), ByteOrder::LittleEndian);
    // A DAT of the big-endian set; the forged entry's SHA-1 is another's.
    core::DumpEntry forgedEntry = Entry("Forged (USA)", forgedHashes.bigEndian, forgedHashes.size);
    // Size and CRC-32 still fit the image, so the entry names it as long as the zip's word is all
    // there is. Once the image is hashed, its SHA-1 differs from the 0xEE bytes and the name has
    // to go.
    forgedEntry.sha1->fill(0xEE);
    const auto bigSet =
        IndexOf(core::DumpForm::BigEndian, {Entry("Good (USA)", goodHashes.bigEndian, goodHashes.size), forgedEntry,
                                            Entry("Little (Japan)", littleHashes.bigEndian, littleHashes.size)});
    // The same zip is tried against a second set because a stated CRC-32 can match just the form a
    // member is stored in: good.z64 is found in the big-endian set, swapped.v64 in this one.
    const auto swappedSet = IndexOf(core::DumpForm::ByteSwapped,
                                    {Entry("Swapped (Europe)", swappedHashes.byteSwapped, swappedHashes.size)});

    // The header pass alone: every row named by its zip's word, none read whole.
    for (const auto& index : {bigSet, swappedSet}) {
        // The two steps are called directly, not through a scan, to see the rows before anything
        // is hashed. ReadRowHeader comes first, as the archive row and the image it was given are
        // then passed to ReadArchiveRows.
        CollectionRow archive;
        archive.folder = dir.Path("");
        archive.name = "set.zip";
        core::CartridgeImage image;
        core::ReadRowHeader(archive, zip, image);
        const auto rows = ByName(core::ReadArchiveRows(archive, nullptr, index.get(), image, {}));
        ASSERT_EQ(rows.size(), 4u);
        for (const auto& [name, row] : rows) {
            SCOPED_TRACE(name);
            EXPECT_EQ(row.stage, RowStage::HeaderRead);
            EXPECT_FALSE(row.hashes);
        }
        // The loop copies the shared pointers, but a copy still points to the same index, so this
        // comparison tells which set is being tried.
        const std::string known = index == bigSet ? "set.zip \u00bb good.z64" : "set.zip \u00bb swapped.v64";
        ASSERT_TRUE(rows.at(known).identity);
        EXPECT_TRUE(rows.at(known).identity->fromStatedCrc);
        EXPECT_EQ(rows.at(known).identity->status, core::DumpStatus::VerifiedGood);
        if (index == bigSet) {
            EXPECT_EQ(rows.at("set.zip \u00bb forged.z64").identity->name, "Forged (USA)");
            // A .n64 is stored in neither form: its zip's word tells nothing.
            EXPECT_FALSE(rows.at("set.zip \u00bb little.n64").identity);
            EXPECT_FALSE(rows.at("set.zip \u00bb swapped.v64").identity);
        }
    }
    // Once hashed, the hashes decide.
    const auto rows = ByName(Scan(dir.Path(""), nullptr, bigSet));
    // The last field is fromStatedCrc, which has to be false again once the image's own hashes
    // confirm the name. For the forged image an empty DumpIdentity means it was looked up and not
    // found, unlike a missing identity, where nothing could be told.
    EXPECT_EQ(rows.at("set.zip \u00bb good.z64").identity,
              (core::DumpIdentity{core::DumpStatus::VerifiedGood, "Good (USA)", false}));
    EXPECT_EQ(rows.at("set.zip \u00bb forged.z64").identity, core::DumpIdentity{});
    EXPECT_EQ(rows.at("set.zip \u00bb little.n64").identity->name, "Little (Japan)");
}

TEST(LibraryScan, AnImageWhoseBytesDisagreeWithItsZipsCrc32IsDamagedAndNamesNothing)
{
    TempDir dir;
    const std::string image = Image(ByteOrder::BigEndian, 7);
    const testbytes::Bytes bytes(image.begin(), image.end());
    // Both members hold the same bytes, and just the first one's directory entry is altered below.
    // The second shows that a damaged member doesn't stop the reading of the next.
    testbytes::Bytes zip = testarchive::ZipByHand(
        {testarchive::StoredEntry("game.z64", bytes), testarchive::StoredEntry("other.z64", bytes)});
    // The directory names the first file by another file's CRC-32, which a
    // database knows; the bytes are sound by their local header.
    const core::DumpHashes hashes = HashesOfFile(dir.Write("game.bin", image), ByteOrder::BigEndian);
    const std::string_view view(reinterpret_cast<const char*>(zip.data()), zip.size());
    // This signature starts an entry of the zip's central directory, and the first one found
    // belongs to game.z64. XOR with a constant that isn't zero makes sure the CRC-32 written there
    // differs from the true one.
    const std::size_t central = view.find("PK\x01\x02");
    const std::uint32_t other = hashes.bigEndian.crc32 ^ 0x5A5A5A5A;
    // The CRC-32 lies 16 bytes into the entry, lowest byte first: 0x11223344 would be written as
    // 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        zip[central + 16 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(other >> (8 * i));
    dir.Write("set.zip", std::string(zip.begin(), zip.end()));
    // The hashes are already taken, and without the loose copy the scan sees nothing but the
    // archive.
    fs::remove(dir.Path("game.bin"));
    // Size and the altered CRC-32 are all this entry has to match by, so the directory's word
    // alone would name the image. The test shows that the name is gone once the bytes disagree.
    core::DumpEntry named = Entry("Named By The Directory (USA)", hashes.bigEndian, hashes.size);
    named.crc32 = other;
    named.sha1.reset();
    const auto rows = ByName(Scan(dir.Path(""), nullptr, IndexOf(core::DumpForm::BigEndian, {named})));
    const CollectionRow& damaged = rows.at("set.zip \u00bb game.z64");
    EXPECT_EQ(Said(damaged.failure), Sentence(FileCause::ArchiveDamaged));
    EXPECT_FALSE(damaged.identity);
    EXPECT_FALSE(damaged.hashes);
    EXPECT_EQ(rows.at("set.zip \u00bb other.z64").hashes, hashes) << "the next file is read all the same";
}

TEST(LibraryScan, ASecondScanOfAZippedSetHashesNothingAndAChangedArchiveIsReadAgain)
{
    TempDir dir;
    // Four zips of two images and a 7z of two make five files and ten rows. The seeds 0 to 3, 10
    // to 13, 20 and 21 keep the images different, so no row can pass with another's hashes.
    for (unsigned i = 0; i < 4; ++i)
        dir.Write("game" + std::to_string(i) + ".zip",
                  Zip({{"game.z64", Image(ByteOrder::BigEndian, i)},
                       {"game (alt).v64", Image(ByteOrder::ByteSwapped, 10 + i)}}));
    dir.Write("solid.7z", testarchive::Packed(Packing::SevenZip, {{"x.z64", Image(ByteOrder::BigEndian, 20)},
                                                                  {"y.z64", Image(ByteOrder::BigEndian, 21)}}));
    LetTheClockMoveOn();
    // The database lies in a subfolder, which the flat scan doesn't enter; beside the archives it
    // would be listed as a file and upset the counts.
    core::HashCache cache(dir.Path("cache/hashes.sqlite"));
    const auto first = Scan(dir.Path(""), &cache);
    ASSERT_EQ(first.size(), 10u);
    for (const CollectionRow& row : first) {
        EXPECT_TRUE(row.hashes) << core::RowName(row);
        EXPECT_FALSE(row.hashesFromCache) << core::RowName(row);
    }
    const auto second = Scan(dir.Path(""), &cache);
    ASSERT_EQ(Names(second), Names(first));
    for (std::size_t i = 0; i < second.size(); ++i) {
        EXPECT_TRUE(second[i].hashesFromCache) << core::RowName(second[i]);
        EXPECT_EQ(second[i].hashes, first[i].hashes) << core::RowName(second[i]);
    }
    const auto progress = RunScan({{dir.Path(""), false}}, &cache).progress;
    // Files counts the archives and images counts what is inside them, so the two differ for a
    // zipped set.
    EXPECT_EQ(progress.files, 5u);
    EXPECT_EQ(progress.images, 10u);
    EXPECT_EQ(progress.fromCache, 10u);

    // An archive written anew, whatever it holds, is read again; the others not.
    dir.Write("game2.zip", Zip({{"game.z64", Image(ByteOrder::BigEndian, 2)},
                                {"game (alt).v64", Image(ByteOrder::ByteSwapped, 12)}}));
    LetTheClockMoveOn();
    // The new game2.zip holds the same images as before, seeds 2 and 12, so its content can't give
    // the change away: the file's having been written is enough. Its two rows are hashed again and
    // the other eight come from the cache.
    for (const CollectionRow& row : Scan(dir.Path(""), &cache))
        EXPECT_EQ(row.hashesFromCache, row.name != "game2.zip") << core::RowName(row);
}

TEST(LibraryScan, SeveralFoldersAreOneTableEachFileOnceUnderTheFirstFolderThatReachesIt)
{
    TempDir dir;
    for (const char* name : {"roms/a.z64", "roms/n64/b.z64", "roms/n64/deep/c.z64", "more/d.z64"})
        fs::create_directories(fs::path(dir.Path(name)).parent_path());
    unsigned seed = 0;
    for (const char* name : {"roms/a.z64", "roms/n64/b.z64", "roms/n64/deep/c.z64", "more/d.z64"})
        dir.Write(name, Image(ByteOrder::BigEndian, ++seed));
    const std::string roms = dir.Path("roms");
    const std::string n64 = dir.Path("roms/n64");
    const std::string more = dir.Path("more");
    const std::string missing = dir.Path("missing");

    // roms/n64 flat first, then roms with everything below it: n64's own
    // files are listed under it, deep/ under roms all the same.
    const std::vector<CollectionRow> rows = Scan({{n64, false}, {more, false}, {missing, true}, {roms, true}});
    // A row's name is relative to the folder it is listed under, so c.z64 appears as
    // n64/deep/c.z64 under roms. Folders keep the order they were given in, not the alphabet's,
    // and b.z64 must not turn up a second time under roms.
    std::vector<std::pair<std::string, std::string>> found;
    for (const CollectionRow& row : rows) {
        found.emplace_back(row.folder, row.name);
        EXPECT_TRUE(row.hashes) << row.name;
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{
                         {n64, "b.z64"}, {more, "d.z64"}, {roms, "a.z64"}, {roms, "n64/deep/c.z64"}}));

    // The empty path stands for the given folder itself. A folder that isn't there is reported
    // here and gives no row.
    const auto skipped = RunScan({{n64, false}, {missing, true}}).progress.skipped;
    EXPECT_EQ(skipped, (std::vector<core::SkippedFolder>{{"", FileCause::NotFound, ENOENT, 1}}));
}

TEST(LibraryScan, RowsOfTheSameDumpInAnyNameOrderOrArchiveKnowHowManyOthersTheyHave)
{
    TempDir dir;
    const std::string game = Image(ByteOrder::BigEndian, 1);
    const testbytes::Bytes bytes(game.begin(), game.end());
    // The same big-endian bytes are stored in another order, so the files differ byte for byte but
    // are one dump in their big-endian form.
    const auto as = [&](ByteOrder order) {
        const testbytes::Bytes stored = testbytes::InOrder(bytes, order);
        return std::string(stored.begin(), stored.end());
    };
    dir.Write("Game (USA).z64", game);
    dir.Write("copy.v64", as(ByteOrder::ByteSwapped));
    dir.Write("Game.n64", as(ByteOrder::LittleEndian));
    dir.Write("set.zip", Zip({{"Game (USA).z64", game}, {"Other.z64", Image(ByteOrder::BigEndian, 2)}}));
    dir.Write("alone.z64", Image(ByteOrder::BigEndian, 3));
    dir.Write("notes.txt", "no dump");

    const auto rows = ByName(Scan(dir.Path("")));
    // The group has four members, three loose and one zipped, and a row doesn't count itself,
    // hence 3. A file that is no dump, such as notes.txt, stays at 0.
    for (const char* same : {"Game (USA).z64", "copy.v64", "Game.n64", "set.zip \u00bb Game (USA).z64"})
        EXPECT_EQ(rows.at(same).sameDump, 3u) << same;
    for (const char* other : {"set.zip \u00bb Other.z64", "alone.z64", "notes.txt"})
        EXPECT_EQ(rows.at(other).sameDump, 0u) << other;

    // As the rows are handed on, each of the four is told again when the
    // group grows: the last change of each says three.
    core::CollectionScan::Settings settings;
    settings.folders = {{dir.Path(""), false}};
    settings.workers = 1;
    core::CollectionScan scan(std::move(settings));
    // Changes is taken after the scan has ended, so it holds the final counts. Keying by index
    // keeps the last state should a row come more than once.
    scan.Wait();
    std::map<std::size_t, CollectionRow> taken;
    for (auto& [index, row] : scan.Changes().rows)
        taken[index] = row;
    std::size_t marked = 0;
    for (const auto& [index, row] : taken)
        marked += row.sameDump == 3u;
    EXPECT_EQ(marked, 4u);
}

} // namespace
