// A reading of an archive that a window runs on a thread of its own and
// stops from another: it stops at its next read, never turns into a
// listing that looks whole or into a refusal of one file, and stops only
// the thread it watches.

#include "core/archive/ArchiveReader.h"
#include "core/archive/ArchiveWalk.h"
#include "core/archive/ArchiveWatch.h"
#include "core/archive/ImageLocation.h"
#include "core/cartridge/CartridgeImage.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"

#include "testkit/ArchiveBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using core::FileCause;
using testarchive::Bytes;
using testarchive::Member;
using testarchive::Pack;
using testarchive::Packing;

struct Kind {
    Packing packing;
    const char* name;
};

// Every kind that packs several files, each its way: a zip seeks, a tar
// reads on, the others unpack one stream (a 7z also lists its names first).
constexpr Kind SeveralFiles[] = {
    {Packing::ZipDeflate, "set.zip"},   {Packing::SevenZip, "set.7z"},     {Packing::SevenZipStored, "stored.7z"},
    {Packing::Tar, "set.tar"},          {Packing::TarGzip, "set.tar.gz"},  {Packing::TarXz, "set.tar.xz"},
    {Packing::TarBzip2, "set.tar.bz2"}, {Packing::TarZstd, "set.tar.zst"},
};

constexpr std::size_t ImageBytes = 256u << 10;

// Three images (their first word a big-endian one's) of bytes that pack
// poorly, so that every kind reads its archive in several pieces.
std::vector<Member> Images()
{
    std::vector<Member> members;
    for (const char* name : {"g0.z64", "g1.z64", "g2.z64"}) {
        Bytes image = testarchive::Noise(ImageBytes, 7 + members.size());
        const unsigned char word[] = {0x80, 0x37, 0x12, 0x40};
        std::copy(std::begin(word), std::end(word), image.begin());
        members.push_back({name, image});
    }
    return members;
}

std::string Write(const TempDir& dir, const char* name, const Bytes& bytes)
{
    return dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

// The cause of what work throws, or nothing when it throws no FileError.
std::optional<FileCause> CauseOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const core::FileError& failure) {
        return failure.cause();
    }
    return std::nullopt;
}

} // namespace

TEST(ArchiveWatch, ACancelledWatchStopsEveryReadingBeforeItReadsAByte)
{
    TempDir dir;
    const std::vector<Member> members = Images();
    for (const Kind& kind : SeveralFiles) {
        SCOPED_TRACE(kind.name);
        const std::string path = Write(dir, kind.name, Pack(kind.packing, members));
        core::ArchiveWatch watch;
        watch.Cancel();
        const core::WatchedReading watched(watch);
        try {
            core::ArchiveReader::Open(path);
            ADD_FAILURE() << "listed";
        } catch (const core::FileError& failure) {
            EXPECT_EQ(failure.cause(), FileCause::Cancelled);
            EXPECT_EQ(failure.fileName(), path);
        }
        EXPECT_EQ(watch.Reached().size, 0u); // no read of the archive got through
    }
    // Not a compressed file alone either (read by zlib, not libarchive).
    const std::string gzip = Write(dir, "game.z64.gz", Pack(Packing::Gzip, {members.front()}));
    core::ArchiveWatch watch;
    watch.Cancel();
    const core::WatchedReading watched(watch);
    EXPECT_EQ(CauseOf([&] { core::ArchiveReader::Open(gzip); }), FileCause::Cancelled);
}

TEST(ArchiveWatch, APassStoppedHalfwayListsNothingMore)
{
    // Cancelled while a file's bytes are read: that read fails, and so does
    // the pass. A 7z, whose names come without unpacking, must not go on to
    // list the files after it (refused for the cancel, or at all), nor may
    // any kind end as if the archive ended there.
    // The first file is zeros: its bytes unpack from packed ones read long
    // before, and still stop.
    TempDir dir;
    std::vector<Member> members = Images();
    std::fill(members.front().bytes.begin() + 4, members.front().bytes.end(), 0);
    for (const Kind& kind : SeveralFiles) {
        SCOPED_TRACE(kind.name);
        const std::string path = Write(dir, kind.name, Pack(kind.packing, members));
        core::ArchiveWatch watch;
        const core::WatchedReading watched(watch);
        const auto walk = core::ArchiveWalk::Start(path);
        const core::ArchiveMember* first = walk->Next();
        ASSERT_NE(first, nullptr);
        const std::unique_ptr<core::ByteSource> source = walk->OpenMember(*first);
        std::vector<unsigned char> start;
        core::ReadUpTo(*source, start, 4096);
        EXPECT_EQ(start.size(), 4096u);
        watch.Cancel();
        EXPECT_EQ(CauseOf([&] { core::ReadUpTo(*source, start, 2 * ImageBytes); }), FileCause::Cancelled);
        EXPECT_EQ(CauseOf([&] { walk->Next(); }), FileCause::Cancelled);
        EXPECT_EQ(CauseOf([&] { walk->Next(); }), FileCause::Cancelled);
    }
}

TEST(ArchiveWatch, TellsHowFarItsReadingCameAndStopsNoOtherThread)
{
    TempDir dir;
    const std::string path = Write(dir, "set.7z", Pack(Packing::SevenZip, Images()));
    const std::uint64_t size = std::filesystem::file_size(path);

    // The listing reads the archive to its last image: the watch saw that
    // archive, read as far as its packed bytes go.
    core::ArchiveWatch watch;
    {
        const core::WatchedReading watched(watch);
        EXPECT_EQ(core::ArchiveReader::Open(path).Images().size(), 3u);
    }
    EXPECT_EQ(watch.Reached().size, size);
    EXPECT_GT(watch.Reached().offset, size / 2);
    EXPECT_LT(watch.Reached().offset, size);

    // Once its scope ends, the thread reads unwatched again; a cancelled
    // watch on one thread leaves another thread's reading of the same
    // listing alone, and the listing itself stays usable.
    watch.Cancel();
    const core::ArchiveReader listing = core::ArchiveReader::Open(path);
    const core::ArchiveMember last = listing.Images().back();
    std::optional<FileCause> there;
    std::size_t read = 0;
    std::thread other([&] {
        const core::WatchedReading watched(watch);
        there = CauseOf([&] { listing.OpenMember(last); });
    });
    other.join();
    EXPECT_EQ(there, FileCause::Cancelled);
    std::thread unwatched([&] {
        std::vector<unsigned char> bytes;
        core::ReadUpTo(*listing.OpenMember(last), bytes, 2 * ImageBytes);
        read = bytes.size();
    });
    unwatched.join();
    EXPECT_EQ(read, ImageBytes);
}

TEST(ArchiveWatch, TheCartridgeWindowsLookAtAnImageStopsToo)
{
    // The window's look at an image through the listing it was chosen from.
    TempDir dir;
    const std::string path = Write(dir, "set.tar.xz", Pack(Packing::TarXz, Images()));
    const core::OfferedImages offered = core::ListImages(path);
    ASSERT_EQ(offered.images.size(), 3u);
    core::ArchiveWatch watch;
    watch.Cancel();
    const core::WatchedReading watched(watch);
    core::CartridgeImage image;
    EXPECT_EQ(CauseOf([&] { core::ReadCartridgeImage(core::LocationOf(offered, offered.images.back()), image); }),
              FileCause::Cancelled);
}
