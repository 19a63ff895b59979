/*
 * Converts an image into another byte order, from a plain file or from inside an archive, and puts
 * the result in place only once it is complete. ConvertFile opens the input and branches: an
 * archive goes through ConvertPacked, a plain file is streamed directly. ConvertWalkedImage starts
 * from an archive that is already open and shares ConvertUnpacked with the packed path. In all of
 * them the output is prepared against the input first and committed last, so an exception in
 * between leaves it uncommitted.
 */
#include "core/tasks/ConvertFile.h"

#include "core/archive/PackedImage.h"

#include <optional>
#include <sys/stat.h>
#include <stdexcept>

namespace core {

namespace {

CheckedFile OpenInput(const FileConversion& conversion)
{
    // Only failures of the open itself become InputNotOpened; later file errors keep their own
    // type.
    try {
        // An archive is only ever read: one on a read-only medium converts out.
        const bool readOnly = conversion.readOnly || conversion.input.InsideArchive();
        return readOnly ? CheckedFile::OpenForReading(conversion.input.path)
                        : CheckedFile::OpenExisting(conversion.input.path);
    } catch (const FileError& failure) {
        throw InputNotOpened(failure);
    }
}

// The order the first word shows; the stream then starts from the top again.
ByteOrder StoredOrder(CheckedFile& input)
{
    unsigned char first[4];
    const std::size_t got = input.Read(first, sizeof first);
    input.Seek(0);
    return DetectByteOrder(first, got);
}

// Calling an empty std::function throws, so an empty callback is replaced by one that does
// nothing.
ConvertProgress OrNothing(const ConvertProgress& progress)
{
    return progress ? progress : [](std::uint64_t) {};
}

// An image unpacked from an archive, written as it unpacks into the output
// prepared for it.
std::uint64_t ConvertUnpacked(ReplacementFile output, std::unique_ptr<ByteSource> source, const ArchiveMember& member,
                              const FileConversion& conversion, const ConvertProgress& progress,
                              const ConvertStarted& started)
{
    // The order comes from the archive member, so no byte has to be unpacked to find that the
    // conversion is impossible.
    const std::optional<OrderChange> change = ChangeFor(conversion.target, member.order);
    if (!change)
        throw FileError(FileCause::UnknownOrder, source->Name());
    // A member whose size is not known is announced as 0.
    if (started)
        started(member.size.value_or(0));
    const std::uint64_t total = ConvertSource(*source, output.File(), *change, OrNothing(progress));
    source.reset(); // the archive is released before the output takes its place
    output.Commit();
    return total;
}

// The image inside the archive the input is, converted as it unpacks.
ConvertOutcome ConvertPacked(CheckedFile input, const FileConversion& conversion, const ConvertProgress& progress,
                             const ConvertStarted& started)
{
    // Has to come before the next line, which moves the input away.
    ReplacementFile output = ReplacementFile::Create(conversion.outputPath, input, conversion.existing);
    PackedImage image = OpenPackedImage(std::move(input), conversion.input.member);
    const std::uint64_t total =
        ConvertUnpacked(std::move(output), std::move(image.source), image.member, conversion, progress, started);
    return {total, std::nullopt};
}

} // namespace

std::uint64_t ConvertWalkedImage(const ArchiveWalk& walk, const FileConversion& conversion,
                                 const ConvertProgress& progress)
{
    const CheckedFile* archive = walk.File().Checked();
    if (!archive || !conversion.input.member)
        throw std::logic_error("no locked archive and image to convert for " + conversion.outputPath);
    ReplacementFile output = ReplacementFile::Create(conversion.outputPath, *archive, conversion.existing);
    // The empty braces stand for the started callback: this path announces no size.
    return ConvertUnpacked(std::move(output), walk.OpenMember(*conversion.input.member), *conversion.input.member,
                           conversion, progress, {});
}

ConvertOutcome ConvertFile(const FileConversion& conversion, const ConvertProgress& progress,
                           const ConvertStarted& started)
{
    CheckedFile input = OpenInput(conversion);
    if (IsListedArchive(input))
        return ConvertPacked(std::move(input), conversion, progress, started);
    RefuseLostArchive(conversion.input);
    // Swapping pairs works the same on any order, so the first word is not read and an image of
    // unknown order is accepted.
    const ByteOrder stored = conversion.target == ConvertTarget::PairsSwapped ? ByteOrder::Unknown : StoredOrder(input);
    const std::optional<OrderChange> change = ChangeFor(conversion.target, stored);
    if (!change)
        throw FileError(FileCause::UnknownOrder, conversion.input.path);

    // Optional, so that the try block covers only the preparation and the output can still be used
    // after it.
    std::optional<ReplacementFile> output;
    try {
        output.emplace(ReplacementFile::Create(conversion.outputPath, input, conversion.existing));
    } catch (const FileError& failure) {
        // The file is already what the output would be.
        if (failure.cause() == FileCause::OutputIsInput && conversion.inOrderIsDone && *change == OrderChange::None)
            return {0, stored};
        throw;
    }
    // Reached only when something will be written; the case that is already done returns without
    // this call.
    if (started)
        started(input.Size());
    const std::uint64_t total = ConvertStream(input, output->File(), *change, conversion.plan, OrNothing(progress));
    // The input is released before the output takes its place, as in the archive path.
    input.Close();
    output->Commit();
    return {total, std::nullopt};
}

bool LeadsToTheInput(const std::string& outputPath, const ImageLocation& image)
{
    struct stat output {
    }, input{};
    // stat follows symlinks, and an equal device and inode mean the same file whatever the names.
    // An empty output name, or a file that cannot be examined, such as an output that does not
    // exist yet, gives false.
    return !outputPath.empty() && ::stat(outputPath.c_str(), &output) == 0 && ::stat(image.path.c_str(), &input) == 0
           && output.st_dev == input.st_dev && output.st_ino == input.st_ino;
}

} // namespace core
