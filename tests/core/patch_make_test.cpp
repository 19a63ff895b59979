// Patches made from two images: each format's patch applies back to the
// original and gives the modified image exactly, whatever changed; moved
// data costs a BPS patch little; IPS says what its offsets reach, or is
// refused; both images may be stored in any order.

#include "core/patch/MakePatch.h"

#include "core/files/FileError.h"
#include "core/patch/BpsWriter.h"
#include "core/patch/Patch.h"
#include "core/patch/PatchError.h"
#include "core/patch/SimpleWriters.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Bytes = std::vector<unsigned char>;
using core::MadeFormat;

// Bytes that look random but are the same in each run: the standard fixes the numbers std::mt19937
// gives for a seed. Noise has hardly a long repeat by chance, so a long match the BPS writer finds
// is one the test put there.
Bytes Noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (unsigned char& byte : bytes)
        byte = static_cast<unsigned char>(random());
    return bytes;
}

// Gives the three writers one shape, so the tests can loop over formats. The IPS writer also takes
// a name, which its error carries when it refuses an image its offsets can't reach.
Bytes Made(MadeFormat format, const Bytes& source, const Bytes& target)
{
    switch (format) {
    case MadeFormat::Bps: return core::MakeBpsPatch(source, target);
    case MadeFormat::Ups: return core::MakeUpsPatch(source, target);
    case MadeFormat::Ips: return core::MakeIpsPatch(source, target, "made");
    }
    // Reached just for a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a format is added and not handled.
    return {};
}

// Reads the patch back from its bytes, with no word of which format made it. A writer and reader
// that disagree show up here as a wrong result or as a PatchError.
Bytes AppliedBack(const Bytes& patch, const Bytes& source)
{
    return core::ReadPatch(patch, "made")->Apply(source, {}).bytes;
}

// What a modified image may be, against an original of 1 MiB of noise.
struct Change {
    const char* what;
    // Takes its argument by value, so it may edit the bytes freely while the caller's original
    // stays as it was for the next change.
    std::function<Bytes(Bytes)> make;
};

const std::vector<Change>& Changes()
{
    // Built on the first call and shared by the later ones, hence the reference returned.
    static const std::vector<Change> changes = {
        {"nothing", [](Bytes b) { return b; }},
        {"scattered bytes and runs",
         [](Bytes b) {
             // The seed is set inside the lambda, so each format gets the same 500 edits.
             std::mt19937 random(7);
             for (int k = 0; k < 500; ++k) {
                 // Leaving 64 bytes at the end keeps the longest run inside: the last start is
                 // size - 65, and 40 bytes from there end well before the end.
                 const std::size_t at = random() % (b.size() - 64);
                 const std::size_t n = 1 + random() % 40;
                 for (std::size_t i = 0; i < n; ++i)
                     b[at + i] = static_cast<unsigned char>(random());
             }
             return b;
         }},
        {"the first and the last byte",
         [](Bytes b) {
             b.front() ^= 1;
             b.back() ^= 1;
             return b;
         }},
        {"longer, ending in padding",
         [](Bytes b) {
             // 300000 equal bytes are more than one IPS record can say, as its length has 16 bits.
             // At 65535 bytes a run, at least five are needed.
             b.resize(b.size() + 300000, 0xFF);
             return b;
         }},
        {"longer, ending in zeros",
         [](Bytes b) {
             // Past the source's end a byte reads as zero, so a writer that just looks for
             // differences would find none here. The 5000 extra bytes must come out all the same.
             b.resize(b.size() + 5000, 0);
             return b;
         }},
        {"shorter",
         [](Bytes b) {
             // No byte that remains has changed, so the patch has nothing to say but the new
             // length.
             b.erase(b.end() - 12345, b.end());
             return b;
         }},
        {"a block moved",
         [](Bytes b) {
             // The block is copied out before the erase, which shifts the bytes behind it. The
             // insert position counts in the shortened image: 700000 there was 800000 in the
             // original.
             const Bytes block(b.begin() + 100000, b.begin() + 200000);
             b.erase(b.begin() + 100000, b.begin() + 200000);
             b.insert(b.begin() + 700000, block.begin(), block.end());
             return b;
         }},
        {"a block copied over another, and changed in places",
         [](Bytes b) {
             // The 50000 bytes copied end at 550000, but the changes below go on to 560000. Some
             // therefore fall in the copy and some in bytes that are still the original's.
             std::copy(b.begin() + 10000, b.begin() + 60000, b.begin() + 500000);
             for (std::size_t at = 500100; at < 560000; at += 997)
                 b[at] ^= 0x33;
             return b;
         }},
        {"all new", [](Bytes b) { return Noise(b.size(), 99); }},
        {"empty", [](Bytes) { return Bytes(); }},
    };
    return changes;
}

TEST(MakePatch, EveryFormatsPatchAppliesBackExactly)
{
    const Bytes original = Noise(1 << 20, 1);
    for (const MadeFormat format : {MadeFormat::Bps, MadeFormat::Ups, MadeFormat::Ips}) {
        for (const Change& change : Changes()) {
            SCOPED_TRACE(::testing::Message() << "format " << static_cast<int>(format) << ": " << change.what);
            const Bytes modified = change.make(original);
            // Apply(Made(a, b), a) must be b. The line further down swaps the two, so growing
            // becomes cutting and the "empty" change has to rebuild the whole image.
            EXPECT_EQ(AppliedBack(Made(format, original, modified), original), modified);
            // And the other way round, from nothing, too.
            EXPECT_EQ(AppliedBack(Made(format, modified, original), modified), original);
        }
        // The source is empty here, so nothing can be copied from it and the patch must carry the
        // original in full.
        EXPECT_EQ(AppliedBack(Made(format, {}, original), {}), original);
    }
}

TEST(MakePatch, MovedDataCostsABpsPatchAFewBytes)
{
    const Bytes original = Noise(4 << 20, 2);
    Bytes moved = original;
    // The second of four MiB is taken out and put back at 3 MiB, which is then the end of what is
    // left. The order becomes first, third, fourth, second.
    const Bytes block(moved.begin() + (1 << 20), moved.begin() + (2 << 20));
    moved.erase(moved.begin() + (1 << 20), moved.begin() + (2 << 20));
    moved.insert(moved.begin() + (3 << 20), block.begin(), block.end());
    // Moved back and forth twice more, in smaller pieces of 4 KiB.
    for (std::size_t at = 0; at < 64; ++at)
        std::swap_ranges(moved.begin() + static_cast<std::ptrdiff_t>(at * 8192),
                         moved.begin() + static_cast<std::ptrdiff_t>(at * 8192 + 4096),
                         moved.begin() + static_cast<std::ptrdiff_t>(at * 8192 + 4096));
    const Bytes patch = core::MakeBpsPatch(original, moved);
    // The 64 swaps leave 128 pieces of 4 KiB, and the rest of the image is three long stretches.
    // At about 131 copies the limit allows less than eight bytes for each, so storing even one
    // piece as literal bytes would break it.
    EXPECT_LT(patch.size(), 1000u);
    EXPECT_EQ(AppliedBack(patch, original), moved);
}

TEST(MakePatch, IpsNeverStartsARecordAtEofAndReachesSixteenMebibytes)
{
    // A change at 0x454F46, the offset that reads "EOF": said from the byte before.
    const Bytes original(0x460000, 0x11);
    Bytes modified = original;
    // A record starting here would have the offset bytes 45 4F 46, which a reader takes for the
    // end of the patch. The record must start at 0x454F45 and repeat the unchanged 0x11.
    modified[0x454F46] = 0x22;
    modified[0x454F47] = 0x23;
    const Bytes patch = core::MakeIpsPatch(original, modified, "made");
    const Bytes eof = {'E', 'O', 'F'};
    // The search leaves out "PATCH" in front and the real end mark behind. std::search returns the
    // end of its range when nothing is found, and that end is patch.end() - 3.
    EXPECT_EQ(std::search(patch.begin() + 5, patch.end() - 3, eof.begin(), eof.end()), patch.end() - 3);
    EXPECT_EQ(AppliedBack(patch, original), modified);

    // IPS offsets have 24 bits. The last byte of 16 MiB is at 0xFFFFFF and can still be reached;
    // the byte added to over is at 0x1000000 and can't.
    const Bytes full(std::size_t{16} << 20, 0);
    Bytes lastByte = full;
    lastByte.back() = 1;
    EXPECT_EQ(AppliedBack(core::MakeIpsPatch(full, lastByte, "made"), full), lastByte);
    Bytes over = full;
    over.push_back(1);
    try {
        core::MakeIpsPatch(full, over, "made");
        ADD_FAILURE() << "IPS said an offset past 16 MiB";
    } catch (const core::PatchError& error) {
        EXPECT_EQ(error.cause(), core::PatchCause::IpsTooLarge);
        EXPECT_EQ(error.patchName(), "made");
    }
}

TEST(MakePatch, ImagesOfAnyOrderAreComparedBigEndianAndThePatchWrittenWhole)
{
    const Bytes original = testbytes::Bootable6102Image("MAKE ORIGINAL", "NMOE");
    Bytes modified = original;
    std::copy_n("CHANGED", 7, modified.begin() + 0x4000);
    TempDir dir;
    core::MakeJob job;
    // The lambda is called on the spot to give the converted bytes a name, since both iterators
    // must come from the same vector.
    job.original = core::FileLocation(dir.Write("orig.v64", [&] {
        const Bytes stored = testbytes::InOrder(original, core::ByteOrder::ByteSwapped);
        return std::string(stored.begin(), stored.end());
    }()));
    const Bytes storedModified = testbytes::InOrder(modified, core::ByteOrder::LittleEndian);
    const core::OfferedImages offered = core::ImagesOffered(dir.Write(
        "mod.zip",
        testarchive::Packed(testarchive::Packing::ZipDeflate,
                            {{"Hacks/Game (Hack).n64", std::string(storedModified.begin(), storedModified.end())}})));
    // front() on an empty vector is undefined, so the test stops here if the archive offered
    // nothing.
    ASSERT_EQ(offered.images.size(), 1u);
    // The location is made from the list and the chosen entry, which is how the job gets to name
    // an image inside an archive.
    job.modified = core::LocationOf(offered, offered.images.front());
    for (const MadeFormat format : {MadeFormat::Bps, MadeFormat::Ups, MadeFormat::Ips}) {
        job.format = format;
        // Cleared so that the name is proposed anew for each format: the modified image's name
        // without its folder, beside the archive, with the format's extension.
        job.outputPath.clear();
        const core::MadePatch made = core::MakePatch(job);
        EXPECT_EQ(made.outputPath, dir.Path("Game (Hack)") + std::string(core::ExtensionOf(format)));
        EXPECT_EQ(made.originalOrder, core::ByteOrder::ByteSwapped);
        EXPECT_EQ(made.modifiedOrder, core::ByteOrder::LittleEndian);
        const std::string patch = testkit::ReadFile(made.outputPath);
        EXPECT_EQ(made.size, patch.size());
        // The patch is applied to the big-endian original, though neither file was stored that
        // way. That it fits shows both were turned before they were compared.
        EXPECT_EQ(AppliedBack(Bytes(patch.begin(), patch.end()), original), modified);
    }
    // An existing file is kept, and neither image is ever the output.
    job.format = MadeFormat::Bps;
    // The .bps file exists because the loop above wrote it. The other two rows allow replacing and
    // are refused even so, each with a cause of its own.
    for (const auto& [output, existing, cause] :
         {std::tuple{dir.Path("Game (Hack).bps"), core::ExistingOutput::Keep, core::FileCause::OutputExists},
          std::tuple{job.original.path, core::ExistingOutput::Replace, core::FileCause::Sharing},
          std::tuple{job.modified.path, core::ExistingOutput::Replace, core::FileCause::OutputIsInput}}) {
        // The contents are read before the attempt and compared after it, so a file opened for
        // writing and left empty would be noticed as well.
        const std::string before = testkit::ReadFile(output);
        job.outputPath = output;
        job.existing = existing;
        try {
            core::MakePatch(job);
            ADD_FAILURE() << output << " was written";
        } catch (const core::FileError& error) {
            EXPECT_EQ(error.cause(), cause) << output;
        }
        EXPECT_EQ(testkit::ReadFile(output), before);
    }
}

} // namespace
