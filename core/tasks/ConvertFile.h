#pragma once

#include "core/archive/ArchiveWalk.h"
#include "core/archive/ImageLocation.h"
#include "core/files/FileError.h"
#include "core/files/ReplacementFile.h"
#include "core/image/Convert.h"
#include "core/image/ConvertTarget.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace core {

// One conversion of a file into another, as both front ends run it.
struct FileConversion {
    ImageLocation input; // a file, or an image packed inside an archive
    std::string outputPath;
    ConvertTarget target = ConvertTarget::PairsSwapped;
    StreamPlan plan = OneBlockAtATime;
    // The window opens the input as for a change, as it always did, so a
    // read-only file is not converted there; the command line only reads it,
    // and so does the window an archive it takes an image from.
    bool readOnly = false;
    ExistingOutput existing = ExistingOutput::Replace;
    // An output that is the input itself (see ReplacementFile::Create) is
    // refused with OutputIsInput. Where this is set, one asked of a file
    // (not an archive) that has the order asked already is no failure:
    // the file is that output, and nothing is written.
    bool inOrderIsDone = false;
};

// What a conversion came to.
struct ConvertOutcome {
    std::uint64_t written = 0; // bytes
    // The output was the input, which had the order asked already (see
    // inOrderIsDone): nothing was written; this is the order.
    std::optional<ByteOrder> alreadyIn;
};

// The input could not be opened (none named, missing, read-only for the
// window, held by another program): the one failure the window answers
// with a box of its own. The cause is the open's.
class InputNotOpened : public FileError {
public:
    explicit InputNotOpened(const FileError& cause) : FileError(cause) {}
};

// Told the input's size once the output is prepared, before the first block.
using ConvertStarted = std::function<void(std::uint64_t size)>;

// Converts in this order: opens and locks the input (InputNotOpened), reads
// its first word when the target is a byte order (UnknownOrder when it shows
// none), prepares the output (so that a name leading back to the input, also
// through a mirror, fails before anything is read, and an existing output
// the conversion must keep fails with OutputExists), streams the file with
// the plan, closes the input and puts the output in place. An archive (see
// IsListedArchive) is the image packed inside it (see OpenPackedImage): the
// output is prepared against the archive first, then the archive is listed
// under the lock, the image's first word taken from the listing, and the
// image streamed one block after the other as it unpacks, whatever the
// plan. Any failure after the open, a damaged archive too, leaves an
// earlier file of the output's name as it was and no partial file. Either
// callback may be empty.
ConvertOutcome ConvertFile(const FileConversion& conversion, const ConvertProgress& progress,
                           const ConvertStarted& started = {});

// Whether an output name leads to the file the image is, or the archive it
// lies in, as it stands now: by the same name, a symlink or a hard link. A
// conversion refuses such an output (OutputIsInput), so none is proposed.
[[nodiscard]] bool LeadsToTheInput(const std::string& outputPath, const ImageLocation& image);

// Converts the image that a pass over an archive stands at, the archive
// opened under the caller's lock (ArchiveWalk::Start of a CheckedFile), as
// ConvertFile converts an image inside an archive: the output prepared
// against the archive first, the order from the image's first word, the
// bytes as they unpack. What converts every image of an archive so reads
// the archive once. conversion.input names the image (its listing the walk).
std::uint64_t ConvertWalkedImage(const ArchiveWalk& walk, const FileConversion& conversion,
                                 const ConvertProgress& progress);

} // namespace core
