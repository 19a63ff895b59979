// A run of patches as both front ends ask for it: the byte order a patch's
// source is found in, the order the output is written in, the check code
// after a checked result, patches in a row, the dump databases' name of an
// image no patch fits, and the output's rules, whole or not at all.

#include "core/patch/ApplyPatches.h"

#include "TempDir.h"
#include "core/cartridge/CheckCode.h"
#include "core/database/DumpIndex.h"
#include "core/files/ByteSource.h"
#include "core/files/FileError.h"
#include "core/hashes/FormHashes.h"
#include "core/patch/BpsWriter.h"
#include "core/patch/PatchError.h"
#include "core/patch/SimpleWriters.h"
#include "testkit/ArchiveBytes.h"
#include "testkit/CartridgeBytes.h"
#include "tests/core/PatchFixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using core::ByteOrder;
using Bytes = std::vector<unsigned char>;

// The three orders an image can be stored in. ByteOrder::Unknown is left out, since an image of no
// known order is patched as stored and has a test of its own below.
constexpr ByteOrder Orders[] = {ByteOrder::BigEndian, ByteOrder::ByteSwapped, ByteOrder::LittleEndian};

std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Computes the code over the image as it stands and writes it in place. The bytes must be
// big-endian when they come in, so a test that wants another order sets the code first and
// converts afterwards. The pair is dereferenced straight away, so the image has to be one the sum
// can be made for.
void SetCheckCode(Bytes& bigEndian)
{
    const auto pair = core::ComputeCheckCode(core::CheckFamily::X102, 0x80000400, bigEndian.data(), bigEndian.size());
    for (int k = 0; k < 4; ++k) {
        // The most significant byte goes first: a first word of 0x11223344 is stored as 11 22 33
        // 44, with shifts of 24, 16, 8 and 0.
        bigEndian[core::CheckCodeStart + static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(pair->first >> (24 - 8 * k));
        // The second word follows directly, in bytes 4 to 7 of the code.
        bigEndian[core::CheckCodeStart + 4 + static_cast<std::size_t>(k)] =
            static_cast<unsigned char>(pair->second >> (24 - 8 * k));
    }
}

// A 6102 image with its check code right, and a hack of it: new bytes in
// the code the chip sums, with the check code set for them, or (wrongCode)
// left as the original's.
Bytes Original()
{
    // The length is given because the literal holds a NUL: without it the string would end after
    // four characters. The letters "PO" and 'E' in it are what the APS test further down puts in
    // its patch header.
    Bytes image = testbytes::Bootable6102Image("PATCH ORIGINAL", std::string("NPOE\0", 5));
    SetCheckCode(image);
    return image;
}

Bytes Hack(bool wrongCode = false)
{
    Bytes image = Original();
    // Sixty-four bytes become the low byte of seven times their offset, so neighbours differ:
    // 0x2000 gets 0x00 and 0x2001 gets 0x07. A result with its byte pairs exchanged therefore
    // can't pass for the right one.
    for (std::size_t at = 0x2000; at < 0x2040; ++at)
        image[at] = static_cast<unsigned char>(at * 7);
    // XOR with a nonzero value changes the byte whatever it held before, where a plain assignment
    // might store the value already there.
    image[0x80000] ^= 0x5A;
    // This has to come after the edits, because the code is summed from them. With wrongCode the
    // image keeps the code Original() set, which belongs to the unedited bytes.
    if (!wrongCode)
        SetCheckCode(image);
    return image;
}

Bytes In(const Bytes& bigEndian, ByteOrder order) { return testbytes::InOrder(bigEndian, order); }

// One run in a directory of its own: the image and the patches are written as files and the job
// points at them. The directory is a member, so it lives as long as the job whose paths lead into
// it. Tests change the job between construction and Go() or Refusal().
struct PatchRun {
    TempDir dir;
    core::PatchJob job;

    // The image is handed over big-endian and turned to the stored order here. Without a name the
    // file is "game" with the extension that belongs to that order.
    PatchRun(const Bytes& image, ByteOrder stored, const std::vector<Bytes>& patches, const std::string& imageName = "")
    {
        const std::string name =
            imageName.empty() ? std::string("game") + std::string(core::ExtensionOf(stored)) : imageName;
        job.image = core::FileLocation(dir.Write(name, Text(In(image, stored))));
        // Patches are numbered from 1 in the order they are applied, and the tests of proposed
        // output names count on "hack1". The extension is the same for BPS, UPS, IPS, APS and
        // xdelta, so the name gives no hint of the format.
        for (std::size_t k = 0; k < patches.size(); ++k)
            job.patches.push_back(dir.Write("hack" + std::to_string(k + 1) + ".patch", Text(patches[k])));
        // The extension .bin names no byte order, so the order of the output has to come from the
        // image or from writeAs.
        job.outputPath = dir.Path("out.bin");
    }

    core::PatchOutcome Go() { return core::ApplyPatches(job); }
    // Reads the path in the job, not the one in the outcome. A test that clears outputPath to have
    // a name proposed must read the file by the outcome's path or by its expected name.
    Bytes Output() const { return BytesOf(testkit::ReadFile(job.outputPath)); }

    // Runs the job expecting a PatchError and returns a copy of it, so the caller can look at its
    // fields. A core::FileError is not what this catches, which is why the tests of output rules
    // have their own try blocks.
    core::PatchError Refusal()
    {
        try {
            core::ApplyPatches(job);
        } catch (const core::PatchError& error) {
            return error;
        }
        // ADD_FAILURE is used because it records the failure and goes on. FAIL() returns without a
        // value, which does not compile in a function that returns one.
        ADD_FAILURE() << "the run went through";
        return core::PatchError(core::PatchCause::NotAPatch, {});
    }
};

TEST(ApplyPatches, APatchIsAppliedInTheOrderItsSourceMatchesAndWrittenInTheImagesOwn)
{
    // Nine pairs are run: three orders the patch is made for, times three the image is stored in.
    // In six of them the image must be turned before the patch fits and turned back before it is
    // written.
    for (const ByteOrder madeFor : Orders) {
        // Source and target are converted alike, so the CRC-32 stored in the patch is that of the
        // source in this one order. That is how the run can tell which order the patch was made
        // for.
        const Bytes patch = core::MakeBpsPatch(In(Original(), madeFor), In(Hack(), madeFor));
        for (const ByteOrder stored : Orders) {
            SCOPED_TRACE(::testing::Message()
                         << "made for " << static_cast<int>(madeFor) << ", stored " << static_cast<int>(stored));
            PatchRun run(Original(), stored, {patch});
            const core::PatchOutcome outcome = run.Go();
            // ASSERT, not EXPECT: the lines below index steps[0], which would be out of bounds in
            // an empty vector.
            ASSERT_EQ(outcome.steps.size(), 1u);
            EXPECT_EQ(outcome.steps[0].appliedIn, madeFor);
            EXPECT_EQ(outcome.steps[0].match, core::SourceMatch::Crc32);
            EXPECT_TRUE(outcome.steps[0].resultChecked);
            EXPECT_EQ(outcome.writtenAs, stored);
            // Hack() carries the code for its own bytes, so there is nothing to set and the output
            // can be compared with it whole.
            EXPECT_EQ(outcome.checkCode, core::CheckCodeFix::Right);
            EXPECT_EQ(run.Output(), In(Hack(), stored));
        }
    }
}

TEST(ApplyPatches, WriteAsAndTheSourceOrderAsked)
{
    const Bytes bigEndianPatch = core::MakeBpsPatch(Original(), Hack());
    for (const ByteOrder to : Orders) {
        // The image is stored byte-swapped and the patch was made for big-endian, so reading,
        // patching and writing may each happen in a different order. With writeAs little-endian
        // all three occur in one run.
        PatchRun run(Original(), ByteOrder::ByteSwapped, {bigEndianPatch});
        run.job.writeAs = to;
        EXPECT_EQ(run.Go().writtenAs, to);
        EXPECT_EQ(run.Output(), In(Hack(), to));
    }
    // An IPS patch names no source: big-endian unless asked otherwise.
    const Bytes swappedIps =
        core::MakeIpsPatch(In(Original(), ByteOrder::ByteSwapped), In(Hack(), ByteOrder::ByteSwapped), "x");
    // Three orders meet here: the file is little-endian, the patch was made on the byte-swapped
    // form, and the run assumes big-endian.
    PatchRun assumed(Original(), ByteOrder::LittleEndian, {swappedIps});
    EXPECT_EQ(assumed.Go().steps[0].match, core::SourceMatch::Assumed);
    // The hack's 0x00 and 0x07 belong at 0x2000 and 0x2001. The byte-swapped patch has them the
    // other way round, so on the big-endian form 0x07 lands at 0x2000.
    EXPECT_NE(assumed.Output(), In(Hack(), ByteOrder::LittleEndian)); // applied to the wrong form, as nothing tells
    PatchRun told(Original(), ByteOrder::LittleEndian, {swappedIps});
    // With the order told, the same patch and image come out right, and the match is reported as
    // Told, not as found by a check.
    told.job.sourceOrder = ByteOrder::ByteSwapped;
    const core::PatchOutcome outcome = told.Go();
    EXPECT_EQ(outcome.steps[0].match, core::SourceMatch::Told);
    EXPECT_EQ(outcome.steps[0].appliedIn, ByteOrder::ByteSwapped);
    EXPECT_EQ(told.Output(), In(Hack(), ByteOrder::LittleEndian));
    // A patch that names its source is still checked in the order asked.
    PatchRun wrongOrder(Original(), ByteOrder::BigEndian, {bigEndianPatch});
    // The image is turned to little-endian as asked, and its CRC-32 then differs from the one in
    // the patch. The run refuses and does not go looking for the order that would have fitted.
    wrongOrder.job.sourceOrder = ByteOrder::LittleEndian;
    EXPECT_EQ(wrongOrder.Refusal().cause(), core::PatchCause::SourceMismatch);
}

TEST(ApplyPatches, TheCheckCodeIsSetOnlyAfterACheckedResultAndWhereAsked)
{
    // The modified image as a hacker might leave it: new code, but still the check code of the
    // original. Both patches below make exactly these bytes.
    const Bytes wrong = Hack(true);
    const Bytes bps = core::MakeBpsPatch(Original(), wrong);
    const Bytes ips = core::MakeIpsPatch(Original(), wrong, "x");
    // One row: the patch, whether the job asks for a fix, the outcome reported, and the bytes
    // expected in big-endian order.
    struct Case {
        const char* what;
        Bytes patch;
        bool fix;
        core::CheckCodeFix expected;
        Bytes output;
    };
    // The two results differ in nothing but the check code, so setting it on the patched image
    // must give Hack(false) byte for byte. BPS carries a checksum of its target and IPS does not,
    // which is why the same request leaves the IPS result alone.
    const Case cases[] = {
        {"BPS, fixed", bps, true, core::CheckCodeFix::Set, Hack(false)},
        {"BPS, left as asked", bps, false, core::CheckCodeFix::LeftAsked, wrong},
        {"IPS, which checks nothing of its result", ips, true, core::CheckCodeFix::LeftUnchecked, wrong},
    };
    for (const Case& c : cases) {
        // The code is summed from big-endian bytes, so an image stored in another order shows
        // whether the fix is made before the result is turned back.
        for (const ByteOrder stored : Orders) {
            SCOPED_TRACE(::testing::Message() << c.what << ", stored " << static_cast<int>(stored));
            PatchRun run(Original(), stored, {c.patch});
            run.job.fixCheckCode = c.fix;
            EXPECT_EQ(run.Go().checkCode, c.expected);
            EXPECT_EQ(run.Output(), In(c.output, stored));
        }
    }
    // An image whose boot code names no chip is never given a guessed one.
    Bytes unknownChip = wrong;
    // One flipped bit in the boot code, below 0x1000, is enough for the chip not to be recognised.
    // The original gets the same flip, so the patch still fits its source and the run reaches the
    // check code step.
    unknownChip[0x800] ^= 1;
    Bytes unknownOriginal = Original();
    unknownOriginal[0x800] ^= 1;
    PatchRun guess(unknownOriginal, ByteOrder::BigEndian, {core::MakeBpsPatch(unknownOriginal, unknownChip)});
    EXPECT_EQ(guess.Go().checkCode, core::CheckCodeFix::Uncheckable);
    // The output is the patched image with its stale check code untouched.
    EXPECT_EQ(guess.Output(), unknownChip);
}

TEST(ApplyPatches, PatchesInARowEachFitWhatTheOneBeforeMade)
{
    // The second hack builds on the first: ten letters at 0x50000, without a terminating NUL, and
    // a check code summed anew because the earlier one covered other bytes.
    Bytes translated = Hack();
    std::copy_n("TRANSLATED", 10, translated.begin() + 0x50000);
    SetCheckCode(translated);
    const Bytes base = core::MakeBpsPatch(Original(), Hack());
    // Made on the byte-swapped forms, while the first patch is made on the big-endian ones. The
    // result of step one must therefore be turned before step two fits.
    const Bytes translation =
        core::MakeUpsPatch(In(Hack(), ByteOrder::ByteSwapped), In(translated, ByteOrder::ByteSwapped));
    // The image is stored in the third order, so the row passes through big-endian and
    // byte-swapped and ends little-endian again.
    PatchRun run(Original(), ByteOrder::LittleEndian, {base, translation});
    const core::PatchOutcome outcome = run.Go();
    ASSERT_EQ(outcome.steps.size(), 2u);
    EXPECT_EQ(outcome.steps[0].appliedIn, ByteOrder::BigEndian);
    EXPECT_EQ(outcome.steps[1].appliedIn, ByteOrder::ByteSwapped);
    EXPECT_EQ(run.Output(), In(translated, ByteOrder::LittleEndian));
    EXPECT_EQ(outcome.outputPath, run.job.outputPath);

    // The other way round, the translation fits nothing the image is: its
    // refusal names it, the first of the row, and what the image is.
    PatchRun reversed(Original(), ByteOrder::LittleEndian, {translation, base});
    const core::PatchError error = reversed.Refusal();
    EXPECT_EQ(error.cause(), core::PatchCause::SourceMismatch);
    // Steps count from 1, while the job's patches are indexed from 0: step 1 is patches[0].
    EXPECT_EQ(error.step, 1u);
    EXPECT_EQ(error.patchName(), reversed.job.patches[0]);
    EXPECT_FALSE(std::filesystem::exists(reversed.job.outputPath));
}

TEST(ApplyPatches, AnImageThatFitsNoOrderIsNamedByTheDatabases)
{
    const Bytes patch = core::MakeBpsPatch(Original(), Hack());
    Bytes other = Original();
    // One changed bit gives the image another CRC-32 in whichever order it is read, so the patch
    // made from Original() fits none of them.
    other[0x9000] ^= 1;
    // A database that knows the other image by the MD5 of its big-endian form.
    core::MemorySource source(other.data(), other.size(), "other");
    // The bytes are already big-endian, and the entry below takes the MD5 of that form. The image
    // on disk is byte-swapped, so a lookup by the file's own bytes would miss it.
    const auto hashes = core::HashDumpForms(source, ByteOrder::BigEndian, {});
    core::DumpDatabase database;
    database.info.path = "test.dat";
    database.info.kind = core::DatabaseKind::LogiqxDat;
    core::DumpEntry entry;
    entry.name = "Patch Original (Europe) (Rev 1)";
    entry.key = entry.name;
    entry.md5 = hashes->bigEndian.md5;
    database.entries.push_back(entry);
    core::DumpIndex index;
    // Moved in, so the entry has to be complete by now; the database is not used again after this.
    index.Add(std::move(database));

    PatchRun run(other, ByteOrder::ByteSwapped, {patch});
    // The job holds a function that gives the index, not the index itself. The lambda captures by
    // reference, so index must outlive the runs that call it.
    run.job.databases = [&] { return &index; };
    const core::PatchError error = run.Refusal();
    EXPECT_EQ(error.cause(), core::PatchCause::SourceMismatch);
    // Wanted and image describe the two sides of the mismatch: what the patch was made from, and
    // what was found. Both CRCs here are of big-endian bytes, though the file was stored
    // byte-swapped.
    EXPECT_EQ(error.wanted.crc32, patchbytes::Crc(Original()));
    EXPECT_EQ(error.wanted.size, Original().size());
    EXPECT_EQ(error.image.crc32, patchbytes::Crc(other));
    EXPECT_EQ(error.imageName, "Patch Original (Europe) (Rev 1)");
    EXPECT_FALSE(std::filesystem::exists(run.job.outputPath));

    // Without databases the run is refused just the same, but the error's image name stays empty.
    run.job.databases = {};
    EXPECT_FALSE(run.Refusal().imageName);
}

TEST(ApplyPatches, AnXdeltaPatchIsAppliedInTheOrderItsWindowsMatch)
{
    // A window that copies the source and adds four bytes, made on the
    // byte-swapped form: only that form makes its checksum.
    const Bytes source = In(Original(), ByteOrder::ByteSwapped);
    Bytes target = source;
    // The four letters replace bytes of the byte-swapped form. Turned to big-endian they read
    // "DXTL", which is what the output should hold at 0x3000.
    std::copy_n("XDLT", 4, target.begin() + 0x3000);
    patchbytes::VcdiffSections sections;
    // The instructions cover the target without a gap: 0x3000 bytes copied, 4 added, then size -
    // 0x3004 copied from 0x3004, which makes size in all.
    sections.Copy(0x3000, 0, 0);
    sections.Add(BytesOf("XDLT"));
    sections.Copy(source.size() - 0x3004, 0, 0x3004);
    Bytes patch = patchbytes::VcdiffHeader();
    const std::uint32_t sum = patchbytes::Adler(target);
    // Indicator 1 takes the window's segment from the source, here the whole of it from position
    // 0. The Adler-32 belongs to the target, so an order can be judged only by what the window
    // makes of it.
    patchbytes::VcdiffWindow(patch, 1, source.size(), 0, target.size(), sections, &sum);

    PatchRun run(Original(), ByteOrder::BigEndian, {patch});
    // Keeps the run from touching the check code after the patch, so the output can be compared
    // with the patch's own target.
    run.job.fixCheckCode = false;
    const core::PatchOutcome outcome = run.Go();
    EXPECT_EQ(outcome.steps[0].appliedIn, ByteOrder::ByteSwapped);
    EXPECT_EQ(outcome.steps[0].match, core::SourceMatch::WindowChecksums);
    // The target is in byte-swapped form, so it is turned to big-endian before the comparison. The
    // outer In() then asks for the order the file was stored in.
    EXPECT_EQ(run.Output(),
              In(BytesOf(testbytes::BigEndianOf(Text(target), ByteOrder::ByteSwapped)), ByteOrder::BigEndian));

    Bytes other = Original();
    // This byte lies in the part the first copy takes over, so the window's checksum fails in each
    // order tried.
    other[0x100] ^= 1;
    PatchRun misfit(other, ByteOrder::BigEndian, {patch});
    const core::PatchError error = misfit.Refusal();
    // The patch names no source checksum, so the refusal is about the window that came out wrong,
    // counted from 1, and not a SourceMismatch.
    EXPECT_EQ(error.cause(), core::PatchCause::WindowChecksum);
    EXPECT_EQ(error.window, 1u);
}

TEST(ApplyPatches, AnApsPatchChecksTheHeaderAndTakesItsOrder)
{
    const Bytes original = Original();
    // The eight bytes of the check code in big-endian order. The header keeps them that way even
    // when the patch's offsets count in the byte-swapped form.
    const Bytes code(original.begin() + core::CheckCodeStart, original.begin() + core::CheckCodeStart + 8);
    // Made from the .v64: its offsets count in that order.
    Bytes patch = patchbytes::ApsHeader(0, "PO", 'E', code, static_cast<std::uint32_t>(original.size()));
    Bytes swappedHack = In(Hack(), ByteOrder::ByteSwapped);
    const Bytes swappedOriginal = In(original, ByteOrder::ByteSwapped);
    // One record for one differing byte, with offsets taken from the byte-swapped pair. Equal
    // bytes are skipped, so the patch holds little more than the 64 edited bytes, the byte at
    // 0x80000 and the check code.
    for (std::size_t at = 0; at < swappedHack.size(); ++at) {
        if (swappedHack[at] != swappedOriginal[at])
            patchbytes::ApsRecord(patch, static_cast<std::uint32_t>(at), {swappedHack[at]});
    }
    for (const ByteOrder stored : Orders) {
        PatchRun run(original, stored, {patch});
        const core::PatchOutcome outcome = run.Go();
        EXPECT_EQ(outcome.steps[0].match, core::SourceMatch::ApsHeader);
        EXPECT_EQ(outcome.steps[0].appliedIn, ByteOrder::ByteSwapped);
        EXPECT_EQ(run.Output(), In(Hack(), stored));
    }
    Bytes otherCountry = original;
    // The check code and the rest of the header stay as they were, so the country alone must be
    // enough to refuse the image.
    otherCountry[core::CountryByte] = 'J';
    PatchRun misfit(otherCountry, ByteOrder::BigEndian, {patch});
    const core::PatchError error = misfit.Refusal();
    EXPECT_EQ(error.cause(), core::PatchCause::ApsMismatch);
    EXPECT_EQ(error.wanted.country, 'E');
    EXPECT_EQ(error.image.country, 'J');
}

TEST(ApplyPatches, AnImageOfNoKnownOrderIsPatchedAsStored)
{
    // 4096 letters carry no cartridge header, so no byte order can be read from them and the image
    // counts as Unknown.
    Bytes noise = BytesOf(std::string(4096, 'x'));
    Bytes changed = noise;
    changed[10] = 'y';
    const Bytes ips = core::MakeIpsPatch(noise, changed, "x");
    PatchRun run(noise, ByteOrder::BigEndian, {ips}, "notes.txt");
    // With no path given, the name comes from the patch and the extension from the image:
    // hack1.patch and notes.txt propose hack1.txt.
    run.job.outputPath.clear();
    const core::PatchOutcome outcome = run.Go();
    EXPECT_EQ(outcome.steps[0].appliedIn, ByteOrder::Unknown);
    EXPECT_EQ(outcome.writtenAs, ByteOrder::Unknown);
    EXPECT_EQ(outcome.outputPath, run.dir.Path("hack1.txt"));
    EXPECT_EQ(BytesOf(testkit::ReadFile(outcome.outputPath)), changed);
    PatchRun asked(noise, ByteOrder::BigEndian, {ips}, "notes.txt");
    // Turning the result to big-endian would need to know which order it is in now, so the request
    // is refused and not ignored.
    asked.job.writeAs = ByteOrder::BigEndian;
    EXPECT_EQ(asked.Refusal().cause(), core::PatchCause::UnknownOrder);
}

TEST(ApplyPatches, TheOutputIsProposedBesideTheImageAndWrittenWholeOrNotAtAll)
{
    const Bytes patch = core::MakeBpsPatch(Original(), Hack());
    PatchRun run(Original(), ByteOrder::ByteSwapped, {patch});
    // An empty path asks for a proposal. From hack1.patch and game.v64 comes hack1.v64, in the
    // image's directory.
    run.job.outputPath.clear();
    EXPECT_EQ(run.Go().outputPath, run.dir.Path("hack1.v64"));
    EXPECT_EQ(BytesOf(testkit::ReadFile(run.dir.Path("hack1.v64"))), In(Hack(), ByteOrder::ByteSwapped));

    // Kept unless the job may replace it: also against a later failure.
    const std::string earlier = "an earlier output";
    // The test puts other contents in the file the first run made, so that a later write to it
    // shows.
    run.dir.Write("hack1.v64", earlier);
    try {
        // The path in the job is still empty, so the same name is proposed again and now meets an
        // existing file.
        run.Go();
        ADD_FAILURE() << "an existing output was replaced";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::OutputExists);
    }
    EXPECT_EQ(testkit::ReadFile(run.dir.Path("hack1.v64")), earlier);
    // From here on the job may replace the file, so what protects it in the next run is that
    // nothing is written before the last patch has gone through.
    run.job.existing = core::ExistingOutput::Replace;
    // A BPS patch ends in a checksum of its own bytes. Cutting off the last byte makes that check
    // fail, so the cause is PatchChecksum.
    const std::string damaged = run.dir.Write("damaged.bps", Text(patch).substr(0, patch.size() - 1));
    // The damaged patch comes second, after a good one. The run has an intermediate result by
    // then, and it must not reach the output.
    run.job.patches.push_back(damaged);
    run.job.outputPath = run.dir.Path("hack1.v64");
    EXPECT_EQ(run.Refusal().cause(), core::PatchCause::PatchChecksum);
    EXPECT_EQ(testkit::ReadFile(run.dir.Path("hack1.v64")), earlier);
    // Without the damaged patch the same job succeeds, which shows that Replace does replace and
    // that the failure left the job fit to run again.
    run.job.patches.pop_back();
    run.Go();
    EXPECT_EQ(BytesOf(testkit::ReadFile(run.dir.Path("hack1.v64"))), In(Hack(), ByteOrder::ByteSwapped));

    // Never onto the image itself, whatever the job may replace.
    const std::string image = run.job.image.path;
    // ExistingOutput::Replace is still set at this point, so the refusal can't come from the rule
    // about existing files.
    run.job.outputPath = image;
    try {
        run.Go();
        ADD_FAILURE() << "the image was written over";
    } catch (const core::FileError& error) {
        EXPECT_EQ(error.cause(), core::FileCause::OutputIsInput);
    }
    EXPECT_EQ(BytesOf(testkit::ReadFile(image)), In(Original(), ByteOrder::ByteSwapped));
}

TEST(ApplyPatches, AnImageInsideAnArchiveIsPatchedBesideIt)
{
    const Bytes patch = core::MakeBpsPatch(Original(), Hack());
    TempDir dir;
    // The image lies in a folder inside the archive and is stored little-endian, so the test also
    // shows that neither the inner folder nor the .zip extension finds its way into the output's
    // name.
    const std::string zip =
        dir.Write("set.zip", testarchive::Packed(testarchive::Packing::ZipDeflate,
                                                 {{"roms/game.n64", Text(In(Original(), ByteOrder::LittleEndian))}}));
    core::PatchJob job;
    // No member is named: the location is just the archive, and the one image in it is what gets
    // patched.
    job.image = core::FileLocation(zip);
    job.patches = {dir.Write("fan.bps", Text(patch))};
    const core::PatchOutcome outcome = core::ApplyPatches(job);
    // The patch's name, fan, with .n64 for the image, next to the archive.
    EXPECT_EQ(outcome.outputPath, dir.Path("fan.n64"));
    EXPECT_EQ(BytesOf(testkit::ReadFile(dir.Path("fan.n64"))), In(Hack(), ByteOrder::LittleEndian));
}

} // namespace
