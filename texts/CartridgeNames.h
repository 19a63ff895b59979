#pragma once

#include "core/archive/ArchiveSignature.h"
#include "core/cartridge/BootChip.h"
#include "core/cartridge/CartridgeTables.h"
#include "core/image/ByteOrder.h"

#include <QString>

// The names of what a header's codes stand for, as their untranslated
// English sources: the JSON output takes them as they are, so that scripts
// read the same words in every language, and the window and the text output
// show them through Translated.
namespace texts {

const char* MarketName(core::Market market);       // "North America"
const char* TvSystemName(core::TvSystem tv);       // "NTSC"
const char* CategoryName(core::Category category); // "cartridge"
const char* SaveTypeName(core::SaveType type);     // "EEPROM 4 Kbit"
const char* ControllerName(core::Controller kind); // "pad with Rumble Pak"
const char* ArchiveName(core::ArchiveKind kind);   // "zip archive"
const char* OrderName(core::ByteOrder order);      // "big-endian"
const char* BootCodeName(core::BootCode code);     // "Xeno Crisis's own boot code"

// A text of this library in the user's language (as it stands while no
// translation is installed).
QString Translated(const char* source);

} // namespace texts
