#pragma once

#include "cli/ImageArguments.h"
#include "core/cartridge/CartridgeInfo.h"
#include "core/database/DumpIndex.h"
#include "core/hashes/FormHashes.h"

#include <QJsonObject>

#include <string>

// What info prints for one file: the Cartridge window's lines, or one JSON
// object of the same facts for scripts. The hashes, and what the databases
// say of them, are left out when there are none.
namespace cli {

// "File: NAME", then every line as Copy All puts it on the clipboard.
std::string InfoText(const std::string& path, const core::CartridgeFacts& facts, const core::ImageHashes* hashes,
                     const std::vector<core::DumpMatch>& matches);

// One object, in untranslated words: the same in every language. The path
// is the name the text prints; an image inside an archive also has
// "packed", the archive's path and kind and the member's path.
QJsonObject InfoJson(const ImageArgument& image, const core::CartridgeFacts& facts, const core::ImageHashes* hashes,
                     const std::vector<core::DumpMatch>& matches);

// "packed" of an image inside an archive: the archive as named, its kind
// ("zip", "7z", ...) and the member's path.
QJsonObject PackedJson(const std::string& archive, core::ArchiveKind kind, const std::string& member);
// The kind of archive in the words of the JSON outputs.
QJsonValue ArchiveCode(core::ArchiveKind kind);

} // namespace cli
