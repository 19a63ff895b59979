#pragma once

#include "cli/ImageArguments.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/ImageDigests.h"

#include <string>

// What info prints for one file: the Cartridge window's lines, or one JSON
// object of the same facts for scripts. The hashes are left out when there
// are none.
namespace cli {

// "File: NAME", then every line as Copy All puts it on the clipboard.
std::string InfoText(const std::string& path, const core::CartridgeFacts& facts, const core::ImageDigests* digests);

// One object, in untranslated words: the same in every language.
// The path is the name the text prints; an image inside an archive also
// has "packed", the archive's path and kind and the member's path.
std::string InfoJson(const ImageArgument& image, const core::CartridgeFacts& facts, const core::ImageDigests* digests);

} // namespace cli
