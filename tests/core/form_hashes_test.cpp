// The hashes of both forms of an image, and the cached lookup: a file that
// is unchanged is not read again, one that changed in any way is.

#include "core/archive/ImageLocation.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/files/FileStamp.h"
#include "core/files/ReadOnlyFile.h"
#include "core/hashes/FormHashes.h"
#include "core/hashes/KnownHashes.h"

#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "testkit/HandMadeArchives.h"
#include "../common/OpenWatch.h"
#include "testkit/ProgramRun.h"
#include "../common/StandardTools.h"
#include "../common/TestBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <atomic>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>
#include <sys/stat.h>
#include <thread>
#include <zlib.h>

namespace {

using core::ByteOrder;

std::string BytesOf(const testbytes::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The hashes of one form, each by another hand: zlib and libcrypto over
// all its bytes at once.
core::FormHashes Expected(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    core::FormHashes hashes;
    hashes.crc32 = static_cast<std::uint32_t>(::crc32_z(0, data, bytes.size()));
    // The null fourth argument means that the digest's length is not asked for. The arrays have to
    // hold what the algorithms write, 16 bytes for MD5 and 20 for SHA-1.
    EVP_Digest(data, bytes.size(), hashes.md5.data(), nullptr, EVP_md5(), nullptr);
    EVP_Digest(data, bytes.size(), hashes.sha1.data(), nullptr, EVP_sha1(), nullptr);
    return hashes;
}

// Hashes straight from a descriptor, with no cache between. The empty fourth argument is the
// question whether to cancel, so the result is dereferenced without a check; a hashing that can be
// cancelled must call HashDumpForms itself, as ACancelledHashingGivesNothing does.
core::ImageHashes HashFile(const std::string& path, ByteOrder order, core::AsStored asStored = core::AsStored::Leave)
{
    const core::ReadOnlyFile file = core::OpenReadOnly(path);
    return *core::HashDumpForms(file.fd.Get(), order, path, {}, asStored);
}

// Until the clock that stamps files has ticked past what was just written:
// a file read in the tick it was written in is not kept (StampSettled).
void PastTheTick()
{
    timespec resolution{};
    ::clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    std::this_thread::sleep_for(std::chrono::nanoseconds(2 * resolution.tv_nsec + 1'000'000));
}

TEST(FormHashes, BothFormsOfAnImageAreTheSameInEveryOrder)
{
    const TempDir dir;
    // More than one block, so that blocks are joined in both passes.
    const testbytes::Bytes big = testbytes::RandomImage((std::size_t{3} << 20) + 16);
    // The expected hashes all come from the one big-endian image, put in the other orders by the
    // test's own helper. The image has 3 * 1,048,576 + 16 = 3,145,744 bytes, so blocks of a larger
    // power of two than 16 leave a short one at the end.
    const core::FormHashes bigEndian = Expected(BytesOf(big));
    const core::FormHashes byteSwapped = Expected(BytesOf(testbytes::InOrder(big, ByteOrder::ByteSwapped)));
    const core::FormHashes littleEndian = Expected(BytesOf(testbytes::InOrder(big, ByteOrder::LittleEndian)));
    // The file as stored, where asked for: its own bytes, and nothing where
    // those are the big-endian form.
    const struct {
        ByteOrder order;
        std::optional<core::FormHashes> asStored;
    } cases[] = {
        {ByteOrder::BigEndian, std::nullopt},
        {ByteOrder::ByteSwapped, byteSwapped},
        {ByteOrder::LittleEndian, littleEndian},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        // The three orders are written under the same name in turn. That does no harm here, as
        // HashFile opens the path anew and asks no cache.
        const std::string path = dir.Write("image", BytesOf(testbytes::InOrder(big, c.order)));
        const core::ImageHashes hashes = HashFile(path, c.order, core::AsStored::Hash);
        EXPECT_EQ(hashes.size, big.size());
        // Both forms must come out the same whatever the order of the file; only asStored depends
        // on the row.
        EXPECT_EQ(hashes.bigEndian, bigEndian);
        EXPECT_EQ(hashes.byteSwapped, byteSwapped);
        EXPECT_EQ(hashes.asStored, c.asStored);
        EXPECT_FALSE(HashFile(path, c.order).asStored) << "not asked for";
    }
    // A file of unknown order is read as byte-swapped, as the windows read it.
    const std::string unknown = dir.Write("unknown", BytesOf(testbytes::InOrder(big, ByteOrder::ByteSwapped)));
    const core::ImageHashes asRead = HashFile(unknown, ByteOrder::Unknown, core::AsStored::Hash);
    // The file holds the byte-swapped image, so the big-endian form is right only if pairs were
    // swapped on reading. As stored it then equals the byte-swapped form.
    EXPECT_EQ(asRead.bigEndian, bigEndian);
    EXPECT_EQ(asRead.asStored, byteSwapped);
}

TEST(FormHashes, AsTheToolsPrintThem)
{
    const TempDir dir;
    // "abcd" as a .v64 file holds "badc".
    const auto swapped =
        core::HashesOf(nullptr, dir.Write("tiny.v64", "badc"), ByteOrder::ByteSwapped, {}, core::AsStored::Hash);
    ASSERT_TRUE(swapped && swapped->hashes.asStored);
    EXPECT_EQ(core::Crc32Hex(swapped->hashes.bigEndian.crc32), "ed82cd11");                    // crc32 of "abcd"
    EXPECT_EQ(core::ToHex(swapped->hashes.bigEndian.md5), "e2fc714c4727ee9395f324cd2e7f331f"); // md5sum of "abcd"
    EXPECT_EQ(core::ToHex(swapped->hashes.bigEndian.sha1), "81fe8bfe87576c3ecb22426f8e57847382917acf");
    EXPECT_EQ(core::ToHex(swapped->hashes.asStored->md5), "7c00db9d0f083065f849ee883e2082af"); // md5sum of "badc"

    const auto plain =
        core::HashesOf(nullptr, dir.Write("tiny.z64", "abc"), ByteOrder::BigEndian, {}, core::AsStored::Hash);
    ASSERT_TRUE(plain);
    EXPECT_EQ(core::Crc32Hex(plain->hashes.bigEndian.crc32), "352441c2");
    EXPECT_EQ(core::ToHex(plain->hashes.bigEndian.md5), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(core::ToHex(plain->hashes.bigEndian.sha1), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_FALSE(plain->hashes.asStored);
}

TEST(FormHashes, AnOddLengthKeepsItsLastByteAndAnEmptyFileHasTheEmptyHashes)
{
    const TempDir dir;
    // 1001 bytes are 500 pairs and one byte over. A swap that dropped that byte, or paired it with
    // something past the end, would change the byte-swapped hashes.
    const std::string odd = testbytes::RandomBytes(1001, 7);
    const core::DumpHashes hashes = HashFile(dir.Write("odd.z64", odd), ByteOrder::BigEndian);
    EXPECT_EQ(hashes.bigEndian, Expected(odd));
    EXPECT_EQ(hashes.byteSwapped, Expected(testbytes::Swapped(odd)));

    const core::DumpHashes empty = HashFile(dir.Write("empty.z64", ""), ByteOrder::BigEndian);
    EXPECT_EQ(empty.size, 0u);
    EXPECT_EQ(core::ToHex(empty.bigEndian.md5), "d41d8cd98f00b204e9800998ecf8427e");
    // With no bytes there is nothing to swap, so the two forms have the same hashes.
    EXPECT_EQ(empty.bigEndian, empty.byteSwapped);
}

// A .v64 that dd conv=swab wrote, of every size that leaves a tail past the
// last whole word and of a real test program's 3,356,162 bytes: its
// big-endian form hashes as md5sum and sha1sum reckon dd conv=swab of it,
// its byte-swapped form as they reckon the file itself; and so do the
// forms of the same image stored little-endian.
TEST(FormHashes, AByteSwappedFileOfAnyLengthHashesAsTheToolsReckonIt)
{
    for (const std::size_t size : {std::size_t{4}, std::size_t{5}, std::size_t{6}, std::size_t{7}, std::size_t{4001},
                                   std::size_t{4002}, std::size_t{4003}, std::size_t{3'356'162}}) {
        SCOPED_TRACE(size);
        const TempDir dir;
        std::string big =
            std::string("\x80\x37\x12\x40", 4) + testbytes::RandomBytes(size, static_cast<unsigned>(size));
        big.resize(size);
        const std::string v64 = dir.Path("GAME.v64");
        ASSERT_TRUE(standardtools::DdConvSwab(dir.Write("GAME.z64", big), v64));
        ASSERT_TRUE(standardtools::DdConvSwab(v64, dir.Path("back.z64")));
        const std::string n64 = dir.Write("GAME.n64", testbytes::InOrder(big, ByteOrder::LittleEndian));
        for (const auto& [path, order] :
             {std::pair{v64, ByteOrder::ByteSwapped}, std::pair{n64, ByteOrder::LittleEndian}}) {
            const core::ImageHashes hashes = HashFile(path, order, core::AsStored::Hash);
            EXPECT_EQ(core::ToHex(hashes.bigEndian.md5), standardtools::Md5sum(dir.Path("back.z64")));
            EXPECT_EQ(core::ToHex(hashes.bigEndian.sha1), standardtools::Sha1sum(dir.Path("back.z64")));
            EXPECT_EQ(core::ToHex(hashes.byteSwapped.md5), standardtools::Md5sum(v64));
            EXPECT_EQ(core::ToHex(hashes.byteSwapped.sha1), standardtools::Sha1sum(v64));
            ASSERT_TRUE(hashes.asStored);
            EXPECT_EQ(core::ToHex(hashes.asStored->md5), standardtools::Md5sum(path));
        }
    }
}

// A file packed inside an archive, as it unpacks: its bytes, read from the
// start, and the size the archive says it has, which may be wrong.
class PackedSource final : public core::ByteSource {
public:
    PackedSource(std::string bytes, std::optional<std::uint64_t> said) : bytes_(std::move(bytes)), said_(said) {}

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    std::optional<std::uint64_t> Size() const override { return said_; }
    const std::string& Name() const override { return name_; }

private:
    std::string bytes_;
    std::optional<std::uint64_t> said_;
    std::size_t at_ = 0;
    std::string name_ = "packed";
};

// Whatever size the source says (none, its own, less, more), every form
// is of all its bytes: a small image is read at the size it says, and one
// that says too little is read on.
TEST(FormHashes, ASourceIsHashedWholeWhateverSizeItSays)
{
    constexpr std::size_t Block = std::size_t{1} << 20;
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{5}, std::size_t{4096}, Block - 1, Block, Block + 5, 2 * Block + 3}) {
        const std::string bigEndian = testbytes::RandomBytes(size, static_cast<unsigned>(size));
        const std::string stored = testbytes::InOrder(bigEndian, ByteOrder::LittleEndian);
        const std::optional<std::uint64_t> saids[] = {std::nullopt, size,       size / 2, size == 0 ? 0 : size - 1,
                                                      size + 1,     size + 5000};
        for (const std::optional<std::uint64_t>& said : saids) {
            SCOPED_TRACE(testing::Message() << size << " bytes, said " << (said ? std::to_string(*said) : "nothing"));
            PackedSource source(stored, said);
            const auto hashes = core::HashDumpForms(source, ByteOrder::LittleEndian, {}, core::AsStored::Hash);
            ASSERT_TRUE(hashes);
            EXPECT_EQ(hashes->size, size);
            EXPECT_EQ(hashes->bigEndian, Expected(bigEndian));
            EXPECT_EQ(hashes->byteSwapped, Expected(testbytes::InOrder(bigEndian, ByteOrder::ByteSwapped)));
            ASSERT_TRUE(hashes->asStored);
            EXPECT_EQ(*hashes->asStored, Expected(stored));
        }
    }
}

TEST(FormHashes, ACancelledHashingGivesNothing)
{
    const TempDir dir;
    const std::string path = dir.Write("image.z64", testbytes::RandomBytes(std::size_t{4} << 20, 3));
    std::atomic<int> asked = 0;
    const core::ReadOnlyFile file = core::OpenReadOnly(path);
    // The first three questions are answered no (1, 2 and 3 are not above 3) and the fourth yes.
    // The file must therefore be long enough for four questions to be asked, which is why it has 4
    // MiB. The result is an empty optional and not the hashes of a part.
    EXPECT_FALSE(core::HashDumpForms(file.fd.Get(), ByteOrder::BigEndian, path, [&] { return ++asked > 3; }));
}

TEST(FileStamp, AFileReadInTheTickItWasWrittenInIsNotSettled)
{
    constexpr std::int64_t Second = 1'000'000'000;
    const std::int64_t t = 1'700'000'000 * Second + 123'456'789;
    struct Case {
        std::int64_t changed;
        std::int64_t readStart;
        bool settled;
    };
    const Case cases[] = {
        {t, t + 1, true},
        {t, t, false},
        {t + 1, t, false},
        // Whole seconds only: the file system may round any time within two
        // (FAT keeps two-second times), so a read that starts less than two
        // seconds after, or exactly two, may still have been written under it.
        {1'700'000'000 * Second, 1'700'000'000 * Second + Second, false},
        {1'700'000'000 * Second, 1'700'000'000 * Second + Second + Second / 2, false},
        {1'700'000'000 * Second, 1'700'000'002 * Second - 1, false},
        {1'700'000'000 * Second, 1'700'000'002 * Second, false},
        {1'700'000'000 * Second, 1'700'000'002 * Second + 1, true},
        {1'700'000'001 * Second, 1'700'000'003 * Second, false}, // an odd second, as a one-second file system has it
        {1'700'000'001 * Second, 1'700'000'003 * Second + 1, true},
    };
    for (const Case& c : cases) {
        const core::FileStamp stamp{1, 2, 3, c.changed, c.changed};
        EXPECT_EQ(core::StampSettled(stamp, c.readStart), c.settled) << c.changed << " " << c.readStart;
    }
}

// Gives each test a folder and a cache file of its own, so what one test stores cannot answer
// another's lookup.
class KnownHashesTest : public ::testing::Test {
protected:
    void SetUp() override { cache_ = std::make_unique<core::HashCache>(dir_.Path("cache/hashes.sqlite")); }

    std::optional<core::KnownHashes> Lookup(const std::string& path, ByteOrder order = ByteOrder::BigEndian)
    {
        // Lends the cache by a plain pointer; the fixture keeps it. The file as stored is not
        // asked for, so tests that want it call HashesOf themselves.
        return core::HashesOf(cache_.get(), path, order);
    }

    TempDir dir_;
    // Declared after dir_ and so destroyed before it: the cache is closed while its folder's
    // TempDir still lives.
    std::unique_ptr<core::HashCache> cache_;
};

TEST_F(KnownHashesTest, ASecondLookupOfAnUnchangedFileReadsNoImage)
{
    std::filesystem::create_directories(dir_.Path("images"));
    const std::string path = dir_.Write("images/game.z64", testbytes::RandomBytes(100000, 1));
    PastTheTick();
    const auto first = Lookup(path);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->fromCache);
    EXPECT_EQ(first->hashes.bigEndian, Expected(testkit::ReadFile(path)));

    OpenWatch watch(dir_.Path("images"));
    ASSERT_TRUE(watch.Works());
    const auto second = Lookup(path);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->fromCache);
    EXPECT_EQ(second->hashes, first->hashes);
    EXPECT_EQ(watch.Opened().count("game.z64"), 0u) << "the image was opened";

    // Another reading order is another reading.
    EXPECT_FALSE(Lookup(path, ByteOrder::ByteSwapped)->fromCache);
}

TEST_F(KnownHashesTest, TheFileAsStoredComesFromTheCacheWhereTheFormsTellIt)
{
    const testbytes::Bytes big = testbytes::RandomImage(100000);
    const std::string v64 = dir_.Write("game.v64", BytesOf(testbytes::InOrder(big, ByteOrder::ByteSwapped)));
    const std::string n64 = dir_.Write("game.n64", BytesOf(testbytes::InOrder(big, ByteOrder::LittleEndian)));
    PastTheTick();
    ASSERT_TRUE(Lookup(v64, ByteOrder::ByteSwapped));
    ASSERT_TRUE(Lookup(n64, ByteOrder::LittleEndian));

    const auto swapped = core::HashesOf(cache_.get(), v64, ByteOrder::ByteSwapped, {}, core::AsStored::Hash);
    EXPECT_TRUE(swapped->fromCache);
    EXPECT_EQ(swapped->hashes.asStored, Expected(testkit::ReadFile(v64)));
    // A .n64 as stored is a form the cache does not keep: it is read.
    const auto little = core::HashesOf(cache_.get(), n64, ByteOrder::LittleEndian, {}, core::AsStored::Hash);
    EXPECT_FALSE(little->fromCache);
    EXPECT_EQ(little->hashes.asStored, Expected(testkit::ReadFile(n64)));
    EXPECT_EQ(little->hashes.bigEndian, Expected(BytesOf(big)));
}

TEST_F(KnownHashesTest, AFileChangedInAnyWayIsReadAgain)
{
    const std::string bytes = testbytes::RandomBytes(100000, 1);
    struct Change {
        const char* what;
        void (*apply)(const std::string& path);
    };
    const Change changes[] = {
        {"a byte rewritten in place",
         [](const std::string& path) {
             std::FILE* file = std::fopen(path.c_str(), "r+b");
             std::fseek(file, 5000, SEEK_SET);
             std::fputc(0x5A, file);
             std::fclose(file);
         }},
        {"its times set back as they were",
         [](const std::string& path) {
             struct stat st {};
             ::stat(path.c_str(), &st);
             const timespec times[2] = {st.st_atim, st.st_mtim};
             ::utimensat(AT_FDCWD, path.c_str(), times, 0); // the change time moves on all the same
         }},
        {"replaced by another file of the same bytes",
         [](const std::string& path) {
             const std::string copy = path + ".new";
             std::filesystem::copy_file(path, copy);
             std::filesystem::rename(copy, path);
         }},
        {"grown by a byte",
         [](const std::string& path) {
             std::FILE* file = std::fopen(path.c_str(), "ab");
             std::fputc(0, file);
             std::fclose(file);
         }},
    };
    for (const Change& change : changes) {
        const std::string path = dir_.Write("game.z64", bytes);
        PastTheTick();
        ASSERT_TRUE(Lookup(path)) << change.what;
        ASSERT_TRUE(Lookup(path)->fromCache) << change.what;
        change.apply(path);
        PastTheTick();
        const auto again = Lookup(path);
        ASSERT_TRUE(again) << change.what;
        EXPECT_FALSE(again->fromCache) << change.what;
        EXPECT_EQ(again->hashes.bigEndian, Expected(testkit::ReadFile(path))) << change.what;
        EXPECT_TRUE(Lookup(path)->fromCache) << change.what << ": the new hashes are kept";
    }
}

TEST_F(KnownHashesTest, AFileWrittenInTheTickOfItsReadingIsNotKept)
{
    // Written and read at once, over and over: whenever the clock had not
    // moved on between the two, the next lookup must read again.
    int unsettled = 0;
    // Ends at the first round in which the clock stood still, or after 200 rounds.
    for (int i = 0; i < 200 && unsettled == 0; ++i) {
        // Taken before the write and compared after the lookup. If both readings are equal, the
        // write and the reading in between fell in one tick, which is the case wanted here.
        const std::int64_t before = core::FileClockNs();
        // Only 64 bytes, so that a round is short and has a good chance of fitting into one tick.
        const std::string path = dir_.Write("fresh.z64", testbytes::RandomBytes(64, static_cast<unsigned>(i)));
        // The result is not needed. The call is there to give the cache its chance to keep hashes
        // that it must not keep.
        Lookup(path);
        if (core::FileClockNs() == before) {
            ++unsettled;
            EXPECT_FALSE(Lookup(path)->fromCache);
        }
    }
    // No round hit the case, so nothing was shown either way; the test is skipped and does not
    // count as passed.
    if (unsettled == 0)
        GTEST_SKIP() << "the clock always ticked between a write and the reading";
}

TEST_F(KnownHashesTest, OnlyARegularFileIsReadAndFailuresNameIt)
{
    const struct {
        std::string path;
        core::FileCause cause;
    } cases[] = {
        {dir_.Path("missing.z64"), core::FileCause::NotFound},
        {dir_.Path("no/such/dir/game.z64"), core::FileCause::PathNotFound},
        {dir_.Path(""), core::FileCause::IsDirectory},
        {"/dev/zero", core::FileCause::AccessDenied},
    };
    for (const auto& c : cases) {
        try {
            Lookup(c.path);
            ADD_FAILURE() << c.path << " was read";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), c.cause) << c.path;
            EXPECT_EQ(error.fileName(), c.path);
        }
    }
}

// The images of an archive, listed afresh, as a second scan finds them.
std::vector<core::ImageLocation> ImagesIn(const std::string& archive)
{
    const core::OfferedImages offered = core::ImagesOffered(archive);
    std::vector<core::ImageLocation> images;
    for (const core::ArchiveMember& member : offered.images)
        images.push_back(core::LocationOf(offered, member));
    return images;
}

core::FileCause CauseOf(const std::function<void()>& work, std::string* name = nullptr)
{
    try {
        work();
    } catch (const core::FileError& failure) {
        if (name)
            *name = failure.fileName();
        return failure.cause();
    }
    return core::FileCause::Other;
}

TEST_F(KnownHashesTest, AMemberOfAnUnchangedArchiveIsReadOnce)
{
    testbytes::Bytes big = testbytes::RandomImage(300000);
    const unsigned char firstWord[] = {0x80, 0x37, 0x12, 0x40}; // each is read in its own order
    std::copy(std::begin(firstWord), std::end(firstWord), big.begin());
    const std::string zip = dir_.Write(
        "set.zip", BytesOf(testarchive::Pack(testarchive::Packing::ZipDeflate,
                                             {{"a.z64", big},
                                              {"b.v64", testbytes::InOrder(big, ByteOrder::ByteSwapped)},
                                              {"c.n64", testbytes::InOrder(big, ByteOrder::LittleEndian)}})));
    PastTheTick();
    const auto hash = [&](const core::ImageLocation& image) {
        return core::HashesOf(cache_.get(), image, image.member->order);
    };
    std::vector<core::DumpHashes> first;
    for (const core::ImageLocation& image : ImagesIn(zip)) {
        const auto known = hash(image);
        ASSERT_TRUE(known) << image.member->path;
        EXPECT_FALSE(known->fromCache) << image.member->path;
        EXPECT_EQ(known->hashes.bigEndian, Expected(BytesOf(big))) << image.member->path;
        first.push_back(known->hashes);
    }
    ASSERT_EQ(first.size(), 3u);
    // A listing of its own, as the next scan makes: each member from the
    // cache, under its own row, and only in the order it was read in.
    const std::vector<core::ImageLocation> again = ImagesIn(zip);
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(core::KeptHashesOf(cache_.get(), again[i], again[i].member->order)->hashes, first[i]);
        const auto known = hash(again[i]);
        EXPECT_TRUE(known->fromCache) << again[i].member->path;
        EXPECT_EQ(known->hashes, first[i]);
        EXPECT_FALSE(core::KeptHashesOf(cache_.get(), again[i],
                                        ByteOrder::BigEndian == again[i].member->order ? ByteOrder::ByteSwapped
                                                                                       : ByteOrder::BigEndian));
    }
    // The archive put anew in its place, with the same bytes, is another.
    const std::string copy = zip + ".new";
    std::filesystem::copy_file(zip, copy);
    std::filesystem::rename(copy, zip);
    PastTheTick();
    for (const core::ImageLocation& image : ImagesIn(zip)) {
        EXPECT_FALSE(core::KeptHashesOf(cache_.get(), image, image.member->order)) << image.member->path;
        EXPECT_FALSE(hash(image)->fromCache) << image.member->path;
        EXPECT_TRUE(hash(image)->fromCache) << image.member->path << ": the new hashes are kept";
    }
}

// A zip whose one stored file's bytes are sound, but whose directory, or
// whose local header, states another CRC-32 for them.
testbytes::Bytes ZipWithAWrongCrc(const testbytes::Bytes& image, bool inTheDirectory)
{
    testbytes::Bytes zip = testarchive::ZipByHand({testarchive::StoredEntry("game.z64", image)});
    const std::string_view bytes(reinterpret_cast<const char*>(zip.data()), zip.size());
    const std::size_t header = bytes.find(inTheDirectory ? "PK\x01\x02" : "PK\x03\x04");
    zip[header + (inTheDirectory ? 16 : 14)] ^= 0xFF;
    return zip;
}

TEST_F(KnownHashesTest, AMemberWhoseBytesDisagreeWithItsZipsCrc32IsDamaged)
{
    const testbytes::Bytes image = testbytes::RandomImage(200000);
    for (const bool inTheDirectory : {true, false}) {
        SCOPED_TRACE(inTheDirectory ? "the directory's CRC-32" : "the local header's CRC-32");
        const std::string zip = dir_.Write("bad.zip", BytesOf(ZipWithAWrongCrc(image, inTheDirectory)));
        PastTheTick();
        // unzip -t checks the local header's, and finds only that one bad;
        // the directory's is the one that named the file before it was read.
        const testkit::ProgramRun unzip = testkit::RunProgram({"unzip", "-t", zip});
        ASSERT_NE(unzip.status, 127) << "unzip (scripts/install-deps.sh installs it)";
        EXPECT_EQ(unzip.status == 0, inTheDirectory) << unzip.out;
        for (int time = 0; time < 2; ++time) {
            const std::vector<core::ImageLocation> images = ImagesIn(zip);
            ASSERT_EQ(images.size(), 1u);
            std::string name;
            EXPECT_EQ(CauseOf([&] { static_cast<void>(core::HashesOf(cache_.get(), images[0], ByteOrder::BigEndian)); },
                              &name),
                      core::FileCause::ArchiveDamaged)
                << "time " << time << ": nothing kept the first time";
            EXPECT_EQ(name, zip + " \u00bb game.z64");
        }
    }
}

TEST_F(KnownHashesTest, WithoutACacheEveryLookupReads)
{
    const std::string path = dir_.Write("game.z64", testbytes::RandomBytes(1000, 2));
    // The file is settled, so a cache would answer the second lookup. That both read is then due
    // to the null cache and not to a fresh stamp.
    PastTheTick();
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(core::HashesOf(nullptr, path, ByteOrder::BigEndian)->fromCache);
}

} // namespace
