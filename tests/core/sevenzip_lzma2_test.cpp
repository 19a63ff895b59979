// A 7z as the 7z tool packs it (LZMA2, in blocks on several cores or in
// one, a file or several, an empty one and a folder among them) is read on
// all cores without libarchive: each file's bytes are what `7z x` extracts,
// its entries what libarchive lists, and a damaged archive fails where and
// as libarchive's reading fails. What libarchive reads instead (LZMA, a
// header cut short) keeps its reading.

#include "core/archive/ArchiveFile.h"
#include "core/archive/ArchiveHandle.h"
#include "core/archive/ArchiveWalk.h"
#include "core/archive/LittleEndian.h"
#include "core/archive/MemberPath.h"
#include "core/archive/SevenZipLzma2Pass.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/FileBytes.h"
#include "testkit/ProgramRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using testarchive::Bytes;

// The files packed: images of a few MiB that pack as images do, an empty
// file, a folder, and names that are data.
std::map<std::string, Bytes> Files(std::size_t images)
{
    std::map<std::string, Bytes> files;
    for (std::size_t i = 0; i < images; ++i) {
        Bytes image = testbytes::Bootable6102Image("SEVEN ZIP           ", "NSZE");
        // Image i is 2621440 + i * 4097 bytes long, so image 1 has 2625537 bytes and no two images
        // share a length.
        const Bytes noise = testarchive::Noise((std::size_t{5} << 19) + i * 4097, i + 1);
        image.resize(noise.size());
        // The first 0x1000 bytes stay those of the bootable image. Beyond them 64 KiB blocks
        // alternate: 0x1000 to 0xFFFF hold noise cut to its low four bits, 0x10000 to 0x1FFFF hold
        // 0xFF, and so on. The noise keeps the packed data large, while the mask and the filler
        // leave the packer something to compress.
        for (std::size_t at = 0x1000; at < image.size(); ++at)
            image[at] = static_cast<unsigned char>(at / 65536 % 2 == 0 ? noise[at] & 0x0F : 0xFF);
        files["set/g" + std::to_string(i) + ".z64"] = image;
    }
    // With one image the archive holds a single file with data, so the extra names are added only
    // to the larger sets: four images make six files.
    if (images > 1) {
        files["set/empty.z64"] = {};
        files["set/new\nline \xE2\x80\xAE.v64"] = files.begin()->second;
    }
    return files;
}

// The paths in files are relative to the packed directory, and the same path below extracted names
// what 7z made of that file.
struct Packed {
    std::string archive;
    std::string extracted; // where `7z x` put its files
    std::map<std::string, Bytes> files;
};

// Writes the files below a source directory, packs them with the given switches and extracts the
// archive again with the same tool. The extracted copy is the reference the tests compare with.
// Failures are EXPECTs because a function that returns a value cannot use ASSERT, so a failed run
// still returns its paths.
Packed PackWith7z(const TempDir& dir, const std::string& name, const std::vector<std::string>& options,
                  std::size_t images)
{
    Packed packed{dir.Path(name), dir.Path(name + ".x"), Files(images)};
    const std::string source = dir.Path(name + ".in");
    // The folder gets no file, so the archive has an entry for it that carries no data.
    std::filesystem::create_directories(source + "/set/folder");
    for (const auto& [path, bytes] : packed.files)
        testkit::WriteFile(source + "/" + path, bytes);
    std::vector<std::string> words = {"7z", "a", "-bd", "-bso0"};
    words.insert(words.end(), options.begin(), options.end());
    words.insert(words.end(), {packed.archive, "set"});
    testkit::RunOptions in;
    // 7z runs inside the source directory so that its entries are named "set/..." and match the
    // keys of the file map.
    in.directory = source;
    const testkit::ProgramRun made = testkit::RunProgram(words, in);
    EXPECT_EQ(made.status, 0) << "7z a (scripts/install-deps.sh installs p7zip-full): " << made.err;
    const testkit::ProgramRun extracted =
        testkit::RunProgram({"7z", "x", "-bd", "-bso0", "-o" + packed.extracted, packed.archive});
    EXPECT_EQ(extracted.status, 0) << extracted.err;
    return packed;
}

// Frames the archive as usual, then drops the plan from a copy, since the framed archive itself is
// const. A walk started on the copy takes libarchive's route, which gives the tests a second
// reading of the same file. It throws whatever framing throws.
std::shared_ptr<const core::FramedArchive> WithoutPlan(const std::string& path)
{
    auto framed = std::make_shared<core::FramedArchive>(*core::FrameArchive(core::ArchiveFile::Look(path)));
    framed->sevenZipPlan = nullptr;
    return framed;
}

// What a walk reads of every file: its bytes, or the cause that stopped it.
struct Read {
    // Keyed by the member path the walk gives. An empty file has an entry with an empty string,
    // and a file that failed midway keeps the bytes read before the failure.
    std::map<std::string, std::string> bytes;
    std::optional<core::FileCause> failure;
    std::string failedAt;
};

// Drives a walk to its end or to its first FileError, which is recorded and not passed on. Other
// exceptions leave the function.
Read ReadAll(const std::shared_ptr<core::ArchiveWalk>& walk)
{
    Read read;
    try {
        while (const core::ArchiveMember* member = walk->Next()) {
            // Set before the member is opened, so that a failure in opening it or in reading it is
            // put down to this member. A failure in Next() itself leaves the name of the member
            // before.
            read.failedAt = member->path;
            const auto source = walk->OpenMember(*member);
            std::string& bytes = read.bytes[member->path];
            char block[100000];
            while (const std::size_t got = source->Read(block, sizeof block))
                bytes.append(block, got);
        }
        // Reached only when Next() has returned null, so an empty name goes with a walk that was
        // not stopped.
        read.failedAt.clear();
    } catch (const core::FileError& failure) {
        read.failure = failure.cause();
    }
    return read;
}

// The entries each pass lists, as the walk makes members of them.
std::vector<std::string> Entries(core::EntryPass& pass)
{
    // One line an entry, such as "set/empty.z64 file 0". An unknown size is written "-", which
    // keeps it apart from a size of 0.
    std::vector<std::string> entries;
    while (const std::optional<core::EntryPass::Entry> entry = pass.Next())
        entries.push_back(entry->rawPath + (entry->regular ? " file " : " other ")
                          + (entry->size ? std::to_string(*entry->size) : "-"));
    return entries;
}

// Compares three readings for each set of switches: the entry lists of both passes, the files 7z
// extracts against those packed, and the walk's bytes against the extracted ones.
TEST(SevenZipLzma2, EachFileIsWhat7zExtractsAndEachEntryWhatLibarchiveLists)
{
    const struct {
        const char* what;
        std::vector<std::string> options;
        std::size_t images;
        // The fewest segments the plan may have. Four images are 10510342 bytes, which blocks of 4
        // MiB (4194304 bytes) divide into three. With solid blocks limited to 2 MiB each image is
        // already over the limit, so four images need four folders.
        std::size_t leastRuns;
    } cases[] = {
        {"7z's defaults", {}, 4, 1},
        {"on several cores", {"-mmt=on"}, 4, 1},
        {"on one core", {"-mmt=off"}, 4, 1},
        {"in blocks of 4 MiB, several runs", {"-mmt=4", "-md=1m"}, 4, 3},
        {"one file", {}, 1, 1},
        {"several folders", {"-ms=2m", "-md=1m"}, 4, 4},
    };
    const TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Packed packed = PackWith7z(dir, std::string(c.what) + ".7z", c.options, c.images);
        const auto framed = core::FrameArchive(core::ArchiveFile::Look(packed.archive));
        ASSERT_NE(framed->sevenZipPlan, nullptr) << "libarchive would read it on one core";
        EXPECT_GE(framed->sevenZipPlan->segments.size(), c.leastRuns);

        core::SevenZipLzma2Pass ours(framed->file, framed->sevenZipPlan);
        core::ArchiveHandle libarchive(WithoutPlan(packed.archive));
        EXPECT_EQ(Entries(ours), Entries(libarchive));

        const Read read = ReadAll(core::ArchiveWalk::Start(framed));
        EXPECT_FALSE(read.failure) << read.failedAt;
        // Equal counts together with a successful lookup of each packed path below show that the
        // walk neither loses a file nor adds one. The folder must not appear as a member.
        ASSERT_EQ(read.bytes.size(), packed.files.size());
        for (const auto& [path, bytes] : packed.files) {
            const std::string extracted = testkit::ReadFile(packed.extracted + "/" + path);
            EXPECT_EQ(extracted, std::string(bytes.begin(), bytes.end())) << path;
            // The walk names members by their printable path, while the disk and the map use the
            // raw one. The name with a newline and a direction mark has to be converted before the
            // lookup.
            const auto found = read.bytes.find(core::PrintablePath(path));
            ASSERT_NE(found, read.bytes.end()) << path;
            EXPECT_TRUE(found->second == extracted) << path;
        }
    }
}

// The sound archive's plan tells where each run of packed data lies, and single bytes are then
// changed at those places. Each damaged copy must fail as ArchiveDamaged, and where a plan was
// still made, also with libarchive's cause and at libarchive's member.
TEST(SevenZipLzma2, DamageIsSaidWhereLibarchiveSaysIt)
{
    const TempDir dir;
    const Packed packed = PackWith7z(dir, "runs.7z", {"-mmt=4", "-md=1m"}, 4);
    const std::string file = testkit::ReadFile(packed.archive);
    const Bytes whole(file.begin(), file.end());
    const auto plan = core::FrameArchive(core::ArchiveFile::Look(packed.archive))->sevenZipPlan;
    ASSERT_NE(plan, nullptr);
    ASSERT_GE(plan->segments.size(), 3u);
    const core::Lzma2Segment& second = plan->segments[1];
    // Changes a fresh copy each time, so the cases do not add up. XOR with a nonzero mask is
    // certain to alter the byte, and at() throws if the offset lies outside the archive.
    const auto flipped = [&](std::uint64_t at, unsigned char bits) {
        Bytes bytes = whole;
        bytes.at(static_cast<std::size_t>(at)) ^= bits;
        return bytes;
    };
    const struct {
        const char* what;
        Bytes bytes;
        // Damage inside compressed data shows only when it is decoded, so the plan is still made.
        // A first control byte of 0xE0 to 0xFF becomes 0x40 to 0x5F when XORed with 0xA0, values
        // LZMA2 gives no meaning, and then there must be no plan.
        bool planned; // read on all cores, not by libarchive
    } cases[] = {
        {"a byte flipped inside the second run", flipped(second.packOffset + second.packSize / 2, 0x10), true},
        {"a byte flipped in the last run's first chunk", flipped(plan->segments.back().packOffset + 40, 0x01), true},
        {"the second run's first chunk header made no chunk", flipped(second.packOffset, 0xA0), false},
        {"the end header cut short", Bytes(whole.begin(), whole.end() - 20), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Write("damaged.7z", c.bytes);
        std::shared_ptr<const core::FramedArchive> framed;
        Read ours;
        // ReadAll records its own failures; this catch is for those thrown while framing. In that
        // case framed stays null, which is why the check below tests it before asking for the
        // plan.
        try {
            framed = core::FrameArchive(core::ArchiveFile::Look(path));
            ours = ReadAll(core::ArchiveWalk::Start(framed));
        } catch (const core::FileError& failure) {
            ours.failure = failure.cause();
        }
        EXPECT_EQ(framed && framed->sevenZipPlan != nullptr, c.planned);
        ASSERT_TRUE(ours.failure);
        EXPECT_EQ(*ours.failure, core::FileCause::ArchiveDamaged);
        // Without a plan there is no second reading to compare, and framing a refused archive
        // again in WithoutPlan would throw outside the try.
        if (!c.planned)
            continue;
        const Read theirs = ReadAll(core::ArchiveWalk::Start(WithoutPlan(path)));
        EXPECT_EQ(ours.failure, theirs.failure);
        EXPECT_EQ(ours.failedAt, theirs.failedAt);
        // Every file before the damaged one is read whole, as libarchive reads it.
        for (const auto& [name, bytes] : theirs.bytes) {
            // The damaged file's partial bytes are not compared, as the two readers may get a
            // different distance into it before they stop.
            if (name != theirs.failedAt) {
                EXPECT_EQ(ours.bytes[name], bytes) << name;
            }
        }
        const testkit::ProgramRun tested = testkit::RunProgram({"7z", "t", path});
        EXPECT_NE(tested.status, 0) << "7z t finds it sound";
    }
}

// Having no plan must not mean having no reading: the walk still delivers four files, two images
// and the two extra names, without a failure.
TEST(SevenZipLzma2, WhatLibarchiveReadsInsteadHasNoPlan)
{
    const TempDir dir;
    const struct {
        const char* what;
        std::vector<std::string> options;
    } cases[] = {
        {"one LZMA stream", {"-m0=LZMA", "-mx=1"}},
        {"LZMA2 behind a filter", {"-m0=BCJ", "-m1=LZMA2"}},
        {"stored", {"-m0=Copy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Packed packed = PackWith7z(dir, std::string(c.what) + ".7z", c.options, 2);
        const auto framed = core::FrameArchive(core::ArchiveFile::Look(packed.archive));
        EXPECT_EQ(framed->sevenZipPlan, nullptr);
        const Read read = ReadAll(core::ArchiveWalk::Start(framed));
        EXPECT_FALSE(read.failure);
        EXPECT_EQ(read.bytes.size(), packed.files.size());
    }
}

} // namespace

namespace {

using testarchive::PutLittle;

// Edits the end header of a good archive and then repairs the sizes and checksums around it, so
// that the file count is the one thing left to object to. With a stale checksum the archive could
// be refused for that instead.
TEST(SevenZipLzma2, AHeaderCountingFilesBeyondTheListingIsRefusedBeforeLibarchiveAllocatesForThem)
{
    const TempDir dir;
    // Header compression is off so that the end header lies in the file as plain bytes that can be
    // searched and edited.
    const Packed packed = PackWith7z(dir, "plain.7z", {"-mhc=off"}, 1);
    const std::string file = testkit::ReadFile(packed.archive);
    Bytes bytes(file.begin(), file.end());
    // The end header's offset is stored at byte 12 and counts from the end of the 32-byte start
    // header.
    const std::size_t headerAt = 32 + static_cast<std::size_t>(core::Little(bytes.data() + 12, 8));
    // FilesInfo of the three entries ("set", its folder and its file): its
    // count made fifty million, a NUMBER of four bytes.
    const Bytes filesInfo = {0x00, 0x05, 0x03};
    // The search starts at the header because the same three bytes could also occur in the packed
    // data.
    const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(headerAt), bytes.end(), filesInfo.begin(),
                                filesInfo.end());
    ASSERT_NE(at, bytes.end());
    // Kept as an index, since the erase below invalidates the iterator. The 2 steps over 00 and 05
    // to the count.
    const std::size_t count = static_cast<std::size_t>(at - bytes.begin()) + 2;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(count));
    // The three leading one bits of 0xE2 announce three more bytes, low byte first, and its
    // remaining bits go on top: 0x02FAF080 is 50000000.
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(count), {0xE2, 0x80, 0xF0, 0xFA});
    const std::size_t headerSize = bytes.size() - headerAt;
    // The header is now three bytes longer. Its size and checksum go in first; the checksum at
    // byte 8 covers the 20 bytes from 12 to 31, which include both, so it must be computed last.
    PutLittle(bytes, 20, headerSize, 8);
    PutLittle(bytes, 28, ::crc32(0L, bytes.data() + headerAt, static_cast<uInt>(headerSize)), 4);
    PutLittle(bytes, 8, ::crc32(0L, bytes.data() + 12, 20), 4);
    const std::string path = dir.Write("counted.7z", bytes);
    try {
        (void)core::FrameArchive(core::ArchiveFile::Look(path));
        FAIL() << "a header that counts fifty million files was taken";
    } catch (const core::FileError& failure) {
        EXPECT_EQ(failure.cause(), core::FileCause::ArchiveTooLong);
    }
}

} // namespace
