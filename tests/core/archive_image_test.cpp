// An image inside an archive as the tools take it: which image an archive
// offers, the facts, the header and the hashes read from it, Convert and
// Search writing beside it from the bytes as they unpack, and every
// refusal: a bad archive leaves no partial output and an earlier one whole,
// nothing writes into an archive, and a choice made on an archive that
// changed since reads nothing. The archives are packed here.

#include "core/archive/ImageLocation.h"
#include "core/archive/MemberPath.h"
#include "core/archive/PackedImage.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/HeaderCodec.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/hashes/KnownHashes.h"
#include "core/tasks/CheckCodeWrite.h"
#include "core/tasks/ConvertFile.h"
#include "core/tasks/DumpRename.h"
#include "core/tasks/ImageSearch.h"

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using core::ByteOrder;
using core::FileCause;
using testarchive::Bytes;
using testarchive::Pack;
using testarchive::Packing;

// A bootable image of 2 MiB in big-endian order: a 6102 boot code, the
// title, then bytes that pack poorly.
Bytes BigEndianImage() { return testarchive::ImagePackingPoorly("ARCHIVED DEMO", 2u << 20, 7); }

// Reduces a failure to its cause, so that one EXPECT_EQ can check it. Work that throws nothing
// gives Other, so a test expecting a particular cause also fails when the refusal does not happen.
// Exceptions of other types pass through to the test.
FileCause CauseOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const core::FileError& failure) {
        return failure.cause();
    }
    return FileCause::Other;
}

// Takes the two steps of a real choice: list the archive, then turn the member into a location.
// Throwing on a count other than one keeps front() from being called on an empty list and stops a
// test whose fixture was packed wrongly.
core::ImageLocation Only(const std::string& archive)
{
    const core::OfferedImages offered = core::ImagesOffered(archive);
    if (offered.images.size() != 1)
        throw std::runtime_error("not one image in " + archive);
    return core::LocationOf(offered, offered.images.front());
}

// Returns the number of bytes written. Changing the byte order changes no length, so callers
// expect exactly the image's size.
std::uint64_t Convert(const core::ImageLocation& input, const std::string& output, core::ConvertTarget target)
{
    core::FileConversion conversion;
    conversion.input = input;
    conversion.outputPath = output;
    conversion.target = target;
    return core::ConvertFile(conversion, {}).written;
}

// Gathers the reported lines in order. The callback gets views, which own no text, so each is
// copied into a string before it returns. The tests pass an export path where the written file, or
// its refusal, matters too.
std::vector<std::string> Search(const core::ImageLocation& image, const std::string& exportPath = {})
{
    core::ImageSearch search;
    search.image = image;
    search.minimum = 8;
    search.exportPath = exportPath;
    std::vector<std::string> lines;
    core::SearchImage(search, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// An archive is known by its bytes, not its name: the first two cases are both called game.z64,
// yet only the one holding a zip is listed. The zip with nothing but notes.txt still has a listing
// with no images in it, which tells it apart from a plain file, where the listing is null.
TEST(ImagesOffered, AnArchiveOffersItsImagesAndAnyOtherFileItself)
{
    TempDir dir;
    const Bytes image = BigEndianImage();
    const Bytes words = {'w', 'o', 'r', 'd', 's'};
    const struct {
        const char* what;
        std::string name;
        Bytes bytes;
        bool listed;
        std::vector<std::string> images;
    } cases[] = {
        {"an image", "game.z64", image, false, {}},
        {"a zip named as an image",
         "game.z64",
         Pack(Packing::ZipDeflate, {{"in.v64", testbytes::InOrder(image, ByteOrder::ByteSwapped)}}),
         true,
         {"in.v64"}},
        {"a 7z of several",
         "set.7z",
         Pack(Packing::SevenZip,
              {{"a.z64", image}, {"notes.txt", words}, {"b.n64", testbytes::InOrder(image, ByteOrder::LittleEndian)}}),
         true,
         {"a.z64", "b.n64"}},
        {"a gzip file", "game.z64.gz", Pack(Packing::Gzip, {{"game.z64", image}}), true, {"game.z64"}},
        {"a zip of none", "notes.zip", Pack(Packing::ZipDeflate, {{"notes.txt", words}}), true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Write(c.name, c.bytes);
        const core::OfferedImages offered = core::ImagesOffered(path);
        EXPECT_EQ(offered.listing != nullptr, c.listed);
        std::vector<std::string> names;
        for (const core::ArchiveMember& member : offered.images) {
            names.push_back(member.path);
            const core::ImageLocation location = core::LocationOf(offered, member);
            EXPECT_EQ(location.path, path);
            // The shown name joins archive and member, as in "set.7z » b.n64" after the directory,
            // while location.path stays the bare archive path that can be opened.
            EXPECT_EQ(core::NameOf(location), path + " \u00BB " + member.path);
        }
        // Compares the order as well as the names: a.z64 and b.n64 must come as they were packed,
        // with notes.txt between them left out.
        EXPECT_EQ(names, c.images);
    }
    // A listing that fails is thrown; a file that cannot be opened too.
    EXPECT_EQ(CauseOf([&] {
                  // The zip signature with two more bytes is enough to be taken for an archive but
                  // not to be listed. It must fail as damaged rather than pass for a plain file
                  // that offers itself.
                  core::ImagesOffered(dir.Write("cut.zip", Bytes{'P', 'K', 3, 4, 0, 0}));
              }),
              FileCause::ArchiveDamaged);
    EXPECT_EQ(CauseOf([&] {
                  core::ImagesOffered(dir.Write("set.rar", Bytes{'R', 'a', 'r', '!', 0x1A, 0x07, 0x00, 0x00}));
              }),
              FileCause::ArchiveDamaged);
    EXPECT_EQ(CauseOf([&] { core::ImagesOffered(dir.Path("gone.zip")); }), FileCause::NotFound);
    EXPECT_EQ(CauseOf([&] { core::ImagesOffered(""); }), FileCause::NoInputName);
}

// The directory comes from the archive's path and the name from the member, whose own folders are
// dropped: /roms/set.zip with deep/er/game.v64 gives /roms/game.z64. No file is opened, so the
// paths need not exist.
TEST(ImageLocationTest, TheOutputIsProposedBesideTheArchiveUnderTheImagesOwnName)
{
    // Builds a location by hand with a null listing, so the proposal has to come from the names
    // alone. The file name goes through OutputFileName, which is how "folder/" and ".." end up
    // proposing the archive's name.
    const auto member = [](const char* archive, const char* path) {
        core::ArchiveMember image;
        image.path = path;
        image.fileName = core::OutputFileName(path);
        return core::ImageLocation{archive, image, nullptr};
    };
    // Besides the kinds of member name, the table covers archives without a directory and in the
    // root: set.zip must give game.z64 with no slash before it, and /set.zip must keep its slash.
    const struct {
        core::ImageLocation image;
        const char* proposed;
    } cases[] = {
        {member("/roms/set.zip", "game.v64"), "/roms/game.z64"},
        {member("/roms/set.zip", "deep/er/game.v64"), "/roms/game.z64"},
        {member("/roms/set.zip", "win\\dows\\game.n64"), "/roms/game.z64"},
        {member("/roms/set.zip", "GAME"), "/roms/GAME.z64"},
        {member("set.zip", "game.v64"), "game.z64"},
        {member("/set.zip", "game.v64"), "/game.z64"},
        {member("/roms/game.v64.gz", "game.v64"), "/roms/game.z64"},
        // A name that is no file's own proposes the archive's.
        {member("/roms/set.zip", "folder/"), "/roms/set.z64"},
        {member("/roms/set.zip", ".."), "/roms/set.z64"},
        {core::FileLocation("/roms/game.v64"), "/roms/game.z64"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(core::ProposedOutputFor(c.image, ".z64"), c.proposed) << core::NameOf(c.image);
}

// Holds every reading of a packed image against the same bytes in a plain file, so unpacking may
// change nothing but where the image is said to lie. The cases also vary the stored byte order,
// since the reader has to find it from the unpacked bytes.
TEST(PackedImageTest, TheFactsHeaderAndHashesAreTheImagesInEveryPacking)
{
    TempDir dir;
    const Bytes bigEndian = BigEndianImage();
    const struct {
        Packing packing;
        ByteOrder order;
    } cases[] = {
        {Packing::ZipDeflate, ByteOrder::ByteSwapped},
        {Packing::ZipStored, ByteOrder::BigEndian},
        {Packing::SevenZip, ByteOrder::LittleEndian},
        {Packing::Gzip, ByteOrder::ByteSwapped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.packing));
        const Bytes stored = testbytes::InOrder(bigEndian, c.order);
        const std::string plain = dir.Write("plain.bin", stored);
        // A name that says another order, as the plain file's says none.
        const std::string archive =
            dir.Write(c.packing == Packing::Gzip ? "game.z64.gz" : "set.arc", Pack(c.packing, {{"game.z64", stored}}));
        const core::ImageLocation packed = Only(archive);

        core::CartridgeImage fromArchive;
        core::ReadCartridgeImage(packed, fromArchive);
        // The path is the archive's and the member is kept apart from it. Code that is handed only
        // this record, such as WriteCheckCode and PlanRename, can tell from it that the image is
        // packed.
        EXPECT_EQ(fromArchive.path, archive);
        EXPECT_EQ(fromArchive.member, "game.z64");
        EXPECT_EQ(fromArchive.size, stored.size());
        const core::CartridgeImage fromFile = core::ReadCartridgeImage(plain);
        EXPECT_EQ(fromArchive.stored, fromFile.stored);
        const core::CartridgeFacts facts = core::DescribeCartridge(fromArchive);
        EXPECT_TRUE(facts.insideArchive);
        // The fixture's check code has to be wrong here; with a right one, the false for fixable
        // below would say nothing about archives.
        EXPECT_EQ(facts.check, core::CheckState::Wrong);
        EXPECT_FALSE(facts.fixable);                                            // nothing is written into an archive
        // The member's .z64 promises big-endian, so nameSays is set only where the bytes disagree:
        // in the byte-swapped and little-endian cases, but not in the stored zip.
        EXPECT_EQ(facts.nameSays.has_value(), c.order != ByteOrder::BigEndian); // the member's name
        EXPECT_EQ(facts.header, core::DescribeCartridge(fromFile).header);

        const auto source = core::OpenMemberToLook(packed);
        const core::HeaderImage header = core::ReadHeaderImage(*source);
        EXPECT_EQ(header.Order(), c.order);
        // Stored() keeps the order found in the image, so it is compared with the start of the
        // stored bytes and not with the big-endian original.
        EXPECT_TRUE(std::equal(header.Stored().begin(), header.Stored().end(), stored.begin()));

        const auto packedHashes = core::HashesOf(nullptr, packed, fromArchive.order, {}, core::AsStored::Hash);
        const auto fileHashes = core::HashesOf(nullptr, plain, fromFile.order, {}, core::AsStored::Hash);
        // Both results are dereferenced below, so the test has to stop here if either is empty.
        ASSERT_TRUE(packedHashes && fileHashes);
        EXPECT_EQ(packedHashes->hashes.bigEndian, fileHashes->hashes.bigEndian);
        EXPECT_EQ(packedHashes->hashes.byteSwapped, fileHashes->hashes.byteSwapped);
        EXPECT_EQ(packedHashes->hashes.asStored, fileHashes->hashes.asStored);
        EXPECT_EQ(packedHashes->hashes.size, stored.size());
        // The callback asks to stop at once, and a cancelled run gives an empty result instead of
        // hashes over part of the image.
        EXPECT_FALSE(core::HashesOf(nullptr, packed, fromArchive.order, [] { return true; })); // cancelled
    }
}

// The expected output is made by the same conversion from a plain file. This shows that packed and
// plain input are treated alike, not that the conversion itself is right.
TEST(PackedImageTest, ConvertAndSearchReadTheImageAsItUnpacks)
{
    TempDir dir;
    const Bytes bigEndian = BigEndianImage();
    for (const Packing packing : {Packing::ZipDeflate, Packing::SevenZip, Packing::Gzip}) {
        SCOPED_TRACE(static_cast<int>(packing));
        const Bytes stored = testbytes::InOrder(bigEndian, ByteOrder::LittleEndian);
        const std::string plain = dir.Write("plain.n64", stored);
        // One neutral name serves all three packings, so the extension cannot give the format
        // away.
        const std::string archive = dir.Write("set.pack", Pack(packing, {{"game.n64", stored}}));
        // Without a member, the archive's only image.
        for (const core::ImageLocation& image : {Only(archive), core::FileLocation(archive)}) {
            for (const auto target : {core::ConvertTarget::BigEndian, core::ConvertTarget::PairsSwapped}) {
                // Both files are written anew for each target and each way of naming the image, so
                // every comparison is of the latest pair.
                EXPECT_EQ(Convert(image, dir.Path("out"), target), stored.size());
                Convert(core::FileLocation(plain), dir.Path("expected"), target);
                EXPECT_EQ(testkit::ReadFile(dir.Path("out")), testkit::ReadFile(dir.Path("expected")));
            }
            const std::vector<std::string> lines = Search(image, dir.Path("strings.txt"));
            EXPECT_EQ(lines, Search(core::FileLocation(plain)));
            // The title stands at byte 32 of the header. Stored little-endian, its first word ARCH
            // lies in the file as HCRA, so this line appears only if the search puts the bytes in
            // order first.
            EXPECT_NE(std::find(lines.begin(), lines.end(), "32 : ARCHIVED DEMO"), lines.end());
            // The export holds each line and two bytes to end it: "32 : ARCHIVED DEMO" has 18
            // characters and counts as 20. A line lost or written twice would change the sum.
            EXPECT_EQ(testkit::ReadFile(dir.Path("strings.txt")).size(), [&] {
                std::size_t size = 0;
                for (const std::string& line : lines)
                    size += line.size() + 2;
                return size;
            }());
        }
    }
}

TEST(PackedImageTest, AnArchiveWithoutOneImageOrChangedSinceTheChoiceGivesNothing)
{
    TempDir dir;
    const Bytes image = BigEndianImage();
    const std::string several = dir.Write("set.zip", Pack(Packing::ZipDeflate, {{"a.z64", image}, {"b.z64", image}}));
    const std::string none = dir.Write("none.zip", Pack(Packing::ZipDeflate, {{"notes.txt", {'n', 'o'}}}));
    const std::string output = dir.Write("earlier.z64", {'e', 'a', 'r', 'l', 'i', 'e', 'r'});
    // Tries both tools against an output that already exists. They must refuse for the same cause
    // and leave its content alone; that cause is returned, so each caller states it once for both.
    const auto nothing = [&](const core::ImageLocation& input) {
        const FileCause convert = CauseOf([&] { Convert(input, output, core::ConvertTarget::BigEndian); });
        const FileCause search = CauseOf([&] { Search(input, output); });
        EXPECT_EQ(convert, search);
        EXPECT_EQ(testkit::ReadFile(output), "earlier");
        return convert;
    };
    // A location without a member leaves the choice to the tool, which takes an archive's only
    // image but must not guess between two.
    EXPECT_EQ(nothing(core::FileLocation(several)), FileCause::SeveralImages);
    EXPECT_EQ(nothing(core::FileLocation(none)), FileCause::NoImageInArchive);

    // The second of several, chosen; then the archive is packed anew with
    // another file in its place, or replaced by a plain file.
    const core::OfferedImages offered = core::ImagesOffered(several);
    // at() throws if fewer than two images were offered, where an index would read past the end.
    const core::ImageLocation second = core::LocationOf(offered, offered.images.at(1));
    // Shows that the choice works while the archive is unchanged, so the refusals below can only
    // come from replacing it.
    EXPECT_EQ(Convert(second, dir.Path("b.z64"), core::ConvertTarget::BigEndian), image.size());
    // The new archive again has two images, and c.z64 has the same bytes as b.z64 had. A choice
    // remembered by its position alone would quietly read the wrong member.
    dir.Write("set.zip", Pack(Packing::ZipDeflate, {{"a.z64", image}, {"c.z64", image}}));
    EXPECT_EQ(nothing(second), FileCause::ArchiveChanged);
    dir.Write("set.zip", image);
    EXPECT_EQ(nothing(second), FileCause::ArchiveChanged);
}

// Each bad archive brings its own name, bytes and expected cause. Damage may show only after part
// of the image has been unpacked, so what matters is that the output is replaced on success alone.
TEST(PackedImageTest, EachBadArchiveLeavesNoOutputAndTheEarlierOneWhole)
{
    TempDir dir;
    for (const testarchive::BadArchive& bad : testarchive::BadArchives(BigEndianImage())) {
        SCOPED_TRACE(bad.what);
        const std::string archive = dir.Write(bad.name, bad.bytes);
        // Written afresh for each archive, so a case that spoils the earlier output does not make
        // the following ones fail too.
        const std::string output = dir.Write("earlier.z64", {'e', 'a', 'r', 'l', 'i', 'e', 'r'});
        for (const auto target : {core::ConvertTarget::BigEndian, core::ConvertTarget::PairsSwapped}) {
            EXPECT_EQ(CauseOf([&] { Convert(core::FileLocation(archive), output, target); }), bad.cause);
            EXPECT_EQ(CauseOf([&] { Search(core::FileLocation(archive), output); }), bad.cause);
            EXPECT_EQ(testkit::ReadFile(output), "earlier");
        }
        // Nothing but the archive and the earlier output: no partial file
        // under any name.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(output).parent_path()))
            ++files;
        EXPECT_EQ(files, 2u);
        // Leaves only the earlier output, which the next round overwrites, so that the count of
        // two holds for each archive in turn.
        std::filesystem::remove(archive);
    }
}

// Goes through every way to change an image in place, then through outputs aimed at the archive
// itself. All have to be refused before anything is written, which the bytes kept in before prove
// at the end.
TEST(PackedImageTest, NothingIsWrittenIntoAnArchiveAndAnOutputNeverLandsOnIt)
{
    TempDir dir;
    Bytes image = BigEndianImage();
    const std::string archive = dir.Write("set.zip", Pack(Packing::ZipStored, {{"game.z64", image}}));
    const std::string before = testkit::ReadFile(archive);
    const core::ImageLocation packed = Only(archive);
    EXPECT_EQ(CauseOf([&] { core::RefuseInPlaceChange(packed); }), FileCause::InsideArchive);
    core::CartridgeImage read;
    core::ReadCartridgeImage(packed, read);
    // With a right check code there would be nothing to write, and the refusals below would not be
    // put to the test.
    ASSERT_EQ(core::DescribeCartridge(read).check, core::CheckState::Wrong);
    // The dry run is refused as well, so it cannot announce a change that the real write would
    // then turn down.
    for (const core::WriteMode mode : {core::WriteMode::DryRun, core::WriteMode::Write})
        EXPECT_EQ(CauseOf([&] { core::WriteCheckCode(read, mode); }), FileCause::InsideArchive);
    // Nor is the archive renamed after the image's database entry.
    EXPECT_TRUE(core::PlanRename(read, "Packed Demo (U) [!]").insideArchive);
    // The plan only reports that the image is packed; carrying the rename out throws, and the
    // archive must still be found under its old name.
    EXPECT_EQ(CauseOf([&] { core::RenameToDatabaseName(read, "Packed Demo (U) [!]"); }), FileCause::InsideArchive);
    EXPECT_TRUE(std::filesystem::exists(archive));
    // An output or an export named as the archive itself.
    EXPECT_EQ(CauseOf([&] { Convert(packed, archive, core::ConvertTarget::PairsSwapped); }), FileCause::OutputIsInput);
    EXPECT_EQ(CauseOf([&] { Search(packed, archive); }), FileCause::OutputIsInput);
    EXPECT_EQ(testkit::ReadFile(archive), before);

    // An archive is only read: one without write permission still converts
    // and is searched, even where the caller opens plain files for a change.
    ASSERT_EQ(::chmod(archive.c_str(), 0444), 0);
    // The location was chosen before the permissions changed. Taking away write permission must
    // not count as a changed archive, so the choice stays valid.
    EXPECT_EQ(Convert(packed, dir.Path("out.z64"), core::ConvertTarget::BigEndian), image.size());
    EXPECT_FALSE(Search(packed).empty());
    EXPECT_EQ(testkit::ReadFile(archive), before);
}

// The member holds six bytes, the first word of a big-endian image and two more: enough to be
// offered as an image, too few for a header.
TEST(PackedImageTest, AHeaderReadFromASourceShorterThanAHeaderIsAShortRead)
{
    TempDir dir;
    const std::string archive =
        dir.Write("tiny.zip", Pack(Packing::ZipDeflate, {{"tiny.z64", {0x80, 0x37, 0x12, 0x40, 1, 2}}}));
    const auto source = core::OpenMemberToLook(Only(archive));
    // Caught by hand and not through CauseOf, because the file name in the failure is checked as
    // well.
    try {
        core::ReadHeaderImage(*source);
        ADD_FAILURE() << "no failure";
    } catch (const core::FileError& failure) {
        EXPECT_EQ(failure.cause(), FileCause::ShortRead);
        // The failure names archive and member in the same form as NameOf, so a message tells
        // which image in the archive was too short.
        EXPECT_EQ(failure.fileName(), archive + " \u00BB tiny.z64");
    }
}

} // namespace
