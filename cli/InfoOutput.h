#pragma once

#include "core/cartridge/CartridgeInfo.h"
#include "core/collection/FormHashes.h"
#include "core/database/DumpIndex.h"

#include <QJsonObject>

#include <string>

// What info prints for one file: the Cartridge window's lines, or one JSON
// object of the same facts for scripts. The hashes, and what the databases
// say of them, are left out when there are none.
namespace cli {

// "File: PATH", then every line as Copy All puts it on the clipboard.
std::string InfoText(const std::string& path, const core::CartridgeFacts& facts, const core::ImageHashes* hashes,
                     const std::vector<core::DumpMatch>& matches);

// One object, in untranslated words: the same in every language.
QJsonObject InfoJson(const std::string& path, const core::CartridgeFacts& facts, const core::ImageHashes* hashes,
                     const std::vector<core::DumpMatch>& matches);

} // namespace cli
