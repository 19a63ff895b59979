// The files inside archives: which are images, their bytes exactly as
// packed, and every archive that must be refused, each with its cause and
// the names of the archive and the file. The archives are packed here by
// libarchive's own writer, then cut, flipped or forged.

#include "core/archive/ArchiveLimits.h"
#include "texts/FailureTexts.h"
#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWalk.h"
#include "core/archive/ImageLocation.h"
#include "core/archive/MemberPath.h"
#include "core/files/ByteSource.h"
#include "core/files/CheckedFile.h"
#include "core/files/FileError.h"
#include "core/image/ByteOrder.h"

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/HandMadeArchives.h"
#include "TempDir.h"
#include "testkit/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

using core::ByteOrder;
using core::FileCause;
using testarchive::Bytes;
using testarchive::Member;
using testarchive::Noise;
using testarchive::Offset;
using testarchive::PutLittle;
using testarchive::Pack;
using testarchive::Packing;

// --- fixtures -----------------------------------------------------------------

// An image of the given size in the given order: the boot header's first
// word, then bytes no packer shrinks.
Bytes Image(ByteOrder order, std::size_t size, std::uint64_t seed = 1)
{
    Bytes bigEndian = Noise(std::max<std::size_t>(size, 4), seed);
    const unsigned char word[] = {0x80, 0x37, 0x12, 0x40};
    std::copy(std::begin(word), std::end(word), bigEndian.begin());
    bigEndian.resize(size);
    return testbytes::InOrder(bigEndian, order);
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The archive's name for a packing: what a user's file would be called.
std::string NameFor(Packing packing)
{
    switch (packing) {
    case Packing::SevenZip:
    case Packing::SevenZipStored: return "set.7z";
    case Packing::Gzip: return "game.z64.gz";
    case Packing::Xz: return "game.z64.xz";
    case Packing::Bzip2: return "game.z64.bz2";
    case Packing::Zstd: return "game.z64.zst";
    case Packing::Tar: return "set.tar";
    case Packing::TarGzip: return "set.tar.gz";
    case Packing::TarXz: return "set.tar.xz";
    case Packing::TarBzip2: return "set.tar.bz2";
    case Packing::TarZstd: return "set.tar.zst";
    default: return "set.zip";
    }
}

const char* Describe(Packing packing)
{
    switch (packing) {
    case Packing::ZipDeflate: return "zip, deflate";
    case Packing::ZipStored: return "zip, stored";
    case Packing::ZipEncrypted: return "zip, encrypted";
    case Packing::SevenZip: return "7z, LZMA";
    case Packing::SevenZipStored: return "7z, stored";
    case Packing::Gzip: return "gzip";
    case Packing::Xz: return "xz";
    case Packing::Bzip2: return "bzip2";
    case Packing::Zstd: return "zstd";
    case Packing::Tar: return "tar";
    case Packing::TarGzip: return "tar, gzip";
    case Packing::TarXz: return "tar, xz";
    case Packing::TarBzip2: return "tar, bzip2";
    case Packing::TarZstd: return "tar, zstd";
    }
    return "?";
}

constexpr Packing SeveralFiles[] = {Packing::ZipDeflate,     Packing::ZipStored, Packing::SevenZip,
                                    Packing::SevenZipStored, Packing::Tar,       Packing::TarGzip,
                                    Packing::TarXz,          Packing::TarBzip2,  Packing::TarZstd};
constexpr Packing Readable[] = {Packing::ZipDeflate, Packing::ZipStored, Packing::SevenZip, Packing::SevenZipStored,
                                Packing::Tar,        Packing::TarGzip,   Packing::TarXz,    Packing::TarBzip2,
                                Packing::TarZstd,    Packing::Gzip,      Packing::Xz,       Packing::Bzip2,
                                Packing::Zstd};

// Reads a source to its end in pieces of the given length.
Bytes ReadAll(core::ByteSource& source, std::size_t piece)
{
    Bytes all;
    Bytes buffer(piece);
    for (;;) {
        const std::size_t got = source.Read(buffer.data(), buffer.size());
        all.insert(all.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
        if (got < piece)
            return all;
    }
}

const core::ArchiveMember& Find(const core::ArchiveReader& reader, const std::string& path)
{
    for (const core::ArchiveMember& member : reader.Members()) {
        if (member.path == path)
            return member;
    }
    throw std::runtime_error("no member " + path);
}

// The cause and name of the failure that work throws, or Other and "" when
// it throws none.
struct Failure {
    FileCause cause = FileCause::Other;
    std::string name;
    std::string text;
};

Failure FailureOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const core::FileError& error) {
        return {error.cause(), error.fileName(), texts::FailureMessage(error).toStdString()};
    }
    return {};
}

std::string Named(const std::string& archive, const std::string& member) { return archive + " \u00BB " + member; }

// The bytes as the zstd tool compresses them, with the frame's checksum.
Bytes ZstdByTool(const Bytes& bytes)
{
    TempDir dir;
    const std::string in = dir.Write("in", bytes);
    const testkit::ProgramRun run = testkit::RunProgram({"zstd", "-q", "--check", "-c", in});
    EXPECT_EQ(run.status, 0) << "zstd (scripts/install-deps.sh installs it): " << run.err;
    return Bytes(run.out.begin(), run.out.end());
}

// --- listing -------------------------------------------------------------------

TEST(ArchiveListing, OneSeveralOrNoImagesAreListedAsTheyAre)
{
    const Bytes z64 = Image(ByteOrder::BigEndian, 5000, 1);
    const Bytes v64 = Image(ByteOrder::ByteSwapped, 5000, 2);
    const Bytes n64 = Image(ByteOrder::LittleEndian, 5000, 3);
    struct Case {
        const char* what;
        std::vector<Member> members;
        std::vector<std::string> images;
    };
    const Case cases[] = {
        {"one image beside a text", {{"readme.txt", Text("hello")}, {"Game (U).z64", z64}}, {"Game (U).z64"}},
        {"one in each order, in folders",
         {{"roms/", {}}, {"roms/a.z64", z64}, {"roms/b.v64", v64}, {"roms/c.n64", n64}},
         {"roms/a.z64", "roms/b.v64", "roms/c.n64"}},
        {"none", {{"readme.txt", Text("hello")}, {"cover.png", Noise(3000)}}, {}},
        {"an empty archive", {}, {}},
    };
    TempDir dir;
    for (const Packing packing : SeveralFiles) {
        for (const Case& c : cases) {
            // A tar of nothing is two blocks of zeros: no signature tells it.
            if (packing == Packing::Tar && c.members.empty())
                continue;
            SCOPED_TRACE(std::string(Describe(packing)) + ": " + c.what);
            const std::string path = dir.Write(NameFor(packing), Pack(packing, c.members));
            const core::ArchiveReader reader = core::ArchiveReader::Open(path);
            std::vector<std::string> images;
            for (const core::ArchiveMember& image : reader.Images())
                images.push_back(image.path);
            EXPECT_EQ(images, c.images);
            // Folders are no members; every file is, with its size.
            std::size_t files = 0;
            for (const Member& packed : c.members) {
                if (packed.path.back() == '/')
                    continue;
                ++files;
                EXPECT_EQ(Find(reader, packed.path).size, packed.bytes.size());
                EXPECT_FALSE(Find(reader, packed.path).refusal);
            }
            EXPECT_EQ(reader.Members().size(), files);
        }
    }
}

TEST(ArchiveListing, EachOrderIsToldByTheFirstWordWhateverTheName)
{
    TempDir dir;
    for (const Packing packing : Readable) {
        for (const ByteOrder order : {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian}) {
            SCOPED_TRACE(std::string(Describe(packing)) + ", order " + std::string(core::ExtensionOf(order)));
            // A name that says nothing, or another order: the bytes decide.
            const bool alone = testarchive::HoldsOneFile(packing);
            const std::string member = alone ? "dump.bin" : "dump.z64.bak";
            const std::string name = NameFor(packing);
            const std::string path = dir.Write(alone ? member + name.substr(name.rfind('.')) : name,
                                               Pack(packing, {{member, Image(order, 70000)}}));
            const core::ArchiveReader reader = core::ArchiveReader::Open(path);
            ASSERT_EQ(reader.Images().size(), 1u);
            EXPECT_EQ(reader.Images()[0].path, member);
            EXPECT_EQ(reader.Images()[0].order, order);
        }
    }
}

TEST(ArchiveListing, ANameDecidesOnlyWhereTheBytesCannot)
{
    Bytes wiped = Image(ByteOrder::BigEndian, 5000);
    std::fill_n(wiped.begin(), 4, 0xFF);
    const std::vector<Member> members = {
        {"wiped.z64", wiped},     // a dump whose first word was wiped
        {"WIPED.N64", wiped},     // any case
        {"wiped.bin", wiped},     // and no name to go by
        {"tiny.v64", Text("ab")}, // too short for a first word
        {"empty.z64", {}},        {"notes.txt", Text("80 37 12 40")},
    };
    TempDir dir;
    for (const Packing packing : SeveralFiles) {
        SCOPED_TRACE(Describe(packing));
        const core::ArchiveReader reader =
            core::ArchiveReader::Open(dir.Write(NameFor(packing), Pack(packing, members)));
        EXPECT_TRUE(Find(reader, "wiped.z64").image);
        EXPECT_TRUE(Find(reader, "WIPED.N64").image);
        EXPECT_EQ(Find(reader, "wiped.z64").order, ByteOrder::Unknown);
        EXPECT_FALSE(Find(reader, "wiped.bin").image);
        EXPECT_FALSE(Find(reader, "tiny.v64").image);
        EXPECT_FALSE(Find(reader, "empty.z64").image);
        EXPECT_FALSE(Find(reader, "notes.txt").image);
    }
}

TEST(ArchiveListing, AGzipFileHoldsOneFileNamedAfterIt)
{
    const Bytes image = Image(ByteOrder::ByteSwapped, 9000);
    const struct {
        const char* archive;
        const char* member;
    } cases[] = {{"Game (E).v64.gz", "Game (E).v64"}, {"GAME.V64.GZ", "GAME.V64"}, {"packed", "packed"}};
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        const core::ArchiveReader reader =
            core::ArchiveReader::Open(dir.Write(c.archive, Pack(Packing::Gzip, {{"x", image}})));
        EXPECT_EQ(reader.Kind(), core::ArchiveKind::Gzip);
        ASSERT_EQ(reader.Members().size(), 1u);
        EXPECT_EQ(reader.Members()[0].path, c.member);
        // The trailer tells the size before anything is unpacked.
        EXPECT_EQ(reader.Members()[0].size, image.size());
        EXPECT_TRUE(reader.Members()[0].image);
    }
}

// --- the bytes -------------------------------------------------------------------

TEST(ArchiveMemberBytes, AreThePackedBytesExactlyInPiecesOfAnyLength)
{
    // Around the window's block (64000), libarchive's (64 KiB) and the
    // zip writer's, and odd lengths with a tail of 1 to 3 bytes past a word.
    const std::size_t sizes[] = {1, 3, 4, 63999, 64000, 65536, 65537, 262147, 3u * 1024 * 1024 + 5};
    const std::size_t pieces[] = {1, 7777, 64000, 1u << 20};
    TempDir dir;
    for (const Packing packing : Readable) {
        for (const std::size_t size : sizes) {
            SCOPED_TRACE(std::string(Describe(packing)) + ", " + std::to_string(size) + " bytes");
            const Bytes image = Image(ByteOrder::LittleEndian, size, size);
            const std::string path = dir.Write(NameFor(packing), Pack(packing, {{"game.z64", image}}));
            const core::ArchiveReader reader = core::ArchiveReader::Open(path);
            ASSERT_EQ(reader.Members().size(), 1u);
            for (const std::size_t piece : pieces) {
                if (piece == 1 && size > 70000)
                    continue; // a byte at a time shows nothing more on long files
                const auto source = reader.OpenMember(reader.Members()[0]);
                // An xz, bzip2 or zstd stream tells no length before its end.
                const bool sized = !testarchive::HoldsOneFile(packing) || packing == Packing::Gzip;
                EXPECT_EQ(source->Size(), sized ? std::optional<std::uint64_t>(size) : std::nullopt);
                EXPECT_EQ(source->Name(), Named(path, "game.z64"));
                EXPECT_EQ(ReadAll(*source, piece), image) << "in pieces of " << piece;
                EXPECT_EQ(source->Read(nullptr, 0), 0u);
            }
        }
    }
}

TEST(ArchiveMemberBytes, EachFileOfASeveralFileArchiveIsItsOwn)
{
    std::vector<Member> members;
    for (std::size_t i = 0; i < 5; ++i)
        members.push_back({std::to_string(i) + "-file.n64", Image(ByteOrder::LittleEndian, 100000 + 333 * i, 10 + i)});
    TempDir dir;
    for (const Packing packing : SeveralFiles) {
        SCOPED_TRACE(Describe(packing));
        const core::ArchiveReader reader =
            core::ArchiveReader::Open(dir.Write(NameFor(packing), Pack(packing, members)));
        ASSERT_EQ(reader.Images().size(), members.size());
        // From the last to the first: a 7z unpacks its way to each.
        for (std::size_t i = members.size(); i-- > 0;) {
            const auto source = reader.OpenMember(Find(reader, members[i].path));
            EXPECT_EQ(ReadAll(*source, 64000), members[i].bytes) << members[i].path;
        }
    }
}

TEST(ArchiveMemberBytes, RepeatedFilesOfASolidArchiveAreNoTrap)
{
    // A set packs a good dump beside its bad dumps and overdumps, which
    // differ in a few bytes: in a solid 7z the second costs next to nothing.
    const Bytes good = Image(ByteOrder::BigEndian, 3u << 20, 4);
    Bytes bad = good;
    bad[0x1234] ^= 1;
    Bytes overdump = good;
    overdump.insert(overdump.end(), good.begin(), good.end());
    const std::vector<Member> members = {{"Game (U) [!].z64", good},
                                         {"Game (U) [b1].z64", bad},
                                         {"Game (U) [o1].z64", overdump},
                                         {"Game (U) [!] copy.z64", good}};
    TempDir dir;
    for (const Packing packing : {Packing::SevenZip, Packing::ZipDeflate}) {
        SCOPED_TRACE(Describe(packing));
        const core::ArchiveReader reader =
            core::ArchiveReader::Open(dir.Write(NameFor(packing), Pack(packing, members)));
        ASSERT_EQ(reader.Images().size(), members.size());
        for (const Member& member : members) {
            EXPECT_FALSE(Find(reader, member.path).refusal) << member.path;
            EXPECT_EQ(ReadAll(*reader.OpenMember(Find(reader, member.path)), 1u << 20), member.bytes) << member.path;
        }
    }
}

TEST(ArchiveMemberBytes, SourcesOfOneArchiveReadSideBySideAndOnThreads)
{
    const Bytes first = Image(ByteOrder::BigEndian, 2u << 20, 5);
    const Bytes second = Image(ByteOrder::ByteSwapped, (2u << 20) + 1, 6);
    TempDir dir;
    for (const Packing packing : SeveralFiles) {
        SCOPED_TRACE(Describe(packing));
        const std::string path = dir.Write(NameFor(packing), Pack(packing, {{"a.z64", first}, {"b.v64", second}}));
        std::unique_ptr<core::ByteSource> a;
        std::unique_ptr<core::ByteSource> b;
        {
            // The sources outlive the reader that opened them.
            const core::ArchiveReader reader = core::ArchiveReader::Open(path);
            a = reader.OpenMember(Find(reader, "a.z64"));
            b = reader.OpenMember(Find(reader, "b.v64"));
        }
        Bytes fromA;
        Bytes fromB;
        std::thread other([&] { fromB = ReadAll(*b, 64000); });
        fromA = ReadAll(*a, 1u << 20);
        other.join();
        EXPECT_EQ(fromA, first);
        EXPECT_EQ(fromB, second);
    }
}

TEST(ArchiveMemberBytes, TheStartGrowsAsTheWindowAsksForMore)
{
    const Bytes image = Image(ByteOrder::ByteSwapped, 0x400000 + 2);
    TempDir dir;
    const core::ArchiveReader reader =
        core::ArchiveReader::Open(dir.Write("game.zip", Pack(Packing::ZipDeflate, {{"game.v64", image}})));
    const auto source = reader.OpenMember(reader.Images().at(0));
    Bytes start;
    core::ReadUpTo(*source, start, 0x101000);
    EXPECT_EQ(start, Bytes(image.begin(), image.begin() + 0x101000));
    core::ReadUpTo(*source, start, 0x3FF000);
    EXPECT_EQ(start, Bytes(image.begin(), image.begin() + 0x3FF000));
    core::ReadUpTo(*source, start, 0x500000); // past the end: the whole file
    EXPECT_EQ(start, image);
}

TEST(FileSourceTest, ReadsACheckedFileFromItsPositionUnderItsName)
{
    TempDir dir;
    const Bytes image = Image(ByteOrder::BigEndian, 200001);
    const std::string path = dir.Write("game.z64", image);
    core::CheckedFile file = core::CheckedFile::OpenForReading(path);
    core::FileSource source(file);
    EXPECT_EQ(source.Size(), image.size());
    EXPECT_EQ(source.Name(), path);
    Bytes start;
    core::ReadUpTo(source, start, 4);
    EXPECT_EQ(start, Bytes(image.begin(), image.begin() + 4));
    Bytes all = start;
    const Bytes rest = ReadAll(source, 64000);
    all.insert(all.end(), rest.begin(), rest.end());
    EXPECT_EQ(all, image);
}

// --- refusals ---------------------------------------------------------------------

TEST(ArchiveRefusal, ADamagedArchiveFailsAndGivesNoEnd)
{
    // Each forged archive fails, at its opening or by the read that would
    // have ended the file: a reader never sees a whole file that is not.
    const Bytes image = Image(ByteOrder::BigEndian, 300000);
    const std::vector<Member> one = {{"game.z64", image}};
    const auto cut = [](Bytes bytes) {
        bytes.resize(bytes.size() / 2);
        return bytes;
    };
    const auto flipAt = [](Bytes bytes, std::size_t at) {
        bytes.at(at) ^= 0x20;
        return bytes;
    };
    const Bytes zipStored = Pack(Packing::ZipStored, one);
    const Bytes zipDeflate = Pack(Packing::ZipDeflate, one);
    const Bytes sevenStored = Pack(Packing::SevenZipStored, one);
    const Bytes seven = Pack(Packing::SevenZip, one);
    const Bytes gzip = Pack(Packing::Gzip, one);
    Bytes garbage = Noise(5000);
    std::memcpy(garbage.data(), "PK\x03\x04", 4);
    Bytes sevenGarbage = Noise(5000);
    std::memcpy(sevenGarbage.data(), "7z\xBC\xAF\x27\x1C", 6);
    Bytes gzipGarbage = Noise(5000);
    std::memcpy(gzipGarbage.data(), "\x1F\x8B\x08", 3);
    struct Case {
        std::string what;
        std::string name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"a zip cut short", "set.zip", cut(zipStored)},
        {"a deflated zip cut short", "set.zip", cut(zipDeflate)},
        {"a 7z cut short", "set.7z", cut(seven)},
        {"a gzip file cut short", "game.z64.gz", cut(gzip)},
        {"a byte of a stored zip flipped", "set.zip", flipAt(zipStored, 150000)},
        {"a byte of a deflated zip flipped", "set.zip", flipAt(zipDeflate, zipDeflate.size() / 2)},
        {"a byte of a stored 7z flipped", "set.7z", flipAt(sevenStored, 150000)},
        {"a byte of a 7z flipped", "set.7z", flipAt(seven, seven.size() / 2)},
        {"a byte of a gzip file flipped", "game.z64.gz", flipAt(gzip, gzip.size() / 2)},
        // libarchive checks no gzip trailer; the reader does.
        {"a gzip trailer's sum flipped", "game.z64.gz", flipAt(gzip, gzip.size() - 6)},
        {"a gzip trailer's length changed", "game.z64.gz", flipAt(gzip, gzip.size() - 3)},
        {"two gzip files one after the other", "game.z64.gz",
         [&] {
             Bytes two = gzip;
             two.insert(two.end(), gzip.begin(), gzip.end());
             return two;
         }()},
        {"garbage behind a zip signature", "set.zip", garbage},
        {"garbage behind a 7z signature", "set.7z", sevenGarbage},
        {"garbage behind a gzip signature", "game.z64.gz", gzipGarbage},
    };
    TempDir dir;
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Every stream names its damage: zlib checks a gzip stream's trailer,
    // which libarchive's own gzip reader does not, liblzma, libbz2 and
    // libzstd their sums. A plain tar keeps no sum of its data.
    // libarchive's zstd writer leaves out the frame's optional checksum,
    // without which nothing can tell damaged data: the zstd tool writes it.
    for (const Packing packing : {Packing::Tar, Packing::TarGzip, Packing::TarXz, Packing::TarBzip2, Packing::TarZstd,
                                  Packing::Xz, Packing::Bzip2, Packing::Zstd}) {
        const Bytes packed = Pack(packing, one);
        const std::string name = NameFor(packing);
        all.push_back({"cut short", name, cut(packed)});
        if (packing == Packing::TarZstd || packing == Packing::Zstd) {
            const Bytes checked = ZstdByTool(packing == Packing::Zstd ? image : Pack(Packing::Tar, one));
            all.push_back({"a byte of a checked zstd frame flipped", name, flipAt(checked, checked.size() / 2)});
        } else if (packing != Packing::Tar) {
            all.push_back({"a byte flipped", name, flipAt(packed, packed.size() / 2)});
        }
    }
    all.push_back({"a rar 5 file's byte flipped", "set.rar", flipAt(testarchive::Rar5Stored(one), 150000)});
    all.push_back({"a rar 4 file's byte flipped", "set.rar", flipAt(testarchive::Rar4Stored(one), 150000)});
    all.push_back({"a rar 5 archive cut short", "set.rar", cut(testarchive::Rar5Stored(one))});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what + " (" + c.name + ")");
        const std::string path = dir.Write(c.name, c.bytes);
        const Failure failure = FailureOf([&] {
            const core::ArchiveReader reader = core::ArchiveReader::Open(path);
            for (const core::ArchiveMember& member : reader.Members()) {
                const auto source = reader.OpenMember(member);
                ReadAll(*source, 64000);
            }
        });
        EXPECT_EQ(failure.cause, FileCause::ArchiveDamaged) << failure.text;
        // The archive, or the file inside it that shows the damage.
        EXPECT_EQ(failure.name.rfind(path, 0), 0u) << failure.name;
    }
}

TEST(ArchiveRefusal, AGzipHeaderItsReaderRefusesFailsAtOnce)
{
    // Flags with reserved bits: libarchive's gzip reader declines the file,
    // and its raw format would then hand out the packed bytes as the file.
    Bytes bytes = {0x1F, 0x8B, 0x08, 0xE0};
    const Bytes image = Image(ByteOrder::BigEndian, 5000);
    bytes.insert(bytes.end(), image.begin(), image.end());
    TempDir dir;
    const std::string path = dir.Write("game.z64.gz", bytes);
    const Failure failure = FailureOf([&] { core::ArchiveReader::Open(path); });
    EXPECT_EQ(failure.cause, FileCause::ArchiveDamaged);
    EXPECT_EQ(failure.name, path);
}

TEST(ArchiveRefusal, AFileOfZerosPastTheRatioIsRefusedByItsClaimAndWhileItUnpacks)
{
    const Bytes zeros(64u << 20, 0);
    TempDir dir;
    for (const Packing packing : {Packing::ZipDeflate, Packing::SevenZip}) {
        SCOPED_TRACE(Describe(packing));
        // Alone, the archive is smaller than a thousandth of what the file
        // claims to unpack to: refused before a byte is unpacked.
        const std::string bomb = dir.Write(NameFor(packing), Pack(packing, {{"bomb.z64", zeros}}));
        const core::ArchiveReader reader = core::ArchiveReader::Open(bomb);
        ASSERT_EQ(reader.Members().size(), 1u);
        EXPECT_EQ(reader.Members()[0].refusal, FileCause::MemberRatio);
        const Failure claimed = FailureOf([&] { reader.OpenMember(reader.Members()[0]); });
        EXPECT_EQ(claimed.cause, FileCause::MemberRatio);
        EXPECT_EQ(claimed.name, Named(bomb, "bomb.z64"));
    }
    for (const Packing packing : {Packing::ZipDeflate, Packing::SevenZip, Packing::Gzip}) {
        SCOPED_TRACE(std::string(Describe(packing)) + ", in a large archive");
        // In an archive made believable by a large file beside the zeros (a
        // zip), by bytes after its end (a 7z, whose reader ignores them), or
        // as a gzip file, whose trailer is no claim the listing believes,
        // the ratio is caught while the zeros unpack, long before their end.
        const Bytes filler = Noise(1u << 20);
        Bytes packed = packing == Packing::ZipDeflate ? Pack(packing, {{"filler.bin", filler}, {"bomb.z64", zeros}})
                                                      : Pack(packing, {{"bomb.z64", zeros}});
        if (packing == Packing::SevenZip)
            packed.insert(packed.end(), filler.begin(), filler.end());
        const std::string path = dir.Write(packing == Packing::Gzip ? "bomb.z64.gz" : NameFor(packing), packed);
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        const core::ArchiveMember& bomb = Find(reader, "bomb.z64");
        ASSERT_FALSE(bomb.refusal);
        std::uint64_t handedOut = 0;
        const Failure failure = FailureOf([&] {
            const auto source = reader.OpenMember(bomb);
            Bytes block(64000);
            while (const std::size_t got = source->Read(block.data(), block.size()))
                handedOut += got;
        });
        EXPECT_EQ(failure.cause, FileCause::MemberRatio);
        EXPECT_EQ(failure.name, Named(path, "bomb.z64"));
        EXPECT_LE(handedOut, core::MaxPackingRatio * packed.size() + core::RatioAllowance);
        EXPECT_LT(handedOut, zeros.size() * 6 / 10);
        // And the file beside it still reads.
        if (packing == Packing::ZipDeflate) {
            EXPECT_EQ(ReadAll(*reader.OpenMember(Find(reader, "filler.bin")), 64000), filler);
        }
    }
    {
        SCOPED_TRACE("7z, before another file");
        // The files after it in a 7z come only through its zeros: the listing
        // stops there, and they are refused for its sake.
        const Bytes filler = Noise(1u << 20);
        const std::string path = dir.Write(
            "set.7z",
            Pack(Packing::SevenZip,
                 {{"bomb.z64", zeros}, {"filler.bin", filler}, {"late.z64", Image(ByteOrder::BigEndian, 5000)}}));
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        EXPECT_EQ(Find(reader, "bomb.z64").refusal, FileCause::MemberRatio);
        EXPECT_EQ(Find(reader, "late.z64").order, ByteOrder::Unknown);
        EXPECT_TRUE(Find(reader, "late.z64").image); // by its name
        const Failure failure = FailureOf([&] { reader.OpenMember(Find(reader, "late.z64")); });
        EXPECT_EQ(failure.cause, FileCause::MemberRatio);
        EXPECT_EQ(failure.name, Named(path, "bomb.z64"));
    }
}

TEST(ArchiveRefusal, NamesThatClimbOutAreRefusedAndTheRestReads)
{
    const Bytes image = Image(ByteOrder::BigEndian, 5000);
    const std::vector<std::string> climbing = {"../evil.z64",  "roms/../../evil.z64", "/etc/evil.z64",
                                               "..\\evil.z64", "C:\\evil.z64",        ".."};
    std::vector<Member> members = {{"good.z64", image}};
    for (const std::string& name : climbing)
        members.push_back({name, image});
    TempDir dir;
    for (const Packing packing : SeveralFiles) {
        SCOPED_TRACE(Describe(packing));
        const std::string path = dir.Write(NameFor(packing), Pack(packing, members));
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        const core::ArchiveMember& good = Find(reader, "good.z64");
        EXPECT_FALSE(good.refusal);
        EXPECT_EQ(ReadAll(*reader.OpenMember(good), 4096), image);
        for (std::string name : climbing) {
            SCOPED_TRACE(name);
            // A zip's '\' is read as the '/' it stands for.
            if (packing == Packing::ZipDeflate || packing == Packing::ZipStored)
                std::replace(name.begin(), name.end(), '\\', '/');
            const core::ArchiveMember& member = Find(reader, name);
            EXPECT_EQ(member.refusal, FileCause::MemberPath);
            EXPECT_TRUE(member.image);
            const Failure failure = FailureOf([&] { reader.OpenMember(member); });
            EXPECT_EQ(failure.cause, FileCause::MemberPath);
            EXPECT_EQ(failure.name, Named(path, name));
        }
    }
}

TEST(ArchiveRefusal, AnEncryptedFileIsAnImageByItsNameThatCannotBeRead)
{
    const Bytes image = Image(ByteOrder::ByteSwapped, 70000);
    TempDir dir;
    const std::string path =
        dir.Write("locked.zip", Pack(Packing::ZipEncrypted, {{"game.v64", image}, {"notes.txt", Text("x")}}));
    const core::ArchiveReader reader = core::ArchiveReader::Open(path);
    const core::ArchiveMember& game = Find(reader, "game.v64");
    EXPECT_EQ(game.refusal, FileCause::MemberEncrypted);
    EXPECT_TRUE(game.image);
    EXPECT_FALSE(Find(reader, "notes.txt").image);
    const Failure failure = FailureOf([&] { reader.OpenMember(game); });
    EXPECT_EQ(failure.cause, FileCause::MemberEncrypted);
    EXPECT_EQ(failure.name, Named(path, "game.v64"));
    // The message names the archive and the file.
    EXPECT_NE(failure.text.find("File: " + Named(path, "game.v64")), std::string::npos) << failure.text;
}

TEST(ArchiveRefusal, AFileClaimedPastOneGibibyteIsRefusedUnread)
{
    // A stored zip whose directory and local header claim 2 GiB for a file
    // of 5,000 bytes in a larger archive: the size alone refuses it.
    const std::uint64_t claimed = std::uint64_t{2} << 30;
    TempDir dir;
    const std::string path =
        dir.Write("big.zip", testarchive::ClaimingTwoGibibytes("big.z64", Image(ByteOrder::BigEndian, 5000)));
    const core::ArchiveReader reader = core::ArchiveReader::Open(path);
    const core::ArchiveMember& big = Find(reader, "big.z64");
    EXPECT_EQ(big.size, claimed);
    EXPECT_EQ(big.refusal, FileCause::MemberTooLarge);
    EXPECT_EQ(FailureOf([&] { reader.OpenMember(big); }).cause, FileCause::MemberTooLarge);
}

TEST(ArchiveRefusal, AFileThatUnpacksToMoreThanItsClaimStopsAtTheClaim)
{
    // The directory says 1,000 bytes; the stored data holds 5,000.
    Bytes packed = Pack(Packing::ZipStored, {{"game.z64", Image(ByteOrder::BigEndian, 5000)}});
    PutLittle(packed, Offset(packed, "PK\x01\x02") + 24, 1000, 4);
    PutLittle(packed, Offset(packed, "PK\x03\x04") + 22, 1000, 4);
    TempDir dir;
    const std::string path = dir.Write("liar.zip", packed);
    std::uint64_t handedOut = 0;
    const Failure failure = FailureOf([&] {
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        const auto source = reader.OpenMember(reader.Members().at(0));
        Bytes byte(1);
        while (source->Read(byte.data(), 1) == 1)
            ++handedOut;
    });
    EXPECT_EQ(failure.cause, FileCause::ArchiveDamaged);
    EXPECT_LE(handedOut, 1000u);
}

TEST(ArchiveRefusal, AfterAFailureEveryReadFails)
{
    // libarchive hands out a stored file in the blocks it reads the archive
    // in (64 KiB, the first one less the headers before the data). Here the
    // directory claims the first block and 50 bytes; the data holds the
    // first block, a whole second one and 10 bytes. The second block is
    // refused, and the 10 bytes after it must not pass for the file.
    const std::vector<Member> sizing = {{"game.z64", Image(ByteOrder::BigEndian, 100)}};
    const Bytes probe = Pack(Packing::ZipStored, sizing);
    const std::size_t local = Offset(probe, "PK\x03\x04");
    const std::size_t dataAt =
        local + 30 + probe[local + 26] + 256u * probe[local + 27] + probe[local + 28] + 256u * probe[local + 29];
    const std::size_t firstBlock = (64u << 10) - dataAt;
    Bytes packed = Pack(Packing::ZipStored, {{"game.z64", Image(ByteOrder::BigEndian, firstBlock + (64u << 10) + 10)}});
    PutLittle(packed, Offset(packed, "PK\x01\x02") + 24, firstBlock + 50, 4);
    PutLittle(packed, Offset(packed, "PK\x03\x04") + 22, firstBlock + 50, 4);
    TempDir dir;
    const core::ArchiveReader reader = core::ArchiveReader::Open(dir.Write("liar.zip", packed));
    const auto source = reader.OpenMember(reader.Members().at(0));
    Bytes buffer(firstBlock);
    ASSERT_EQ(source->Read(buffer.data(), firstBlock), firstBlock);
    EXPECT_EQ(FailureOf([&] { source->Read(buffer.data(), 100); }).cause, FileCause::ArchiveDamaged);
    for (int again = 0; again < 3; ++again)
        EXPECT_EQ(FailureOf([&] { source->Read(buffer.data(), 10); }).cause, FileCause::ArchiveDamaged);
}

TEST(ArchiveRefusal, AnUnreadableMethodRefusesThatFileAlone)
{
    // A stored file relabelled as deflate64, which libarchive cannot unpack.
    Bytes packed = Pack(Packing::ZipStored, {{"odd.z64", Image(ByteOrder::BigEndian, 5000)},
                                             {"good.z64", Image(ByteOrder::BigEndian, 5000, 9)}});
    std::size_t at = 0;
    for (const char* header : {"PK\x03\x04", "PK\x01\x02"}) {
        at = Offset(packed, header);
        PutLittle(packed, at + (header[2] == 3 ? 8 : 10), 9, 2);
    }
    TempDir dir;
    const std::string path = dir.Write("odd.zip", packed);
    const core::ArchiveReader reader = core::ArchiveReader::Open(path);
    EXPECT_EQ(Find(reader, "odd.z64").refusal, FileCause::ArchiveUnsupported);
    EXPECT_TRUE(Find(reader, "odd.z64").image);
    EXPECT_EQ(FailureOf([&] { reader.OpenMember(Find(reader, "odd.z64")); }).cause, FileCause::ArchiveUnsupported);
    EXPECT_EQ(Find(reader, "good.z64").order, ByteOrder::BigEndian);
    EXPECT_FALSE(Find(reader, "good.z64").refusal);
}

TEST(ArchiveRefusal, ArchivesThatCannotBeReadHereSaySo)
{
    TempDir dir;
    Bytes rar = Noise(4000);
    std::memcpy(rar.data(), "Rar!\x1A\x07\x00", 7);
    const struct {
        const char* what;
        std::string path;
        FileCause cause;
    } cases[] = {
        {"garbage behind a rar signature", dir.Write("set.rar", rar), FileCause::ArchiveDamaged},
        {"a plain image", dir.Write("game.z64", Image(ByteOrder::BigEndian, 5000)), FileCause::ArchiveUnsupported},
        {"an empty file", dir.Write("empty.zip", ""), FileCause::ArchiveUnsupported},
        {"a missing file", dir.Path("gone.zip"), FileCause::NotFound},
        {"a directory", dir.Path(""), FileCause::IsDirectory},
        {"a device", "/dev/null", FileCause::AccessDenied},
        {"no name", "", FileCause::NoInputName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Failure failure = FailureOf([&] { core::ArchiveReader::Open(c.path); });
        EXPECT_EQ(failure.cause, c.cause) << failure.text;
        EXPECT_EQ(failure.name, c.path);
    }
}

TEST(ArchiveRefusal, ADirectoryBeyondTheBoundIsRefusedBeforeItIsRead)
{
    TempDir dir;
    // Ten thousand and one files, each empty.
    std::vector<Member> many;
    for (std::size_t i = 0; i <= core::MaxMembers; ++i)
        many.push_back({std::to_string(i) + ".bin", {}});
    const std::string crowded = dir.Write("crowded.zip", Pack(Packing::ZipStored, many));
    EXPECT_EQ(FailureOf([&] { core::ArchiveReader::Open(crowded); }).cause, FileCause::ArchiveTooLong);
    const std::string crowded7z = dir.Write("crowded.7z", Pack(Packing::SevenZip, many));
    EXPECT_EQ(FailureOf([&] { core::ArchiveReader::Open(crowded7z); }).cause, FileCause::ArchiveTooLong);

    // A small zip whose end record claims 60,000 files, and a 7z whose start
    // header claims a list of 1 GiB: the claims alone refuse them.
    Bytes claims = Pack(Packing::ZipStored, {{"game.z64", Image(ByteOrder::BigEndian, 5000)}});
    const std::size_t end = Offset(claims, "PK\x05\x06");
    PutLittle(claims, end + 8, 60000, 2);
    PutLittle(claims, end + 10, 60000, 2);
    const std::string boastful = dir.Write("boastful.zip", claims);
    EXPECT_EQ(FailureOf([&] { core::ArchiveReader::Open(boastful); }).cause, FileCause::ArchiveTooLong);
    Bytes seven = Pack(Packing::SevenZip, {{"game.z64", Image(ByteOrder::BigEndian, 5000)}});
    PutLittle(seven, 20, std::uint64_t{1} << 30, 8);
    PutLittle(seven, 8, ::crc32(0L, seven.data() + 12, 20), 4); // the start header's own sum
    const std::string boastful7z = dir.Write("boastful.7z", seven);
    EXPECT_EQ(FailureOf([&] { core::ArchiveReader::Open(boastful7z); }).cause, FileCause::ArchiveTooLong);
}

TEST(ArchiveRefusal, AnArchiveChangedInPlaceSinceItsListingIsNotRead)
{
    TempDir dir;
    const Bytes before = Pack(Packing::ZipStored, {{"game.z64", Image(ByteOrder::BigEndian, 5000, 1)}});
    const Bytes after = Pack(Packing::ZipStored, {{"game.z64", Image(ByteOrder::BigEndian, 6000, 2)}});
    const std::string path = dir.Write("set.zip", before);
    const core::ArchiveReader reader = core::ArchiveReader::Open(path);
    // A member of another listing is not one of this one's.
    core::ArchiveMember stranger = reader.Members().at(0);
    stranger.path = "other.z64";
    EXPECT_EQ(FailureOf([&] { reader.OpenMember(stranger); }).cause, FileCause::ArchiveChanged);
    EXPECT_EQ(FailureOf([&] { reader.OpenMember(reader.Members().at(0)); }).cause, FileCause::Other);
    // Rewritten through the same file, as a program that saves in place does.
    dir.Write("set.zip", after);
    EXPECT_EQ(FailureOf([&] { reader.OpenMember(reader.Members().at(0)); }).cause, FileCause::ArchiveChanged);
}

TEST(ArchiveRefusal, AnArchiveReplacedByRenameIsStillTheOneListed)
{
    TempDir dir;
    const Bytes image = Image(ByteOrder::BigEndian, 5000, 1);
    const std::string path = dir.Write("set.zip", Pack(Packing::ZipStored, {{"game.z64", image}}));
    const core::ArchiveReader reader = core::ArchiveReader::Open(path);
    const std::string other = dir.Write("other.zip", Pack(Packing::ZipStored, {{"game.z64", Noise(5000)}}));
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    EXPECT_EQ(ReadAll(*reader.OpenMember(reader.Members().at(0)), 4096), image);
}

TEST(ArchiveReaderTest, AnArchiveOpenedUnderTheCallersLockKeepsOutputsOffIt)
{
    TempDir dir;
    const Bytes image = Image(ByteOrder::BigEndian, 5000);
    const std::string path = dir.Write("set.zip", Pack(Packing::ZipDeflate, {{"game.z64", image}}));
    const core::ArchiveReader reader = core::ArchiveReader::Open(core::CheckedFile::OpenForReading(path));
    EXPECT_EQ(reader.Path(), path);
    // While the reader holds it, no output of this program may land on it.
    EXPECT_EQ(FailureOf([&] { core::CheckedFile::OpenExisting(path); }).cause, FileCause::Sharing);
    EXPECT_EQ(ReadAll(*reader.OpenMember(reader.Images().at(0)), 4096), image);
}

} // namespace

namespace {

using testarchive::ZipEntry;

// A stored zip whose one entry claims 20 bytes more than it holds, so that
// its data runs into the directory after it.
Bytes RunningIntoTheDirectory(const Bytes& image)
{
    Bytes zip = testarchive::ZipByHand({testarchive::StoredEntry("game.z64", image)});
    PutLittle(zip, Offset(zip, "PK\x03\x04") + 18, image.size() + 20, 4);
    PutLittle(zip, Offset(zip, "PK\x01\x02") + 20, image.size() + 20, 4);
    return zip;
}

// --- the bounds of a whole pass -------------------------------------------------

TEST(ArchivePass, AStoredArchiveOfFortyImagesIsReadWhole)
{
    // Stored data is handed out straight from libarchive's buffer, and taken
    // from the file only at the next read: counted at each read alone, it
    // looked like nothing, and the 17th image of 1 MiB went past 1,000 : 1.
    std::vector<Member> members;
    for (std::size_t i = 0; i < 40; ++i)
        members.push_back({"roms/" + std::to_string(i) + ".z64", Image(ByteOrder::BigEndian, 1u << 20, 100 + i)});
    TempDir dir;
    for (const Packing packing : {Packing::ZipStored, Packing::SevenZipStored, Packing::Tar}) {
        SCOPED_TRACE(Describe(packing));
        const std::string path = dir.Write(NameFor(packing), Pack(packing, members));
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        ASSERT_EQ(reader.Images().size(), members.size());
        for (const core::ArchiveMember& member : reader.Members())
            EXPECT_FALSE(member.refusal) << member.path;
        // Every image read in turn on one pass, and the last on its own.
        const auto walk = core::ArchiveWalk::Start(path);
        std::size_t read = 0;
        while (const core::ArchiveMember* member = walk->Next()) {
            EXPECT_EQ(ReadAll(*walk->OpenMember(*member), 64000), members.at(read).bytes) << member->path;
            ++read;
        }
        EXPECT_EQ(read, members.size());
        EXPECT_EQ(ReadAll(*reader.OpenMember(reader.Members().back()), 1u << 20), members.back().bytes);
    }
}

TEST(ArchivePass, ZipEntriesThatOverlapAreRefusedAsUnzipRefusesThem)
{
    // unzip -t itself is the judge: what it calls "overlapped components" is
    // refused before a byte is unpacked, and what it passes is read.
    const Bytes image = Image(ByteOrder::BigEndian, 100000);
    const struct {
        const char* what;
        Bytes zip;
        bool overlaps;
    } cases[] = {
        {"a zip of three files",
         testarchive::ZipByHand({testarchive::StoredEntry("a.z64", image), testarchive::StoredEntry("b.z64", image),
                                 testarchive::StoredEntry("c.z64", image)}),
         false},
        {"packed by libarchive", Pack(Packing::ZipDeflate, {{"a.z64", image}, {"b.z64", image}}), false},
        // 200 entries that all end in one stream of 1 MiB of zeros: each
        // within every bound of its own, 200 MiB together from 4 KB.
        {"entries quoting each other into one stream", testarchive::OverlappingZip(200, 1u << 20), true},
        {"one local header listed twice", testarchive::SharedHeaderZip(image), true},
        {"data running into the directory", RunningIntoTheDirectory(image), true},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.Write("test.zip", c.zip);
        const testkit::ProgramRun unzip = testkit::RunProgram({"unzip", "-t", path});
        ASSERT_NE(unzip.status, 127) << "unzip (scripts/install-deps.sh installs it)";
        const bool unzipOverlaps = unzip.out.find("overlapped components") != std::string::npos
                                   || unzip.err.find("overlapped components") != std::string::npos;
        EXPECT_EQ(unzipOverlaps, c.overlaps) << unzip.out << unzip.err;
        EXPECT_EQ(unzip.status == 0, !c.overlaps);
        const Failure failure = FailureOf([&] {
            const core::ArchiveReader reader = core::ArchiveReader::Open(path);
            for (const core::ArchiveMember& member : reader.Members())
                ReadAll(*reader.OpenMember(member), 64000);
        });
        EXPECT_EQ(failure.cause, c.overlaps ? FileCause::ArchiveOverlaps : FileCause::Other) << failure.text;
        if (c.overlaps) {
            EXPECT_EQ(failure.name, path);
        }
    }
}

TEST(ArchivePass, APassUnpacksNoMoreThanItsBoundInAll)
{
    // 50 entries, each 1 MiB of zeros packed by bzip2 into some 40 bytes:
    // each within the 1 MiB that any file may unpack to, together 50 MiB
    // from an archive of 7 KB. The pass stops at 1,000 times the archive.
    TempDir dir;
    const Bytes zip = testarchive::ManySmallBombs(50);
    const std::string path = dir.Write("bombs.zip", zip);
    std::uint64_t handedOut = 0;
    const Failure failure = FailureOf([&] {
        const auto walk = core::ArchiveWalk::Start(path);
        while (const core::ArchiveMember* member = walk->Next())
            handedOut += ReadAll(*walk->OpenMember(*member), 64000).size();
    });
    EXPECT_EQ(failure.cause, FileCause::ArchiveTooMuch) << failure.text;
    EXPECT_EQ(failure.name.rfind(path, 0), 0u);
    EXPECT_LE(handedOut, core::PassBound(zip.size()));
    EXPECT_EQ(core::PassBound(std::uint64_t{1} << 40), core::MaxPassBytes);
    EXPECT_EQ(core::PassBound(1000), 1000 * 1000 + core::RatioAllowance);
}

TEST(ArchivePass, EveryFileIsReadWhileThePassStandsAtIt)
{
    // What reads every file in turn (the command line's info, convert) reads
    // each twice at most, its start and then all of it, on the one pass.
    std::vector<Member> members = {{"notes.txt", Text("no image")}};
    for (std::size_t i = 0; i < 4; ++i)
        members.push_back(
            {"g" + std::to_string(i) + ".v64", Image(ByteOrder::ByteSwapped, (1u << 20) + 3 * i, 30 + i)});
    TempDir dir;
    for (const Packing packing : SeveralFiles) {
        SCOPED_TRACE(Describe(packing));
        const auto walk = core::ArchiveWalk::Start(dir.Write(NameFor(packing), Pack(packing, members)));
        std::size_t at = 0;
        while (const core::ArchiveMember* member = walk->Next()) {
            const Member& packed = members.at(at++);
            EXPECT_EQ(member->path, packed.path);
            EXPECT_EQ(member->image, packed.path != "notes.txt");
            if (!member->image)
                continue; // passed unread
            Bytes start;
            core::ReadUpTo(*walk->OpenMember(*member), start, 0x101000);
            const std::size_t startLength = std::min<std::size_t>(packed.bytes.size(), 0x101000);
            EXPECT_TRUE(
                start == Bytes(packed.bytes.begin(), packed.bytes.begin() + static_cast<std::ptrdiff_t>(startLength)));
            EXPECT_TRUE(ReadAll(*walk->OpenMember(*member), 1u << 20) == packed.bytes) << member->path;
        }
        EXPECT_EQ(at, members.size());
    }
}

TEST(ArchivePass, AZipStatesEachFilesCrc32AsUnzipListsIt)
{
    // The CRC-32 a zip's directory states is what `unzip -v` lists for each
    // file; the other kinds state none that the listing takes.
    const std::vector<Member> members = {{"a.z64", Image(ByteOrder::BigEndian, 70000, 3)},
                                         {"notes.txt", Text("words")},
                                         {"dir/b.v64", Image(ByteOrder::ByteSwapped, 90001, 4)}};
    TempDir dir;
    for (const Packing packing : {Packing::ZipDeflate, Packing::ZipStored}) {
        SCOPED_TRACE(Describe(packing));
        const std::string path = dir.Write(NameFor(packing), Pack(packing, members));
        const testkit::ProgramRun unzip = testkit::RunProgram({"unzip", "-v", path});
        ASSERT_EQ(unzip.status, 0) << "unzip (scripts/install-deps.sh installs it)" << unzip.err;
        std::map<std::string, std::string> listed; // name: its CRC-32 column
        std::istringstream lines(unzip.out);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::vector<std::string> columns{std::istream_iterator<std::string>(words), {}};
            if (columns.size() == 8 && columns[6].size() == 8)
                listed[columns[7]] = columns[6];
        }
        const auto walk = core::ArchiveWalk::Start(path);
        std::size_t seen = 0;
        while (const core::ArchiveMember* member = walk->Next()) {
            ++seen;
            ASSERT_TRUE(member->statedCrc) << member->path;
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", *member->statedCrc);
            EXPECT_EQ(listed[member->path], hex) << member->path;
        }
        EXPECT_EQ(seen, members.size());
    }
    const auto walk = core::ArchiveWalk::Start(dir.Write("set.7z", Pack(Packing::SevenZip, members)));
    while (const core::ArchiveMember* member = walk->Next())
        EXPECT_FALSE(member->statedCrc) << member->path;
}

// --- names -----------------------------------------------------------------------

TEST(MemberNames, AreShownAsValidUtf8AndNamedOutputsByTheirOwnBytes)
{
    // clang-format off
    const struct {
        std::string raw;
        std::string shown;
        std::string output;
    } cases[] = {
        {"Game (U).z64", "Game (U).z64", "Game (U).z64"},
        {"new\nline.z64", "new\\x0Aline.z64", "new_line.z64"},
        {"roms/\x1B[2J.z64", "roms/\\x1B[2J.z64", "_[2J.z64"},
        {"win\\dows\\game.v64", "win\\dows\\game.v64", "game.v64"},
        {"ok\xC3\xBC.z64", "ok\xC3\xBC.z64", "ok\xC3\xBC.z64"},                 // valid UTF-8 stays
        {"\xF0\x9F\x8E\xAE.z64", "\xF0\x9F\x8E\xAE.z64", "\xF0\x9F\x8E\xAE.z64"}, // four bytes too
        {"cp\x81" "437.z64", "cp\\x81" "437.z64", "cp\x81" "437.z64"},           // an old code page
        {"bad\xFF\xFE.z64", "bad\\xFF\\xFE.z64", "bad\xFF\xFE.z64"},
        {"c1\xC2\x9B.z64", "c1\\u009B.z64", "c1\xC2\x9B.z64"},                  // U+009B, a terminal's CSI
        {"over\xC0\xAF.z64", "over\\xC0\\xAF.z64", "over\xC0\xAF.z64"},         // an overlong '/'
        {"half\xED\xA0\x80.z64", "half\\xED\\xA0\\x80.z64", "half\xED\xA0\x80.z64"}, // a surrogate
        {"cut\xE2\x82", "cut\\xE2\\x82", "cut\xE2\x82"},
        {"folder/", "folder/", ""},
        {"..", "..", ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(core::PrintablePath(c.raw), c.shown);
        EXPECT_EQ(core::OutputFileName(c.raw), c.output);
    }
    // A long name is cut whole characters at a time.
    std::string longName;
    while (longName.size() < core::MaxNameBytes + 10)
        longName += "\xC3\xBC";
    longName.insert(0, "x");
    const std::string shown = core::PrintablePath(longName);
    EXPECT_LE(shown.size(), core::MaxNameBytes);
    EXPECT_EQ(shown.size() % 2, 1u);
    // Drive letters are a letter, a colon and a separator or nothing more.
    for (const char* escapes : {"C:\\evil.z64", "C:/evil.z64", "C:"})
        EXPECT_TRUE(core::EscapesArchive(escapes)) << escapes;
    for (const char* stays : {"a::b.z64", "C:evil.z64", "disc::1.z64", "ab:c.z64"})
        EXPECT_FALSE(core::EscapesArchive(stays)) << stays;
}

TEST(MemberNames, AZipsNamesAreItsOwnBytesInEveryLocale)
{
    // The names as a zip holds them, flagged as UTF-8 or not: libarchive
    // spells none it cannot turn into the locale's characters (in the C
    // locale none past ASCII), and gave "" for a name flagged UTF-8 that is
    // not; the output of such a file took the archive's name.
    const Bytes image = Image(ByteOrder::BigEndian, 5000);
    const std::vector<ZipEntry> entries = {
        testarchive::StoredEntry("a\nline.z64", image),
        testarchive::StoredEntry("b\nline.z64", image),
        testarchive::StoredEntry("bad\xFF\xFE.z64", image, 0x0800),
        testarchive::StoredEntry("cp\x81"
                                 "437.z64",
                                 image),
        testarchive::StoredEntry("ok\xC3\xBC.z64", image, 0x0800),
        testarchive::StoredEntry("a::b.z64", image),
    };
    TempDir dir;
    const std::string path = dir.Write("names.zip", testarchive::ZipByHand(entries));
    const core::ArchiveReader reader = core::ArchiveReader::Open(path);
    std::vector<std::string> shown;
    std::vector<std::string> outputs;
    for (const core::ArchiveMember& member : reader.Members()) {
        EXPECT_FALSE(member.refusal) << member.path;
        EXPECT_TRUE(member.image) << member.path;
        shown.push_back(member.path);
        outputs.push_back(core::ProposedOutputFor(core::ImageLocation{path, member, nullptr}, ".v64"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a\\x0Aline.z64", "b\\x0Aline.z64", "bad\\xFF\\xFE.z64",
                                               "cp\\x81"
                                               "437.z64",
                                               "ok\xC3\xBC.z64", "a::b.z64"}));
    EXPECT_EQ(outputs,
              (std::vector<std::string>{dir.Path("a_line.v64"), dir.Path("b_line.v64"), dir.Path("bad\xFF\xFE.v64"),
                                        dir.Path("cp\x81"
                                                 "437.v64"),
                                        dir.Path("ok\xC3\xBC.v64"), dir.Path("a::b.v64")}));
    EXPECT_EQ(ReadAll(*reader.OpenMember(reader.Members().at(2)), 4096), image);
}

// --- kinds -------------------------------------------------------------------------

TEST(ArchiveKinds, ATarIsListedAsTarListsIt)
{
    const std::vector<Member> members = {{"roms/", {}},
                                         {"roms/a.z64", Image(ByteOrder::BigEndian, 70000, 1)},
                                         {"notes.txt", Text("words")},
                                         {"roms/b c.n64", Image(ByteOrder::LittleEndian, 5000, 2)}};
    TempDir dir;
    for (const Packing packing :
         {Packing::Tar, Packing::TarGzip, Packing::TarXz, Packing::TarBzip2, Packing::TarZstd}) {
        SCOPED_TRACE(Describe(packing));
        const std::string path = dir.Write(NameFor(packing), Pack(packing, members));
        const testkit::ProgramRun tar = testkit::RunProgram({"tar", "-tf", path});
        ASSERT_EQ(tar.status, 0) << tar.err;
        std::vector<std::string> files;
        std::size_t start = 0;
        for (std::size_t end = tar.out.find('\n'); end != std::string::npos;
             start = end + 1, end = tar.out.find('\n', start)) {
            const std::string line = tar.out.substr(start, end - start);
            if (!line.empty() && line.back() != '/')
                files.push_back(line);
        }
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        std::vector<std::string> listed;
        for (const core::ArchiveMember& member : reader.Members())
            listed.push_back(member.path);
        EXPECT_EQ(listed, files);
        EXPECT_EQ(ReadAll(*reader.OpenMember(Find(reader, "roms/b c.n64")), 4096), members[3].bytes);
    }
}

TEST(ArchiveKinds, ARarOfEitherVersionIsRead)
{
    // No Debian tool writes rar: these are written byte by byte, stored.
    const std::vector<Member> members = {{"a.z64", Image(ByteOrder::BigEndian, 70001, 1)},
                                         {"notes.txt", Text("words")},
                                         {"sub/b.v64", Image(ByteOrder::ByteSwapped, 3000, 2)}};
    TempDir dir;
    for (const bool five : {true, false}) {
        SCOPED_TRACE(five ? "RAR 5" : "RAR 4");
        const std::string path =
            dir.Write("set.rar", five ? testarchive::Rar5Stored(members) : testarchive::Rar4Stored(members));
        const core::ArchiveReader reader = core::ArchiveReader::Open(path);
        EXPECT_EQ(reader.Kind(), core::ArchiveKind::Rar);
        ASSERT_EQ(reader.Images().size(), 2u);
        EXPECT_EQ(reader.Images()[1].path, "sub/b.v64");
        EXPECT_EQ(reader.Images()[1].order, ByteOrder::ByteSwapped);
        for (std::size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(ReadAll(*reader.OpenMember(reader.Members().at(i)), 64000), members[i].bytes);
    }
}

} // namespace
