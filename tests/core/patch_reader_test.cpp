// Each patch format's reader on patches written out by hand: what every
// record, action and instruction makes, and each way a patch can be damaged
// or forged, refused with its cause, the patch's name and where it went wrong.

#include "core/patch/Patch.h"
#include "core/patch/PatchError.h"
#include "tests/core/PatchFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>

namespace {

using namespace patchbytes;

// Neighbouring bytes differ by one, and up to 256 of them no value repeats, so a copy from the
// wrong place gives wrong bytes. Longer runs wrap from 0xFF to 0x00.
Bytes Counting(std::size_t n, unsigned start = 0)
{
    Bytes bytes(n);
    std::iota(bytes.begin(), bytes.end(), static_cast<unsigned char>(start));
    return bytes;
}

// Reading and applying in one step, so a test need not know in which of the two a fault is
// noticed.
core::PatchOutput Applied(const Bytes& patch, const Bytes& source)
{
    return core::ReadPatch(patch, "hand.patch")->Apply(source, {});
}

// The cause a patch is refused with, whether when it is read or applied,
// and where in it.
struct Refusal {
    core::PatchCause cause;
    // Offset and window stay empty when the error names none; a test compares them just where the
    // place matters.
    std::optional<std::uint64_t> offset;
    std::string detail;
    std::optional<std::uint64_t> window;
};

Refusal RefusalOf(const Bytes& patch, const Bytes& source)
{
    try {
        Applied(patch, source);
    } catch (const core::PatchError& error) {
        // Checked here, so each refusal in the tests below also proves that the error names its
        // patch.
        EXPECT_EQ(error.patchName(), "hand.patch");
        return {error.cause(), error.offset, error.detail, error.window};
    }
    // The failure is recorded before a value is returned. A test that expects NotAPatch still
    // fails when nothing was thrown, though the value would match.
    ADD_FAILURE() << "the patch was applied";
    return {core::PatchCause::NotAPatch, std::nullopt, {}, std::nullopt};
}

// --- IPS ---------------------------------------------------------------

TEST(IpsPatch, RecordsRunsAGapOfZerosAndTheLengthToCutTo)
{
    const Bytes source = Counting(16);
    Bytes patch;
    Append(patch, "PATCH");
    IpsRecord(patch, 2, {0xAA, 0xBB});
    IpsRun(patch, 8, 3, 0xCC);
    Append(patch, "EOF");
    Bytes expected = source;
    expected[2] = 0xAA;
    expected[3] = 0xBB;
    // The run starts at 8 and is 3 long, so it fills 8, 9 and 10.
    expected[8] = expected[9] = expected[10] = 0xCC;
    EXPECT_EQ(Applied(patch, source).bytes, expected);
    // IPS holds no checksum, so the output can't be reported as checked even when it is right.
    EXPECT_FALSE(Applied(patch, source).checked);

    // A record past the end makes the image longer, zeros between.
    Bytes longer;
    Append(longer, "PATCH");
    IpsRecord(longer, 20, {0x11});
    Append(longer, "EOF");
    Bytes grown = source;
    // The source ends at 16 and the record writes one byte at 20, so the length becomes 21 and
    // bytes 16 to 19 are zeros.
    grown.resize(21, 0);
    grown[20] = 0x11;
    EXPECT_EQ(Applied(longer, source).bytes, grown);

    // Three bytes after "EOF" cut the result.
    Bytes cut;
    Append(cut, "PATCH");
    Append(cut, "EOF");
    // The length is three bytes, the most significant first: 0, 0, 5 keeps the first five bytes.
    Append(cut, {0, 0, 5});
    EXPECT_EQ(Applied(cut, source).bytes, Bytes(source.begin(), source.begin() + 5));
}

TEST(IpsPatch, DamageIsRefusedWithWhereItIs)
{
    Bytes cutShort;
    Append(cutShort, "PATCH");
    IpsRecord(cutShort, 0, {1, 2, 3});
    cutShort.pop_back(); // the record's last byte and "EOF" are missing
    const Refusal truncated = RefusalOf(cutShort, Counting(8));
    EXPECT_EQ(truncated.cause, core::PatchCause::Truncated);
    // Five bytes of "PATCH", three of offset and two of length come before them, which makes 10.
    EXPECT_EQ(truncated.offset, 10u); // where the record's bytes begin

    Bytes tail;
    Append(tail, "PATCH");
    Append(tail, "EOF");
    Append(tail, {1, 2}); // neither nothing nor a three-byte length
    EXPECT_EQ(RefusalOf(tail, Counting(8)).cause, core::PatchCause::Damaged);

    Bytes noEnd;
    Append(noEnd, "PATCH");
    // The record itself is complete. What is missing is the end mark, so the reader runs out of
    // bytes where it expects another record.
    IpsRecord(noEnd, 0, {1});
    EXPECT_EQ(RefusalOf(noEnd, Counting(8)).cause, core::PatchCause::Truncated);
}

// --- UPS ---------------------------------------------------------------

TEST(UpsPatch, XorRunsMakeTheTargetItsCrcNames)
{
    const Bytes source = Counting(12);
    Bytes target = source;
    target[3] ^= 0x0F;
    target[4] ^= 0xF0;
    target.push_back(0x77); // one byte longer: past the source it reads as zero
    Bytes body;
    // The first number skips three equal bytes, which puts the run at 3.
    BeatNumber(body, 3);
    // Two XOR bytes, then a zero that ends the run. The zero stands for a byte of the image as
    // well, so the position after it is 6, not 5.
    Append(body, {0x0F, 0xF0, 0x00});
    // From 6, skipping six bytes leads to 12, the byte past the source. There 0x77 XOR 0 gives
    // 0x77.
    BeatNumber(body, 12 - 6);
    Append(body, {0x77, 0x00});
    const Bytes patch = Beat("UPS1", source, target, body);
    const core::PatchOutput output = Applied(patch, source);
    EXPECT_EQ(output.bytes, target);
    EXPECT_TRUE(output.checked);
    // The same patch also says what it wants of a source, without being applied. The run over byte
    // orders relies on this to find the order that fits.
    const core::PatchSource wants = core::ReadPatch(patch, "x")->Source();
    EXPECT_EQ(wants.size, source.size());
    EXPECT_EQ(wants.crc32, Crc(source));
}

TEST(UpsPatch, AForgedOrDamagedPatchIsRefused)
{
    const Bytes source = Counting(12);
    Bytes target = source;
    target[0] ^= 1;
    Bytes body;
    BeatNumber(body, 0);
    Append(body, {0x01, 0x00});

    Bytes flipped = Beat("UPS1", source, target, body);
    // The magic takes four bytes and the two sizes one each, so the body begins at 6 and index 7
    // is its XOR byte, turned from 0x01 to 0x41. The patch's own checksum is tested before the
    // target's, or the cause would be TargetChecksum.
    flipped[7] ^= 0x40; // one bit of the body
    EXPECT_EQ(RefusalOf(flipped, source).cause, core::PatchCause::PatchChecksum);

    // Right for its own bytes, wrong for what it makes.
    Bytes wrongTarget = target;
    // The patch is built with the checksum of an image its body does not make. Its own checksum is
    // right, so the fault can show only in the result.
    wrongTarget[1] ^= 1;
    EXPECT_EQ(RefusalOf(Beat("UPS1", source, wrongTarget, body), source).cause, core::PatchCause::TargetChecksum);

    Bytes skipPast;
    // The target has 12 bytes, so a skip of 13 leaves it before the XOR byte is reached.
    BeatNumber(skipPast, 13);
    Append(skipPast, {0x01, 0x00});
    EXPECT_EQ(RefusalOf(Beat("UPS1", source, target, skipPast), source).cause, core::PatchCause::OffsetPastEnd);

    // A size of more than 1 GiB, which no image has.
    Bytes huge;
    // Written out field by field, since Beat() takes the target itself and would need a real image
    // of that size.
    Append(huge, "UPS1");
    BeatNumber(huge, 12);
    BeatNumber(huge, (std::uint64_t{1} << 30) + 1);
    LittleWord(huge, Crc(source));
    LittleWord(huge, 0);
    // The patch's own checksum comes last and covers what was written before it. It is right, so
    // the size is what gets the patch refused.
    LittleWord(huge, Crc(huge));
    EXPECT_EQ(RefusalOf(huge, source).cause, core::PatchCause::TargetTooLarge);

    // Ten continuation bytes: beyond 64 bits.
    Bytes overflow;
    Append(overflow, "UPS1");
    // In these numbers a set high bit marks the last byte, so 0x7F means that more follows. Ten of
    // them carry 70 bits.
    for (int k = 0; k < 10; ++k)
        overflow.push_back(0x7F);
    overflow.push_back(0x80);
    LittleWord(overflow, 0);
    LittleWord(overflow, 0);
    LittleWord(overflow, Crc(overflow));
    const Refusal big = RefusalOf(overflow, source);
    EXPECT_EQ(big.cause, core::PatchCause::VarintOverflow);
    // The offset is where the number starts, right behind the four bytes of magic, not where it
    // overflowed.
    EXPECT_EQ(big.offset, 4u);
}

// --- BPS ---------------------------------------------------------------

TEST(BpsPatch, TheFourActionsAndTheirRelativeOffsets)
{
    const Bytes source = Counting(32, 0x40);
    Bytes target;
    Bytes body;
    // SourceRead 4: source[0..4).
    BpsAction(body, SourceRead, 4);
    Append(target, Bytes(source.begin(), source.begin() + 4));
    // TargetRead 3 new bytes.
    BpsAction(body, TargetRead, 3);
    Append(body, {0xE1, 0xE2, 0xE3});
    Append(target, {0xE1, 0xE2, 0xE3});
    // SourceCopy 5 from 20, then 2 from 10 (backwards from 25).
    BpsAction(body, SourceCopy, 5);
    // SourceCopy keeps a position of its own that starts at 0, so +20 means 20 although seven
    // bytes are made already. After five bytes it stands at 25.
    BpsOffset(body, 20);
    Append(target, Bytes(source.begin() + 20, source.begin() + 25));
    BpsAction(body, SourceCopy, 2);
    // 25 - 15 = 10: offsets are signed and count from where the last SourceCopy ended.
    BpsOffset(body, -15);
    Append(target, Bytes(source.begin() + 10, source.begin() + 12));
    // TargetCopy 9 from 13, the last byte made: a run that overlaps itself.
    BpsAction(body, TargetCopy, 9);
    BpsOffset(body, 13);
    const unsigned char last = target.back();
    target.insert(target.end(), 9, last);
    const Bytes patch = Beat("BPS1", source, target, body, true);
    const core::PatchOutput output = Applied(patch, source);
    EXPECT_EQ(output.bytes, target);
    EXPECT_TRUE(output.checked);
}

TEST(BpsPatch, CopiesOutsideTheirBytesAreRefused)
{
    const Bytes source = Counting(16);
    // The target is zeros of the right size and does not match the actions. That does no harm, as
    // the refusals expected here come before a finished target could be checked.
    const auto patchOf = [&](const std::function<void(Bytes&)>& actions, std::size_t targetSize) {
        Bytes body;
        actions(body);
        return Beat("BPS1", source, Bytes(targetSize, 0), body);
    };
    struct Case {
        const char* what;
        std::function<void(Bytes&)> actions;
        std::size_t targetSize;
        core::PatchCause cause;
    };
    // Each row breaks one bound and keeps the others. SourceRead 17 has a target of 20, so just
    // the source's 16 bytes are too few, and SourceRead 9 fits the source but not a target of 8.
    const Case cases[] = {
        {"a SourceRead past the source's end", [](Bytes& b) { BpsAction(b, SourceRead, 17); }, 20,
         core::PatchCause::OffsetPastEnd},
        {"an action past the target's end", [](Bytes& b) { BpsAction(b, SourceRead, 9); }, 8,
         core::PatchCause::OffsetPastEnd},
        {"a SourceCopy before the source's start",
         [](Bytes& b) {
             BpsAction(b, SourceCopy, 2);
             BpsOffset(b, -1);
         },
         2, core::PatchCause::OffsetPastEnd},
        {"a SourceCopy running past the source's end",
         [](Bytes& b) {
             BpsAction(b, SourceCopy, 4);
             // Starting at 14 is allowed, but four bytes from there end at 18 and the source has
             // 16.
             BpsOffset(b, 14);
         },
         4, core::PatchCause::OffsetPastEnd},
        {"a TargetCopy of what is not made yet",
         [](Bytes& b) {
             // Two bytes are made, so a copy from 2 would read the very byte it is to write. A
             // copy from 1 would be the nearest that works.
             BpsAction(b, SourceRead, 2);
             BpsAction(b, TargetCopy, 2);
             BpsOffset(b, 2);
         },
         4, core::PatchCause::OffsetPastEnd},
        {"a TargetRead whose bytes are missing", [](Bytes& b) { BpsAction(b, TargetRead, 4); }, 4,
         core::PatchCause::Truncated},
        {"actions that stop short of the target", [](Bytes& b) { BpsAction(b, SourceRead, 2); }, 4,
         core::PatchCause::Truncated},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusalOf(patchOf(c.actions, c.targetSize), source).cause, c.cause) << c.what;
}

// --- VCDIFF (xdelta) ---------------------------------------------------

TEST(VcdiffPatch, AddRunAndCopiesFromTheSourceAndTheWindowItself)
{
    const Bytes source = Counting(64, 0x10);
    Bytes target = {'n', 'e', 'w'};
    VcdiffSections first;
    first.Add({'n', 'e', 'w'});
    first.Copy(8, 0, 10); // source[10..18) as the segment holds it at 0
    Append(target, Bytes(source.begin() + 10, source.begin() + 18));
    // One byte of data stands for five of the target.
    first.Run(0xEE, 5);
    target.insert(target.end(), 5, 0xEE);
    // From the window's own bytes, two back from here: "ab" repeated over itself.
    first.Add({'a', 'b'});
    // Mode 1 counts back from the current position. That is 64 for the segment plus 18 bytes made,
    // so 82, and the copy starts at 80, the 'a'. After two bytes it goes on with its own output.
    first.Copy(6, 1, 2);
    Append(target, {'a', 'b', 'a', 'b', 'a', 'b', 'a', 'b'});
    Bytes patch = VcdiffHeader();
    const std::uint32_t sum = Adler(target);
    // Indicator 1 means a segment of the source, 64 bytes from 0. Addresses below 64 are therefore
    // source bytes, and those from 64 on are the window's own.
    VcdiffWindow(patch, 1, 64, 0, target.size(), first, &sum);
    // A second window from the target made so far, without a checksum.
    VcdiffSections second;
    second.Copy(4, 0, 0);
    // Taken as a copy before the append below, which may move the target's storage.
    const Bytes more(target.begin() + 2, target.begin() + 6);
    // Indicator 2 takes the segment from the target made so far, four bytes from 2. Address 0 in
    // this window is thus target[2], the 'w' of "new".
    VcdiffWindow(patch, 2, 4, 2, 4, second, nullptr);
    Append(target, more);

    const core::PatchOutput output = Applied(patch, source);
    EXPECT_EQ(output.bytes, target);
    EXPECT_FALSE(output.checked); // the second window carries no checksum
}

TEST(VcdiffPatch, AWindowThatDoesNotMakeItsChecksumIsRefused)
{
    const Bytes source = Counting(32);
    VcdiffSections sections;
    sections.Copy(32, 0, 0);
    Bytes patch = VcdiffHeader();
    const std::uint32_t sum = Adler(source);
    VcdiffWindow(patch, 1, 32, 0, 32, sections, &sum);
    // The same window again, so the target is the source twice over. Both carry a checksum, which
    // is what makes the output count as checked.
    VcdiffWindow(patch, 1, 32, 0, 32, sections, &sum);
    EXPECT_TRUE(Applied(patch, source).checked);
    Bytes other = source;
    // The last byte is copied by both windows, so both would fail; the refusal names the first,
    // counted from 1.
    other[31] ^= 1;
    const Refusal refusal = RefusalOf(patch, other);
    EXPECT_EQ(refusal.cause, core::PatchCause::WindowChecksum);
    EXPECT_EQ(refusal.window, 1u);
}

TEST(VcdiffPatch, CompressorsAndCodeTablesNotReadAreRefusedByName)
{
    struct Case {
        Bytes header;
        core::PatchCause cause;
        std::string detail;
    };
    // The first argument holds the header's flags: 1 announces a secondary compressor, whose
    // number follows, and 2 a code table. The flag 8 has no meaning to the reader, which calls the
    // patch damaged instead of passing over it.
    const Case cases[] = {
        {VcdiffHeader(1, {1}), core::PatchCause::UnknownCompressor, "DJW"},
        {VcdiffHeader(1, {16}), core::PatchCause::UnknownCompressor, "FGK"},
        {VcdiffHeader(2, {1, 0}), core::PatchCause::CodeTable, ""},
        {VcdiffHeader(8), core::PatchCause::Damaged, ""},
    };
    for (const Case& c : cases) {
        // The patches consist of a header with no window and the source is empty, so the refusal
        // must come from the header itself.
        const Refusal refusal = RefusalOf(c.header, {});
        EXPECT_EQ(refusal.cause, c.cause);
        EXPECT_EQ(refusal.detail, c.detail);
    }
}

TEST(VcdiffPatch, WindowsOutsideTheirBoundsAreRefused)
{
    const Bytes source = Counting(16);
    // Builds a patch of one window without a checksum, so that a refusal comes from the bounds and
    // not from the bytes made.
    const auto window = [&](unsigned indicator, std::uint64_t segmentLength, std::uint64_t position,
                            std::uint64_t targetLength, const VcdiffSections& sections) {
        Bytes patch = VcdiffHeader();
        VcdiffWindow(patch, indicator, segmentLength, position, targetLength, sections, nullptr);
        return patch;
    };
    VcdiffSections copy4;
    copy4.Copy(4, 0, 0);
    VcdiffSections addTooMuch;
    addTooMuch.Add({1, 2, 3, 4, 5});
    VcdiffSections copyAhead; // from the window at the very byte it is to make
    copyAhead.Copy(4, 0, 4);
    // The segment would run from 12 to 20 in a source of 16 bytes.
    EXPECT_EQ(RefusalOf(window(1, 8, 12, 4, copy4), source).cause,
              core::PatchCause::OffsetPastEnd); // segment past the source
    EXPECT_EQ(RefusalOf(window(2, 4, 0, 4, copy4), source).cause,
              core::PatchCause::OffsetPastEnd); // no target made yet
    // Indicator 0 means no segment at all. The window announces four bytes and the ADD brings
    // five.
    EXPECT_EQ(RefusalOf(window(0, 0, 0, 4, addTooMuch), source).cause,
              core::PatchCause::Damaged); // more than the window
    // With a segment of four bytes, address 4 is the window's first byte, and none of the window
    // is made yet.
    EXPECT_EQ(RefusalOf(window(1, 4, 0, 4, copyAhead), source).cause, core::PatchCause::OffsetPastEnd);
    // The window claims 2 GiB although its one instruction makes four bytes. The size is refused
    // as stated, so the claim alone is enough.
    EXPECT_EQ(RefusalOf(window(1, 4, 0, std::uint64_t{1} << 31, copy4), source).cause,
              core::PatchCause::TargetTooLarge);

    Bytes cut = window(1, 4, 0, 4, copy4);
    cut.pop_back();
    EXPECT_EQ(RefusalOf(cut, source).cause, core::PatchCause::Truncated);
}

// --- APS ---------------------------------------------------------------

TEST(ApsPatch, TheN64HeaderRecordsAndRuns)
{
    const Bytes code = {1, 2, 3, 4, 5, 6, 7, 8};
    // The header states a length of 20 while the source has 16, so the image must grow by four.
    Bytes patch = ApsHeader(0, "ZL", 'E', code, 20);
    ApsRecord(patch, 1, {0xA1, 0xA2});
    ApsRun(patch, 10, 0x55, 4);
    ApsRecord(patch, 19, {0xFF}); // the last byte of a longer image
    const Bytes source = Counting(16);
    Bytes expected = source;
    // The added bytes are zeros: the record at 19 fills the last, and 16 to 18 stay zero.
    expected.resize(20, 0);
    expected[1] = 0xA1;
    expected[2] = 0xA2;
    std::fill(expected.begin() + 10, expected.begin() + 14, 0x55);
    expected[19] = 0xFF;
    // The source is 16 counting bytes with no cartridge header, and the patch is applied
    // nonetheless. Comparing id, country and check code is left to the caller, which gets them
    // from Source().
    EXPECT_EQ(Applied(patch, source).bytes, expected);

    const core::PatchSource wants = core::ReadPatch(patch, "x")->Source();
    // The APS part is there just for such patches, so the test stops if it is missing instead of
    // dereferencing it.
    ASSERT_TRUE(wants.aps);
    EXPECT_EQ(wants.aps->order, core::ByteOrder::ByteSwapped);
    EXPECT_EQ(std::string(wants.aps->cartridgeId.begin(), wants.aps->cartridgeId.end()), "ZL");
    EXPECT_EQ(wants.aps->country, 'E');
    EXPECT_EQ(Bytes(wants.aps->checkCode.begin(), wants.aps->checkCode.end()), code);
}

TEST(ApsPatch, OtherKindsAndRecordsPastTheEndAreRefused)
{
    Bytes gba;
    Append(gba, "APS1");
    Append(gba, {0, 0, 0, 0});
    // The magic is recognised, so the cause is UnreadableKind; NotAPatch is kept for files of no
    // known format.
    EXPECT_EQ(RefusalOf(gba, {}).cause, core::PatchCause::UnreadableKind);

    Bytes otherType = ApsHeader(1, "ZL", 'E', Bytes(8, 0), 4);
    otherType[5] = 2;
    EXPECT_EQ(RefusalOf(otherType, {}).cause, core::PatchCause::UnreadableKind);

    Bytes past = ApsHeader(1, "ZL", 'E', Bytes(8, 0), 4);
    // The record starts inside the image, at 3, but its second byte would be at 4 and the image
    // has four bytes.
    ApsRecord(past, 3, {1, 2});
    EXPECT_EQ(RefusalOf(past, Bytes(4, 0)).cause, core::PatchCause::OffsetPastEnd);
}

TEST(Patch, NothingMadeOfNothing)
{
    // An empty image and what makes nothing: no byte is touched.
    Bytes ups;
    Append(ups, "UPS1");
    BeatNumber(ups, 0);
    BeatNumber(ups, 0);
    // The checksums follow in the order source, target, patch. The first two are of no bytes at
    // all, which gives a CRC-32 of 0.
    LittleWord(ups, Crc({}));
    LittleWord(ups, Crc({}));
    LittleWord(ups, Crc(ups));
    EXPECT_TRUE(Applied(ups, {}).bytes.empty());
    Bytes aps = ApsHeader(1, "ZL", 'E', Bytes(8, 0), 0);
    // A run of length zero at offset 0 touches nothing, even though 0 is already the end of an
    // empty image. It must be neither refused nor make the image longer.
    ApsRun(aps, 0, 0x55, 0);
    EXPECT_TRUE(Applied(aps, {}).bytes.empty());
    Bytes ips;
    Append(ips, "PATCH");
    IpsRun(ips, 0, 0, 0xAA);
    Append(ips, "EOF");
    EXPECT_TRUE(Applied(ips, {}).bytes.empty());
}

TEST(Patch, AFileOfNoFormatIsNoPatch)
{
    // These three bytes begin like "PATCH" but end before the magic does, so a reader has to check
    // the length before it compares. The empty file is the extreme of the same case.
    EXPECT_EQ(RefusalOf({'P', 'A', 'T'}, {}).cause, core::PatchCause::NotAPatch);
    EXPECT_EQ(RefusalOf({}, {}).cause, core::PatchCause::NotAPatch);
}

} // namespace
