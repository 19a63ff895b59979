#pragma once

#include "core/cartridge/CartridgeInfo.h"
#include "core/cartridge/ImageDigests.h"

#include <string>

// What info prints for one file: the Cartridge window's lines, or one JSON
// object of the same facts for scripts. The hashes are left out when there
// are none.
namespace cli {

// "File: PATH", then every line as Copy All puts it on the clipboard.
std::string InfoText(const std::string& path, const core::CartridgeFacts& facts, const core::ImageDigests* digests);

// One object, in untranslated words: the same in every language.
std::string InfoJson(const std::string& path, const core::CartridgeFacts& facts, const core::ImageDigests* digests);

} // namespace cli
