/*
 * Loads an image whole into memory and changes the byte order of bytes already held there.
 * ReadHeldImage opens the path and picks the archive or the plain-file reader; both fill their
 * buffer through ReadAll and then detect the order from the result. StoredOrderOf finds an order
 * without loading a plain file whole, and turns a FileError into Unknown.
 */
#include "core/patch/HeldImage.h"

#include "core/archive/PackedImage.h"
#include "core/files/ReadOnlyFile.h"
#include "core/image/OrderChange.h"
#include "core/image/SwapKernels.h"
#include "core/patch/LargeBuffer.h"
#include "core/patch/PatchError.h"
#include "core/patch/PatchLimits.h"

#include <algorithm>

namespace core {

namespace {

constexpr std::size_t ReadStep = std::size_t{4} << 20;

void ReadAll(ByteSource& source, std::vector<unsigned char>& bytes, std::optional<std::uint64_t> size,
             const ReadProgress& progress)
{
    // The extra step is room for the last read, the one that returns nothing: an 8 MiB image is
    // read at 0, 4 and 8 MiB, and the third read still wants 4 MiB free. Without it the vector
    // would move the whole image at the end.
    if (size)
        ReserveLarge(bytes, static_cast<std::size_t>(std::min<std::uint64_t>(*size, MaxPatchedBytes)) + ReadStep);
    std::size_t have = 0;
    for (;;) {
        if (bytes.size() - have < ReadStep)
            bytes.resize(have + ReadStep);
        const std::size_t got = source.Read(bytes.data() + have, ReadStep);
        have += got;
        // Checked after each read, because the size may be unknown or wrong; the buffer passes the
        // limit by one step at most.
        if (have > MaxPatchedBytes)
            FailPatch(PatchCause::ImageTooLarge, source.Name());
        if (progress)
            progress(have, size.value_or(have));
        // Only an empty read ends the loop; a short one just leaves more room for the next.
        if (got == 0)
            break;
    }
    bytes.resize(have);
}

} // namespace

HeldImage ReadImageFile(CheckedFile& input, const ImageLocation& location, const ReadProgress& progress)
{
    RefuseLostArchive(location);
    HeldImage image;
    image.name = NameOf(location);
    const std::uint64_t size = input.Size();
    if (size > MaxPatchedBytes)
        FailPatch(PatchCause::ImageTooLarge, image.name);
    FileSource source(input);
    ReadAll(source, image.bytes, size, progress);
    // The first comparison finds a file that ended early or grew while it was read, the second a
    // length that changed after the last read.
    if (image.bytes.size() != size || input.Size() != size)
        throw FileError(FileCause::LengthChanged, input.Name());
    image.order = DetectByteOrder(image.bytes.data(), image.bytes.size());
    return image;
}

HeldImage ReadPackedImage(CheckedFile archive, const ImageLocation& location, const ReadProgress& progress)
{
    PackedImage packed = OpenPackedImage(std::move(archive), location.member);
    HeldImage image;
    image.name = packed.source->Name();
    ReadAll(*packed.source, image.bytes, packed.member.size, progress);
    image.order = DetectByteOrder(image.bytes.data(), image.bytes.size());
    return image;
}

HeldImage ReadHeldImage(const ImageLocation& location, const ReadProgress& progress)
{
    CheckedFile input = CheckedFile::OpenForReading(location.path);
    if (IsListedArchive(input))
        return ReadPackedImage(std::move(input), location, progress);
    return ReadImageFile(input, location, progress);
}

ByteOrder StoredOrderOf(const ImageLocation& location)
{
    if (location.member)
        return location.member->order;
    try {
        if (IsListedArchive(location.path)) {
            const OfferedImages offered = ImagesOffered(location.path);
            // With several images on offer, none can be chosen without a member, so no order is
            // told.
            return offered.images.size() == 1 ? offered.images.front().order : ByteOrder::Unknown;
        }
        const ReadOnlyFile file = OpenReadOnly(location.path, Reading::Part);
        unsigned char first[4];
        return DetectByteOrder(first, core::ReadUpTo(file.fd.Get(), first, sizeof first, location.path));
    } catch (const FileError&) {
        return ByteOrder::Unknown;
    }
}

void ChangeImageOrder(std::vector<unsigned char>& bytes, ByteOrder from, ByteOrder to)
{
    if (from == to || from == ByteOrder::Unknown || to == ByteOrder::Unknown)
        return;
    ChangeOrder(ChangeBetween(from, to), bytes.data(), bytes.data(), bytes.size());
}

std::vector<unsigned char> ImageInOrder(std::span<const unsigned char> bytes, ByteOrder from, ByteOrder to)
{
    std::vector<unsigned char> changed;
    ResizeLarge(changed, bytes.size());
    // Equal or unknown orders still give a full copy, so the caller owns the result either way.
    if (from == to || from == ByteOrder::Unknown || to == ByteOrder::Unknown)
        std::copy(bytes.begin(), bytes.end(), changed.begin());
    else
        ChangeOrder(ChangeBetween(from, to), bytes.data(), changed.data(), bytes.size());
    return changed;
}

} // namespace core
