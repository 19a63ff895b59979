#pragma once

#include "core/archive/ImageLocation.h"
#include "core/strings/StringScan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// One search of an image for its readable runs, as both front ends run it.
struct ImageSearch {
    ImageLocation image; // a file, or an image packed inside an archive
    AllowedChars allowed = AllowedChars::Build(false, false);
    std::int32_t minimum = 6;
    // The String Parser's Byte Flip box (see ScanReading); without a value,
    // as the window sets the box when the file is selected: what makes its
    // text readable, and cleared for a file of unknown order.
    std::optional<bool> byteFlip;
    std::string exportPath; // where the lines go as a text file; "" for none
    // The window opens the image as for a change, as it always did; the
    // command line only reads it, so a read-only file can be searched, and
    // so does the window an archive it takes an image from.
    bool readOnly = false;
};

// Opens the image (locked, as for a change, or shared for reading), then prepares the export, so
// that an export name leading back to the image (also through a mirror of
// it) fails before anything is read, and scans the image. An archive (see
// IsListedArchive) is the image packed inside it (see OpenPackedImage),
// listed under the lock once the export is prepared against the archive,
// and read as it unpacks; a damaged one keeps the earlier export. Every line goes to list first, then to the
// export: when list stops the search with ListFullError (a full list), the
// export still takes the place of an earlier one, holding exactly the lines
// that list took, and the failure goes on to the caller; any other failure
// keeps the earlier export as it was. afterBlock runs after
// every block read.
void SearchImage(const ImageSearch& search, const std::function<void(std::string_view line)>& list,
                 const std::function<void()>& afterBlock = {});

} // namespace core
