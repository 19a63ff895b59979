#pragma once

#include "core/archive/ImageLocation.h"
#include "core/files/ReplacementFile.h"
#include "core/image/ByteOrder.h"
#include "core/patch/Patch.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

class DumpIndex;

// One run of patches over an image, as both front ends ask for it.
struct PatchJob {
    ImageLocation image;              // a file, or an image packed inside an archive
    std::vector<std::string> patches; // applied one after the other, each to what the one before made
    std::string outputPath;           // empty: ProposedPatchOutput
    std::optional<ByteOrder> writeAs; // the output's order; by default the image's own
    // The order every patch is applied in; by default a patch that names its
    // source is applied in the order the image matches it in, and one that
    // does not in big-endian order.
    std::optional<ByteOrder> sourceOrder;
    bool fixCheckCode = true; // set a wrong check code after a checked result
    ExistingOutput existing = ExistingOutput::Keep;
    // The dump databases, which name an image that no patch fits: asked for
    // only then, and either may give none.
    std::function<const DumpIndex*()> databases;
};

// How a patch's source was found in the image.
enum class SourceMatch {
    Crc32,           // UPS, BPS: the form of that order has the patch's source CRC-32 and size
    ApsHeader,       // APS: the header's cartridge ID, country and check code, in the order the patch names
    WindowChecksums, // xdelta: every window's checksum matched what it made in that order
    Assumed,         // IPS, xdelta, a simple APS patch: no source check; applied big-endian
    Told,            // no source check; applied in the order asked
};

// What became of one patch of the run.
struct PatchStep {
    std::string patch;
    PatchFormat format = PatchFormat::Ips;
    ByteOrder appliedIn = ByteOrder::BigEndian; // Unknown: to the bytes as stored, of no known order
    SourceMatch match = SourceMatch::Assumed;
    std::optional<std::uint32_t> sourceCrc; // the CRC-32 that matched
    bool resultChecked = false;             // a target CRC-32 or every window's checksum matched
    std::uint64_t size = 0;                 // of what it made
};

// What became of the check code after the last patch.
enum class CheckCodeFix {
    Right,         // it is right, as the patch left it
    Set,           // it was wrong after a checked result and was set
    LeftUnchecked, // it is wrong, and the last patch checks nothing of its result: it was left
    LeftAsked,     // it is wrong, and was left as asked (no fix)
    Uncheckable,   // no known chip computes one for the result (never guessed)
};

struct PatchOutcome {
    std::vector<PatchStep> steps;
    CheckCodeFix checkCode = CheckCodeFix::Uncheckable;
    ByteOrder writtenAs = ByteOrder::BigEndian; // Unknown: as stored
    std::string outputPath;
    std::uint64_t size = 0;
};

// How far a run is: reading the image, applying the patch of the given
// step (from 1), writing the output.
struct PatchPhase {
    enum Kind { Reading, Applying, Writing } kind = Reading;
    std::size_t step = 0;
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};
using PatchRunProgress = std::function<void(const PatchPhase&)>;

// The output a run writes by default: the last patch's file name with the
// extension of the order written, beside the image (for an image inside an
// archive, beside the archive). For an image of no known order, the
// image's own extension.
std::string ProposedPatchOutput(const ImageLocation& image, const std::string& lastPatch, ByteOrder order);

// Applies the patches in this order: reads every patch (a damaged one fails
// before the image is read), opens the image for reading, prepares the
// output (a name that leads back to the image fails with OutputIsInput,
// one that leads to a patch with Sharing, an existing one the job must keep with OutputExists), reads the image whole,
// applies each patch to what the one before made, sets the check code where
// asked, and puts the output in place whole, written in the order asked.
// Every failure (a PatchError naming the patch and its step, or a FileError)
// leaves an earlier file of the output's name as it was and no partial file.
PatchOutcome ApplyPatches(const PatchJob& job, const PatchRunProgress& progress = {});

} // namespace core
