#pragma once

#include "core/archive/ImageLocation.h"
#include "core/cartridge/ReadingOrder.h"
#include "core/image/ByteOrder.h"
#include "core/text/TextRun.h"

#include <optional>
#include <string>
#include <vector>

namespace core {

// An image read whole and turned into big-endian order, the order the
// console reads it in and dump tools quote offsets in, so that a .z64, its
// .v64 and its .n64 give the same texts at the same places.
struct BigEndianImage {
    std::string name;                        // the file, or "ARCHIVE » MEMBER"
    ByteOrder stored = ByteOrder::BigEndian; // the order it was read in
    OrderFrom from = OrderFrom::FirstWord;
    std::vector<unsigned char> bytes;
};

// Reads the image (a file, or one packed inside an archive, as it unpacks)
// for reading only, as the String Parser's command does. Its order is the
// one its first word tells or, failing that, the one its boot code is
// known in (ChooseReadingOrder); a file that tells neither is no image
// whose order is known, and is read as it is stored. Throws FileError, and
// TextError (ImageTooLarge) for a file larger than any cartridge; nothing
// when control cancels the read, which it asks between blocks.
std::optional<BigEndianImage> ReadBigEndianImage(const ImageLocation& image, const SearchControl& control = {});

} // namespace core
