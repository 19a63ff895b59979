#pragma once

#include "core/archive/ImageLocation.h"
#include "core/files/CheckedFile.h"
#include "core/image/ByteOrder.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace core {

// An image read whole into memory, in the order its file stores it: what a
// patch is applied to and what a patch is made from.
struct HeldImage {
    std::vector<unsigned char> bytes;
    ByteOrder order = ByteOrder::Unknown; // as the first word tells; Unknown: no order is known
    std::string name;                     // the name failures carry: the path, or "ARCHIVE » MEMBER"
};

// Told the bytes read so far and the size, where it is known.
using ReadProgress = std::function<void(std::uint64_t done, std::uint64_t total)>;

// Reads the image at location from the file the caller opened for reading
// and holds on to. An image larger than 1 GiB is ImageTooLarge before it is
// read; a file that changes its length while it is read is LengthChanged.
HeldImage ReadImageFile(CheckedFile& input, const ImageLocation& location, const ReadProgress& progress = {});
// The same for an input that is an archive (see IsListedArchive): listed
// under the input's lock, and the image unpacked in memory.
HeldImage ReadPackedImage(CheckedFile archive, const ImageLocation& location, const ReadProgress& progress = {});
// Opens the image for reading and reads it by one of the two.
HeldImage ReadHeldImage(const ImageLocation& location, const ReadProgress& progress = {});

// The order an image's first word tells, read without locks (an archive's
// member as its listing found it), for a proposed name; Unknown where it
// tells none or the file cannot be read.
ByteOrder StoredOrderOf(const ImageLocation& location);

// The bytes of an image stored in one order as another stores them, through
// the conversion's own change (see ChangeBetween), so that a form and its
// way back are the conversion's. Between two equal orders, or from or to an
// unknown one, the bytes stay as they are.
void ChangeImageOrder(std::vector<unsigned char>& bytes, ByteOrder from, ByteOrder to);
std::vector<unsigned char> ImageInOrder(std::span<const unsigned char> bytes, ByteOrder from, ByteOrder to);

} // namespace core
