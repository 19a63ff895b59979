/*
 * Converts one file into another: it opens the input, settles the change of bytes, streams into a
 * ReplacementFile and commits that last. A throw at any earlier step leaves Commit uncalled.
 */
#include "core/image/ConvertFile.h"

#include <optional>

namespace core {

namespace {

CheckedFile OpenInput(const FileConversion& conversion)
{
    try {
        return conversion.readOnly ? CheckedFile::OpenForReading(conversion.inputPath)
                                   : CheckedFile::OpenExisting(conversion.inputPath);
    } catch (const FileError& failure) {
        throw InputNotOpened(failure);
    }
}

// The order the first word shows; the stream then starts from the top again.
ByteOrder StoredOrder(CheckedFile& input)
{
    unsigned char first[4];
    // A file under four bytes leaves part of first unset; DetectByteOrder checks got before it
    // compares.
    const std::size_t got = input.Read(first, sizeof first);
    input.Seek(0);
    return DetectByteOrder(first, got);
}

} // namespace

std::uint64_t ConvertFile(const FileConversion& conversion, const ConvertProgress& progress,
                          const ConvertStarted& started)
{
    CheckedFile input = OpenInput(conversion);
    const ByteOrder stored = conversion.target == ConvertTarget::PairsSwapped ? ByteOrder::Unknown : StoredOrder(input);
    const std::optional<OrderChange> change = ChangeFor(conversion.target, stored);
    // Refused ahead of ReplacementFile::Create, so an input of unknown order never gets as far as
    // the output.
    if (!change)
        throw FileError(FileCause::UnknownOrder, conversion.inputPath);

    ReplacementFile output = ReplacementFile::Create(conversion.outputPath, input, conversion.existing);
    if (started)
        started(input.Size());
    // Calling an empty std::function throws, so a missing progress becomes one that does nothing.
    const std::uint64_t total =
        ConvertStream(input, output.File(), *change, conversion.plan, progress ? progress : [](std::uint64_t) {});
    input.Close();
    output.Commit();
    return total;
}

} // namespace core
