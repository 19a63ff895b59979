/*
 * Makes a patch file from two images. MakePatch opens both, prepares the output, loads each image
 * in big-endian form through ReadOpened, hands the bytes to the writer of the chosen format and
 * commits the result last.
 */
#include "core/patch/MakePatch.h"

#include "core/archive/PackedImage.h"
#include "core/files/PathRules.h"
#include "core/patch/BpsWriter.h"
#include "core/patch/HeldImage.h"
#include "core/patch/SimpleWriters.h"

#include <optional>

namespace core {

namespace {

// An archive is moved into its reader, so input must not be used after this call. The order field
// keeps the stored order even though the bytes are changed, which is what MakePatch reports.
HeldImage ReadOpened(CheckedFile& input, const ImageLocation& location)
{
    HeldImage image =
        IsListedArchive(input) ? ReadPackedImage(std::move(input), location) : ReadImageFile(input, location);
    ChangeImageOrder(image.bytes, image.order, ByteOrder::BigEndian);
    return image;
}

} // namespace

std::string_view ExtensionOf(MadeFormat format)
{
    switch (format) {
    case MadeFormat::Bps: return ".bps";
    case MadeFormat::Ups: return ".ups";
    case MadeFormat::Ips: return ".ips";
    }
    // Reached only by a value outside the enum.
    return {};
}

std::string ProposedPatchName(const ImageLocation& modified, MadeFormat format)
{
    // A packed image gives its own file name but the archive's directory: member "v2/hack.z64" in
    // "roms/set.zip" is named as if it were "roms/hack.z64".
    const std::string name = FileNamePart(modified.member ? modified.member->path : modified.path);
    const std::string directory = DirectoryPart(modified.path);
    const std::string beside = directory.empty() ? name : JoinDirectoryAndName(directory, name);
    return ProposedOutputPath(beside, ExtensionOf(format));
}

MadePatch MakePatch(const MakeJob& job, const MakeProgress& progress)
{
    MadePatch made;
    made.outputPath = job.outputPath.empty() ? ProposedPatchName(job.modified, job.format) : job.outputPath;
    // Both images are held open while the output is prepared: a name that
    // leads to either is one this program holds, and is refused.
    CheckedFile original = CheckedFile::OpenForReading(job.original.path);
    CheckedFile modified = CheckedFile::OpenForReading(job.modified.path);
    // Comes before the images are read, so a refused output name costs no long read.
    ReplacementFile output = ReplacementFile::Create(made.outputPath, modified, job.existing);
    const HeldImage from = ReadOpened(original, job.original);
    const HeldImage to = ReadOpened(modified, job.modified);
    made.originalOrder = from.order;
    made.modifiedOrder = to.order;

    std::vector<unsigned char> patch;
    // Only the BPS writer is given progress; the other formats finish without a report.
    switch (job.format) {
    case MadeFormat::Bps: patch = MakeBpsPatch(from.bytes, to.bytes, progress); break;
    case MadeFormat::Ups: patch = MakeUpsPatch(from.bytes, to.bytes); break;
    case MadeFormat::Ips: patch = MakeIpsPatch(from.bytes, to.bytes, to.name); break;
    }
    made.size = patch.size();
    output.File().WriteExact(patch.data(), patch.size());
    // Last, so that an exception from reading, making or writing leaves the output uncommitted.
    output.Commit();
    return made;
}

} // namespace core
